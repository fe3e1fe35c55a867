# The game binary's answers to command lines it refuses, and to --help. Each case runs the binary headless in a
# scratch folder, with --data-dir DIR written after the case's own arguments, and wants its exit status and, on
# stderr, its exact line as the binary's only one. A refused run stops before the game: no data folder is made, no
# "check:" line is printed, and nothing is made where it runs (a value option once made a folder named after the
# option that followed it).
#   cmake -DGAME=<binary> -DDATA=<dir> -P OptionsCheck.cmake
# Each case: the arguments, "|", the exit status, "|", the line on stderr (empty for --help, whose usage is on stdout).
set(cases
    "--data-dir --offline|2|bramble-tide: option --data-dir needs a value"
    "--frames --check-tiles|2|bramble-tide: option --frames needs a value"
    "--screenshot --x.png|2|bramble-tide: option --screenshot needs a value"
    "--screen --x|2|bramble-tide: option --screen needs a value"
    "--safe-area --|2|bramble-tide: option --safe-area needs a value"
    "--frames|2|bramble-tide: option --frames needs a value"
    "--frames -1|2|bramble-tide: --frames needs a whole number of 1 or more, not '-1'"
    "--check-scene PlayScene -1 5|2|bramble-tide: --check-scene PlayScene -1 5: there is no pack -1: the data has packs 0 to 9"
    "--check-scene PlayScene 99 99|2|bramble-tide: --check-scene PlayScene 99 99: there is no pack 99: the data has packs 0 to 9"
    "--check-scene PlayScene 1 60 --check-tap pauseButton|2|bramble-tide: --check-scene PlayScene 1 60: pack 1 has levels 0 to 59"
    "--check-scene PlayScene|2|bramble-tide: --check-scene PlayScene: PlayScene needs PACK LEVEL"
    "--check-scene LevelScene 1000000|2|bramble-tide: --check-scene LevelScene 1000000: LevelScene needs PACK LEVEL, or no numbers for the pack it showed last"
    "--check-scene DailyScene 99|2|bramble-tide: --check-scene DailyScene 99: DailyScene needs no numbers, or 0 (from the pack map), 1 PACK LEVEL (from that level's select) or 2 MONTH DAY (from that daily level)"
    "--check-scene DailyScene 2 12 0|2|bramble-tide: --check-scene DailyScene 2 12 0: there is no daily pack 12: the data has daily packs 0 to 11"
    "--help|0|")
set(work ${DATA}_cwd)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 written)
    list(GET fields 1 status)
    list(LENGTH fields count)
    set(line "")
    if(count GREATER 2)
        list(GET fields 2 line)
    endif()
    separate_arguments(args UNIX_COMMAND "${written}")
    file(REMOVE_RECURSE ${DATA} ${work})
    file(MAKE_DIRECTORY ${work})
    execute_process(COMMAND ${GAME} --headless ${args} --data-dir ${DATA} WORKING_DIRECTORY ${work}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT rc EQUAL status)
        message(FATAL_ERROR "${written}: exited with ${rc}, expected ${status}:\n${out}\n${err}")
    endif()
    if(line STREQUAL "")
        if(NOT out MATCHES "^Usage: bramble-tide " OR NOT err STREQUAL "")
            message(FATAL_ERROR "${written}: no usage on stdout, or something on stderr:\n${out}\n${err}")
        endif()
    else()
        # The data file's loading logs its own lines first; the refusal is the one line of the binary's own.
        string(FIND "\n${err}" "\n${line}\n" at)
        string(REGEX MATCHALL "(^|\n)bramble-tide: " own "${err}")
        list(LENGTH own owned)
        if(at EQUAL -1 OR NOT owned EQUAL 1)
            message(FATAL_ERROR "${written}: stderr has not the one line '${line}':\n${err}")
        endif()
    endif()
    if(EXISTS ${DATA} OR out MATCHES "check:")
        message(FATAL_ERROR "${written}: the run went on into the game:\n${out}\n${err}")
    endif()
    file(GLOB made RELATIVE ${work} ${work}/*)
    if(made)
        message(FATAL_ERROR "${written}: made ${made} where it ran")
    endif()
endforeach()
file(REMOVE_RECURSE ${DATA} ${work})
