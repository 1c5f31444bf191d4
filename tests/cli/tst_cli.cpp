// kabview-cli as scripts use it: the real executable on real files.

#include "tests/support/ChildProcess.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ProgramRun.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>

using kv::test::writeWhole;

namespace {

using Result = kv::test::ProgramRun;

// Runs kabview-cli in `locale`; `limit`, when given, runs in the child before the program starts.
Result cli(const QStringList& args, const QString& locale = QStringLiteral("C.UTF-8"),
           const std::function<void()>& limit = {})
{
    // LC_ALL outranks LANG and the single LC_ variables, so words and number formats do not hang
    // on the locale of the machine that runs the tests.
    return kv::test::runProgram(KABVIEW_CLI, args, {QStringLiteral("LC_ALL=") + locale}, limit);
}

// Puts paths in for the upper-case words of a test row, in one pass: a temporary folder's random
// name may itself hold such a word, which a chain of replacements would then replace again.
QString fillIn(const QString& text, const QHash<QString, QString>& paths)
{
    // Three capitals at least, so that options, lower-case file names and pair names such as TX
    // stay as they are. In "DIR/missing.txt" only DIR matches.
    static const QRegularExpression word(QStringLiteral("[A-Z]{3,}"));
    QString filled;
    qsizetype from = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        filled += text.mid(from, m.capturedStart() - from);
        // A word without an entry in `paths` stands for itself, so a row may hold other capitals.
        filled += paths.value(m.captured(), m.captured());
        from = m.capturedEnd();
    }
    // The rest after the last match; without a match `from` is still 0 and the whole text comes
    // back.
    return filled + text.mid(from);
}

// One report as the tester and the text writer lay it out: everything measured, the wire map
// straight through, attenuation well inside every standard's limits, NEXT far outside them.
QByteArray textReport()
{
    // Other tests rely on these numbers: exampleText() spells out how they are shown, jsonShape()
    // and summaryColumnsAndCsv() work out margins from them, and convertRoundTrip() needs the very
    // layout. A change here has to be followed there.
    QByteArray r;
    auto line = [&](const QByteArray& s) { r += s + "\r\n"; };
    // One measured value for each pair, in the order TX, RX, BI3, BI4 that the outputs keep too.
    auto values = [&](const char* a, const char* b, const char* c, const char* d) {
        line(QByteArray("TX\t") + a);
        line(QByteArray("RX\t") + b);
        line(QByteArray("BI3\t") + c);
        line(QByteArray("BI4\t") + d);
    };
    line("---Report begin---");
    line("[Vantrel 001234]");
    line("Resistance, Ohm");
    // All four lie above 1000, so the data text shows each as ">1000" while the binary record
    // keeps the numbers.
    values("1500.0", "1000.1", "65535.0", "2000.0");
    line("Noise, dB");
    values("-60.5", "-61.0", "-59.8", "-60.2");
    line("Lengths, m");
    line("K_ukoroch=1.410");
    values("42.3", "42.5", "42.1", "42.2");
    for (const char* pair : {"TX", "RX", "BI3", "BI4"}) {
        line(QByteArray("Length data [Pair ") + pair + "]");
        // The values run from -3 to 3 and start again: k = 0 gives -3, k = 6 gives 3, k = 7 gives
        // -3. jsonShape() looks for the -3 at the start of a trace.
        for (int k = 0; k < 128; ++k)
            line(QByteArray::number(k % 7 - 3));
    }
    for (const char* header : {"NEXT, dB", "Attenuation, dB"})
        for (const char* pair : {"TX", "RX", "BI3", "BI4"}) {
            line(QByteArray(header) + " [Pair " + pair + "]");
            // Every pair gets the same 100 samples, -20 for NEXT and -1 for attenuation, so the
            // worst margin depends on the standard's limit alone and comes out equal for all
            // pairs.
            for (int j = 0; j < 100; ++j)
                line(header[0] == 'N' ? "-20" : "-1");
        }
    line("Wires data");
    // The 64 cells are a square of 8 by 8, row after row. Multiples of 9 (0, 9, 18 up to 63) are
    // its diagonal, each wire joined to itself: 100 there and 255 everywhere else.
    for (int i = 0; i < 64; ++i)
        line(i % 9 == 0 ? "100" : "255");
    line("---Report end  ---");
    // With the line end before it, this empty line makes the CR LF CR LF that closes a report,
    // which jsonShape() finds again as the record's terminator. It also keeps reports apart when
    // the text is repeated.
    line("");
    return r;
}

// The data text of textReport() as report `n` of cable.txt under standard 0.
QByteArray exampleText(int n)
{
    // Each report takes eleven lines, the empty one at its end included; tests that pick a line by
    // its index count on that. Trailing zeros are dropped, so the fixture's -61.0 is expected as
    // -61.
    return "cable.txt №" + QByteArray::number(n) +
           "\n"
           "Measured by device №001234\n"
           "Wire map: correct\n"
           "Used velocity factor\t1.41\n"
           "Length, m\t\t\tTX:\t42.3\tRX:\t42.5\tBI3:\t42.1\tBI4:\t42.2\n"
           "Noise, dBm\t\t\tTX:\t-60.5\tRX:\t-61\tBI3:\t-59.8\tBI4:\t-60.2\n"
           "Resistance, Ohm\t\t\tTX:\t>1000\tRX:\t>1000\tBI3:\t>1000\tBI4:\t>1000\n"
           "Attenuation: matched standard TIA/EIA-568-A cat 5e\n"
           "NEXT: NOT matched standard TIA/EIA-568-A cat 5e\n"
           "Cable NOT matched standard TIA/EIA-568-A cat 5e\n"
           "\n";
}

// Runs kabview-cli in `folder` on every file there, which a shell's "*" hands over as the file
// system keeps their names: bytes that are no UTF-8 included.
Result cliOnEveryFileIn(const QString& folder, const QStringList& args)
{
    // The shell takes the program as $0 and `args` as "$@", then adds the names. With exec the
    // program replaces the shell, so the status is its own. The "./" in front keeps a name that
    // begins with a hyphen from being read as an option; it also shows up in the paths the program
    // prints.
    return kv::test::runProgram(QStringLiteral("/bin/sh"),
                                QStringList{"-c", "exec \"$0\" \"$@\" ./*", KABVIEW_CLI} + args, {}, {},
                                folder);
}

// Whether a terminal shows `bytes` as they are: UTF-8 without a control character but line ends
// and tabs.
bool steersNoTerminal(const QByteArray& bytes)
{
    // fromUtf8 puts a replacement character where bytes are no valid UTF-8, so such bytes do not
    // survive the way there and back.
    if (QString::fromUtf8(bytes).toUtf8() != bytes)
        return false;
    for (const QChar c : QString::fromUtf8(bytes)) {
        // The first range is the C0 controls, the second delete and the C1 controls. C1 controls
        // are valid UTF-8, two bytes each, so the comparison above lets them through.
        if ((c < QChar(0x20) && c != QChar('\n') && c != QChar('\t')) ||
            (c >= QChar(0x7f) && c <= QChar(0x9f)))
            return false;
    }
    return true;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller learns
// something only by comparing with contents that are not empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stores a float's bit pattern, lowest byte first, whatever the byte order of the machine:
// 0x7fc00000 becomes 00 00 c0 7f. Taking bits rather than a float lets a NaN through unchanged.
// The four bytes from `offset` on must already exist.
void putFloat(QByteArray& bytes, qsizetype offset, std::uint32_t bits)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(bits >> (8 * i));
}

// Offsets in a long binary record.
constexpr qsizetype FLAGS_AT = 12, LENGTHS_AT = 16, RESISTANCES_AT = 32;
// In a 32-bit IEEE float the exponent bits are all ones for each of these; a fraction that is not
// zero makes the first a NaN, and the sign bit tells the two infinities apart.
constexpr std::uint32_t NAN_BITS = 0x7fc00000, INF_BITS = 0x7f800000, MINUS_INF_BITS = 0xff800000;
constexpr std::uint32_t ODD_BITS = 0x4479c28f; // a float with no short decimal form near 999

} // namespace

// Each test starts the built program as a process of its own and judges status, output and files.
// The tests share one temporary folder; each writes the extra files it needs, so that it can also
// run alone. No test may create "missing.txt" in that folder, since several use it as the file
// that is not there, and none may write to `cable`.
class TestCli : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Three copies of textReport() in one file, written once by initTestCase() and only read
    // afterwards. Data rows name it by the word CABLE, which fillIn() replaces.
    QString cable;

    // Only builds the path and creates nothing, so it also serves to name files that must not
    // exist.
    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    // Qt Test calls this before the first test and runs none of them when a check in here fails,
    // so the tests need not check the folder or the fixture again.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        cable = at("cable.txt");
        // The reports are alike, so only the number the program gives them, 1 to 3, tells them
        // apart in its output.
        QVERIFY(writeWhole(cable, textReport() + textReport() + textReport()));
    }

    void versionAndHelp()
    {
        const Result version = cli({"--version"});
        QCOMPARE(version.status, 0);
        // Compared whole, so a new version number has to be entered here as well.
        QCOMPARE(version.out, QByteArray("kabview-cli 1.12.0.0\n"));
        const Result help = cli({"--help"});
        QCOMPARE(help.status, 0);
        for (const char* command : {"json", "text", "convert"})
            QVERIFY2(help.out.contains(QByteArray("kabview-cli ") + command), help.out);
        // The standards by the number and the short name --standard takes.
        QVERIFY2(help.out.contains("standards:\n"
                                   "  0  cat5e    TIA/EIA-568-A cat 5e\n"
                                   "  1  cat6     TIA/EIA-568-A cat 6\n"
                                   "  2  cat3     ISO/IEC 11801 cat 3\n"
                                   "  3  cat4     ISO/IEC 11801 cat 4\n"
                                   "  4  cat5     ISO/IEC 11801 cat 5\n"
                                   "  5  cat5alt  ISO/IEC 11801 cat 5 alternative\n"
                                   "  6  classC   ISO/IEC 11801 class C\n"
                                   "  7  classD   ISO/IEC 11801 class D\n"),
                 help.out);
    }

    // A file that holds no report at all, not even an error entry, is named and makes the run a
    // failure; nothing is printed or written for it, and the other files are shown as ever.
    void nothingFound_data()
    {
        // NOTES holds no report, BAD only an error entry; OUT is the PDF written.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told"); // stderr, whole
        QTest::addColumn<bool>("printed"); // whether stdout holds anything
        QTest::addColumn<bool>("written"); // whether OUT was written
        const QString none = "kabview-cli: no report found in NOTES\n";
        // The reason is the system's own text for a missing file, in English because cli() runs in
        // C.UTF-8 unless told otherwise.
        const QString missing = "kabview-cli: MISSING: cannot open: No such file or directory\n";
        QTest::newRow("summary") << QStringList{"summary", "NOTES"} << 1 << none << false << false;
        QTest::newRow("summary --csv")
            << QStringList{"summary", "--csv", "NOTES"} << 1 << none << false << false;
        QTest::newRow("summary, a cable too")
            << QStringList{"summary", "NOTES", "CABLE"} << 1 << none << true << false;
        QTest::newRow("summary --csv, a cable too")
            << QStringList{"summary", "--csv", "CABLE", "NOTES"} << 1 << none << true << false;
        // Standard error is compared as a whole, so this row also fixes the order: the messages
        // follow the order of the arguments.
        QTest::newRow("summary, unread and empty")
            << QStringList{"summary", "MISSING", "NOTES"} << 1 << missing + none << false << false;
        QTest::newRow("text") << QStringList{"text", "NOTES"} << 1 << none << false << false;
        QTest::newRow("text, a cable too")
            << QStringList{"text", "CABLE", "NOTES"} << 1 << none << true << false;
        // json lists the file as read, with no entries.
        QTest::newRow("json") << QStringList{"json", "NOTES"} << 1 << none << true << false;
        QTest::newRow("pdf") << QStringList{"pdf", "-o", "OUT", "NOTES"} << 1 << none << false << false;
        // The PDF is written from the file that holds reports, and yet the status is 1 on account
        // of the other.
        QTest::newRow("pdf, a cable too")
            << QStringList{"pdf", "-o", "OUT", "NOTES", "CABLE"} << 1 << none << false << true;
        QTest::newRow("certificate") << QStringList{"pdf", "--certificate", "-o", "OUT", "NOTES"} << 1 << none
                                     << false << false;
        QTest::newRow("certificate, a cable too")
            << QStringList{"pdf", "--certificate", "-o", "OUT", "CABLE", "NOTES"} << 1 << none << false
            << true;
        // An error entry is a report found.
        QTest::newRow("summary of an error entry")
            << QStringList{"summary", "BAD"} << 0 << "" << true << false;
        QTest::newRow("json of an error entry") << QStringList{"json", "BAD"} << 0 << "" << true << false;
        QTest::newRow("certificate of an error entry")
            << QStringList{"pdf", "--certificate", "-o", "OUT", "BAD"} << 0 << "" << false << true;
    }
    // Puts the row's words into both the arguments and the expected message, runs the program
    // once, and compares the status, the whole of standard error, whether anything was printed and
    // whether the PDF exists.
    void nothingFound()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, told);
        QFETCH(bool, printed);
        QFETCH(bool, written);
        // A fresh folder for each row, since a PDF left by an earlier row would pass for one
        // written by this run.
        QTemporaryDir folder;
        const QString notes = folder.filePath("notes.txt"), bad = folder.filePath("bad.txt"),
                      out = folder.filePath("out.pdf"), missing = folder.filePath("missing.txt");
        QVERIFY(writeWhole(notes, "Cable run, second floor: 24 outlets, all labelled.\r\n"));
        // A section heading with no begin line before it is read as an error entry, which is what
        // sets this file apart from the plain prose of the notes.
        QVERIFY(writeWhole(bad, "Noise, dB\r\n"));
        const QHash<QString, QString> paths{
            {"NOTES", notes}, {"BAD", bad}, {"OUT", out}, {"MISSING", missing}, {"CABLE", cable}};
        told = fillIn(told, paths);
        for (QString& a : args)
            a = fillIn(a, paths);

        const Result r = cli(args);
        QCOMPARE(r.status, status);
        QCOMPARE(QString::fromLocal8Bit(r.err), told);
        QCOMPARE(!r.out.isEmpty(), printed);
        QCOMPARE(QFile::exists(out), written);
        // The json rows name a single file each. Status 0 belongs to the row with the error entry,
        // which must be listed; status 1 to the notes, listed as read with no entries.
        if (printed && args.first() == "json") {
            const QJsonArray files = QJsonDocument::fromJson(r.out).object()["files"].toArray();
            QCOMPARE(files.size(), 1);
            QCOMPARE(files[0].toObject()["read"].toBool(), true);
            QCOMPARE(files[0].toObject()["entries"].toArray().size(), status == 0 ? 1 : 0);
        }
        // The arguments hold real paths by now, so this finds the rows with a cable beside the
        // notes. Only the cable may appear in the output; the notes belong on standard error.
        if (printed && args.contains(cable))
            QVERIFY2(r.out.contains("cable.txt") && !r.out.contains("notes.txt"), r.out);
    }

    // A wrong command line ends with status 2, where a file that fails gives 1. The files named in
    // the rows are never created, so a status of 2 also shows that the arguments are judged before
    // a file is opened.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"show", "x.txt"};
        QTest::newRow("json without files") << QStringList{"json"};
        QTest::newRow("text without files") << QStringList{"text", "--lang", "ru"};
        QTest::newRow("convert without --to") << QStringList{"convert", "-o", "out.kvb", "x.txt"};
        QTest::newRow("convert without -o") << QStringList{"convert", "--to", "binary", "x.txt"};
        QTest::newRow("convert without files") << QStringList{"convert", "--to", "binary", "-o", "out.kvb"};
        QTest::newRow("convert to what") << QStringList{"convert", "--to", "pdf", "-o", "o", "x.txt"};
        // The standards are numbered 0 to 7, so 8 is the first number outside.
        QTest::newRow("standard 8") << QStringList{"text", "--standard", "8", "x.txt"};
        QTest::newRow("pairs 3") << QStringList{"json", "--pairs", "3", "x.txt"};
        QTest::newRow("text takes no -o") << QStringList{"text", "-o", "out.txt", "x.txt"};
        QTest::newRow("text takes no --csv") << QStringList{"text", "--csv", "x.txt"};
        QTest::newRow("summary without files") << QStringList{"summary", "--csv"};
        QTest::newRow("png takes no --strict") << QStringList{"png", "--strict", "-o", "pictures", "x.txt"};
        QTest::newRow("convert takes no --strict")
            << QStringList{"convert", "--strict", "--to", "text", "-o", "o", "x.txt"};
        QTest::newRow("--only-failing without --certificate")
            << QStringList{"pdf", "--only-failing", "-o", "o.pdf", "x.txt"};
        QTest::newRow("--report without --certificate")
            << QStringList{"pdf", "--report", "1", "-o", "o.pdf", "x.txt"};
        // Reports are numbered within their file, so with two files a number alone would not say
        // which report is meant.
        QTest::newRow("certificate of report N of two files")
            << QStringList{"pdf", "--certificate", "--report", "1", "-o", "o.pdf", "x.txt", "y.txt"};
        QTest::newRow("fingerprint without files") << QStringList{"fingerprint"};
        // One side just past the limit and the other well inside; the next row does the same for
        // the height, so each side is tested by itself.
        QTest::newRow("picture wider than 8192")
            << QStringList{"png", "--size", "8193x10", "-o", "pictures", "x.txt"};
        QTest::newRow("picture higher than 8192")
            << QStringList{"png", "--size", "10x20000", "-o", "pictures", "x.txt"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Result r = cli(args);
        QCOMPARE(r.status, 2);
        QVERIFY(!r.err.isEmpty());
        // A script that reads standard output gets nothing it could take for a result.
        QVERIFY(r.out.isEmpty());
    }

    void textPrintsTheDataTextOfEachFile()
    {
        const Result r = cli({"text", cable});
        QCOMPARE(r.status, 0);
        // The blocks follow one another with nothing between or after them, numbered from 1 within
        // the file.
        QCOMPARE(r.out, exampleText(1) + exampleText(2) + exampleText(3));
        QVERIFY(r.err.isEmpty());
    }

    void textFollowsLanguageLocaleAndOptions()
    {
        const Result ru = cli({"text", "--lang", "ru", "--standard", "1", cable}, "de_DE.UTF-8");
        QCOMPARE(ru.status, 0);
        const QList<QByteArray> lines = ru.out.split('\n');
        // Eleven lines for each of the three reports, and the empty piece that split() leaves
        // after the last line end: 34.
        QCOMPARE(lines.size(), 3 * 11 + 1);
        QCOMPARE(lines[4], QByteArray("Длина, м\t\t\tTX:\t42,3\tRX:\t42,5\tBI3:\t42,1\tBI4:\t42,2"));
        QCOMPARE(lines[5], QByteArray("Уровень шума, дБм\t\tTX:\t-60,5\tRX:\t-61\tBI3:\t-59,8\tBI4:\t-60,2"));
        QCOMPARE(lines[7], QByteArray("Затухание: соответствует стандарту TIA/EIA-568-A cat 6"));

        // In 2-pair mode only wires 1, 2, 3 and 6 count: a cable with wires 4 and 5 open passes.
        QByteArray open = textReport();
        // The heading with its CR LF is 12 bytes long, so this is where the first cell begins.
        const qsizetype wires = open.indexOf("Wires data\r\n") + 12;
        // Splitting at the line feed leaves the carriage return on every piece, which is why the
        // new cells below carry one. The pieces run on to the end of the file, so joining them
        // puts the end line back too.
        QList<QByteArray> cells = open.mid(wires).split('\n');
        // Row 3, column 3 counted from 0 is wire 4 to itself, cell 27; the next line does the same
        // for wire 5, cell 36. Both held 100 and now read like unconnected cells.
        cells[3 * 8 + 3] = "255\r";
        cells[4 * 8 + 4] = "255\r";
        open = open.left(wires) + cells.join('\n');
        QVERIFY(writeWhole(at("open.txt"), open));
        // value() gives an empty array when the output is too short, so the comparison fails
        // instead of reading past the end of the list.
        QCOMPARE(cli({"text", at("open.txt")}).out.split('\n').value(2), QByteArray("Wire map: NOT correct"));
        QCOMPARE(cli({"text", "--pairs", "2", at("open.txt")}).out.split('\n').value(2),
                 QByteArray("Wire map: correct"));
    }

    void textOfAnUnreadableFileFailsButGoesOn()
    {
        QVERIFY(writeWhole(at("empty.txt"), {}));
        // The cable stands between the two bad files: output for it proves that the run goes on
        // after a failure, and the second message that it goes on to the end.
        const Result r = cli({"text", at("missing.txt"), cable, at("empty.txt")});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, exampleText(1) + exampleText(2) + exampleText(3));
        QVERIFY2(r.err.contains("missing.txt") && r.err.contains("empty.txt"), r.err);
    }

    void textShowsErrorEntries()
    {
        // A section before any begin line is an error entry; the report after it is read.
        QVERIFY(writeWhole(at("cable.txt.bak"), "Noise, dB\r\n" + textReport()));
        // The name contains "cable.txt" at its start, so replacing that in the expected text gives
        // the full name.
        const Result r = cli({"text", at("cable.txt.bak")});
        QCOMPARE(r.status, 0);
        // The error entry uses up number 1, so the good report is number 2. An error entry alone
        // leaves the status at 0.
        QCOMPARE(r.out, "Error near to line 1\n\n" + exampleText(2).replace("cable.txt", "cable.txt.bak"));
    }

    void jsonShape()
    {
        QVERIFY(writeWhole(at("bad.txt"), "Noise, dB\r\n"));
        const Result r =
            cli({"json", "--pairs", "2", "--standard", "3", cable, at("bad.txt"), at("missing.txt")});
        // An unread file is listed with its reason, and makes the run a failure like the other commands'.
        QCOMPARE(r.status, 1);
        // A file with an error entry was read, so it is reported in the document and not on
        // standard error.
        QVERIFY2(r.err.contains("missing.txt") && !r.err.contains("bad.txt"), r.err);
        QJsonParseError error;
        const QJsonObject doc = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc["standard"].toInt(), 3);
        QCOMPARE(doc["pairs"].toInt(), 2);
        // No --strict was given, so the rule named is the tester's.
        QCOMPARE(doc["rule"].toString(), QString("tester"));
        const QJsonArray files = doc["files"].toArray();
        QCOMPARE(files.size(), 3);

        const QJsonObject first = files[0].toObject();
        QCOMPARE(first["path"].toString(), cable);
        QCOMPARE(first["name"].toString(), QString("cable.txt"));
        QCOMPARE(first["read"].toBool(), true);
        // "reason" is there only for a file that could not be read, so a script can test for the
        // key.
        QVERIFY(!first.contains("reason"));
        const QJsonArray entries = first["entries"].toArray();
        QCOMPARE(entries.size(), 3);
        const QJsonObject entry = entries[2].toObject();
        QCOMPARE(entry["text"].toString(), QString("№3"));
        QCOMPARE(entry["error"].toBool(), false);
        const QJsonObject record = entry["record"].toObject();
        // Byte fields are printed as hexadecimal digits: 4b 56 is "KV", 30 30 31 32 33 34 the
        // digits "001234", and 0d 0a 0d 0a two line ends.
        QCOMPARE(record["tag"].toString(), QString("4b56"));
        QCOMPARE(record["deviceNumber"].toString(), QString("303031323334"));
        QCOMPARE(record["terminator"].toString(), QString("0d0a0d0a"));
        // All six measured bits, wire map good, attenuation passes: evaluated once by the reader.
        QCOMPARE(record["flags"].toInteger(), qint64(0x10000bf));
        QCOMPARE(record["velocityFactor"].toDouble(), 1.41);
        QCOMPARE(record["errorLine"].toInt(), 0);
        QCOMPARE(record["wireMap"].toArray().size(), 64);
        // Cells 0 and 1 are the first of the diagonal and its neighbour, so a map written in the
        // wrong order or shifted by one would show.
        QCOMPARE(record["wireMap"].toArray()[0].toInt(), 100);
        QCOMPARE(record["wireMap"].toArray()[1].toInt(), 255);
        QCOMPARE(record["lengthTrace"].toArray().size(), 4);
        QCOMPARE(record["lengthTrace"].toArray()[3].toArray().size(), 128);
        QCOMPARE(record["lengthTrace"].toArray()[3].toArray()[0].toInt(), -3);
        QCOMPARE(record["next"].toArray().size(), 4);
        QCOMPARE(record["next"].toArray()[0].toArray().size(), 100);
        QCOMPARE(record["next"].toArray()[0].toArray()[99].toInt(), -20);
        QCOMPARE(record["attenuation"].toArray()[3].toArray()[0].toInt(), -1);
        QCOMPARE(record["deviceNumberText"].toString(), QString("001234"));
        // Judged with cat 4 for 2 pairs. NEXT -20 against -53 at 2 MHz, the lowest limit within the range
        // (the line from -56 at 1 MHz up 6 dB a sample); attenuation -1 against twice -2.8333 there:
        // 2.3333 dB, printed to the hundredth.
        QCOMPARE(entry["verdicts"].toObject(), QJsonObject({{"wireMap", "passed"},
                                                            {"next", "failed"},
                                                            {"attenuation", "passed"},
                                                            {"cable", "not matched"},
                                                            {"strictCable", "not matched"}}));
        // An empty list means the map was judged and has no faults; the error entry further down
        // has null instead, as nothing was judged.
        QCOMPARE(entry["wireMapFaults"].toArray(), QJsonArray());
        const QJsonObject next = entry["margins"].toObject()["next"].toObject();
        // The limit minus the value: -53 - (-20) = -33. A negative margin is a failed check.
        QCOMPARE(next["worst"].toObject()["dB"].toDouble(), -33.0);
        QCOMPARE(next["worst"].toObject()["MHz"].toDouble(), 2.0);
        // All pairs hold equal samples, and the first of them, TX, is named.
        QCOMPARE(next["worstPair"].toString(), QString("TX"));
        QCOMPARE(next["checksPassed"].toObject(),
                 QJsonObject({{"pair", "TX"}, {"passed", 0}, {"checks", 9}})); // sample 0 is below the range
        const QJsonArray nextPairs = next["pairs"].toArray();
        QCOMPARE(nextPairs.size(), 2); // TX and RX of a 2-pair cable
        QCOMPARE(nextPairs[1].toObject()["pair"].toString(), QString("RX"));
        // "checks" counts sample 0 as well, ten in all, while "checksInRange" leaves it out and
        // gives nine.
        QCOMPARE(nextPairs[1].toObject()["checks"].toInt(), 10);
        QCOMPARE(nextPairs[1].toObject()["passed"].toInt(), 0);
        QCOMPARE(nextPairs[1].toObject()["checksInRange"].toInt(), 9);
        QCOMPARE(nextPairs[1].toObject()["passedInRange"].toInt(), 0);
        QCOMPARE(nextPairs[1].toObject()["passShare"].toDouble(), 0.0);
        const QJsonObject attenuation = entry["margins"].toObject()["attenuation"].toObject();
        // The margin is half the distance between the value and twice the limit: (5.6667 - 1) / 2
        // = 2.3333, printed as 2.33.
        QCOMPARE(attenuation["worst"].toObject()["dB"].toDouble(), 2.33);
        // Looked for in the raw output, because a parsed number no longer shows how many digits
        // were printed.
        QVERIFY2(r.out.contains("\"worst\":{\"dB\":2.33,\"MHz\":2}"), r.out.left(600));
        QCOMPARE(attenuation["pairs"].toArray()[0].toObject()["passShare"].toDouble(), 1.0);
        // Floats in their shortest form, so a script reads back the very float.
        QVERIFY2(r.out.contains("\"lengths\":[42.3,42.5,42.1,42.2]"), r.out.left(600));
        QVERIFY(r.out.contains("\"noise\":[-60.5,-61,-59.8,-60.2]"));

        const QJsonObject bad = files[1].toObject();
        QCOMPARE(bad["read"].toBool(), true);
        const QJsonObject badEntry = bad["entries"].toArray()[0].toObject();
        QCOMPARE(badEntry["text"].toString(), QString("№1 - ERROR"));
        QCOMPARE(badEntry["error"].toBool(), true);
        // Lines are counted from 1, and the stray heading is the file's first.
        QCOMPARE(badEntry["errorLine"].toInt(), 1);
        // Whatever needs a readable record is null, not zero or an empty list, so a script cannot
        // take it for a measurement.
        QVERIFY(badEntry["record"].isNull());
        QCOMPARE(badEntry["verdicts"].toObject()["cable"].toString(), QString("error"));
        QVERIFY(badEntry["wireMapFaults"].isNull());
        QVERIFY(badEntry["verdicts"].toObject()["next"].isNull());
        QVERIFY(badEntry["margins"].isNull());

        const QJsonObject missing = files[2].toObject();
        // The name comes from the path, so an unread file can still be told from the others.
        QCOMPARE(missing["name"].toString(), QString("missing.txt"));
        QCOMPARE(missing["read"].toBool(), false);
        QVERIFY(!missing["reason"].toString().isEmpty());
        QVERIFY(missing["entries"].toArray().isEmpty());
    }

    void summaryColumnsAndCsv()
    {
        QVERIFY(writeWhole(at("empty.txt"), {}));
        // NEXT -20 against -62.3 at 2 MHz, attenuation -1 against twice -2.7 there: each pair's worst
        // within the range. No NEXT check passes; every attenuation check does.
        const Result text = cli({"summary", at("missing.txt"), cable, at("empty.txt")});
        QCOMPARE(text.status, 1); // unread files are named and make it a failure; the rest is shown
        QVERIFY2(text.err.contains("missing.txt") && text.err.contains("empty.txt"), text.err);
        const QStringList lines = QString::fromUtf8(text.out).split('\n');
        // The header, three cables, the count, the rule, and the empty piece after the last line
        // end: seven.
        QCOMPARE(lines.size(), 1 + 3 + 1 + 1 + 1);
        // Columns are at least two spaces apart, so a single space inside a cell, as in "Wire
        // map", does not split it.
        const QRegularExpression gap(QStringLiteral(" {2,}"));
        QCOMPARE(lines[0].split(gap),
                 QStringList({"File", "№", "Device", "Wire map", "Shortest pair, m", "Longest pair, m",
                              "NEXT worst margin", "NEXT checks passed", "Attenuation worst margin",
                              "Attenuation checks passed", "Verdict"}));
        // Shortest and longest are taken over the four pairs, 42.1 for BI3 and 42.5 for RX. The
        // attenuation margin is (5.4 - 1) / 2 = 2.2.
        QCOMPARE(lines[3].split(gap),
                 QStringList({"cable.txt", "3", "001234", "correct", "42.1", "42.5", "-42.3 dB at 2 MHz",
                              "0 of 52", "2.2 dB at 2 MHz", "52 of 52", "NOT matched"}));
        // The positions are counted in characters of the decoded text. In bytes, a sign such as №
        // in the header would push the columns apart.
        QCOMPARE(lines[0].indexOf("Verdict"), lines[1].indexOf("NOT matched")); // columns line up
        // The two unread files are not among the errors counted here; those are error entries
        // only.
        QCOMPARE(lines[4], QString("3 cables: 0 matched, 3 NOT matched, 0 errors"));
        QCOMPARE(lines[5], QString("tester's rule: a pair passes with more than 60 % of its checks passed"));

        const Result ru = cli({"summary", "--lang", "ru", "--standard", "2", cable}, "de_DE.UTF-8");
        QCOMPARE(ru.status, 0);
        QCOMPARE(QString::fromUtf8(ru.out).split('\n').value(1).split(gap),
                 QStringList({"cable.txt", "1", "001234", "верна", "42,1", "42,5", "-18,0 дБ на 2 МГц",
                              "0 из 7", "3,1 дБ на 2 МГц", "7 из 7", "НЕ соответствует"}));

        // CSV: English words and a decimal point whatever the language and locale.
        const Result csv = cli({"summary", "--csv", "--lang", "ru", cable}, "de_DE.UTF-8");
        QCOMPARE(csv.status, 0);
        const QList<QByteArray> records = csv.out.split('\n');
        QCOMPARE(records.size(), 1 + 3 + 1);
        QVERIFY(records[0].startsWith("file,number,device,wire map,"));
        // The record ends in CR LF, and splitting at the line feed leaves the carriage return. The
        // last field is quoted because it holds commas itself.
        QCOMPARE(records[2],
                 QByteArray("cable.txt,2,001234,correct,42.1,42.5,-42.3,2,2.2,2,not matched,0/52,52/52,,not "
                            "matched,tester,\"resistance TX, RX, BI3, BI4 over 1000 Ohm\"\r"));
    }

    // A file's name may hold anything: text and summary (and the messages on stderr) show it
    // escaped, so that it cannot steer the terminal; json keeps its path findable.
    void namesCannotSteerTheTerminal_data()
    {
        QTest::addColumn<QByteArray>("name");  // as the file system keeps it
        QTest::addColumn<QByteArray>("shown"); // as text, summary and messages show it
        // The first sequence would set the terminal window's title, the second clear its screen.
        QTest::newRow("escape sequence")
            << QByteArray("\x1b]0;owned\x07\x1b[2Ja.txt") << QByteArray("\\x1b]0;owned\\x07\\x1b[2Ja.txt");
        QTest::newRow("bell") << QByteArray("bell\x07.txt") << QByteArray("bell\\x07.txt");
        // In UTF-8, 0xe9 must be followed by two continuation bytes and 0xff never occurs, so each
        // byte is shown by its value.
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9\xff.txt") << QByteArray("caf\\xe9\\xff.txt");
        // The literal is in two parts because a hexadecimal escape takes every hexadecimal digit
        // that follows, and would swallow the "31". The two bytes are valid UTF-8 for U+009B,
        // which some terminals obey like escape and "[".
        QTest::newRow("C1 control") << QByteArray("\xc2\x9b"
                                                  "31m.txt")
                                    << QByteArray("\\xc2\\x9b31m.txt");
        QTest::newRow("line end and delete")
            << QByteArray("two\nlines\x7f.txt") << QByteArray("two\\x0alines\\x7f.txt");
        // A backslash in the name is doubled, so that a name spelling out "\x1b" is not shown like
        // one that holds the escape byte.
        QTest::newRow("backslash") << QByteArray("a\\x1b.txt") << QByteArray("a\\\\x1b.txt");
        QTest::newRow("Cyrillic") << QByteArray("кабель.txt") << QByteArray("кабель.txt");
    }
    // The same name is given to a report and to an empty file, so one row covers the output of a
    // file that is read and the message for one that is not. Each folder holds just that file,
    // since the program is handed everything in it.
    void namesCannotSteerTheTerminal()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, shown);
        QTemporaryDir read;
        QTemporaryDir unread;
        const QByteArray report = QFile::encodeName(read.path()) + "/" + name;
        const QByteArray empty = QFile::encodeName(unread.path()) + "/" + name;
        // Opened by its bytes: a QString, which QFile takes, could not carry a name that is no
        // UTF-8.
        const int fd = ::open(report.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        const QByteArray bytes = textReport();
        QCOMPARE(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
        const int emptyFd = ::open(empty.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(emptyFd >= 0);
        ::close(emptyFd);

        const Result text = cliOnEveryFileIn(read.path(), {"text"});
        QCOMPARE(text.status, 0);
        // Percent encoding keeps a failure's own message from sending the control bytes to the
        // terminal that shows the test results.
        QVERIFY2(steersNoTerminal(text.out), text.out.toPercentEncoding().constData());
        // A line end printed raw would cut the name short here. The data text shows the bare file
        // name, whereas the message for the empty file below shows the path with its "./".
        QCOMPARE(text.out.split('\n').value(0), shown + " №1");

        const Result summary = cliOnEveryFileIn(read.path(), {"summary"});
        QCOMPARE(summary.status, 0);
        QVERIFY2(steersNoTerminal(summary.out), summary.out.toPercentEncoding().constData());
        QVERIFY2(summary.out.split('\n').value(1).startsWith(shown + "  "), summary.out);

        const Result unreadable = cliOnEveryFileIn(unread.path(), {"text"});
        QCOMPARE(unreadable.status, 1);
        QVERIFY2(steersNoTerminal(unreadable.err), unreadable.err.toPercentEncoding().constData());
        QCOMPARE(unreadable.err, "kabview-cli: ./" + shown + ": empty file\n");

        // json escapes what a terminal obeys; the path's bytes find the file again when "path"
        // could not hold them.
        const Result json = cliOnEveryFileIn(read.path(), {"json"});
        QCOMPARE(json.status, 0);
        QVERIFY2(steersNoTerminal(json.out), json.out.left(200).toPercentEncoding().constData());
        const QJsonObject file = QJsonDocument::fromJson(json.out).object()["files"].toArray()[0].toObject();
        const QByteArray path = "./" + name;
        // When the path survives decoding and encoding, "path" alone holds it exactly. Of the rows
        // only "not UTF-8" takes the other branch, where "pathBytes" gives the bytes as
        // hexadecimal digits.
        if (QString::fromUtf8(path).toUtf8() == path) {
            QCOMPARE(file["path"].toString().toUtf8(), path);
            QVERIFY(!file.contains("pathBytes"));
        } else {
            QCOMPARE(QByteArray::fromHex(file["pathBytes"].toString().toLatin1()), path);
        }
        QCOMPARE(file["entries"].toArray().size(), 1);
    }

    // Binary records come as stored, verdict bits and all, and not-finite values stay recognisable;
    // the data text judges them afresh.
    void binaryRecordsAsStored()
    {
        const QString kvb = at("stored.kvb");
        QCOMPARE(cli({"convert", "--to", "binary", "-o", kvb, cable}).status, 0);
        QByteArray bytes = readFile(kvb);
        // A long record takes 1444 bytes. All the changes below fall at offsets under 36, so only
        // the first of the three records is touched.
        QCOMPARE(bytes.size(), 3 * 1444);
        bytes[FLAGS_AT] = char(bytes[FLAGS_AT] | 0x40); // NEXT passes, says the file
        // The lengths are four floats from offset 16 on, one for each pair. Three are replaced;
        // the fourth keeps its 42.2 and shows that its neighbours were not disturbed. The
        // resistances follow at 16 + 4 * 4 = 32.
        putFloat(bytes, LENGTHS_AT, NAN_BITS);
        putFloat(bytes, LENGTHS_AT + 4, INF_BITS);
        putFloat(bytes, LENGTHS_AT + 8, MINUS_INF_BITS);
        putFloat(bytes, RESISTANCES_AT, ODD_BITS);
        QVERIFY(writeWhole(kvb, bytes));

        const Result json = cli({"json", kvb});
        QCOMPARE(json.status, 0);
        // JSON has no number for these values, so they are written as strings.
        QVERIFY2(json.out.contains("\"lengths\":[\"NaN\",\"Infinity\",\"-Infinity\",42.2]"),
                 json.out.left(400));
        const QJsonObject record =
            QJsonDocument::fromJson(json.out).object()["files"][0]["entries"][0]["record"].toObject();
        // The stored flags 0x10000bf with 0x40 added: json hands on the file's verdict bit and
        // does not work it out again.
        QCOMPARE(record["flags"].toInteger(), qint64(0x10000ff));
        // The printed digits parse back to the stored bits exactly.
        const QByteArray key = "\"resistances\":[";
        const qsizetype at = json.out.indexOf(key) + key.size();
        float resistance = 0;
        // from_chars ignores the locale and stops at the comma after the first value. Reading into
        // a float, not a double, rounds the digits as the stored type does.
        std::from_chars(json.out.constData() + at, json.out.constData() + json.out.size(), resistance);
        QCOMPARE(std::bit_cast<std::uint32_t>(resistance), ODD_BITS);

        const Result text = cli({"text", kvb});
        QCOMPARE(text.status, 0);
        const QList<QByteArray> lines = text.out.split('\n');
        QCOMPARE(lines[0], QByteArray("stored.kvb №1"));
        QCOMPARE(lines[4], QByteArray("Length, m\t\t\tTX:\tnan\tRX:\tinf\tBI3:\t-inf\tBI4:\t42.2"));
        QCOMPARE(lines[6], QByteArray("Resistance, Ohm\t\t\tTX:\t999\tRX:\t>1000\tBI3:\t>1000\tBI4:\t>1000"));
        // The verdict bit set above says that NEXT passes, but the data text goes by the samples,
        // which are still -20.
        QCOMPARE(lines[8], QByteArray("NEXT: NOT matched standard TIA/EIA-568-A cat 5e"));
    }

    // The second way leads through the binary form, so any value that form could not hold would
    // show as a difference in the text.
    void convertRoundTrip()
    {
        // The fixture is laid out as the text writer writes, so both ways give back its bytes.
        const QString kvb = at("round.kvb"), txt = at("round.txt"), again = at("again.txt");
        QCOMPARE(cli({"convert", "--to", "text", "-o", again, cable}).status, 0);
        QCOMPARE(readFile(again), readFile(cable));
        QCOMPARE(cli({"convert", "--to", "binary", "-o", kvb, cable}).status, 0);
        QCOMPARE(cli({"convert", "--to", "text", "-o", txt, kvb}).status, 0);
        QCOMPARE(readFile(txt), readFile(cable));
    }

    void convertJoinsGoodReportsInOrder()
    {
        // The second file ends in an error entry, and its report has another device number, by
        // which it is recognised in the joined file.
        QVERIFY(writeWhole(at("two.txt"), textReport().replace("001234", "777777") + "Noise, dB\r\n"));
        const QString joined = at("joined.kvb");
        const Result r = cli({"convert", "--to", "binary", "-o", joined, cable, at("two.txt")});
        QCOMPARE(r.status, 0);
        const QByteArray bytes = readFile(joined);
        QCOMPARE(bytes.size(), 4 * 1444); // the error entries are left out
        // The fourth record starts after three whole ones and opens with the tag and the six
        // digits, which shows that the files were joined in the order given.
        QCOMPARE(bytes.mid(3 * 1444, 8), QByteArray("KV777777"));
    }

    void convertWritesNothingWhenAnInputIsUnread()
    {
        const QString out = at("kept.txt");
        QVERIFY(writeWhole(out, "old contents"));
        // One input is good, but a joined file that silently lacked the other would look complete,
        // so convert gives up where text goes on.
        const Result r = cli({"convert", "--to", "text", "-o", out, cable, at("missing.txt")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("missing.txt"), r.err);
        QCOMPARE(readFile(out), QByteArray("old contents"));
        QCOMPARE(cli({"convert", "--to", "binary", "-o", at("new.kvb"), at("missing.txt")}).status, 1);
        QVERIFY(!QFile::exists(at("new.kvb")));
    }

    // Every command that writes a file writes as Save does: a device or a named pipe is written
    // into, a symbolic link keeps leading where it did, and nothing at all is written when no input
    // could be read.
    void outputTargets_data()
    {
        QTest::addColumn<QStringList>("args"); // OUT stands for the target, DIR for its folder
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("convert onto a device")
            << QStringList{"convert", "--to", "text", "-o", "OUT", "CABLE"} << "device" << 0;
        QTest::newRow("pdf onto a device") << QStringList{"pdf", "-o", "OUT", "CABLE"} << "device" << 0;
        // Here the target is a folder, and the device stands in it under the name of one of the
        // pictures.
        QTest::newRow("png onto a device") << QStringList{"png", "-o", "DIR", "CABLE"} << "device" << 0;
        QTest::newRow("convert onto a link")
            << QStringList{"convert", "--to", "binary", "-o", "OUT", "CABLE"} << "link" << 0;
        QTest::newRow("pdf onto a link") << QStringList{"pdf", "-o", "OUT", "CABLE"} << "link" << 0;
        QTest::newRow("pdf of no file read")
            << QStringList{"pdf", "-o", "OUT", "DIR/missing.txt"} << "file" << 1;
        QTest::newRow("png of no file read")
            << QStringList{"png", "-o", "DIR", "DIR/missing.txt"} << "file" << 1;
    }
    // Prepares the target as the row's kind asks, runs the command, and then looks at what stands
    // under the target's name.
    void outputTargets()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, kind);
        QFETCH(int, status);
        QTemporaryDir folder;
        // png writes DIR/wiremap.png and three more; the others write OUT.
        const QString target = folder.filePath(args.first() == "png" ? "wiremap.png" : "out");
        const QString real = folder.filePath("real");
        const QByteArray path = QFile::encodeName(target);
        // Device 1, 3 is the null device on Linux: it swallows what is written, so the test can
        // only ask whether the node is still there. Writing a new file and renaming it over the
        // target would have left a regular file.
        if (kind == "device" && mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("no device node here (needs root)");
        if (kind == "link") {
            QVERIFY(writeWhole(real, "old contents"));
            QVERIFY(QFile::link(real, target));
        }
        if (kind == "file")
            QVERIFY(writeWhole(target, "old contents"));
        for (QString& a : args)
            a = fillIn(a, {{"OUT", target}, {"DIR", folder.path()}, {"CABLE", cable}});

        const Result r = cli(args);
        QCOMPARE(r.status, status);
        struct stat st = {};
        // lstat looks at the name itself; stat would follow the link and report the file behind
        // it.
        QVERIFY(lstat(path.constData(), &st) == 0);
        if (kind == "device") {
            QVERIFY(S_ISCHR(st.st_mode));
            QCOMPARE(st.st_rdev, makedev(1, 3));
        } else if (kind == "link") {
            QVERIFY(S_ISLNK(st.st_mode));
            QCOMPARE(QFile::symLinkTarget(target), real);
            // The old contents are 12 bytes, so this size shows that the output arrived in the
            // file the link leads to.
            QVERIFY(readFile(real).size() > 1000);
        } else {
            QCOMPARE(readFile(target), QByteArray("old contents"));
        }
    }

    // Stopped by a file size limit, convert fails as any write does: the old file stays, and no
    // temporary file is left behind.
    void convertUnderAFileSizeLimit()
    {
        QTemporaryDir folder;
        const QString out = folder.filePath("out.txt");
        QVERIFY(writeWhole(out, "old contents"));
        // The function runs in the child process alone, so neither the signal's setting nor the
        // limit touches the test program.
        const Result r = cli({"convert", "--to", "text", "-o", out, cable}, QStringLiteral("C.UTF-8"), [] {
            // By default this signal ends a process that writes past the limit. An ordinary status
            // 1 with a message therefore shows that the program saw the write fail and lived to
            // report it.
            std::signal(SIGXFSZ, SIG_DFL); // as a shell with "ulimit -f" starts it
            // The three reports take more than 16000 bytes as text, so the write is stopped
            // partway through.
            const rlimit limit{8192, 8192};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("File too large"), r.err);
        QCOMPARE(readFile(out), QByteArray("old contents"));
        // Hidden entries are listed too, since a temporary file may have a name that begins with a
        // dot.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"out.txt"});
    }

    // Out of memory, a file is listed as not read, "not enough memory", and the run goes on to its end.
    void jsonOutOfMemory()
    {
        if (kv::test::UNDER_ADDRESS_SANITIZER)
            QSKIP("the address sanitizer takes memory limits badly");
        const QByteArray unit = "---Report begin---\r\n---Report begin---";
        // The file comes to just under 64 MiB and so outgrows the 48 MiB of data the child is
        // allowed below.
        QVERIFY(writeWhole(at("crafted.txt"), unit.repeated((64 << 20) / unit.size())));
        const Result r = cli({"json", at("crafted.txt"), cable}, QStringLiteral("C.UTF-8"), [] {
            const rlimit limit{48 << 20, RLIM_INFINITY};
            setrlimit(RLIMIT_DATA, &limit);
        });
        // Removed before the checks, since a failed check leaves the function at once.
        QFile::remove(at("crafted.txt"));
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("crafted.txt: not enough memory"), r.err);
        const QJsonArray files = QJsonDocument::fromJson(r.out).object()["files"].toArray();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].toObject()["reason"].toString(), QString("not enough memory"));
        // The second file is read in full, so the memory that the first one used was given back.
        QCOMPARE(files[1].toObject()["entries"].toArray().size(), 3);
    }

    void failedWritesAreFailures()
    {
        const Result r = cli({"convert", "--to", "binary", "-o", at("no/such/folder/out.kvb"), cable});
        QCOMPARE(r.status, 1);
        QVERIFY(!r.err.isEmpty());

        for (const char* command : {"text", "json"}) {
            QProcess p;
            // Every write to this device fails for lack of space. Buffered output may meet the
            // failure only when it is flushed at the end, so the program has to look for it there
            // too.
            p.setStandardOutputFile("/dev/full");
            p.start(KABVIEW_CLI, {command, cable});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 1);
        }
    }
};

// Sets up an application object without a graphical interface, so the tests need no display.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
