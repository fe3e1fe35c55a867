# The level's ends reach their result popups: each run exits 0 within its --frames with its line and its screenshot.
#   cmake -DGAME=<binary> -DOUT=<file.png> -DDATA=<dir> -P ResultsChecks.cmake
# Each case: the arguments, then after "|" a line the run must print.
set(cases
    "--check-end 1 5 WIN --frames 9000|check: end 1 5 WIN ok"
    "--check-end 1 5 LOSE --frames 3000|check: end 1 5 LOSE ContinueAsetPopup on top, coin price 60"
    "--check-end 1 2 TIMEOVER --frames 3000|check: end 1 2 TIMEOVER ContinueAsetPopup on top, coin price 60"
    "--check-scene PlayScene 1 5 --check-tap pauseButton --check-tap panel/btnExit --check-tap panel/btnSure --frames 3000|check: tap panel/btnSure ok")
include(${CMAKE_CURRENT_LIST_DIR}/CheckCases.cmake)
run_check_cases(0 ${cases})
file(REMOVE_RECURSE ${DATA})
