#pragma once
// The application object every benchmark of the pictures, the printed pages or the window needs
// (fonts, the paint engines and the widgets ask for one): made once, on the offscreen platform
// unless QT_QPA_PLATFORM names another.

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

namespace bench {

// The one application object of the benchmark program, made on first use: a QGuiApplication, or a
// QApplication for the window's benchmarks (whose file includes <QApplication>).
template <typename Application = QGuiApplication> Application& application()
{
    static int argc = 1;
    static char name[] = "kabview_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static Application app(argc, argv);
    return app;
}

} // namespace bench
