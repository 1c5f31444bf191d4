/*
 * Drives a Document through loading, editing, saving and judging, and compares the result with
 * short text pictures of its files. ThreeFiles builds the document most tests start from and
 * registers a ShadowView before the first file is added, so the view can rebuild the lists from
 * notifications and be compared with the document itself. Edits are made by makeCopy(), makeMove()
 * and makeDelete(), take effect on redo() and are reversed by undo(). Records pass between the
 * document and the edit as this happens, so the tests follow their addresses and counts as well as
 * the texts. After a test the record pool has to be empty.
 */
#include "document/Document.h"
#include "document/DocumentEdit.h"
#include "document/DocumentObserver.h"
#include "model/Evaluation.h"
#include "model/Standards.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

// A text report whose second report is broken: №1, №2 - ERROR, №3.
std::string threeReportsSecondBroken(int seed)
{
    // Parsing this gives three entries but two good records: the record made from seed + 1 is
    // entry 2 of the file and element 1 of goodRecords().
    return textOf(sampleRecord(seed)) + fixture::brokenReport().toStdString() +
           textOf(sampleRecord(seed + 1));
}

// The document as lists of texts: "a.txt: №1 №2 - ERROR", a file and its entries; a "*" after a text
// is its changed mark.
QStringList textsOf(const Document& document)
{
    QStringList files;
    for (std::size_t f = 0; f < document.fileCount(); ++f) {
        const DocumentFile& file = document.file(f);
        QString line = QString::fromStdString(file.name()) + (file.isChanged() ? "*" : "") + ":";
        // Marks are bits, and ENTRY_CHANGED alone is tested here, so a difference in other marks
        // does not show in these texts.
        for (const ReportEntry& entry : file.entries())
            line += " " + QString::fromStdString(entry.text()) + ((entry.marks & ENTRY_CHANGED) ? "*" : "");
        files << line;
    }
    return files;
}

// A view that keeps its own copy of the document's lists from what it is told alone, the way a tree
// model's view does: after each change it must read as the document does.
class ShadowView : public DocumentObserver
{
public:
    // Copies nothing from the document, so the view has to be registered while the document is
    // still empty; files added earlier would be missing from its list.
    explicit ShadowView(const Document& document) : m_document(document) {}

    // Must format exactly as textsOf() does, since tests compare both with the same expected list.
    // The file list and the entries come from notifications, but the name and the changed mark are
    // read from the file itself, so a wrong notification shows up as a wrong list, not as a wrong
    // file mark.
    QStringList texts() const
    {
        QStringList files;
        for (const auto& [file, entries] : m_files) {
            QString line = QString::fromStdString(file->name()) + (file->isChanged() ? "*" : "") + ":";
            for (const ReportEntry& entry : entries)
                line +=
                    " " + QString::fromStdString(entry.text()) + ((entry.marks & ENTRY_CHANGED) ? "*" : "");
            files << line;
        }
        return files;
    }
    int announced = 0; // changes announced and not yet reported done

    void aboutToInsertFiles(std::size_t first, std::size_t last) override
    {
        // Each announcement adds one and its completion takes one away, so a balanced sequence
        // ends at 0. The new files cannot be copied yet; the range is kept for filesInserted().
        ++announced;
        m_pending = {first, last};
    }
    void filesInserted() override
    {
        --announced;
        // The indexes are final positions and last is inclusive. Going upwards keeps every
        // insertion point within the list: for the range 2 to 4 on a list of two, 2 is the end,
        // then 3 is the new end, then 4. Going downwards would start past the end.
        for (std::size_t i = m_pending.first; i <= m_pending.second; ++i)
            m_files.insert(m_files.begin() + std::ptrdiff_t(i),
                           {&m_document.file(i), m_document.file(i).entries()});
    }
    void aboutToRemoveFiles(std::size_t first, std::size_t last) override
    {
        ++announced;
        // Removal is mirrored at the announcement, since the range refers to positions before the
        // change. Last is inclusive and erase() wants one past the end, hence last + 1.
        m_files.erase(m_files.begin() + std::ptrdiff_t(first), m_files.begin() + std::ptrdiff_t(last + 1));
    }
    void filesRemoved() override { --announced; }
    void aboutToInsertEntries(const DocumentFile& file, std::size_t first, std::size_t last) override
    {
        ++announced;
        // The file is remembered along with the range because entriesInserted() has no arguments.
        m_pendingFile = &file;
        m_pending = {first, last};
    }
    void entriesInserted() override
    {
        --announced;
        auto& entries = entriesOf(m_pendingFile);
        // The entries are read from the file after the change, in rising order for the same reason
        // as in filesInserted().
        for (std::size_t i = m_pending.first; i <= m_pending.second; ++i)
            entries.insert(entries.begin() + std::ptrdiff_t(i), m_pendingFile->entry(i));
    }
    void aboutToRemoveEntries(const DocumentFile& file, std::size_t first, std::size_t last) override
    {
        ++announced;
        auto& entries = entriesOf(&file);
        entries.erase(entries.begin() + std::ptrdiff_t(first), entries.begin() + std::ptrdiff_t(last + 1));
    }
    void entriesRemoved() override { --announced; }
    void aboutToMoveEntries(const DocumentFile& from, std::size_t first, std::size_t last,
                            const DocumentFile& to, std::size_t at) override
    {
        ++announced;
        auto& source = entriesOf(&from);
        // The entries are copied out first because erasing them from the source destroys the
        // originals. The source is cut before the target is filled, so with one file on both sides
        // the position at would count in the list without the moved entries.
        std::vector<ReportEntry> moving(source.begin() + std::ptrdiff_t(first),
                                        source.begin() + std::ptrdiff_t(last + 1));
        source.erase(source.begin() + std::ptrdiff_t(first), source.begin() + std::ptrdiff_t(last + 1));
        auto& target = entriesOf(&to);
        target.insert(target.begin() + std::ptrdiff_t(at), moving.begin(), moving.end());
    }
    void entriesMoved() override { --announced; }
    // Comes as a single call with no announcement before it, so the counter stays as it is. The
    // file must already hold the new entries, which are copied at once.
    void entriesChanged(const DocumentFile& file, std::size_t first, std::size_t last) override
    {
        auto& entries = entriesOf(&file);
        for (std::size_t i = first; i <= last; ++i)
            entries[i] = file.entry(i);
    }
    void aboutToClear() override { ++announced; }
    void cleared() override
    {
        --announced;
        // The file pointers are dropped without being followed, so this works even when the files
        // themselves are already gone.
        m_files.clear();
    }

private:
    // Finds the file by address, not by name. The reference points into m_files and is good until
    // a file is inserted or removed there.
    std::vector<ReportEntry>& entriesOf(const DocumentFile* file)
    {
        for (auto& [known, entries] : m_files)
            if (known == file)
                return entries;
        // A notification about an unknown file ends the test with an exception instead of being
        // passed over, which would hide a missing filesInserted().
        throw std::logic_error("a file the view was never told of");
    }

    const Document& m_document;
    // In document order. The pointers are not owned, and texts() follows them, so a file has to
    // leave this list before it is destroyed.
    std::vector<std::pair<const DocumentFile*, std::vector<ReportEntry>>> m_files;
    // One range serves both files and entries, so an announced insertion must be completed before
    // the next is announced.
    std::pair<std::size_t, std::size_t> m_pending;
    const DocumentFile* m_pendingFile = nullptr;
};

// A document of three files as loaded: a.txt with №1 №2 - ERROR №3, b.txt with №1 №2, c.txt
// empty-handed (it could not be read), watched by a shadow view.
struct ThreeFiles
{
    Document document;
    ShadowView view{document};

    ThreeFiles()
    {
        // Registered before the first addFile(), so the view hears of all three files and of the
        // entries that setLoaded() brings.
        document.addObserver(&view);
        document.setLoaded(document.addFile("/r/a.txt"), parse(threeReportsSecondBroken(1)), Evaluation{});
        document.setLoaded(document.addFile("/r/b.txt"),
                           parse(textOf(std::vector{sampleRecord(5), sampleRecord(6)})), Evaluation{});
        // A failed file stays in the list with no entries. It can still be the target of a copy or
        // move, which several tests use.
        document.setFailed(document.addFile("/r/c.txt"), Failure{FailureKind::EmptyFile, "/r/c.txt", 0, {}});
    }
    // The view is destroyed before the document, as members go in reverse order, so the document
    // must let go of its pointer to the view here, while both still exist.
    ~ThreeFiles() { document.removeObserver(&view); }

    // A negative entry leaves the entry unset, which stands for the whole file. Both numbers are
    // positions at the time of the call: after a deletion the same numbers may name something
    // else.
    DocumentNode node(int file, int entry) const
    {
        DocumentNode n{&document.file(std::size_t(file)), {}};
        if (entry >= 0)
            n.entry = std::size_t(entry);
        return n;
    }
};

// The state before an edit and after its undo. Nothing is starred, because loading does not count
// as a change.
const QStringList LOADED = {"a.txt: №1 №2 - ERROR №3", "b.txt: №1 №2", "c.txt:"};

} // namespace

// Qt Test runs the private slots as tests, apart from cleanup() and the slots ending in _data,
// which supply the rows for the test of the same name.
class TestDocument : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, when the documents and edits local to the
    // test are gone. A record still alive then was not released by its owner.
    void cleanup() { QCOMPARE(RecordPool::recordsAlive(), std::int64_t(0)); }

    void filesAreListedBeforeTheyAreRead()
    {
        Document document;
        DocumentFile& file = document.addFile("/home/user/reports/cable.txt");
        QCOMPARE(QString::fromStdString(file.name()), "cable.txt");
        QCOMPARE(file.loadState(), LoadState::Loading);
        // A file is in the list with no entries until setLoaded() or setFailed() settles its
        // state.
        QCOMPARE(file.entryCount(), 0ul);

        document.setLoaded(file, parse(threeReportsSecondBroken(1)), Evaluation{});
        QCOMPARE(file.loadState(), LoadState::Loaded);
        QCOMPARE(textsOf(document), QStringList{"cable.txt: №1 №2 - ERROR №3"});
        QCOMPARE(file.errorEntryCount(), 1ul);
        QCOMPARE(file.loadedErrorCount(), 1ul);
        QCOMPARE(file.loadedEntryCount(), 3ul);
        QVERIFY(file.entry(0).record && !file.entry(1).record && file.entry(2).record);
        // Compared by value with a second parse of the same text. The index is 1, not 2, because
        // goodRecords() passes over the error entry.
        QVERIFY(*file.entry(2).record == goodRecords(parse(threeReportsSecondBroken(1)))[1]);
        QVERIFY(!file.hasUnsavedChanges() && !file.isChanged());
        // Three entries but two records: an error entry holds none.
        QCOMPARE(document.recordCount(), 2ul);

        DocumentFile& broken = document.addFile("/home/user/reports/gone.kvb");
        document.setFailed(broken, Failure{FailureKind::OpenFailed, broken.path(), ENOENT, {}});
        QCOMPARE(broken.loadState(), LoadState::Failed);
        QCOMPARE(broken.failure()->systemError, ENOENT);
        QCOMPARE(broken.entryCount(), 0ul);
    }

    void aFileKeepsItsIdWhenRenamedOrMoved()
    {
        ThreeFiles three;
        DocumentFile& b = three.document.file(1);
        const DocumentFile::Id id = b.id();
        three.document.renameFile(b, "/elsewhere/b-saved.kvb");
        QCOMPARE(QString::fromStdString(b.name()), "b-saved.kvb");
        QCOMPARE(QString::fromStdString(b.path()), "/elsewhere/b-saved.kvb");

        // Deleting the first file and undoing it reorders nothing but places.
        auto deletion = makeDelete(three.document, three.node(0, -1));
        deletion->redo();
        // The id finds the same object at the same address, although its position went from 1 to 0
        // when a.txt left the list. References to a file therefore hold while other files come and
        // go.
        QCOMPARE(three.document.fileWithId(id), &b);
        QVERIFY(three.document.indexOf(&b) == 0u);
        deletion->undo();
        QVERIFY(three.document.indexOf(&b) == 1u);
        QVERIFY(three.document.fileWithId(id + 1000) == nullptr);
    }

    void edits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("sourceFile");
        QTest::addColumn<int>("sourceEntry"); // -1: the whole file
        QTest::addColumn<int>("targetFile");
        // The whole document expected after redo(), files without a change included, so an edit
        // that touches too much fails as well.
        QTest::addColumn<QStringList>("done");
        QTest::addColumn<QString>("sourceText");

        QTest::newRow("copy a report")
            << "copy" << 0 << 2 << 1 << QStringList{"a.txt: №1 №2 - ERROR №3", "b.txt*: №1 №2 №3*", "c.txt:"}
            << "№3";
        // The target is the file that could not be read, which still takes entries. An error entry
        // has no record, so this copy adds none to the count.
        QTest::newRow("copy an error entry")
            << "copy" << 0 << 1 << 2
            << QStringList{"a.txt: №1 №2 - ERROR №3", "b.txt: №1 №2", "c.txt*: №2 - ERROR*"} << "№2 - ERROR";
        QTest::newRow("copy a file") << "copy" << 0 << -1 << 1
                                     << QStringList{"a.txt: №1 №2 - ERROR №3",
                                                    "b.txt*: №1 №2 №1* №2 - ERROR* №3*", "c.txt:"}
                                     << "a.txt";
        QTest::newRow("move a report")
            << "move" << 0 << 0 << 1 << QStringList{"a.txt*: №2 - ERROR №3", "b.txt*: №1 №2 №1*", "c.txt:"}
            << "№1";
        // Moving a whole file moves its entries: b.txt itself stays listed, empty and marked
        // changed, unlike in "delete a file", where the file leaves the list.
        QTest::newRow("move a file's reports")
            << "move" << 1 << -1 << 2 << QStringList{"a.txt: №1 №2 - ERROR №3", "b.txt*:", "c.txt*: №1* №2*"}
            << "b.txt";
        QTest::newRow("move onto a report")
            << "move" << 1 << 1 << 0 << QStringList{"a.txt*: №1 №2 - ERROR №3 №2*", "b.txt*: №1", "c.txt:"}
            << "№2";
        QTest::newRow("delete a report")
            << "delete" << 0 << 1 << -1 << QStringList{"a.txt*: №1 №3", "b.txt: №1 №2", "c.txt:"}
            << "№2 - ERROR";
        // The file goes together with its marks, so nothing that remains is changed, and edits()
        // expects no unsaved state for this row.
        QTest::newRow("delete a file")
            << "delete" << 0 << -1 << -1 << QStringList{"b.txt: №1 №2", "c.txt:"} << "a.txt";
    }

    // Every edit does what it says, tells a view exactly what it did, and undo and redo give back
    // the document as it was, records, marks and unsaved state included.
    void edits()
    {
        QFETCH(QString, edit);
        QFETCH(int, sourceFile);
        QFETCH(int, sourceEntry);
        QFETCH(int, targetFile);
        QFETCH(QStringList, done);
        QFETCH(QString, sourceText);

        ThreeFiles three;
        Document& document = three.document;
        QCOMPARE(textsOf(document), LOADED);
        QCOMPARE(three.view.texts(), LOADED);
        // Collects addresses, with null for error entries, so that comparing two results tells the
        // same records from equal copies.
        const auto recordsOf = [&] {
            std::vector<std::vector<const MeasurementRecord*>> records;
            for (std::size_t f = 0; f < document.fileCount(); ++f) {
                records.emplace_back();
                for (const ReportEntry& entry : document.file(f).entries())
                    records.back().push_back(entry.record);
            }
            return records;
        };
        const auto loadedRecords = recordsOf();
        const std::size_t recordCount = document.recordCount();

        const DocumentNode source = three.node(sourceFile, sourceEntry);
        // Making an edit leaves the document's lists alone until redo(). The target is given as a
        // whole file in every row, and entries arrive at its end.
        std::unique_ptr<DocumentEdit> made =
            edit == "copy"   ? makeCopy(document, source, three.node(targetFile, -1))
            : edit == "move" ? makeMove(document, source, three.node(targetFile, -1))
                             : makeDelete(document, source);
        QCOMPARE(QString::fromStdString(made->sourceText()), sourceText);

        made->redo();
        QCOMPARE(textsOf(document), done);
        QCOMPARE(three.view.texts(), done);
        QCOMPARE(three.view.announced, 0);
        // False just for the deletion of a whole file, since no file that remains has been
        // altered.
        QCOMPARE(document.hasUnsavedChanges(), edit != "delete" || sourceEntry >= 0);
        const auto doneRecords = recordsOf();

        made->undo();
        QCOMPARE(textsOf(document), LOADED);
        QCOMPARE(three.view.texts(), LOADED);
        QVERIFY(!document.hasUnsavedChanges());
        QVERIFY(recordsOf() == loadedRecords); // the same records, not copies, in their places

        made->redo();
        QCOMPARE(textsOf(document), done);
        // The second redo must bring back the very records of the first, so a copy may not make
        // its records anew.
        QVERIFY(recordsOf() == doneRecords);

        // A copy's records are its own; a move or delete makes none.
        const std::size_t copied =
            edit == "copy" ? (sourceEntry >= 0 ? (sourceEntry == 1 ? 0u : 1ul) : 2ul) : 0u;
        // Four records are loaded, two each in a.txt and b.txt. Copying a.txt gives 4 + 2 = 6,
        // although it has three entries. After a delete the count is still 4, because records held
        // by the edit are counted too.
        QCOMPARE(document.recordCount(), recordCount + copied);
        made.reset(); // forgotten while done: a deleted report goes for good, a copy stays
        QCOMPARE(textsOf(document), done);
        // The row that deletes one entry takes the error entry, which has no record. Deleting
        // a.txt takes two, so 4 - 2 = 2 remain once the edit is gone.
        const std::size_t deleted = edit == "delete" ? (sourceEntry >= 0 ? 0u : 2ul) : 0u;
        QCOMPARE(document.recordCount(), recordCount + copied - deleted);
    }

    void forgottenEditsReleaseWhatTheyHold()
    {
        ThreeFiles three;
        Document& document = three.document;
        const std::size_t loaded = document.recordCount();

        auto copy = makeCopy(document, three.node(0, -1), three.node(1, -1));
        QCOMPARE(copy->recordsHeld(), 2ul); // made, not yet done
        copy->redo();
        // On redo the copies pass to the document and the edit holds nothing; undo gives them
        // back. Whoever holds them at the end releases them, so destroying the undone copy brings
        // the count back to the loaded 4.
        QCOMPARE(copy->recordsHeld(), 0ul);
        copy->undo();
        QCOMPARE(copy->recordsHeld(), 2ul);
        copy.reset();
        QCOMPARE(document.recordCount(), loaded);

        auto deletion = makeDelete(document, three.node(1, -1));
        deletion->redo();
        // A deletion works the other way round: it holds the two records of b.txt while done, and
        // they still count in recordCount() until the edit is destroyed.
        QCOMPARE(deletion->recordsHeld(), 2ul);
        QCOMPARE(document.recordCount(), loaded);
        deletion.reset();
        QCOMPARE(document.recordCount(), loaded - 2);

        // Edits that outlive a clear release nothing twice.
        auto late = makeDelete(document, three.node(0, 0));
        late->redo();
        document.clear();
        QCOMPARE(three.view.texts(), QStringList());
        // The count is 0 while the edit still exists, so clear() also releases the report that the
        // edit had taken out.
        QCOMPARE(RecordPool::recordsAlive(), std::int64_t(0));
        late.reset();
    }

    // Saving makes a file's reports saved as they stand; undoing past a save makes them unsaved again.
    void unsavedStateFollowsEditsAndSaves()
    {
        ThreeFiles three;
        Document& document = three.document;
        DocumentFile& a = document.file(0);
        DocumentFile& b = document.file(1);
        auto move = makeMove(document, three.node(0, 0), three.node(1, -1));
        move->redo();
        QVERIFY(a.hasUnsavedChanges() && b.hasUnsavedChanges());
        // What counts as saved for a.txt is now its list without №1.
        document.markSaved(a);
        QVERIFY(!a.hasUnsavedChanges() && b.hasUnsavedChanges());
        move->undo();
        // Undo returns №1 to a.txt, which then differs from what was saved, while b.txt is back to
        // what was loaded.
        QVERIFY(a.hasUnsavedChanges() && !b.hasUnsavedChanges());
        QVERIFY(!a.isChanged()); // the changed mark goes with undo alone
        move->redo();
        // Redo reaches the saved state again, so nothing is unsaved, yet the changed mark is back:
        // it tells of the edit, not of the save.
        QVERIFY(!a.hasUnsavedChanges());
        QVERIFY(a.isChanged());
    }

    // The details of a report go where it goes, copies get copies, and a report deleted for good takes
    // them along.
    void detailsFollowTheirReport()
    {
        ThreeFiles three;
        Document& document = three.document;
        const ReportDetails label{"PP-01/17", "2025-12-15T12:00:00"};
        document.setDetails(three.node(0, 2), label);
        document.setDetails(three.node(0, 1), label); // an error entry has no record to hang them on
        QVERIFY(!document.details(document.file(0).entry(1)));
        QVERIFY(*document.details(document.file(0).entry(2)) == label);
        QVERIFY(!document.details(document.file(0).entry(0)));

        auto move = makeMove(document, three.node(0, 2), three.node(2, -1));
        move->redo();
        QVERIFY(*document.details(document.file(2).entry(0)) == label);
        auto copy = makeCopy(document, three.node(2, 0), three.node(1, -1));
        copy->redo();
        // The copy is entry 2 because b.txt already had two reports. Changing its details must
        // leave those of the report it was copied from alone.
        document.setDetails(three.node(1, 2), {"PP-01/18", {}});
        QCOMPARE(QString::fromStdString(document.details(document.file(1).entry(2))->label), "PP-01/18");
        QVERIFY(*document.details(document.file(2).entry(0)) == label);

        auto deletion = makeDelete(document, three.node(2, -1));
        deletion->redo();
        // The details have to outlast the deletion for as long as the edit can put the report
        // back.
        deletion->undo();
        QVERIFY(*document.details(document.file(2).entry(0)) == label);

        // Setting empty details removes them: details() then gives nothing, as for a report that
        // had none.
        document.setDetails(three.node(1, 2), {});
        QVERIFY(!document.details(document.file(1).entry(2)));
    }

    void judgedMarksStandForOneEvaluation()
    {
        ThreeFiles three;
        Document& document = three.document;
        const Evaluation loaded;
        const ReportEntry& first = document.file(0).entry(0);
        QVERIFY(document.isJudgedWith(first, loaded));
        QVERIFY(!document.isJudgedWith(document.file(0).entry(1), loaded)); // no record to judge

        // Same standard with the other setting different: a change in either part makes it another
        // evaluation.
        const Evaluation twoPairs{loaded.standard, false};
        QVERIFY(!document.isJudgedWith(first, twoPairs));
        // Naming the whole file marks its reports, and the new mark replaces the one from loading,
        // as the last check shows.
        document.markJudged({three.node(1, -1)}, twoPairs);
        QVERIFY(document.isJudgedWith(document.file(1).entry(1), twoPairs));
        QVERIFY(!document.isJudgedWith(first, twoPairs));
        QVERIFY(!document.isJudgedWith(document.file(1).entry(1), loaded));
    }

    // A whole file judged is known at once, and stops being so with anything that may bring a record
    // not judged: another evaluation, a report copied in, the file put back by an undo.
    void aWholeFileJudged()
    {
        ThreeFiles three;
        Document& document = three.document;
        DocumentFile& a = document.file(0);
        DocumentFile& b = document.file(1);
        const Evaluation loaded;
        const Evaluation twoPairs{loaded.standard, false};
        // The error entry in a.txt does not stand in the way: it has no record to judge, so
        // isJudgedWith() is false for it while the file as a whole counts as judged.
        QVERIFY(document.isFileJudgedWith(a, loaded) && document.isFileJudgedWith(b, loaded));
        QVERIFY(!document.isFileJudgedWith(a, twoPairs));

        document.markJudged({three.node(1, -1)}, twoPairs);
        QVERIFY(document.isFileJudgedWith(b, twoPairs));
        // Marking b.txt for another evaluation also ends the standing of a.txt under the loaded
        // one, so a single evaluation is current for the document.
        QVERIFY(!document.isFileJudgedWith(a, twoPairs) && !document.isFileJudgedWith(a, loaded));

        std::unique_ptr<DocumentEdit> copy = makeCopy(document, three.node(0, 0), three.node(1, -1));
        copy->redo();
        // The copied report comes from a.txt, which was not judged with twoPairs, so b.txt as a
        // whole no longer counts until it is marked again.
        QVERIFY(!document.isFileJudgedWith(b, twoPairs));
        document.markJudged({three.node(1, -1)}, twoPairs);
        QVERIFY(document.isFileJudgedWith(b, twoPairs));
        QVERIFY(document.isJudgedWith(b.entry(b.entryCount() - 1), twoPairs));

        std::unique_ptr<DocumentEdit> deletion = makeDelete(document, three.node(1, -1));
        deletion->redo();
        deletion->undo();
        // The file returns with the same reports, but its standing as a whole is not restored, so
        // a caller has to judge and mark it again.
        QVERIFY(!document.isFileJudgedWith(document.file(1), twoPairs));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
