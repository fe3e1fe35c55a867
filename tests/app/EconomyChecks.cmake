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
foreach(case IN LISTS cases)
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} written)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${case}" ${after} -1 wanted)
    separate_arguments(parts UNIX_COMMAND "${written}")
    file(REMOVE ${OUT})
    file(REMOVE_RECURSE ${DATA})
    execute_process(COMMAND ${GAME} --headless --data-dir ${DATA} --screenshot ${OUT} ${parts}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${written}: exited with ${rc}, expected 0:\n${out}\n${err}")
    endif()
    string(FIND "${out}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${written}: no line '${wanted}':\n${out}")
    endif()
    if(NOT EXISTS ${OUT})
        message(FATAL_ERROR "${written}: no screenshot written at ${OUT}")
    endif()
endforeach()
file(REMOVE ${OUT})
file(REMOVE_RECURSE ${DATA})
