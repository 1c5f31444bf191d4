# The include check on small trees of its own: a clean one passes; an upward include, one from a
# part of the window up to its shell or across to another part, the drawing including the job, Qt
# in a standard C++ folder, widgets in kabview-cli and two folders that include each other each
# fail and are named.
#
#   cmake -DCHECK=<check-includes.cmake> -DWORK=<empty folder> -P check-the-check.cmake
cmake_minimum_required(VERSION 3.25)

function(expect tree outcome needle)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/${tree} -DWIDGETS_DIR=${WORK}/QtWidgets -P ${CHECK}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(outcome STREQUAL "pass" AND NOT status EQUAL 0)
        message(FATAL_ERROR "${tree}: the check failed on a clean tree:\n${out}")
    endif()
    if(outcome STREQUAL "fail" AND status EQUAL 0)
        message(FATAL_ERROR "${tree}: the check passed:\n${out}")
    endif()
    string(FIND "${out}" "${needle}" at)
    if(at LESS 0)
        message(FATAL_ERROR "${tree}: the check does not say \"${needle}\":\n${out}")
    endif()
    message("${tree}: the check ${outcome}ed as it should")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/QtWidgets/QWidget "")
# Clean: each folder includes itself and folders below it.
file(WRITE ${WORK}/clean/base/Result.h "#pragma once\n#include <string>\n")
file(WRITE ${WORK}/clean/model/Record.h "#pragma once\n#include \"base/Result.h\"\n#include \"model/Other.h\"\n")
file(WRITE ${WORK}/clean/render/Canvas.h "#pragma once\n#include \"model/Record.h\"\n#include <QImage>\n")
# The window's parts include what they share and the layers below; the shell includes the parts.
file(WRITE ${WORK}/clean/gui/common/Dialogs.h "#pragma once\n#include <QWidget>\n")
file(WRITE ${WORK}/clean/gui/tree/Tree.h "#pragma once\n#include \"gui/common/Dialogs.h\"\n#include \"render/Canvas.h\"\n")
file(WRITE ${WORK}/clean/gui/files/Opening.h "#pragma once\n#include \"gui/tree/Tree.h\"\n")
file(WRITE ${WORK}/clean/gui/pages/Page.h "#pragma once\n#include \"gui/common/Dialogs.h\"\n")
file(WRITE ${WORK}/clean/gui/MainWindow.h "#pragma once\n#include \"gui/files/Opening.h\"\n#include \"gui/pages/Page.h\"\n")
expect(clean pass "includes follow the layers")

# Upward: the record includes the window.
file(COPY ${WORK}/clean/ DESTINATION ${WORK}/upward)
file(WRITE ${WORK}/upward/model/Evaluation.cpp "#include \"model/Record.h\"\n#include \"gui/MainWindow.h\"\n")
expect(upward fail "model/Evaluation.cpp: model/ may not include gui/")

# A part of the window includes the shell above it.
file(COPY ${WORK}/clean/ DESTINATION ${WORK}/shell)
file(WRITE ${WORK}/shell/gui/tree/Tree.cpp "#include \"gui/tree/Tree.h\"\n#include \"gui/MainWindow.h\"\n")
expect(shell fail "gui/tree/Tree.cpp: gui/tree/ may not include gui/")

# A part of the window includes another part beside it.
file(COPY ${WORK}/clean/ DESTINATION ${WORK}/across)
file(WRITE ${WORK}/across/gui/pages/Page.cpp "#include \"gui/pages/Page.h\"\n#include \"gui/tree/Tree.h\"\n")
expect(across fail "gui/pages/Page.cpp: gui/pages/ may not include gui/tree/")

# What the parts share includes a part.
file(COPY ${WORK}/clean/ DESTINATION ${WORK}/shared)
file(WRITE ${WORK}/shared/gui/common/Menu.h "#pragma once\n#include \"gui/pages/Page.h\"\n")
expect(shared fail "gui/common/Menu.h: gui/common/ may not include gui/pages/")

# The drawing includes the job below it: it draws what the session gives it, never the job's own types.
file(COPY ${WORK}/clean/ DESTINATION ${WORK}/renderjob)
file(WRITE ${WORK}/renderjob/job/JobFile.h "#pragma once\n#include \"model/Record.h\"\n")
file(WRITE ${WORK}/renderjob/render/Certificate.cpp "#include \"render/Canvas.h\"\n#include \"job/JobFile.h\"\n")
expect(renderjob fail "render/Certificate.cpp: render/ may not include job/")

# Qt in a standard C++ folder.
file(COPY ${WORK}/clean/ DESTINATION ${WORK}/qt)
file(WRITE ${WORK}/qt/files/Reader.cpp "#include \"model/Record.h\"\n#include <QString>\n")
expect(qt fail "files/Reader.cpp: files/ is standard C++ and may not include Qt")

# Two folders that include each other.
file(COPY ${WORK}/clean/ DESTINATION ${WORK}/circle)
file(WRITE ${WORK}/circle/base/Loop.h "#include \"model/Record.h\"\n")
expect(circle fail "base/ and model/ include each other")

# Widgets in kabview-cli.
file(COPY ${WORK}/clean/ DESTINATION ${WORK}/widgets)
file(WRITE ${WORK}/widgets/cli/main.cpp "#include \"render/Canvas.h\"\n#include <QWidget>\n")
expect(widgets fail "cli/main.cpp: cli/ may not use Qt Widgets")
