// The report file types as the desktop sees them: the installed MIME file compiled by
// update-mime-database into a fresh data folder, then asked through QMimeDatabase.

#include "tests/support/DiskHelpers.h"

#include <QtTest>

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString BINARY_TYPE = QStringLiteral("application/x-kabview-binary");
const QString TEXT_TYPE = QStringLiteral("text/x-kabview-report");
const QString JOB_TYPE = QStringLiteral("application/x-kabview-job");

// The opening of a report as the tester writes it.
const QByteArray TEXT_REPORT = "---Report begin---\r\n[Vantrel 001234]\r\nResistance, Ohm\r\nTX\t1.5\r\n";

// A binary record of `size` bytes: "KV" first, CR LF CR LF last.
QByteArray BinaryRecord(int size)
{
    QByteArray record(size, '\x01');
    record.replace(0, 2, "KV");
    record.replace(size - 4, 4, "\r\n\r\n");
    return record;
}

} // namespace

class TestMimeTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typeOfFile_data();
    void typeOfFile();
    void reportTypesAreDeclared();

private:
    QTemporaryDir m_data;  // the XDG data folder holding only our MIME file
    QTemporaryDir m_files; // the files whose type is asked
};

void TestMimeTypes::initTestCase()
{
    QVERIFY(m_data.isValid() && m_files.isValid());
    const QString packages = m_data.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral(KABVIEW_SOURCE_DIR "/desktop/kabview-mime.xml"),
                        packages + QStringLiteral("/kabview.xml")));

    // Our folder before the system's, and no user folder: the database a freshly installed package gives.
    const QByteArray system = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_data.path()) + ':' +
                                 (system.isEmpty() ? QByteArray("/usr/local/share:/usr/share") : system));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.filePath(QStringLiteral("home"))));

    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    QVERIFY2(!tool.isEmpty(), "update-mime-database is missing: install shared-mime-info");
    QProcess update;
    update.start(tool, {m_data.filePath(QStringLiteral("mime"))});
    QVERIFY(update.waitForFinished(60000));
    // It warns on standard error about what it does not understand, and still succeeds.
    QCOMPARE(update.readAllStandardError(), QByteArray());
    QCOMPARE(update.exitCode(), 0);
    QVERIFY(QFile::exists(m_data.filePath(QStringLiteral("mime/mime.cache"))));
}

void TestMimeTypes::typeOfFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("byContentOnly");
    QTest::addColumn<QString>("type");

    QTest::newRow("binary file by its name") << "cable.kvb" << QByteArray("anything") << false << BINARY_TYPE;
    QTest::newRow("short record without a name") << "record" << BinaryRecord(1440) << false << BINARY_TYPE;
    QTest::newRow("long record without a name") << "record" << BinaryRecord(1444) << false << BINARY_TYPE;
    QTest::newRow("KV alone is no record")
        << "junk" << QByteArray("KV\x01\x02\x03", 5) << false << "application/octet-stream";
    QTest::newRow("text report without a name") << "cable" << TEXT_REPORT << false << TEXT_TYPE;
    QTest::newRow("text report named .txt, by content") << "cable.txt" << TEXT_REPORT << true << TEXT_TYPE;
    QTest::newRow("report begin line further down") << "notes"
                                                    << "Notes\r\n" + TEXT_REPORT << false << "text/plain";
    QTest::newRow("job file by its name")
        << "site.kvjob" << QByteArray("{\"format\": \"kabview-job\"}") << false << JOB_TYPE;
    QTest::newRow("plain text") << "notes.txt" << QByteArray("Cable run 3, floor 2\n") << false
                                << "text/plain";
    QTest::newRow("plain text, by content")
        << "notes.txt" << QByteArray("---Report\n") << true << "text/plain";
}

void TestMimeTypes::typeOfFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(bool, byContentOnly);
    QFETCH(QString, type);

    const QString path = m_files.filePath(name);
    QVERIFY(kv::test::writeWhole(path, contents));
    const QMimeDatabase db;
    const QMimeType found =
        db.mimeTypeForFile(path, byContentOnly ? QMimeDatabase::MatchContent : QMimeDatabase::MatchDefault);
    QCOMPARE(found.name(), type);
}

void TestMimeTypes::reportTypesAreDeclared()
{
    const QMimeDatabase db;
    const QMimeType text = db.mimeTypeForName(TEXT_TYPE);
    QVERIFY(text.isValid());
    QVERIFY(text.inherits(QStringLiteral("text/plain")));
    QVERIFY(text.globPatterns().isEmpty()); // never every *.txt
    const QMimeType binary = db.mimeTypeForName(BINARY_TYPE);
    QVERIFY(binary.isValid());
    QCOMPARE(binary.globPatterns(), QStringList{QStringLiteral("*.kvb")});
    QVERIFY(!binary.inherits(QStringLiteral("text/plain")));
    const QMimeType job = db.mimeTypeForName(JOB_TYPE);
    QVERIFY(job.isValid());
    QCOMPARE(job.globPatterns(), QStringList{QStringLiteral("*.kvjob")});
    QVERIFY(job.inherits(QStringLiteral("application/json")));
}

QTEST_MAIN(TestMimeTypes)
#include "tst_mimetypes.moc"
