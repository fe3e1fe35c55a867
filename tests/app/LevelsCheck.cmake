# Runs the game binary's level check headless with a screenshot: the game starts on pack 0's level select instead
# of its title, taps level 0's cell once the loading window has gone, says that the ready popup opened and writes a
# PNG. A pack or level that the data does not have stops it with exit code 2 and a reason.
#   cmake -DGAME=<binary> -DOUT=<file.png> -DDATA=<dir> -P LevelsCheck.cmake
file(REMOVE ${OUT})
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --headless --check-levels 0 0 --frames 240 --screenshot ${OUT} --data-dir ${DATA}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "Level check: the level select of pack 0 [(][^)]+[)] is open[.]")
    message(FATAL_ERROR "the level check did not report the level select:\n${out}\n${err}")
endif()
if(NOT out MATCHES "Level check: level 0 tapped; the ready popup is open[.]")
    message(FATAL_ERROR "the level check did not open the ready popup:\n${out}\n${err}")
endif()
if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "no screenshot written at ${OUT}")
endif()
file(READ ${OUT} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "not a PNG file: ${signature}")
endif()
file(REMOVE ${OUT})

foreach(bad "99" "-1" "x" "0;60" "0;-1")
    execute_process(COMMAND ${GAME} --headless --check-levels ${bad} --frames 1 --data-dir ${DATA}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 2 OR NOT err MATCHES "bramble-tide: ")
        message(FATAL_ERROR "--check-levels ${bad} exited with ${rc}, expected 2 and a reason:\n${out}\n${err}")
    endif()
endforeach()
file(REMOVE_RECURSE ${DATA})
