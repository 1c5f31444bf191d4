#pragma once
// Running one of our programs as a user would, for the command-line tests: its exit status and what
// it wrote.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace kv::test {

// How a program run ended: its exit status (-1 when it crashed or did not end within a minute) and
// its standard output and error.
struct ProgramRun
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `program` with `args` in the C.UTF-8 locale and a runtime folder of its own (so that Qt says
// nothing of its own on stderr), with `environment` ("NAME=value") added or overriding, `childSetup`
// run in the child before the program starts, in `folder` when given.
inline ProgramRun runProgram(const QString& program, const QStringList& args,
                             const QStringList& environment = {},
                             const std::function<void()>& childSetup = {}, const QString& folder = {})
{
    static QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString& entry : environment) {
        const qsizetype equals = entry.indexOf(u'=');
        env.insert(entry.left(equals), entry.mid(equals + 1));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    if (childSetup)
        p.setChildProcessModifier(childSetup);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// What `program` wrote on its standard output when run with `args`, as UTF-8.
inline QString programOutput(const QString& program, const QStringList& args)
{
    return QString::fromUtf8(runProgram(program, args).out);
}

// The pages of the PDF at `pdf` as pdftotext lays them out.
inline QStringList pdfPages(const QString& pdf)
{
    return programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

} // namespace kv::test
