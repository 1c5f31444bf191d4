/*
 * Checks the path of a cable label: from a pattern or a list, through a job's plan, onto the
 * reports of its files, and back again after the files have changed. The table-driven tests feed
 * text to the parsers and compare either the result or a part of the failure text. The job tests
 * build files with fileOf, then call planLabels, matchLabels, assignPlannedLabels and, where the
 * labels have to outlive the files, recordLabelling. The order matters: matchLabels makes the
 * marks that assigning fills, and only recording puts them into the job for a later match.
 * Measurement keys tie both halves together, so they are tested on their own as well.
 */
#include "job/JobLabels.h"
#include "job/LabelPlan.h"
#include "job/MeasurementKey.h"
#include "model/TestTime.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <cmath>

using namespace kv;
using namespace kv::test;

namespace {

// fromStdString reads the bytes as UTF-8, so labels with Cyrillic text compare as characters, and
// a failed comparison prints them readably.
QStringList listOf(const std::vector<std::string>& labels)
{
    QStringList list;
    for (const std::string& label : labels)
        list << QString::fromStdString(label);
    return list;
}

// A file of the job whose reports hold the measurements `seeds` (a negative seed: an error entry),
// tested at `time`.
LabelledFile fileOf(const std::string& path, const std::vector<int>& seeds, const std::string& time)
{
    LabelledFile file{path, time, {}, {}};
    // Numbers start at 1 and count error entries too: seeds {1, 2, -1, 3} give numbers 1, 2, 3, 4,
    // the third with an empty key. An entry without a key is one that can take no label.
    std::uint32_t number = 0;
    for (const int seed : seeds)
        file.reports.push_back({seed < 0 ? std::string() : measurementKey(sampleRecord(seed)), ++number});
    return file;
}

// Each report's label, "-" for none and "~" before a superseded one, file after file.
QStringList labelsOf(const JobLabelling& labelling)
{
    // The result is flat, so an expected list has one entry for each report of the first file,
    // then of the second, with no mark where a file ends. A report without a label shows "-"
    // whether or not it is superseded, since the empty label is asked first.
    QStringList out;
    for (const auto& file : labelling.marks)
        for (const ReportMark& mark : file)
            out << (mark.label.empty() ? QStringLiteral("-")
                                       : QString::fromStdString((mark.superseded ? "~" : "") + mark.label));
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once for each row
// of the slot named like it with "_data" added. Each run makes its own job and files, so no state
// passes from one test to the next.
class TestLabels : public QObject
{
    Q_OBJECT
private slots:
    void sequences_data()
    {
        // The names and types given here must match the QFETCH lines of the test: a different name
        // or type stops the test when it runs, not when it is compiled.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("labels");
        // The first number sets the least width: "01" gives two digits, so 3 becomes "03".
        // Counting from 9 to 11 has width 1 and "9" stays bare, while "098" keeps three digits up
        // to "100".
        QTest::newRow("padded to the first number")
            << "PP1-J[01-03]" << QStringList{"PP1-J01", "PP1-J02", "PP1-J03"};
        QTest::newRow("padding past nine") << "J[08-11]" << QStringList{"J08", "J09", "J10", "J11"};
        QTest::newRow("no padding") << "J[9-11]" << QStringList{"J9", "J10", "J11"};
        QTest::newRow("three digits") << "[098-100]x" << QStringList{"098x", "099x", "100x"};
        QTest::newRow("counting down") << "J[03-01]" << QStringList{"J03", "J02", "J01"};
        QTest::newRow("one label") << "J[5-5]" << QStringList{"J5"};
        // The ranges turn like the wheels of a counter: the last one runs through J01 and J02
        // before F1 moves on to F2.
        QTest::newRow("several ranges, leftmost slowest")
            << "B1-F[1-2]-J[01-02]" << QStringList{"B1-F1-J01", "B1-F1-J02", "B1-F2-J01", "B1-F2-J02"};
        QTest::newRow("Cyrillic text") << "Щ[1-2]" << QStringList{"Щ1", "Щ2"};
        QTest::newRow("letters") << "PP[A-C]" << QStringList{"PPA", "PPB", "PPC"};
        QTest::newRow("lower-case letters counting down") << "[c-a]1" << QStringList{"c1", "b1", "a1"};
        QTest::newRow("letters, then padded numbers, leftmost slowest")
            << "PP[A-C]-J[01-02]"
            << QStringList{"PPA-J01", "PPA-J02", "PPB-J01", "PPB-J02", "PPC-J01", "PPC-J02"};
        QTest::newRow("numbers, then letters, with text between")
            << "F[9-10]/[Y-Z]" << QStringList{"F9/Y", "F9/Z", "F10/Y", "F10/Z"};
        QTest::newRow("three ranges")
            << "[1-2][a-b]-[08-09]"
            << QStringList{"1a-08", "1a-09", "1b-08", "1b-09", "2a-08", "2a-09", "2b-08", "2b-09"};
    }

    void sequences()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, labels);
        const auto expanded = expandLabelSequence(pattern.toStdString());
        // QVERIFY leaves the test when it fails, so value() below is only asked of a pattern that
        // did expand.
        QVERIFY(expanded.ok());
        QCOMPARE(listOf(expanded.value()), labels);
    }

    // Numbers of several widths side by side give "111" as 1 11 and as 11 1: it is listed once, where
    // it first comes.
    void aLabelGivenTwiceIsListedOnce()
    {
        const auto expanded = expandLabelSequence("[1-11][1-11]");
        QVERIFY(expanded.ok());
        const QStringList labels = listOf(expanded.value());
        // The two ranges give 121 pairs, and the one repeat leaves 120 labels. With 1 in front,
        // the second number runs from 1 to 11, so "111" comes eleventh, at index 10; the later
        // pair 11 and 1 adds nothing.
        QCOMPARE(labels.size(), 11 * 11 - 1);
        QCOMPARE(labels.indexOf("111"), 10);
        QCOMPARE(labels.count("111"), 1);
        QCOMPARE(labels.last(), QString("1111"));
    }

    void badSequences_data()
    {
        QTest::addColumn<QString>("pattern");
        // Only a part of the failure text is compared, enough to tell one reason from another
        // without fixing the whole wording.
        QTest::addColumn<QString>("says");
        QTest::newRow("no range") << "PP1-J01"
                                  << "no range";
        QTest::newRow("empty") << ""
                               << "no range";
        QTest::newRow("unclosed") << "PP1-J[01-48"
                                  << "without \"]\"";
        QTest::newRow("stray close") << "PP1-J01]"
                                     << "without \"[\"";
        QTest::newRow("no dash") << "J[0148]"
                                 << "no range FROM-TO";
        QTest::newRow("a letter and a number") << "J[A-9]"
                                               << "[A-9] mixes a letter and a number";
        QTest::newRow("a number and a letter") << "J[1-C]"
                                               << "[1-C] mixes a letter and a number";
        QTest::newRow("lower and upper case") << "PP[a-C]"
                                              << "[a-C] mixes lower and upper case";
        QTest::newRow("two letters") << "PP[AA-AC]"
                                     << "no range FROM-TO of numbers or of letters";
        // These two letters look like Latin A and B but are others. Accepting them would give
        // labels that look the same as Latin ones and yet do not match them.
        QTest::newRow("a letter that is not Latin") << "PP[А-В]"
                                                    << "no range FROM-TO";
        QTest::newRow("unclosed after a letter range") << "PP[A-C]-J[01"
                                                       << "without \"]\"";
        // Just over the bound: 26 x 26 x 148 = 100048 labels. With one number fewer it would be
        // 99372, so the row also shows that letter ranges count in the product.
        QTest::newRow("too many with letters") << "[A-Z][a-z][0-147]"
                                               << "more than 100000";
        QTest::newRow("empty bound") << "J[-5]"
                                     << "no range FROM-TO";
        QTest::newRow("negative") << "J[1--5]"
                                  << "no range FROM-TO";
        QTest::newRow("nested") << "J[[1-2]]"
                                << "no range FROM-TO";
        QTest::newRow("too many") << "J[0-999]-[0-999]"
                                  << "more than 100000";
        // The bound itself is refused as a number here, before the size of the range comes into
        // question; hence the text about FROM-TO and not the one about too many labels.
        QTest::newRow("huge number") << "J[1-9999999999]"
                                     << "no range FROM-TO";
        QTest::newRow("control character") << "J\t[1-2]"
                                           << "control character";
    }

    void badSequences()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, says);
        const auto expanded = expandLabelSequence(pattern.toStdString());
        QVERIFY(!expanded.ok());
        // Every bad pattern gives the same kind, so the reason can only be told from the detail.
        QCOMPARE(expanded.failure().kind, FailureKind::NotLabelPlan);
        QVERIFY2(QString::fromStdString(expanded.failure().detail).contains(says),
                 expanded.failure().detail.c_str());
    }

    void lists_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QStringList>("labels");
        // The first three bytes are the UTF-8 byte order mark; left in place, they would become
        // part of the first label and make its repeat look new. Both kinds of line end occur, and
        // the blank inside "PP1 J03" stays, because only the ends are trimmed.
        QTest::newRow("lines, blanks trimmed, empty ones and repeats left out")
            << QByteArray("\xEF\xBB\xBFPP1-J01\r\n  PP1-J02 \n\nPP1-J01\nPP1 J03") << false
            << QStringList{"PP1-J01", "PP1-J02", "PP1 J03"};
        // Quotes decide what a cell is: the comma in "A,02" does not split it, doubled quotes
        // stand for one, and the line break inside the quoted second cell does not start a new
        // row, so no label "y" appears.
        QTest::newRow("first column of CSV, header left out")
            << QByteArray("Label,Room\r\nA-01,101\r\n\"A,02\",102\r\n\"A \"\"3\"\"\",\"x\ny\"\r\nA-04\r\n")
            << true << QStringList{"A-01", "A,02", "A \"3\"", "A-04"};
        // A first row is not dropped merely for being first, and only the comma separates cells:
        // the semicolon stays in the label.
        QTest::newRow("CSV without header")
            << QByteArray("A-01;x,1\nA-02,2") << true << QStringList{"A-01;x", "A-02"};
        QTest::newRow("CSV with an empty first cell") << QByteArray(",1\nB,2\n") << true << QStringList{"B"};
    }

    void lists()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, csv);
        QFETCH(QStringList, labels);
        const auto listed = labelsOfList(contents.toStdString(), csv);
        // The message asks for failure() only when there is one, since the macro may work out its
        // message even when the check holds.
        QVERIFY2(listed.ok(), listed.ok() ? "" : listed.failure().detail.c_str());
        QCOMPARE(listOf(listed.value()), labels);
    }

    void badLists_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("says");
        // The byte C0 occurs nowhere in valid UTF-8. The line named is that of the bad bytes,
        // counted from 1.
        QTest::newRow("not UTF-8") << QByteArray("A\n\xC0\xAF\n") << "not UTF-8 text (line 2)";
        // One character over the limit, the shortest label that is too long.
        QTest::newRow("too long") << QByteArray(101, 'x') << "longer than 100";
        QTest::newRow("control character") << QByteArray("A\nB\x01") << "control character (line 2)";
    }

    void badLists()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, says);
        const auto listed = labelsOfList(contents.toStdString(), false);
        QVERIFY(!listed.ok());
        QVERIFY2(QString::fromStdString(listed.failure().detail).contains(says),
                 listed.failure().detail.c_str());
    }

    // A control steers a terminal, a direction control makes one label read as another ("J\u202e10"
    // reads "J01"): both are refused, their neighbours in the tables of characters are not.
    void controlAndDirectionCharacters_data()
    {
        // The rows sit on the edges of the refused ranges and just outside them, so a range one
        // character too wide or too narrow fails a row.
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ESC") << QString("X\x1b[31m") << true;
        QTest::newRow("DEL") << QString("X\x7f") << true;
        QTest::newRow("C1 first, U+0080") << QString("X\u0080") << true;
        // U+009B alone does what ESC and "[" do together, so refusing ESC is not enough. The
        // escape takes exactly four digits; "31m" is ordinary text after it.
        QTest::newRow("C1 CSI, U+009B") << QString("X\u009b31mRED") << true;
        QTest::newRow("C1 last, U+009F") << QString("X\u009f") << true;
        QTest::newRow("U+00A0 after C1") << QString("X\u00a0Y") << false;
        QTest::newRow("Arabic letter mark") << QString("J\u061c01") << true;
        QTest::newRow("U+061B beside it") << QString("J\u061b01") << false;
        QTest::newRow("left-to-right mark") << QString("J\u200e01") << true;
        QTest::newRow("right-to-left mark") << QString("J\u200f01") << true;
        QTest::newRow("U+2010 hyphen after them") << QString("PP1\u2010J01") << false;
        QTest::newRow("embedding, U+202A") << QString("J\u202a01") << true;
        QTest::newRow("override, U+202E") << QString("PP1-J\u202e10") << true;
        QTest::newRow("U+202F after it") << QString("J\u202f01") << false;
        QTest::newRow("isolate, U+2066") << QString("J\u206601") << true;
        QTest::newRow("pop isolate, U+2069") << QString("J\u206901") << true;
        QTest::newRow("U+206A after them") << QString("J\u206a01") << false;
        // Guards against checking bytes instead of characters: the numero sign is E2 84 96 in
        // UTF-8, and its last two bytes have values from 80 to 9F, the range of the C1 controls.
        QTest::newRow("Cyrillic and the numero sign") << QString("Щ\u2116 5") << false;
    }

    void controlAndDirectionCharacters()
    {
        QFETCH(QString, label);
        QFETCH(bool, refused);
        const std::string problem = labelProblem(label.toStdString());
        QCOMPARE(!problem.empty(), refused);
        if (refused)
            QVERIFY2(QString::fromStdString(problem).contains("direction mark or a control character"),
                     problem.c_str());
        // A list refuses what a label refuses, naming its line.
        const auto listed = labelsOfList("A\n" + label.toStdString(), false);
        // The comparison works both ways: a label accepted on its own must also pass in a list.
        QCOMPARE(!listed.ok(), refused);
    }

    void testTimesOfNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("time");
        QTest::newRow("as Get report names it") << "Report 2026.03.14 10.22.05.37.txt"
                                                << "2026-03-14T10:22:05";
        QTest::newRow("hundredths after a comma") << "Report 2026.03.14 10.22.05,37.txt"
                                                  << "2026-03-14T10:22:05";
        // The name has two blanks before the 9, so the hour still takes two places and the rest of
        // the name keeps its position.
        QTest::newRow("blank for the hour's zero") << "Report 2026.03.14  9.02.05,37.txt"
                                                   << "2026-03-14T09:02:05";
        QTest::newRow("without hundredths") << "Report 2026.12.31 23.59.59.txt"
                                            << "2026-12-31T23:59:59";
        QTest::newRow("leap day") << "Report 2024.02.29 00.00.00.00.txt"
                                  << "2024-02-29T00:00:00";
        // Together with the row before, this shows that the date is checked against the calendar:
        // 2024 is a leap year, 2026 is not.
        QTest::newRow("no leap day") << "Report 2026.02.29 00.00.00.00.txt"
                                     << "";
        QTest::newRow("hour 24") << "Report 2026.03.14 24.00.00.00.txt"
                                 << "";
        QTest::newRow("other name") << "cable.txt"
                                    << "";
        QTest::newRow("binary") << "Report 2026.03.14 10.22.05.37.kvb"
                                << "";
        QTest::newRow("letters in the hundredths") << "Report 2026.03.14 10.22.05.ab.txt"
                                                   << "";
    }

    void testTimesOfNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, time);
        const auto found = testTimeOfFileName(name.toStdString());
        // A name without a time becomes a null QString, which Qt compares equal to an empty one.
        QCOMPARE(found ? QString::fromStdString(*found) : QString(), time);
        if (found)
            QVERIFY(isTestTime(*found));
    }

    // The key a label hangs on survives text and binary saves, in any order and number of them.
    void keySurvivesSaves()
    {
        MeasurementRecord r = sampleRecord(3);
        r.editValues().lengths[0] = 12.34f;            // text keeps one decimal
        r.editValues().resistances[1] = std::nanf(""); // text writes "nan", which reads back as 0
        r.editValues().noise[2] = -0.04f;              // "-0.0"
        // Rounding twice can differ from rounding once: 1.4149 to three decimals is 1.415, which
        // may then go to 1.42, while straight to two decimals it is 1.41. The key has to come out
        // the same on either path.
        r.velocityFactor = 1.4149;                     // three decimals in text, two in binary
        // The binary saves below start from a tagged copy, yet must give the key of the untagged
        // record: the tag may not enter the key.
        r.tag = {0, 0};                                // no identification line: a text save gives one
        const std::string key = measurementKey(r);
        const auto throughText = [](const MeasurementRecord& m) {
            return goodRecords(parse(textOf(m))).at(0);
        };
        const auto throughBinary = [](const MeasurementRecord& m) {
            return goodRecords(parse(binaryOf({m}))).at(0);
        };
        MeasurementRecord tagged = r;
        tagged.tag = {'K', 'V'};
        QCOMPARE(measurementKey(throughText(r)), key);
        QCOMPARE(measurementKey(throughBinary(tagged)), key);
        QCOMPARE(measurementKey(throughBinary(throughText(r))), key);
        QCOMPARE(measurementKey(throughText(throughBinary(tagged))), key);
        QCOMPARE(measurementKey(throughText(throughText(r))), key);

        // Any change to the measurement is another key.
        MeasurementRecord other = r;
        // The last sample of the last pair is changed by the smallest step, so a key that stopped
        // short of the end of the curves would be caught.
        other.editValues().next[3][99] = std::int8_t(other.values().next[3][99] + 1);
        QVERIFY(measurementKey(other) != key);
        other = r;
        // With one decimal 12.34 is 12.3 and this is 12.4: the smallest difference that a text
        // save still keeps.
        other.editValues().lengths[0] = 12.4f;
        QVERIFY(measurementKey(other) != key);
        QCOMPARE(key.size(), std::size_t(64));
    }

    void assignsInOrder_data()
    {
        QTest::addColumn<QStringList>("before"); // labels already carried, "-" for none
        QTest::addColumn<QStringList>("after");
        // Files a (reports 1, 2, error, 3) and b (4, 5); planned J1 to J4.
        QTest::newRow("file order, then report order; errors take none")
            << QStringList{"-", "-", "-", "-", "-", "-"} << QStringList{"J1", "J2", "-", "J3", "J4", "-"};
        QTest::newRow("labels carried are not planned again")
            << QStringList{"-", "J2", "-", "-", "-", "X"} << QStringList{"J1", "J2", "-", "J3", "J4", "X"};
    }

    void assignsInOrder()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        const std::vector<LabelledFile> files = {fileOf("a.txt", {1, 2, -1, 3}, "2026-03-14T10:00:00"),
                                                 fileOf("b.txt", {4, 5}, "2026-03-14T11:00:00")};
        Job job;
        // planLabels returns how many labels it added, not how long the plan is: J4 is already
        // there, so the second call counts J5 alone.
        QCOMPARE(planLabels(job, {"J1", "J2", "J3", "J4"}), std::size_t(4));
        QCOMPARE(planLabels(job, {"J4", "J5"}), std::size_t(1)); // a plan grows, without repeats
        // Takes J5 out again, leaving J1 to J4 for five measurements. With J5 in the plan, the
        // last report of the first row would get a label instead of staying without.
        job.plannedLabels.pop_back();
        JobLabelling labelling = matchLabels(job, files);
        qsizetype i = 0;
        for (auto& file : labelling.marks)
            for (ReportMark& mark : file) {
                // One index runs on across both files, so `before` needs an entry for each report,
                // error entries included.
                const QString label = before[i++];
                mark.label = label == "-" ? std::string() : label.toStdString();
            }
        assignPlannedLabels(job, labelling, files);
        QCOMPARE(labelsOf(labelling), after);
    }

    void assignsToSelected()
    {
        const std::vector<LabelledFile> files = {fileOf("a.txt", {1, 2, -1, 3}, "2026-03-14T10:00:00")};
        Job job;
        planLabels(job, {"J1", "J2", "J3"});
        JobLabelling labelling = matchLabels(job, files);
        // This report is in the selection below, so its J1 is given up before any label is dealt:
        // {0, 3} takes J1, the error entry {0, 2} is passed over and {0, 0} gets J2.
        labelling.marks[0][0].label = "J1";
        // The selection's order; an error entry takes none; a label given up is free again.
        QCOMPARE(assignPlannedLabels(job, labelling, files, std::vector<ReportPlace>{{0, 3}, {0, 2}, {0, 0}}),
                 std::size_t(2));
        // Report {0, 1} was not selected and stays without a label although J3 is still free.
        QCOMPARE(labelsOf(labelling), (QStringList{"J2", "-", "-", "J1"}));
    }

    // A label carried twice is a retest: the last tested counts, the rest are superseded and out of
    // the counts; planned labels no report carries are not tested.
    void retestsAndNotTested()
    {
        const std::vector<LabelledFile> files = {fileOf("a.txt", {1, 2, 3}, "2026-03-14T10:00:00"),
                                                 fileOf("b.txt", {4, 5}, "2026-03-14T09:00:00")};
        Job job;
        planLabels(job, {"J1", "J2", "J3", "J4"});
        // With `tested` left empty, the report counts as tested at the time of its file; a time
        // given here takes precedence.
        const auto labelled = [&](const char* label, int seed, const char* file, const char* tested = "") {
            return LabelledReport{label, tested, measurementKey(sampleRecord(seed)), file, 0, {}};
        };
        job.reports = {labelled("J1", 1, "a.txt"), labelled("J1", 4, "b.txt"), // b was tested earlier
                       labelled("J2", 2, "a.txt"), labelled("J2", 3, "a.txt"), // same time: file order
                       labelled("J3", 5, "b.txt", "2026-03-15T08:00:00")};     // the job's own time
        JobLabelling labelling = matchLabels(job, files);
        // J1 counts in a.txt, tested at 10:00, and not in b.txt, tested at 09:00, although b.txt
        // comes later in the list. The two J2 share one time, so the later report in the file
        // wins.
        QCOMPARE(labelsOf(labelling), (QStringList{"J1", "~J2", "J2", "~J1", "J3"}));
        QCOMPARE(listOf(notTestedLabels(job, labelling)), QStringList{"J4"});
        const std::vector<Retest> retests = retestsOf(labelling);
        QCOMPARE(retests.size(), std::size_t(2));
        QCOMPARE(retests[0].label, std::string("J1"));
        QCOMPARE(retests[0].reports, (std::vector<ReportPlace>{{1, 0}, {0, 0}})); // in test order
        QCOMPARE(retests[1].reports, (std::vector<ReportPlace>{{0, 1}, {0, 2}}));
        // The time from the job replaces the 09:00 of b.txt, and testTimeSet tells such a time
        // from one taken over from the file.
        QCOMPARE(labelling.marks[1][1].tested, std::string("2026-03-15T08:00:00"));
        QVERIFY(labelling.marks[1][1].testTimeSet);
    }

    // The key finds a report wherever it went; file and number only choose among copies.
    void labelsFollowTheirReports_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("as labelled") << "none" << QStringList{"J1", "J2", "J3", "-"};
        QTest::newRow("moved to the other file") << "move" << QStringList{"J1", "J3", "-", "J2"};
        // Report 2 now exists twice with one key. The copy still in its old place keeps J2 and the
        // new one gets nothing, so copying a file's report does not make a retest.
        QTest::newRow("copied to the other file") << "copy" << QStringList{"J1", "J2", "J3", "-", "-"};
        QTest::newRow("files reordered") << "reorder" << QStringList{"J3", "-", "J1", "J2"};
        QTest::newRow("reports reordered in their file") << "shuffle" << QStringList{"J2", "J1", "J3", "-"};
        QTest::newRow("two copies labelled, read back")
            << "copies" << QStringList{"J1", "J2", "J9", "J3", "-"};
    }

    void labelsFollowTheirReports()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, labels);
        const std::string t = "2026-03-14T10:00:00";
        // Four measurements and three planned labels: seed 4 stays without one, which shows that
        // matching does not hand out labels by itself.
        std::vector<LabelledFile> files = {fileOf("a.txt", {1, 2}, t), fileOf("b.txt", {3, 4}, t)};
        Job job;
        planLabels(job, {"J1", "J2", "J3"});
        JobLabelling labelling = matchLabels(job, files);
        assignPlannedLabels(job, labelling, files);
        // Nothing has been recorded in the job yet, so the new match starts without labels and
        // they are set by hand. Seed 2 occurs twice with different labels, J2 and J9, which the
        // key alone could not tell apart.
        if (change == "copies") {
            files[0] = fileOf("a.txt", {1, 2, 2}, t);
            labelling = matchLabels(job, files);
            labelling.marks[0][0].label = "J1";
            labelling.marks[0][1].label = "J2";
            labelling.marks[0][2].label = "J9";
            labelling.marks[1][0].label = "J3";
        }
        recordLabelling(job, labelling, files);
        // From here on only the saved job carries the labels; the match below starts from new
        // marks.
        const Job saved = job;

        if (change == "move")
            files = {fileOf("a.txt", {1}, t), fileOf("b.txt", {3, 4, 2}, t)};
        else if (change == "copy")
            files = {fileOf("a.txt", {1, 2}, t), fileOf("b.txt", {3, 4, 2}, t)};
        else if (change == "reorder")
            files = {fileOf("b.txt", {3, 4}, t), fileOf("a.txt", {1, 2}, t)};
        else if (change == "shuffle")
            files = {fileOf("a.txt", {2, 1}, t), fileOf("b.txt", {3, 4}, t)};
        else if (change == "copies")
            files = {fileOf("a.txt", {1, 2, 2}, t), fileOf("b.txt", {3, 4}, t)};
        const JobLabelling found = matchLabels(saved, files);
        QCOMPARE(labelsOf(found), labels);
        // Each change keeps every labelled measurement in some file, so none may be reported as
        // missing.
        QVERIFY(found.missing.empty());
    }

    // A labelled report no file holds any more is kept in the job, its label not given again.
    void missingReportsKeepTheirLabels()
    {
        const std::string t = "2026-03-14T10:00:00";
        std::vector<LabelledFile> files = {fileOf("a.txt", {1, 2}, t)};
        Job job;
        planLabels(job, {"J1", "J2", "J3"});
        JobLabelling labelling = matchLabels(job, files);
        assignPlannedLabels(job, labelling, files);
        recordLabelling(job, labelling, files);

        // Seed 1 is gone and seed 5 is new. Report 2 keeps J2, and seed 5 gets J3, not J1, which
        // the missing report still holds.
        files = {fileOf("a.txt", {2, 5}, t)};
        labelling = matchLabels(job, files);
        QCOMPARE(labelling.missing.size(), std::size_t(1));
        QCOMPARE(labelling.missing[0].label, std::string("J1"));
        assignPlannedLabels(job, labelling, files);
        QCOMPARE(labelsOf(labelling), (QStringList{"J2", "J3"}));
        recordLabelling(job, labelling, files);
        // Recording writes the missing report back too, after the two that were found. Without
        // that, a second save would lose J1 and the label could be given to another cable.
        QCOMPARE(job.reports.size(), std::size_t(3));
        QCOMPARE(job.reports.back().label, std::string("J1"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLabels)
#include "tst_labels.moc"
