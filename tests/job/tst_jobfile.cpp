/*
 * Checks the job format from text to disk: a Job is turned into JSON by formatJob and back by
 * parseJob, then the same trip is made through real files with writeJobFile, readJobFile and
 * loadJob. The parsing tests build their input from small JSON pieces and look either at the Job
 * that comes back or at the kind and wording of the failure. The disk tests also create report
 * files in a temporary folder and follow labels from a plan to the reports and through later
 * changes of those files. No state is shared between tests; each builds its own job and folder.
 */
#include "files/ReportWriters.h"
#include "job/JobFile.h"
#include "job/JobLoading.h"
#include "job/MeasurementKey.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/ReportSamples.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

// A job with both shapes of the optional parts: a file with a stamp and one without, a report with
// a label and one with an empty label. The line break in the notes and the non-ASCII path make the
// writer and the reader deal with escaping and UTF-8 as well.
Job sampleJob()
{
    Job job;
    // The values are given by position, so a field added or moved in the middle of the details
    // shifts the ones after it.
    job.details = {"Office 2", "ACME",   "Main St 5",  "Cables Ltd",          "Ivan",
                   "Vantrel",  "SN 042", "2026-01-31", "two lines\nof notes", {}};
    job.standard = 1;
    job.pairs4 = false;
    job.rule = VerdictRule::Strict;
    job.link = LinkType::Channel;
    job.files = {{"a.txt", FileStamp{12, std::string(64, 'a')}, {}}, {"../b/Щ.kvb", std::nullopt, {}}};
    job.plannedLabels = {"PP1-J01", "PP1-J02"};
    job.reports = {{"PP1-J01", "2026-03-14T10:22:05", std::string(64, '0'), "a.txt", 3, {}},
                   {"", "2026-03-15T11:00:00", std::string(64, 'f'), "../b/Щ.kvb", 1, {}}};
    return job;
}

// Puts further members behind the two that open a job. The text must be empty or begin with a
// comma: ", \"pairs\": 3" gives {"format": "kabview-job", "version": 1, "pairs": 3}.
std::string jsonWith(const std::string& members)
{
    return R"({"format": "kabview-job", "version": 1)" + members + "}";
}

} // namespace

// Qt Test runs a slot whose name ends in _data before the slot it is named after, then runs that
// one once for each row; QFETCH takes the row's columns by name and type, so both must match the
// addColumn calls.
class TestJobFile : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatItWrites()
    {
        const Job job = sampleJob();
        const std::string bytes = formatJob(job);
        // The exact opening is pinned: format first, version second, an indent of two spaces.
        QVERIFY(bytes.starts_with("{\n  \"format\": \"kabview-job\",\n  \"version\": 1,"));
        const auto read = parseJob(bytes);
        // QVERIFY2 may evaluate its message even when the check holds, so failure() is asked for
        // only when there is one.
        QVERIFY2(read.ok(), read.ok() ? "" : read.failure().detail.c_str());
        QVERIFY(read.value() == job);
    }

    // A job written before it kept a rule and a link type keeps its meaning: the tester's rule, no
    // length judged; a new job is strict over permanent links, and says so in its file.
    void ruleAndLink()
    {
        const auto older = parseJob(jsonWith(R"(, "standard": 1, "pairs": 4)"));
        QVERIFY(older.ok());
        QCOMPARE(older.value().rule, VerdictRule::Tester);
        QVERIFY(!older.value().link);
        // Read with Qt's own JSON parser, so that the written text is judged apart from parseJob;
        // a mistake made alike in writing and reading would otherwise cancel out.
        const QJsonObject written =
            QJsonDocument::fromJson(QByteArray::fromStdString(formatJob(kv::newJob()))).object();
        QCOMPARE(written["rule"].toString(), QString("strict"));
        QCOMPARE(written["link"].toString(), QString("permanent"));
        // The evaluation is taken from a job that went through text, which shows that the rule and
        // the link survive the trip and reach the judging.
        const Evaluation judged = evaluationOf(parseJob(formatJob(kv::newJob())).value());
        QCOMPARE(judged.rule, VerdictRule::Strict);
        QCOMPARE(judged.link, std::optional<LinkType>(LinkType::Permanent));
    }

    // A newer program's keys, in every object, come back in a rewrite with their values.
    void keepsUnknownKeys()
    {
        // One unknown key sits in each kind of object: the top level, the details, a file and a
        // report. The raw string is cut in two to splice in a measurement key of 64 characters.
        const std::string original = jsonWith(R"(, "x-top": {"deep": [1, 2.5, null]},
            "details": {"name": "N", "x-detail": "d"},
            "files": [{"path": "a.txt", "x-file": true}],
            "reports": [{"label": "J1", "measurement": ")" +
                                              std::string(64, '1') + R"(", "x-report": -7}],
            "plannedLabels": ["J1"], "x-last": "z")");
        const auto read = parseJob(original);
        QVERIFY2(read.ok(), read.ok() ? "" : read.failure().detail.c_str());
        Job job = read.value();
        // A known field is changed before writing, so the result cannot be the original text
        // handed back; the edited details must still carry x-detail.
        job.details.site = "changed";
        const std::string rewritten = formatJob(job);
        const QJsonObject top = QJsonDocument::fromJson(QByteArray::fromStdString(rewritten)).object();
        QCOMPARE(top["x-top"].toObject()["deep"].toArray().size(), 3);
        QCOMPARE(top["x-top"].toObject()["deep"].toArray()[1].toDouble(), 2.5);
        QCOMPARE(top["x-last"].toString(), QString("z"));
        QCOMPARE(top["details"].toObject()["x-detail"].toString(), QString("d"));
        QCOMPARE(top["details"].toObject()["site"].toString(), QString("changed"));
        QCOMPARE(top["files"].toArray()[0].toObject()["x-file"].toBool(), true);
        QCOMPARE(top["reports"].toArray()[0].toObject()["x-report"].toInt(), -7);
        // Read again, it is the same job.
        QVERIFY(parseJob(rewritten).value() == job);
    }

    // A value this version does not know comes back as written, however large or precise a number.
    void unknownValuesAsWritten_data()
    {
        // Each value loses something if it passes through a number type: 23 digits exceed 64 bits,
        // 1e400 exceeds a double's range of about 1.8e308, and 29 decimals exceed its 17 or so
        // digits. The nested row adds spellings that mean the same when changed: 1E+400, an
        // escaped letter and -0.
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("past 64 bits") << QByteArray("12345678901234567890123");
        QTest::newRow("past a double's range") << QByteArray("1e400");
        QTest::newRow("more digits than a double keeps") << QByteArray("-0.10000000000000000000000000001");
        QTest::newRow("nested, with both") << QByteArray("{\"a\": [1E+400, \"\\u00e9\"], \"b\": -0}");
    }

    void unknownValuesAsWritten()
    {
        QFETCH(QByteArray, value);
        const std::string written = value.toStdString();
        // The same value goes into the top level, the details and a file, since each object has to
        // keep its unknown keys itself.
        const auto read = parseJob(jsonWith(", \"x-top\": " + written + R"(, "details": {"x-d": )" + written +
                                            R"(}, "files": [{"path": "a.txt", "x-f": )" + written + "}]"));
        QVERIFY2(read.ok(), read.ok() ? "" : read.failure().detail.c_str());
        const std::string rewritten = formatJob(read.value());
        // The search text includes the line break and the closing brace, so it also pins the
        // place: the unknown key comes last in its object, whose brace stands at no indent here,
        // at two spaces for details and at four for a file.
        QVERIFY2(rewritten.find("\n  \"x-top\": " + written + "\n}") != std::string::npos, rewritten.c_str());
        QVERIFY2(rewritten.find("\"x-d\": " + written + "\n  }") != std::string::npos, rewritten.c_str());
        QVERIFY2(rewritten.find("\"x-f\": " + written + "\n    }") != std::string::npos, rewritten.c_str());
        const auto again = parseJob(rewritten);
        QVERIFY(again.ok() && again.value() == read.value());
        // Writing is stable: a second pass through reader and writer gives the same bytes.
        QCOMPARE(formatJob(again.value()), rewritten);
    }

    // Each row is a file to refuse and a piece of the message that must come back. The piece names
    // the reason, so a row does not pass because the file was refused for something else.
    void refusesCraftedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        const std::string key = std::string(64, '1');
        QTest::newRow("empty") << QByteArray() << "not JSON";
        QTest::newRow("not JSON") << QByteArray("{\"format\": ") << "not JSON";
        QTest::newRow("a list") << QByteArray("[1]") << "no JSON object";
        QTest::newRow("another format") << QByteArray(R"({"format": "other", "version": 1})") << "\"format\"";
        QTest::newRow("no version") << QByteArray(R"({"format": "kabview-job"})") << "no \"version\"";
        QTest::newRow("newer version")
            << QByteArray(R"({"format": "kabview-job", "version": 2})") << "newer Kabview";
        QTest::newRow("version as text")
            << QByteArray(R"({"format": "kabview-job", "version": "1"})") << "\"version\"";
        // The brackets are never closed, so this text is also broken JSON; the message shows that
        // the depth limit stops the reader before it gets to the end.
        QTest::newRow("nested a million deep") << QByteArray(1000000, '[') << "nested deeper";
        // Forty closed lists are sound JSON, so only the depth limit can refuse them, and it has
        // to hold below unknown keys too.
        QTest::newRow("deep inside a key we do not know")
            << QByteArray::fromStdString(jsonWith(", \"x\": " + std::string(40, '[') + std::string(40, ']')))
            << "nested deeper";
        std::string manyKeys = "{";
        // Runs from k0 to k1000, which makes 1001 keys, one past the limit. The comma is left out
        // only before the first.
        for (int k = 0; k < 1001; ++k)
            manyKeys += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":0";
        QTest::newRow("an object of many keys")
            << QByteArray::fromStdString(jsonWith(", \"x\": " + manyKeys + "}")) << "more than 1000 keys";
        QTest::newRow("standard 8") << QByteArray::fromStdString(jsonWith(", \"standard\": 8"))
                                    << "\"standard\"";
        QTest::newRow("standard -1") << QByteArray::fromStdString(jsonWith(", \"standard\": -1"))
                                     << "\"standard\"";
        QTest::newRow("pairs 3") << QByteArray::fromStdString(jsonWith(", \"pairs\": 3")) << "\"pairs\"";
        QTest::newRow("another rule")
            << QByteArray::fromStdString(jsonWith(", \"rule\": \"lenient\"")) << "\"rule\"";
        QTest::newRow("a link as number")
            << QByteArray::fromStdString(jsonWith(", \"link\": 90")) << "\"link\"";
        QTest::newRow("details a text")
            << QByteArray::fromStdString(jsonWith(", \"details\": \"x\"")) << "\"details\"";
        QTest::newRow("a name as number")
            << QByteArray::fromStdString(jsonWith(", \"details\": {\"name\": 5}")) << "\"name\"";
        // The form is right but February has no 30th day, so checking digits and dashes alone
        // would let it through.
        QTest::newRow("a bad calibration date")
            << QByteArray::fromStdString(jsonWith(", \"details\": {\"calibrated\": \"2026-02-30\"}"))
            << "calibrated";
        QTest::newRow("files an object")
            << QByteArray::fromStdString(jsonWith(", \"files\": {}")) << "\"files\"";
        QTest::newRow("a file without path")
            << QByteArray::fromStdString(jsonWith(", \"files\": [{}]")) << "\"path\"";
        // The doubled backslash leaves the escape to the JSON reader: the NUL exists only after
        // decoding, so the raw bytes hold none to find.
        QTest::newRow("a path with NUL")
            << QByteArray::fromStdString(jsonWith(", \"files\": [{\"path\": \"a\\u0000b\"}]")) << "NUL";
        QTest::newRow("a file twice")
            << QByteArray::fromStdString(jsonWith(", \"files\": [{\"path\": \"a\"}, {\"path\": \"a\"}]"))
            << "twice";
        QTest::newRow("a short digest")
            << QByteArray::fromStdString(
                   jsonWith(", \"files\": [{\"path\": \"a\", \"size\": 1, \"sha256\": \"ab\"}]"))
            << "\"sha256\"";
        // The digest has its full 64 characters here, which leaves the size as the only fault.
        QTest::newRow("a size below zero")
            << QByteArray::fromStdString(
                   jsonWith(", \"files\": [{\"path\": \"a\", \"size\": -1, \"sha256\": \"" +
                            std::string(64, 'a') + "\"}]"))
            << "\"size\"";
        QTest::newRow("a planned label with a line break")
            << QByteArray::fromStdString(jsonWith(", \"plannedLabels\": [\"a\\nb\"]")) << "control character";
        QTest::newRow("a planned label as number")
            << QByteArray::fromStdString(jsonWith(", \"plannedLabels\": [1]")) << "no text";
        QTest::newRow("a report without key")
            << QByteArray::fromStdString(jsonWith(", \"reports\": [{\"label\": \"J1\"}]"))
            << "\"measurement\"";
        QTest::newRow("a report with neither label nor time")
            << QByteArray::fromStdString(jsonWith(", \"reports\": [{\"measurement\": \"" + key + "\"}]"))
            << "neither";
        QTest::newRow("a bad test time")
            << QByteArray::fromStdString(jsonWith(
                   ", \"reports\": [{\"label\": \"J\", \"tested\": \"yesterday\", \"measurement\": \"" + key +
                   "\"}]"))
            << "\"tested\"";
        // 4294967296 is 2^32, one more than the largest unsigned 32-bit number; cut to 32 bits it
        // would turn into 0.
        QTest::newRow("a number past 32 bits")
            << QByteArray::fromStdString(
                   jsonWith(", \"reports\": [{\"label\": \"J\", \"number\": 4294967296, \"measurement\": \"" +
                            key + "\"}]"))
            << "\"number\"";
        // The byte 0xff occurs nowhere in UTF-8. It stands inside the format's name, yet the
        // answer is "not JSON", so the encoding is judged before the format.
        QTest::newRow("not UTF-8") << QByteArray("{\"format\": \"kabview-job\xff\", \"version\": 1}")
                                   << "not JSON";
        QTest::newRow("a key twice")
            << QByteArray(R"({"format": "kabview-job", "version": 1, "standard": 1, "standard": 2})")
            << "\"standard\" is given twice";
        QTest::newRow("a key twice in a report")
            << QByteArray::fromStdString(jsonWith(", \"reports\": [{\"label\": \"J1\", \"label\": \"J2\", "
                                                  "\"measurement\": \"" +
                                                  key + "\"}]"))
            << "\"label\" is given twice";
        QTest::newRow("a key twice, once escaped, in a key we do not know")
            << QByteArray::fromStdString(jsonWith(", \"x\": {\"k\": 1, \"\\u006b\": 2}"))
            << "\"k\" is given twice";
        // U+009B is the one-character form of the sequence that starts terminal commands, here one
        // for red text. The message counts reports from 1.
        QTest::newRow("a label with a C1 control")
            << QByteArray::fromStdString(jsonWith(", \"reports\": [{\"label\": \"X\\u009b31mRED\", "
                                                  "\"measurement\": \"" +
                                                  key + "\"}]"))
            << "direction mark or a control character (report 1)";
        // U+202E makes the text after it display from right to left, so the label would show its
        // digits in another order than it holds them.
        QTest::newRow("a planned label turned right to left")
            << QByteArray::fromStdString(jsonWith(", \"plannedLabels\": [\"PP1-J\\u202e10\"]"))
            << "direction mark or a control character (planned label 1)";
        QTest::newRow("a number with nothing after its point")
            << QByteArray::fromStdString(jsonWith(", \"x\": 1.")) << "not JSON";
        QTest::newRow("a lone surrogate")
            << QByteArray::fromStdString(jsonWith(", \"x\": \"\\ud800\"")) << "not JSON";
        // Equal to 1 in value, but a whole number has to be written as one.
        QTest::newRow("a standard of 1.0")
            << QByteArray::fromStdString(jsonWith(", \"standard\": 1.0")) << "\"standard\"";
    }

    // Every refusal has the same kind, whatever the reason; only the detail tells them apart.
    void refusesCraftedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        const auto read = parseJob(bytes.toStdString());
        QVERIFY(!read.ok());
        QCOMPARE(read.failure().kind, FailureKind::NotJobFile);
        QVERIFY2(QString::fromStdString(read.failure().detail).contains(says), read.failure().detail.c_str());
    }

    // Columns are the job's path, the report file's path and the path expected inside the job.
    void pathsRelativeToTheJob_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("inJob");
        QTest::newRow("beside") << "/w/site/job.kvjob"
                                << "/w/site/a.txt"
                                << "a.txt";
        QTest::newRow("below") << "/w/site/job.kvjob"
                               << "/w/site/floor 2/a.txt"
                               << "floor 2/a.txt";
        QTest::newRow("beside the folder") << "/w/site/job.kvjob"
                                           << "/w/other/a.txt"
                                           << "../other/a.txt";
        // /w/site/./x/.. is /w/site again, so the job's folder has to be simplified before the two
        // paths are compared.
        QTest::newRow("dots in the way") << "/w/site/./x/../job.kvjob"
                                         << "/w/site/a.txt"
                                         << "a.txt";
    }

    void pathsRelativeToTheJob()
    {
        QFETCH(QString, job);
        QFETCH(QString, file);
        QFETCH(QString, inJob);
        const std::string named = pathInJob(job.toStdString(), file.toStdString());
        QCOMPARE(QString::fromStdString(named), inJob);
        // The way back is cleaned before comparing, because joining may leave dots in:
        // /w/site/../other/a.txt stands for /w/other/a.txt.
        QCOMPARE(QDir::cleanPath(QString::fromStdString(jobFilePath(job.toStdString(), named))), file);
    }

    // Labels follow their reports through real files: moved to another file saved in binary, the
    // rest saved as text, the files listed in another order; a file changed behind the job's back
    // is said, and no report file is ever written.
    void labelsThroughFilesOnDisk()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.txt");
        const QString b = dir.filePath("b.kvb");
        QVERIFY(writeWhole(a, QByteArray::fromStdString(textOf({sampleRecord(1), sampleRecord(2)}))));
        QVERIFY(writeWhole(b, QByteArray::fromStdString(binaryOf({sampleRecord(3)}))));
        const std::string jobPath = dir.filePath("site/job.kvjob").toStdString();
        // The job lives one folder below the reports, which is why its paths begin with "..". The
        // folder must exist before the job is written.
        QVERIFY(QDir(dir.path()).mkdir("site"));

        Job job;
        job.files = {{pathInJob(jobPath, a.toStdString()), {}, {}},
                     {pathInJob(jobPath, b.toStdString()), {}, {}}};
        QCOMPARE(job.files[0].path, std::string("../a.txt"));
        // Four labels for three reports: J1 and J2 go to the two in a, J3 to the one in b, and J4
        // stays over.
        planLabels(job, {"J1", "J2", "J3", "J4"});
        QVERIFY(writeJobFile(jobPath, job).ok());
        auto loaded = loadJob(jobPath);
        QVERIFY(loaded.ok());
        // The order matters: assigning gives the planned labels to the loaded reports, recording
        // puts the result into the job, and only the write after it carries both to the next load.
        assignPlannedLabels(loaded.value().job, loaded.value().labelling, loaded.value().files);
        recordLabelling(loaded.value().job, loaded.value().labelling, loaded.value().files);
        QVERIFY(writeJobFile(jobPath, loaded.value().job).ok());

        // Report 2 moved into b, b saved in binary, a saved as text; the files listed the other way.
        QVERIFY(writeTextReports(pointersTo({sampleRecord(1)}), a.toStdString()).ok());
        QVERIFY(writeBinaryReports(pointersTo({sampleRecord(3), sampleRecord(2)}), b.toStdString()).ok());
        // From here on index 0 is b and index 1 is a, for marks, changed and unread alike.
        Job reordered = readJobFile(jobPath).value();
        std::swap(reordered.files[0], reordered.files[1]);
        QVERIFY(writeJobFile(jobPath, reordered).ok());
        // Taken after the test's own writes, so a difference later on could come only from loading
        // the job.
        const QByteArray aBytes = readWhole(a);
        const QByteArray bBytes = readWhole(b);

        loaded = loadJob(jobPath);
        QVERIFY(loaded.ok());
        // Refers into loaded, so it must not be used once loaded is assigned again below.
        const JobLabelling& labels = loaded.value().labelling;
        // b now holds samples 3 and 2 and a holds sample 1, hence J3, J2 and J1. Neither the file,
        // the position nor the format is the same for sample 2, so its label was found by what the
        // report contains.
        QCOMPARE(labels.marks[0][0].label, std::string("J3"));
        QCOMPARE(labels.marks[0][1].label, std::string("J2"));
        QCOMPARE(labels.marks[1][0].label, std::string("J1"));
        // The spare J4 was never given to a report and does not count as missing.
        QVERIFY(labels.missing.empty());
        QVERIFY(loaded.value().changed(0)); // both were saved since the job saw them
        QVERIFY(loaded.value().changed(1));
        QCOMPARE(readWhole(a), aBytes);
        QCOMPARE(readWhole(b), bBytes);

        // Seen again, nothing has changed; a file that is gone is said too.
        recordLabelling(loaded.value().job, loaded.value().labelling, loaded.value().files);
        // Recording also renews what the job knows of its files, which is why the next load finds
        // both unchanged.
        QVERIFY(writeJobFile(jobPath, loaded.value().job).ok());
        loaded = loadJob(jobPath);
        QVERIFY(!loaded.value().changed(0) && !loaded.value().changed(1));
        QVERIFY(QFile::remove(a));
        loaded = loadJob(jobPath);
        // Index 1 is the removed a. The job still loads; the file is reported as unread, and its
        // only report, J1, becomes the one missing.
        QVERIFY(loaded.value().unread[1].has_value());
        QCOMPARE(loaded.value().labelling.missing.size(), std::size_t(1));
    }

    // A job is written only as large as the reader takes: one byte past it is refused with the
    // reason, the file as it was.
    void aJobAtTheSizeLimit()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("job.kvjob").toStdString();
        Job job = sampleJob();
        job.details.notes.clear();
        // With the notes emptied, the formatted size is that of everything else, and the rest of
        // the limit is filled up. An n needs no escape, so each adds exactly one byte; a line
        // break would take two.
        job.details.notes.assign(MAX_JOB_FILE_SIZE - formatJob(job).size(), 'n');
        QCOMPARE(formatJob(job).size(), MAX_JOB_FILE_SIZE);
        QVERIFY(writeJobFile(path, job).ok());
        QVERIFY(readJobFile(path).ok());

        // The file now holds the job of exactly the limit, so a refused write that had already
        // opened or shortened it would show.
        const QByteArray before = readWhole(QString::fromStdString(path));
        job.details.notes += 'n';
        const Result<void> past = writeJobFile(path, job);
        QVERIFY(!past.ok());
        QCOMPARE(past.failure().kind, FailureKind::JobTooLarge);
        QCOMPARE(past.failure().path, path);
        QCOMPARE(readWhole(QString::fromStdString(path)), before);
    }

    // Three ways to fail: no file yet, sound JSON with a value out of range, and a folder in place
    // of a file. Only the second gets as far as parsing, so the others fail as OpenFailed.
    void aJobFileThatIsNone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("job.kvjob");
        QCOMPARE(readJobFile(path.toStdString()).failure().kind, FailureKind::OpenFailed);
        QVERIFY(writeWhole(path, "{\"format\": \"kabview-job\", \"version\": 1, \"pairs\": 5}"));
        const auto read = readJobFile(path.toStdString());
        QCOMPARE(read.failure().kind, FailureKind::NotJobFile);
        // parseJob sees bytes alone and cannot know the path, so readJobFile has to add it to the
        // failure.
        QCOMPARE(read.failure().path, path.toStdString());
        QCOMPARE(readJobFile(dir.path().toStdString()).failure().kind, FailureKind::OpenFailed);
    }
};

// Runs on a QCoreApplication, so no display is needed; a test that uses widgets would need another
// main.
QTEST_GUILESS_MAIN(TestJobFile)
#include "tst_jobfile.moc"
