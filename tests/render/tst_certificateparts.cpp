// The certificate drawn on one thread and on several, its parts joined: the same pages with the same
// text (pdftotext) and the same look (pdftoppm), numbered in order; a sink or a progress that stops
// ends the writing.

#include "render/Certificate.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReportSamples.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

// More cables than two parts of a thread hold, an error entry among them, one not matched.
CertificateContents contentsOf(int cables)
{
    std::vector<ReportToCertify> reports;
    for (int i = 0; i < cables; ++i) {
        const MeasurementRecord record =
            i == 7 ? withCrossedPair(sampleRecord(i % 10)) : sampleRecord(i % 10);
        reports.push_back({"job.txt", "№" + std::to_string(i + 1), record, {}, {}});
        if (i == 40)
            reports.push_back({"job.txt", "№41 - ERROR", std::nullopt, {}, {}});
    }
    return certificateContents({}, {{"job.txt", {}}}, std::move(reports));
}

CertificateSetup setupOf()
{
    CertificateSetup setup;
    setup.date = QDateTime(QDate(2026, 3, 14), QTime(10, 22));
    return setup;
}

} // namespace

class TestCertificateParts : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    // The certificate of `contents` drawn on `threads` threads, written piece by piece into a file.
    QString written(const CertificateContents& contents, int threads, const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        const bool whole = writeCertificatePdf(
            contents, setupOf(),
            [&file](std::string_view bytes) {
                return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
            },
            threads);
        return whole ? path : QString();
    }

    // Page `page` (from 1) of `pdf` drawn at 40 dots per inch.
    QByteArray pageImage(const QString& pdf, int page)
    {
        const QString prefix = folder.filePath(QStringLiteral("page"));
        const QString at = QString::number(page);
        runProgram(QStringLiteral("pdftoppm"),
                   {"-r", "40", "-f", at, "-l", at, "-singlefile", "-png", pdf, prefix});
        QFile image(prefix + QStringLiteral(".png"));
        return image.open(QIODevice::ReadOnly) ? image.readAll() : QByteArray();
    }

private slots:
    void sameOnOneThreadAndSeveral_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }
    void sameOnOneThreadAndSeveral()
    {
        QFETCH(int, threads);
        const CertificateContents contents = contentsOf(75);
        const QString one = written(contents, 1, QStringLiteral("one.pdf"));
        const QString several = written(contents, threads, QStringLiteral("several.pdf"));
        QVERIFY(!one.isEmpty() && !several.isEmpty());
        const QStringList pages = pdfPages(one);
        const int summaryPages = int(pages.size()) - contents.cablePages();
        QVERIFY(summaryPages >= 1);
        QCOMPARE(pdfPages(several), pages);
        const QString last = QString::number(pages.size());
        QVERIFY(pages.last().contains(QStringLiteral("Page %1 of %1").arg(last)));
        // Drawn alike: the summary, a cable page at each end of a part, the last.
        for (const int page : {1, summaryPages + 1, summaryPages + 32, summaryPages + 33, int(pages.size())})
            QCOMPARE(pageImage(several, page), pageImage(one, page));
    }

    // A sink that takes no more, or a progress that says stop, ends the writing: no document.
    void stopsWhenTold_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << 1;
        QTest::newRow("two") << 2;
    }
    void stopsWhenTold()
    {
        QFETCH(int, threads);
        const CertificateContents contents = contentsOf(75);
        std::size_t taken = 0;
        QVERIFY(!writeCertificatePdf(
            contents, setupOf(),
            [&taken](std::string_view bytes) {
                taken += bytes.size();
                return taken < 50000;
            },
            threads));
        int told = 0;
        QVERIFY(!writeCertificatePdf(
            contents, setupOf(), [](std::string_view) { return true; }, threads,
            [&told](int written, int pages) {
                ++told;
                return written < pages / 2;
            }));
        QVERIFY(told > 0);
    }
};

QTEST_MAIN(TestCertificateParts)
#include "tst_certificateparts.moc"
