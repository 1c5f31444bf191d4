// kabview-cli png and pdf, run as a user runs them, on report files written to disk.

#include "files/ReportFile.h"
#include "files/ReportWriters.h"
#include "model/Evaluation.h"
#include "model/Margins.h"
#include "present/GraphGeometry.h"
#include "present/Summary.h"
#include "render/GraphPictures.h"
#include "render/ReportPage.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReportSamples.h"
#include "texts/TextTables.h"

#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace kv;

namespace {

// The outcome of one run. Output is decoded from UTF-8 here, so the tests can look for № and
// Cyrillic text with ordinary string literals.
struct Run
{
    int status;
    QString out;
    QString err;
};

// No working folder is passed, unlike in tst_clisafety.cpp, so the tests give paths built from
// their own QTemporaryDir rather than bare names.
Run cli(const QStringList& args)
{
    const kv::test::ProgramRun run = kv::test::runProgram(QStringLiteral(KABVIEW_CLI), args);
    return {run.status, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

// A text report file of `count` reports.
QString writeReports(const QTemporaryDir& dir, const QString& name, int count, int seed)
{
    // Report i comes from sampleRecord(seed + i), so files written with separate seed ranges hold
    // differently seeded reports: seeds 1 to 2 and 5 to 16 in the first test. `count` must be at
    // least 1, because front() below is undefined on an empty vector.
    std::vector<MeasurementRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(test::sampleRecord(seed + i));
    // Only the first report gets this entry, at index 2 * 8 + 5 = 21. The last check of
    // pngShowsWhatTheWindowShows relies on the later reports not having it.
    records.front().editValues().wireMap[2 * 8 + 5] = 90; // a split pair: something to see in the wire map
    const QString path = dir.filePath(name);
    // An empty string tells the caller that the file could not be written.
    return writeTextReports(test::pointersTo(records), path.toStdString()).ok() ? path : QString();
}

// Splitting at runs of white space makes two texts comparable whatever their line breaks, page
// breaks and column padding: "a  b\n c" and "a b c" both give a, b, c. The order of the words
// still counts.
QStringList words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The pictures as the window draws them for a file node, or for one report node (from 1).
GraphPictures expectedPictures(const QString& path, QSize size, int report, Language language)
{
    // One evaluation serves loading, evaluating and drawing alike, so the three steps can't
    // disagree on the standard.
    const Evaluation evaluation{&standardAt(0), true};
    const ReportScan entries = loadReportFile(path.toStdString(), evaluation).value();
    GraphPictures pictures;
    clearGraphs(pictures, GraphSizes{size, size, size, size, size.height()}, interfaceTexts(language));
    // The pictures are reused from one report to the next, so with `report` 0 the reports are
    // drawn in file order and the last one's wire map is what remains. With `report` 2 and three
    // entries, i = 0 and i = 2 are skipped and only the second is drawn.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (report && int(i) + 1 != report)
            continue;
        evaluateRecord(*entries[i].record, evaluation);
        drawGraphs(pictures, size.height(), *entries[i].record, *evaluation.standard);
    }
    return pictures;
}

} // namespace

// Each test writes its reports into a fresh temporary folder, so the tests depend neither on each
// other nor on their order. Results are checked by another route than the one that made them: a
// PDF through pdfinfo and its extracted text, pictures pixel by pixel against ones drawn in this
// process by the library code.
class TestCliPrint : public QObject
{
    Q_OBJECT
private slots:
    // Joins the text of the PDF's pages without their footers and compares it with the output of
    // the `text` command. The fourteen reports are there to fill more than one page, so that page
    // numbers and breaks are really tested.
    void pdfHoldsTheDataTextOnNumberedPages()
    {
        QTemporaryDir dir;
        const QString a = writeReports(dir, QStringLiteral("a.txt"), 2, 1);
        const QString b = writeReports(dir, QStringLiteral("b.txt"), 12, 5);
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const Run run = cli({QStringLiteral("pdf"), QStringLiteral("--lang"), QStringLiteral("en"),
                             QStringLiteral("-o"), pdf, a, b});
        QCOMPARE(run.status, 0);
        const QString info = kv::test::programOutput(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.contains(QString::fromUtf8(REPORT_TITLE)));
        QVERIFY(info.contains(QStringLiteral("(A4)")));

        const QStringList pages = kv::test::pdfPages(pdf);
        QVERIFY(pages.size() > 1);
        QStringList body;
        for (int page = 0; page < pages.size(); ++page) {
            // The footer in the language asked for, with the page's own number and the count.
            QVERIFY(pages[page].contains(QStringLiteral("Printed ")));
            QVERIFY(pages[page].contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size())));
            // Footer lines are dropped because `text` prints none. The page number must share the
            // line with "Printed ", or its words would stay in the body and the comparison would
            // fail.
            for (const QString& line : pages[page].split(QLatin1Char('\n')))
                if (!line.contains(QStringLiteral("Printed ")))
                    body << line;
        }
        // Word for word the data text that `text` prints for the same files, in the same order.
        const Run text = cli({QStringLiteral("text"), QStringLiteral("--lang"), QStringLiteral("en"), a, b});
        QCOMPARE(text.status, 0);
        // The last report of the second file must be present, so two outputs cut short in the same
        // way can't pass as equal.
        QVERIFY(text.out.contains(QStringLiteral("b.txt №12")));
        QCOMPARE(words(body.join(QLatin1Char('\n'))), words(text.out));
    }

    // The certificate of a passing cable, one whose NEXT fails and one with crossed wires: a
    // summary page, then one page per cable with its verdict and worst margins.
    void certificate_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QStringList>("words"); // counts line, cable matched, cable not matched, page 1
        QTest::addColumn<QString>("date");      // the form of the date, in the C locale
        QTest::newRow("English, A4") << QStringList{"--lang", "en"} << "(A4)"
                                     << QStringList{"3 cables: 1 matched, 2 NOT matched, 0 errors",
                                                    "Cable matched standard", "Cable NOT matched standard",
                                                    "Page 1 of 4"}
                                     << R"(\d{1,2} [A-Z][a-z]{2} \d{4} \d\d:\d\d:\d\d)";
        // The counts 3, 1, 2 and 0 take different Russian word forms, so this row checks the
        // choice of plural as well as the translation. Its date has digits only and no seconds,
        // unlike the English one.
        QTest::newRow("Russian, Letter")
            << QStringList{"--lang", "ru", "--paper", "letter"} << "(letter)"
            << QStringList{"3 кабеля: 1 соответствует, 2 НЕ соответствуют, 0 ошибок",
                           "Кабель соответствует стандарту", "Кабель НЕ соответствует стандарту",
                           "Страница 1 из 4"}
            << R"(\d\d\.\d\d\.\d{4} \d\d:\d\d)";
    }
    void certificate()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, paper);
        // This local list hides the helper function words() for the rest of the method.
        QFETCH(QStringList, words);
        QFETCH(QString, date);
        QTemporaryDir dir;
        // The order and the faults of these records fix the expected counts, one matched and two
        // not, and the `matched` array below. A change here must be carried over to both.
        const std::vector<MeasurementRecord> records = {test::sampleRecord(1),
                                                        test::withFlatNext(test::sampleRecord(2), 0b1, -20),
                                                        test::withCrossedPair(test::sampleRecord(3))};
        const QString file = dir.filePath(QStringLiteral("job.txt"));
        QVERIFY(writeTextReports(test::pointersTo(records), file.toStdString()).ok());
        const QString pdf = dir.filePath(QStringLiteral("certificate.pdf"));
        const Run run = cli(QStringList{"pdf", "--certificate"} << options << "-o" << pdf << file);
        QCOMPARE(run.status, 0);
        const QString info = kv::test::programOutput(QStringLiteral("pdfinfo"), {pdf});
        // The line end in the pattern keeps a count such as 41 from passing as 4.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))), qPrintable(info));
        QVERIFY2(info.contains(paper, Qt::CaseInsensitive), qPrintable(info));

        const QStringList pages = kv::test::pdfPages(pdf);
        QCOMPARE(pages.size(), 4);
        QVERIFY2(pages[0].contains(words[0]), qPrintable(pages[0]));
        QVERIFY(pages[0].contains(words[3]));
        QVERIFY2(pages[0].contains(QRegularExpression(date)), qPrintable(pages[0]));
        // One page for each cable, in order, with its own verdict.
        const bool matched[] = {true, false, false};
        const Evaluation evaluation{&standardAt(0), true};
        // Page 0 is the summary, so cable k stands on page k + 1 under the number k + 1: k = 0 is
        // №1 on pages[1]. Neither verdict text contains the other, so requiring one and forbidding
        // the other is a real check.
        for (int k = 0; k < 3; ++k) {
            const QString& page = pages[k + 1];
            QVERIFY(page.contains(QStringLiteral("№%1").arg(k + 1)));
            QVERIFY(page.contains(matched[k] ? words[1] : words[2]));
            QVERIFY(!page.contains(matched[k] ? words[2] : words[1]));
            // The worst NEXT margin stands at its marker as the summary gives it.
            const WorstMargin worst = marginsOf(records[std::size_t(k)], evaluation).next.worst;
            // The point is expected as the separator in the Russian certificate too.
            const QString margin = QString::fromStdString(formatMargin(worst.margin, "."));
            // The space after the number keeps a longer one from matching: "3.1 " is not found in
            // "3.15 ".
            QVERIFY2(page.contains(margin + QStringLiteral(" "), Qt::CaseSensitive), qPrintable(margin));
            QVERIFY(pages[0].contains(margin));
        }
    }

    void certificateWriteFailureKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString file = writeReports(dir, QStringLiteral("three.txt"), 3, 1);
        const QString old = dir.filePath(QStringLiteral("old.pdf"));
        QVERIFY(test::writeWhole(old, "old content"));
        // Files of the program started now may grow to 1000 bytes only: the certificate cannot be written.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. An unprivileged process can't raise its hard limit
        // again, so lowering that would make the restore below fail.
        const rlimit small{1000, limit.rlim_max};
        // Limits and ignored signals are inherited by the started program. With SIGXFSZ ignored, a
        // write past the limit returns an error that the program can report, where the default
        // action would kill it.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const Run run =
            cli({QStringLiteral("pdf"), QStringLiteral("--certificate"), QStringLiteral("-o"), old, file});
        // Both settings belong to the whole test process, so they are put back before the first
        // check: a failing QCOMPARE returns at once and would leave them in force for later tests.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(old), qPrintable(run.err));
        QCOMPARE(test::readWhole(old), QByteArray("old content"));
        // The listing also shows that no partial file under a visible name stays behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.pdf", "three.txt"}));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args"); // DIR stands for a fresh folder, FILE for a report file
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("written"); // what must exist afterwards, or must not ("!")
        QTest::newRow("pdf into a missing folder")
            << QStringList{"pdf", "-o", "DIR/none/r.pdf", "FILE"} << 1 << "!DIR/none/r.pdf";
        // An unreadable input doesn't stop the command: the PDF is still made from the other file,
        // but the status is 1. In these rows 2 stands for a request that can't be met as given,
        // such as a missing option or a report number past the end.
        QTest::newRow("pdf with an unreadable input")
            << QStringList{"pdf", "-o", "DIR/r.pdf", "DIR/missing.txt", "FILE"} << 1 << "DIR/r.pdf";
        QTest::newRow("pdf without a file") << QStringList{"pdf", "-o", "DIR/r.pdf"} << 2 << "!DIR/r.pdf";
        QTest::newRow("pdf without -o") << QStringList{"pdf", "FILE"} << 2 << "";
        QTest::newRow("png past the last report")
            << QStringList{"png", "--report", "4", "-o", "DIR/p", "FILE"} << 2 << "!DIR/p";
        QTest::newRow("png of an unreadable input")
            << QStringList{"png", "-o", "DIR/p", "DIR/missing.txt"} << 1 << "!DIR/p";
        QTest::newRow("png into a file's place") << QStringList{"png", "-o", "FILE", "FILE"} << 1 << "";
        QTest::newRow("png with two files")
            << QStringList{"png", "-o", "DIR/p", "FILE", "FILE"} << 2 << "!DIR/p";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const QString file = writeReports(dir, QStringLiteral("three.txt"), 3, 1);
        // The loop goes by reference, so the placeholders are replaced in the list that is then
        // passed to the program.
        for (QString& a : args)
            a.replace(QLatin1String("DIR"), dir.path()).replace(QLatin1String("FILE"), file);
        const Run run = cli(args);
        QCOMPARE(run.status, status);
        QVERIFY(!run.err.isEmpty());
        written.replace(QLatin1String("DIR"), dir.path());
        // "!DIR/p" requires that the path after the mark doesn't exist, and an empty string checks
        // nothing. Otherwise the file must have content; a missing file has size 0 and fails too.
        if (written.startsWith(QLatin1Char('!')))
            QVERIFY(!QFileInfo::exists(written.mid(1)));
        else if (!written.isEmpty())
            QVERIFY(QFileInfo(written).size() > 0);
    }

    void pngShowsWhatTheWindowShows_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("report");
        QTest::addColumn<bool>("russian");
        const QSize designed(DESIGNED_PAGE_SIZE.width, DESIGNED_PAGE_SIZE.height);
        // No --size is given here, so this row also pins the command's default size to
        // DESIGNED_PAGE_SIZE.
        QTest::newRow("file node, designed size") << QStringList{} << designed << 0 << false;
        QTest::newRow("second report, 401 x 600, Russian")
            << QStringList{"--size", "401x600", "--report", "2", "--lang", "ru"} << QSize(401, 600) << 2
            << true;
    }
    void pngShowsWhatTheWindowShows()
    {
        QFETCH(QStringList, options);
        QFETCH(QSize, size);
        QFETCH(int, report);
        QFETCH(bool, russian);
        QTemporaryDir dir;
        const QString file = writeReports(dir, QStringLiteral("three.txt"), 3, 1);
        const QString out = dir.filePath(QStringLiteral("pictures"));
        const Run run =
            cli(QStringList{QStringLiteral("png")} << options << QStringLiteral("-o") << out << file);
        QCOMPARE(run.status, 0);
        const GraphPictures expected =
            expectedPictures(file, size, report, russian ? Language::Russian : Language::English);
        const struct
        {
            const char* name;
            const QImage& image;
        } pictures[] = {{"wiremap.png", expected.wireMap},
                        {"length.png", expected.length},
                        {"next.png", expected.next},
                        {"attenuation.png", expected.attenuation}};
        for (const auto& p : pictures) {
            // A missing or unreadable file gives a null image, whose size is 0 x 0, so the size
            // check catches it.
            const QImage written(QDir(out).filePath(QLatin1String(p.name)));
            QCOMPARE(written.size(), size);
            // The PNG reader chooses its own pixel format, so the loaded picture is converted
            // before the comparison.
            QCOMPARE(written.convertToFormat(QImage::Format_RGB32), p.image);
        }
        // The second report alone has no split pair; the file node shows the last report's map.
        const QImage wireMap(QDir(out).filePath(QStringLiteral("wiremap.png")));
        // Neither row ends on the first report, so this pixel must be white in both. It is a check
        // that doesn't rest on expectedPictures, which would repeat a mistake in the shared
        // drawing code.
        QCOMPARE(wireMap.pixel(120, 125), qRgb(255, 255, 255));
    }
};

// expectedPictures draws in this process, and text drawing in Qt needs a GUI application object,
// so QTEST_GUILESS_MAIN would not do here.
QTEST_MAIN(TestCliPrint)
#include "tst_print.moc"
