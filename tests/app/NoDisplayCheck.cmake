# Runs the game binary without --headless where no display can be found: it must fail and say to use --headless.
#   cmake -DGAME=<binary> -P NoDisplayCheck.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${GAME} --frames 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
    message(FATAL_ERROR "the game ran without a display and without --headless:\n${out}\n${err}")
endif()
if(NOT err MATCHES "no display" OR NOT err MATCHES "--headless")
    message(FATAL_ERROR "the message does not say there is no display and suggest --headless:\n${err}")
endif()
