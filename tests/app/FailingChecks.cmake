# Checks that fail say why in their "check:" line and exit with 3, having written their screenshot; a filed check
# beside one of the game's steps is refused with exit code 2 before the run.
#   cmake -DGAME=<binary> -DOUT=<file.png> -DDATA=<dir> -P FailingChecks.cmake
# Each case: the arguments, then after "|" the start of the line that says why.
set(cases
    "--check-scene Nowhere|check: scene Nowhere failed: there is no scene Nowhere"
    "--check-popup NoSuchPopup|check: popup NoSuchPopup failed: there is no popup NoSuchPopup"
    "--check-scene LevelScene 0 0 --check-tap panel/noSuchBtn|check: tap panel/noSuchBtn failed: there is no panel/noSuchBtn under"
    "--check-scene LevelScene 0 0 --check-tap dailyBtn --frames 100|check: tap dailyBtn failed: unfinished"
    "--check-levels 0 5 --frames 240|check: levels 0 5 failed: level 5 is locked"
    "--check-board 9 59 5 --frames 30|check: board 9 59 5 failed: the run ended first"
    "--offline --check-services|check: services failed: the services start on the first network connection"
    "--check-end 1 5 TIMEOVER|check: end 1 5 TIMEOVER failed: level 5 of pack 1 has no TIME mission"
    "--check-end 1 99 WIN|check: end 1 99 WIN failed: pack 1 has levels 0 to 59")
include(${CMAKE_CURRENT_LIST_DIR}/CheckCases.cmake)
run_check_cases(3 ${cases})

execute_process(COMMAND ${GAME} --headless --data-dir ${DATA} --check-board 0 0 --check-popup StorePopup
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "bramble-tide: only one of --check-tiles, --check-board, --check-levels and ")
    message(FATAL_ERROR "a board check with a popup step exited with ${rc}, expected 2 and a reason:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${DATA})
