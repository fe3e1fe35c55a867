# The game opens on its title, and the title's start button takes a new player into the first lesson: each run exits
# 0 within its --frames with its line and its screenshot.
#   cmake -DGAME=<binary> -DOUT=<file.png> -DDATA=<dir> -P TitleChecks.cmake
# The plain run shows the title; each case: the arguments, then after "|" a line the run must print. The logo lies on
# the title alone, and the pause button on the play scene alone.
include(${CMAKE_CURRENT_LIST_DIR}/CheckCases.cmake)
file(REMOVE ${OUT})
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --headless --data-dir ${DATA} --frames 240 --screenshot ${OUT}
    RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT got EQUAL 0 OR NOT EXISTS ${OUT})
    message(FATAL_ERROR "the plain run exited with ${got} (screenshot written: ${OUT}):\n${out}\n${err}")
endif()
set(cases
    "--check-tap Logo --frames 600|check: tap Logo ok"
    "--check-tap StartBtn --check-tap pauseButton --frames 900|check: tap pauseButton ok")
run_check_cases(0 ${cases})
file(REMOVE_RECURSE ${DATA})
