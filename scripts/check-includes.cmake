# Checks that every source folder includes only the folders below it.
#
#   cmake -DSOURCE_DIR=<tree> [-DWIDGETS_DIR=<Qt's QtWidgets include folder>] -P check-includes.cmake
#
# Each #include "folder/File.h" must name the file's own folder or one of the folders it may use
# (the table below, which is also the table in HACKING.md); the standard C++ folders include no Qt
# header (<Q...>), and, given WIDGETS_DIR, the folders below gui/ include no Qt Widgets header.
# A folder may lie inside another (gui/tree inside gui): a file and an include belong to the
# deepest folder of the table that holds them. Every breach is printed with its file and line; the
# script fails when there is any.

# folder               may include
set(below_gui          "base;model;files;job;present;document;session;texts;render;tester;settings")
set(uses_base          "")
set(uses_model         "base")
set(uses_files         "base;model")
set(uses_job           "base;model;files")
set(uses_present       "base;model")
set(uses_texts         "base;present")
set(uses_render        "base;model;present;texts;session")
set(uses_tester        "base;model;files")
set(uses_document      "base;model;files")
set(uses_session       "base;model;files;job;present;document")
set(uses_settings      "base;model;files;texts")
set(uses_gui/common    "${below_gui}")
set(uses_gui/tree      "${below_gui};gui/common")
set(uses_gui/files     "${below_gui};gui/common;gui/tree")
set(uses_gui/job       "${below_gui};gui/common;gui/tree;gui/files")
set(uses_gui/exports   "${below_gui};gui/common;gui/tree;gui/files")
set(uses_gui/pages     "${below_gui};gui/common")
set(uses_gui/tester    "${below_gui};gui/common")
set(uses_gui           "${below_gui};gui/common;gui/tree;gui/files;gui/job;gui/exports;gui/pages;gui/tester")
set(uses_cli           "base;model;files;job;present;document;session;texts;render;tester")
set(uses_app           "base;texts;gui;gui/common")

set(folders base model files job present document session texts render tester settings
    gui/common gui/tree gui/files gui/job gui/exports gui/pages gui/tester gui cli app)
set(standard_cpp base model files job present tester document session)
set(without_widgets base model files job present document session texts render tester settings cli)

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> [-DWIDGETS_DIR=<dir>] -P check-includes.cmake")
endif()

# The deepest folder of the table that holds `path` (a file's or an include's), in `out`; else the
# path's first part.
function(folder_of path out)
    set(found "")
    foreach(folder IN LISTS folders)
        string(LENGTH "${folder}" length)
        string(LENGTH "${found}" found_length)
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0 AND length GREATER found_length)
            set(found ${folder})
        endif()
    endforeach()
    if(found STREQUAL "")
        string(REGEX REPLACE "/.*" "" found "${path}")
    endif()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

set(breaches 0)
set(edges "")
set(tops "")
foreach(folder IN LISTS folders)
    string(REGEX REPLACE "/.*" "" top ${folder})
    list(APPEND tops ${top})
endforeach()
list(REMOVE_DUPLICATES tops)
foreach(top IN LISTS tops)
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
        ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.cpp ${SOURCE_DIR}/${top}/*.h.in)
    foreach(source IN LISTS sources)
        folder_of(${source} folder)
        file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+/[^\"/]*)\"")
                folder_of(${CMAKE_MATCH_1} used)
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
