# Writes a checksum list as sha256sum writes and checks it: one line "<SHA-256>  <name>" for each file, its name
# relative to ROOT.
#   cmake -DROOT=DIR -DOUT=LIST -P scripts/ChecksumList.cmake -- FILE...
# With -DJOIN=ON each FILE is a list written before, and LIST gets their lines in order. LIST is written beside
# itself and then renamed over, so a step that fails leaves no half list.
# With -DSHA256_SOURCE=CPP the list's own SHA-256 is also written into CPP, the C++ source of
# ShippedAssets::BuiltListSha256() (app/ShippedAssets.h), so that the game knows the whole list it was built with.
# CPP is rewritten only when the digest changes: a list written again as it was relinks nothing.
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
if(SHA256_SOURCE)
    file(SHA256 "${OUT}.new" list_digest)
    get_filename_component(list_name "${OUT}" NAME)
    file(WRITE "${SHA256_SOURCE}.new"
        "// Written by scripts/ChecksumList.cmake with the checksum list ${list_name}: its own SHA-256.\n"
        "#include \"app/ShippedAssets.h\"\n"
        "\n"
        "std::string_view ShippedAssets::BuiltListSha256() {\n"
        "    return \"${list_digest}\";\n"
        "}\n")
    file(COPY_FILE "${SHA256_SOURCE}.new" "${SHA256_SOURCE}" ONLY_IF_DIFFERENT)
    file(REMOVE "${SHA256_SOURCE}.new")
endif()
file(RENAME "${OUT}.new" "${OUT}")
