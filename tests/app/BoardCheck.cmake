# Runs the game binary's board check headless with a screenshot: it exits cleanly, says which level it showed with
# how many tiles, pairs taken and score, and writes a PNG of the screen's size. A level that the data does not
# have, and negative pairs, stop it with exit code 2 and a reason.
#   cmake -DGAME=<binary> -DOUT=<file.png> -DDATA=<dir> -P BoardCheck.cmake
file(REMOVE ${OUT})
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --headless --check-board 9 59 5 --frames 120 --screenshot ${OUT} --data-dir ${DATA}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "Board check: pack 9 level 59, [0-9]+ tiles, 5 pairs taken, score [1-9][0-9,]*\\.")
    message(FATAL_ERROR "the board check did not report five pairs taken with a score:\n${out}\n${err}")
endif()
if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "no screenshot written at ${OUT}")
endif()
file(READ ${OUT} signature LIMIT 8 HEX)
file(READ ${OUT} size OFFSET 16 LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "not a PNG file: ${signature}")
endif()
if(NOT size STREQUAL "000002d000000500")
    message(FATAL_ERROR "the screenshot is not 720 x 1280: IHDR size ${size}")
endif()
file(REMOVE ${OUT})

# Levels the data does not have, and negative pairs: exit code 2 with the reason on stderr.
foreach(bad "99;0" "9;60" "-1;0" "9;59;-1")
    execute_process(COMMAND ${GAME} --headless --check-board ${bad} --frames 1 --data-dir ${DATA}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 2 OR NOT err MATCHES "bramble-tide: --check-board ")
        message(FATAL_ERROR "--check-board ${bad} exited with ${rc}, expected 2 and a reason:\n${out}\n${err}")
    endif()
endforeach()
file(REMOVE_RECURSE ${DATA})
