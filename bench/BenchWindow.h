#pragma once
// What the window's benchmarks share: report files written to a temporary folder (a million reports
// in six binary files among them), dropping files on the window, the waits of its event loop, and
// the process's memory.

#include "bench/BenchRecords.h"
#include "files/ReportFile.h"
#include "files/ReportWriters.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace kv::bench {

constexpr int MILLION_FILES = 6;
constexpr int MILLION_FILE_RECORDS = 180000;
constexpr int MILLION_DISTINCT = 60; // divides the records of a file
constexpr int DISTINCT_RECORDS = 64;
constexpr int TICK_MS = 5;

inline QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// `unit` written over and over up to `copies` times or the largest file the program opens, piece by
// piece so that the benchmark's own memory stays small; the path.
inline QString writeRepeatedUnit(const QString& name, const std::string& unit, int copies)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    std::uint64_t written = 0;
    for (int i = 0; i < copies && written + unit.size() <= kv::MAX_REPORT_FILE_SIZE; ++i) {
        file.write(unit.data(), qint64(unit.size()));
        written += unit.size();
    }
    return path;
}

// The distinct records in one form, written over and over up to `copies` times or the largest file
// the program opens, piece by piece so that the benchmark's own memory stays small; the path.
inline QString writeRepeated(const QString& name, ReportFormat format, int copies,
                             int distinct = DISTINCT_RECORDS)
{
    const std::string unit = distinctReports(format, distinct, 7);
    return writeRepeatedUnit(name, unit, copies);
}

// Six binary files of 180,000 records each: a million reports.
inline const QStringList& millionFiles()
{
    static const QStringList paths = [] {
        QStringList written;
        for (int i = 0; i < MILLION_FILES; ++i)
            written << writeRepeated(QStringLiteral("million-%1.kvb").arg(i), kv::formatBinaryReports,
                                     MILLION_FILE_RECORDS / MILLION_DISTINCT, MILLION_DISTINCT);
        return written;
    }();
    return paths;
}

inline void dropOn(QWidget& window, const QStringList& paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
}

inline double peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The memory the process holds now (its resident set).
inline double residentMemoryMiB()
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return double(resident) * 4096.0 / double(1 << 20);
}

// Waits of the window's event loop: the longest gap between ticks of a 5 ms timer since the last
// reset.
class LoopGaps
{
public:
    LoopGaps()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(TICK_MS);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_ticks.start();
    }
    qint64 now() const { return m_clock.nsecsElapsed(); }
    // The longest gap so far, counting the one still open.
    qint64 longest() const { return std::max(m_longest, now() - m_lastTick); }
    void reset()
    {
        m_longest = 0;
        m_lastTick = now();
    }
    void tick()
    {
        const qint64 at = now();
        m_longest = std::max(m_longest, at - m_lastTick);
        m_lastTick = at;
    }

private:
    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_lastTick = 0;
    qint64 m_longest = 0;
};

inline void waitWhile(const std::function<bool()>& busy)
{
    while (busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The events already queued and those they post, handled until the loop has nothing left to do.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace kv::bench
