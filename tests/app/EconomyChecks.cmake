# The economy's popups open over the level select and the prize boxes open in their check panel, each run exiting 0
# with its "ok" line and its screenshot written.
#   cmake -DGAME=<binary> -DOUT=<file.png> -DDATA=<dir> -P EconomyChecks.cmake
# Each case: the arguments, then after "|" a line the run must print.
set(cases
    "--check-scene LevelScene 0 0 --check-popup StorePopup --frames 240|check: popup StorePopup ok"
    "--check-scene LevelScene 0 0 --check-popup HeartPopup --frames 240|check: popup HeartPopup ok"
    "--check-scene LevelScene 0 0 --check-popup DailyRewardPopup --frames 240|check: popup DailyRewardPopup ok"
    "--check-scene LevelScene 0 0 --check-popup DailySpinPopup --frames 240|check: popup DailySpinPopup ok"
    "--check-scene LevelScene 0 0 --check-popup GiftPopup --frames 240|check: popup GiftPopup ok"
    "--check-scene LevelScene 0 0 --check-popup StarterPackPopup --frames 240|check: popup StarterPackPopup ok"
    "--check-scene LevelScene 0 0 --check-popup WeekendSalePopup --frames 240|check: popup WeekendSalePopup ok"
    "--check-scene LevelScene 0 0 --check-popup DailyRewardReceivePopup --frames 240|check: popup DailyRewardReceivePopup ok"
    "--check-prize-boxes pack|check: prize-boxes pack ok"
    "--check-prize-boxes daily --check-tap PrizeBoxCheck/Box0|check: tap PrizeBoxCheck/Box0 ok")
include(${CMAKE_CURRENT_LIST_DIR}/CheckCases.cmake)
run_check_cases(0 ${cases})
file(REMOVE_RECURSE ${DATA})
