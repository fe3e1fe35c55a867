# Runs the game binary's tile check headless with a screenshot: it exits cleanly, says it showed every tile frame
# of the generated tile atlas, and writes the PNG.
#   cmake -DGAME=<binary> -DOUT=<file.png> -P TileCheck.cmake
file(REMOVE ${OUT})
execute_process(COMMAND ${GAME} --headless --check-tiles --frames 2 --screenshot ${OUT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "Tile check: 45 of 45 tile frames shown\\.")
    message(FATAL_ERROR "the tile check did not show all 45 tile frames:\n${out}\n${err}")
endif()
if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "no screenshot written at ${OUT}")
endif()
file(READ ${OUT} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "not a PNG file: ${signature}")
endif()
file(REMOVE ${OUT})
