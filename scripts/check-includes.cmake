# Checks that every source folder includes only the folders below it.
#
#   cmake -DSOURCE_DIR=<tree> [-DWIDGETS_DIR=<Qt's QtWidgets include folder>] -P check-includes.cmake
#
# Each #include "folder/File.h" must name the file's own folder or one of the folders it may use
# (the table below, which is also the table in HACKING.md); the standard C++ folders include no Qt
# header (<Q...>), and, given WIDGETS_DIR, the folders below gui/ include no Qt Widgets header.
# Every breach is printed with its file and line; the script fails when there is any.

# folder            may include
set(uses_base       "")
set(uses_model      "base")
set(uses_files      "base;model")
set(uses_present    "base;model")
set(uses_texts      "base;present")
set(uses_render     "base;model;present;texts")
set(uses_tester     "base;model;files")
set(uses_settings   "base;model;files;texts")
set(uses_gui        "base;model;files;present;texts;render;tester;settings")
set(uses_cli        "base;model;files;present;texts;render;tester")
set(uses_app        "base;texts;gui")

set(folders base model files present texts render tester settings gui cli app)
set(standard_cpp base model files present tester)
set(without_widgets base model files present texts render tester settings cli)

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> [-DWIDGETS_DIR=<dir>] -P check-includes.cmake")
endif()

set(breaches 0)
set(edges "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
        ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h.in)
    foreach(source IN LISTS sources)
        file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/[^\"]*\"")
                set(used ${CMAKE_MATCH_1})
                if(NOT used STREQUAL folder)
                    list(APPEND edges "${folder}>${used}")
                    if(NOT used IN_LIST uses_${folder})
                        message("${source}: ${folder}/ may not include ${used}/: ${line}")
                        math(EXPR breaches "${breaches} + 1")
                    endif()
                endif()
            elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z0-9_/.]*)>")
                set(header ${CMAKE_MATCH_1})
                if(folder IN_LIST standard_cpp)
                    message("${source}: ${folder}/ is standard C++ and may not include Qt: ${line}")
                    math(EXPR breaches "${breaches} + 1")
                elseif(WIDGETS_DIR AND folder IN_LIST without_widgets AND EXISTS ${WIDGETS_DIR}/${header})
                    message("${source}: ${folder}/ may not use Qt Widgets: ${line}")
                    math(EXPR breaches "${breaches} + 1")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

# Two folders that include each other: named once more, whatever the table says.
list(REMOVE_DUPLICATES edges)
foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" pair ${edge})
    list(GET pair 0 from)
    list(GET pair 1 to)
    if("${to}>${from}" IN_LIST edges AND from STRLESS to)
        message("${from}/ and ${to}/ include each other")
        math(EXPR breaches "${breaches} + 1")
    endif()
endforeach()

if(breaches GREATER 0)
    message(FATAL_ERROR "${breaches} include(s) break the layers")
endif()
message("includes follow the layers")
