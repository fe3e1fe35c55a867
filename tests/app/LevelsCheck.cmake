# Runs the game binary's level check headless with a screenshot: the game starts on pack 0's level select instead
# of its title, taps level 0's cell once the loading window has gone, says that the ready popup opened and writes a
# PNG; a fresh data folder has no stars to tell of. A pack or level that the data does not have, or --check-play
# without a level, stops it with exit code 2 and a reason; a play check whose run ends before the clear is saved
# exits with 3 and says so.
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
if(out MATCHES "stars")
    message(FATAL_ERROR "the level check told of stars in a fresh data folder:\n${out}")
endif()
if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "no screenshot written at ${OUT}")
endif()
file(READ ${OUT} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "not a PNG file: ${signature}")
endif()
file(REMOVE ${OUT})

foreach(bad "99" "-1" "x" "0;60" "0;-1" "0;--check-play")
    execute_process(COMMAND ${GAME} --headless --check-levels ${bad} --frames 1 --data-dir ${DATA}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 2 OR NOT err MATCHES "bramble-tide: ")
        message(FATAL_ERROR "--check-levels ${bad} exited with ${rc}, expected 2 and a reason:\n${out}\n${err}")
    endif()
endforeach()
# Too few frames to play the level: the play check says why and fails.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --headless --check-levels 1 0 --check-play --frames 100 --data-dir ${DATA}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT out MATCHES "Level check: level 0 was not cleared and saved before the run ended[.]")
    message(FATAL_ERROR "a play check cut short exited with ${rc}, expected 3 and its reason:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${DATA})
# Headless without a frame count, the play check ends the run with its report and its status.
execute_process(COMMAND ${GAME} --headless --check-levels 1 0 --check-play --data-dir ${DATA}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Level check: level 0 cleared with [0-3] stars; the clear is saved[.]")
    message(FATAL_ERROR "a play check without a frame count exited with ${rc}, expected 0 and the clear:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${DATA})
