# Writes a checksum list as sha256sum writes and checks it: one line "<SHA-256>  <name>" for each file, its name
# relative to ROOT.
#   cmake -DROOT=DIR -DOUT=LIST -P scripts/ChecksumList.cmake -- FILE...
# With -DJOIN=ON each FILE is a list written before, and LIST gets their lines in order. LIST is written beside
# itself and then renamed over, so a step that fails leaves no half list.
cmake_minimum_required(VERSION 3.25)

set(files)
set(after_separator OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_separator)
        list(APPEND files "${CMAKE_ARGV${i}}")
    elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
        set(after_separator ON)
    endif()
endforeach()
if(NOT OUT OR NOT files OR (NOT JOIN AND NOT ROOT))
    message(FATAL_ERROR "ChecksumList.cmake needs -DOUT=LIST, -DROOT=DIR (or -DJOIN=ON) and files after --")
endif()

set(text "")
foreach(file IN LISTS files)
    if(JOIN)
        file(READ "${file}" part)
        string(APPEND text "${part}")
    else()
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "ChecksumList.cmake: ${file} was not written")
        endif()
        file(SHA256 "${file}" digest)
        file(RELATIVE_PATH name "${ROOT}" "${file}")
        string(APPEND text "${digest}  ${name}\n")
    endif()
endforeach()
file(WRITE "${OUT}.new" "${text}")
file(RENAME "${OUT}.new" "${OUT}")
