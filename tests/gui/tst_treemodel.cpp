/*
 * Checks that the tree model over a document keeps pace with it through loading, moving, copying,
 * deleting, undo and redo. Each test builds the model on an empty document, so that files and
 * reports reach it as changes made under it, then compares its rows with the document. An edit is
 * made first and takes effect with redo(); several edits are undone in reverse order. Helpers turn
 * the model into text lines or check its rows against the document's entries, also when rows come
 * in slices or through a filter.
 */
#include "document/DocumentEdit.h"
#include "gui/tree/ReportTreeModel.h"
#include "gui/tree/TreeImages.h"
#include "model/Evaluation.h"
#include "tests/support/ReportSamples.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <set>

using namespace kv;
using namespace kv::test;

// An edit made on a document of two files.
using MakeEdit = std::function<std::unique_ptr<DocumentEdit>(Document&, DocumentFile&, DocumentFile&)>;
// Needed to carry the function through a QVariant, which is how QTest stores a data column and
// QFETCH reads it back.
Q_DECLARE_METATYPE(MakeEdit)

namespace {

// The model as lines of texts: "a.txt*: №1 №2*", a "*" after a changed node.
QStringList linesOf(const QAbstractItemModel& model)
{
    QStringList lines;
    for (int f = 0; f < model.rowCount(); ++f) {
        const QModelIndex file = model.index(f, 0);
        const auto text = [](const QModelIndex& index) {
            // The changed mark is read from the image role, as the text itself doesn't tell a
            // changed node.
            return index.data().toString() +
                   (index.data(IMAGE_INDEX_ROLE).toInt() == IMAGE_CHANGED ? "*" : "");
        };
        QString line = text(file) + ":";
        // Counts only the rows handed over so far, so a file longer than a slice would show cut
        // short. The space goes before each entry, so a file without entries reads "a.txt:".
        for (int r = 0; r < model.rowCount(file); ++r)
            line += " " + text(model.index(r, 0, file));
        lines << line;
    }
    return lines;
}

// Whether each file lists its first entries, as many as the model handed over, in the document's
// order and none beyond its entries.
bool listsFirstEntries(const ReportTreeModel& model)
{
    const Document& document = model.document();
    if (model.rowCount() != int(document.fileCount()))
        return false;
    for (std::size_t f = 0; f < document.fileCount(); ++f) {
        const DocumentFile& file = document.file(f);
        const QModelIndex parent = model.index(int(f), 0);
        const auto rows = std::size_t(model.rowCount(parent));
        // More to list must be announced exactly when rows are missing: with 5 entries and 2 rows
        // it must be true, with 5 rows false.
        if (rows > file.entryCount() || model.hasMoreToList(file) != (rows < file.entryCount()))
            return false;
        for (std::size_t r = 0; r < rows; ++r)
            if (model.nodeOf(model.index(int(r), 0, parent)) != DocumentNode{&document.file(f), r})
                return false;
    }
    return true;
}

// Whether a filtered model, every slice handed over, lists each file's entries in order: those of the
// records `found` and those of records new since, never those of the records `passed`.
bool listsAsFiltered(ReportTreeModel& model, const std::set<const MeasurementRecord*>& found,
                     const std::set<const MeasurementRecord*>& passed)
{
    // Without this an invalid index could also mean an entry not handed over yet; after it, only
    // one that the filter leaves out. It changes the model, hence the non-const reference.
    model.revealAll();
    const Document& document = model.document();
    for (std::size_t f = 0; f < document.fileCount(); ++f) {
        DocumentFile& file = document.file(f);
        const QModelIndex parent = model.index(int(f), 0);
        std::size_t row = 0;
        for (std::size_t e = 0; e < file.entryCount(); ++e) {
            const MeasurementRecord* record = file.entry(e).record;
            const bool listed = model.indexOf({&file, e}).isValid();
            // Records are told apart by address. One in neither set came in with an edit and must
            // be listed, so everything but the passed records has to have an index.
            if (listed != !passed.contains(record) || (found.contains(record) && !listed))
                return false;
            // The row advances only for listed entries: with entries 1, 3, 4 and 5 listed, entry 3
            // is expected in row 1.
            if (listed && model.nodeOf(model.index(int(row++), 0, parent)) != DocumentNode{&file, e})
                return false;
        }
        // Catches rows left over after the last listed entry.
        if (row != std::size_t(model.rowCount(parent)))
            return false;
    }
    return true;
}

} // namespace

// Each test has its own document, model and tester, declared in this order so that each is
// destroyed before what it watches.
class TestTreeModel : public QObject
{
    Q_OBJECT
private slots:
    // Loading, every edit, its undo and redo, and emptying keep the model consistent for its views
    // (the tester fails at once otherwise) and show the document as it stands.
    void followsTheDocument()
    {
        Document document;
        ReportTreeModel model(document);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        DocumentFile& a = document.addFile("/r/a.txt");
        DocumentFile& b = document.addFile("/r/b.txt");
        QCOMPARE(linesOf(model), QStringList({"a.txt:", "b.txt:"}));
        document.setLoaded(a, parse(textOf(std::vector{sampleRecord(1), sampleRecord(2), sampleRecord(3)})),
                           Evaluation{});
        document.setLoaded(b, parse(textOf(sampleRecord(4))), Evaluation{});
        QCOMPARE(linesOf(model), QStringList({"a.txt: №1 №2 №3", "b.txt: №1"}));

        // Indexes of entries follow their entries, as a view's selection does.
        const QPersistentModelIndex second = model.indexOf({&a, 1});
        const QPersistentModelIndex fileB = model.indexOf({&b, {}});

        // Each edit made as the one before left the document, as the window makes them.
        const std::function<std::unique_ptr<DocumentEdit>()> makers[] = {
            [&] {
                // An entry position names one report, an empty one the whole file. As a target the
                // file takes the report at its end.
                return makeMove(document, {&a, 1}, {&b, {}});
            },
            [&] {
                return makeCopy(document, {&a, {}}, {&b, {}});
            },
            [&] {
                return makeDelete(document, {&a, 0});
            },
            [&] {
                return makeDelete(document, {&a, {}});
            },
        };
        std::vector<std::unique_ptr<DocumentEdit>> edits;
        // Reports keep their numbers when moved or copied: №2 joins №1 in b, then copies of №1 and
        // №3 follow. The last delete removes a itself, so b is the only line left.
        const QStringList done[] = {
            {"a.txt*: №1 №3", "b.txt*: №1 №2*"},
            {"a.txt*: №1 №3", "b.txt*: №1 №2* №1* №3*"},
            {"a.txt*: №3", "b.txt*: №1 №2* №1* №3*"},
            {"b.txt*: №1 №2* №1* №3*"},
        };
        for (std::size_t i = 0; i < std::size(makers); ++i) {
            edits.push_back(makers[i]());
            edits[i]->redo();
            QCOMPARE(linesOf(model), done[i]);
        }
        // b has slid from row 1 to row 0 by now, so its persistent index is compared instead of a
        // fixed row.
        QCOMPARE(second.parent(), QModelIndex(fileB));
        QCOMPARE(second.row(), 1);
        // Testing before decrementing lets the unsigned index run 3, 2, 1, 0 and stop without
        // wrapping.
        for (std::size_t i = edits.size(); i-- > 0;)
            edits[i]->undo();
        QCOMPARE(linesOf(model), QStringList({"a.txt: №1 №2 №3", "b.txt: №1"}));
        QCOMPARE(second.row(), 1);
        QCOMPARE(second.parent().row(), 0);
        for (auto& edit : edits)
            edit->redo();
        QCOMPARE(linesOf(model), done[3]);

        QSignalSpy clearing(&model, &ReportTreeModel::clearing);
        // The edits were made on the document's files, so they go before it is emptied.
        edits.clear();
        document.clear();
        QCOMPARE(clearing.count(), 1);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!second.isValid());
    }

    // A large file is handed to the views a slice at a time (two entries here), and every edit, its
    // undo and redo, keep what was handed over the first entries of each file.
    void handsEntriesOverInSlices_data()
    {
        // The column name must match the variable in QFETCH. The row names fit the slice test,
        // where entries 0 and 1 of a are listed; the filter test uses the same edits on other
        // listed entries.
        QTest::addColumn<MakeEdit>("make");
        using Edit = MakeEdit;
        QTest::newRow("move a listed report") << Edit([](Document& d, DocumentFile& a, DocumentFile& b) {
            return makeMove(d, {&a, 0}, {&b, {}});
        });
        QTest::newRow("move a report not listed") << Edit([](Document& d, DocumentFile& a, DocumentFile& b) {
            return makeMove(d, {&a, 4}, {&b, {}});
        });
        // The report becomes entry 5 of a while rows 0 and 1 are listed. Showing it at once as row
        // 2 would put it where entry 2 belongs.
        QTest::newRow("move into a file not all listed")
            << Edit([](Document& d, DocumentFile& a, DocumentFile& b) {
                   return makeMove(d, {&b, 0}, {&a, {}});
               });
        QTest::newRow("move a whole file") << Edit([](Document& d, DocumentFile& a, DocumentFile& b) {
            return makeMove(d, {&a, {}}, {&b, {}});
        });
        QTest::newRow("copy a whole file") << Edit([](Document& d, DocumentFile& a, DocumentFile& b) {
            return makeCopy(d, {&a, {}}, {&b, {}});
        });
        QTest::newRow("delete a listed report") << Edit([](Document& d, DocumentFile& a, DocumentFile&) {
            return makeDelete(d, {&a, 1});
        });
        QTest::newRow("delete a report not listed") << Edit([](Document& d, DocumentFile& a, DocumentFile&) {
            return makeDelete(d, {&a, 3});
        });
        QTest::newRow("delete the file") << Edit([](Document& d, DocumentFile& a, DocumentFile&) {
            return makeDelete(d, {&a, {}});
        });
    }

    void handsEntriesOverInSlices()
    {
        QFETCH(MakeEdit, make);
        Document document;
        ReportTreeModel model(document);
        // Set before loading, so that the first slice of a already holds two of its five entries.
        model.setRowsPerFetch(2);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        DocumentFile& a = document.addFile("/r/a.txt");
        DocumentFile& b = document.addFile("/r/b.txt");
        document.setLoaded(a,
                           parse(textOf(std::vector{sampleRecord(1), sampleRecord(2), sampleRecord(3),
                                                    sampleRecord(4), sampleRecord(5)})),
                           Evaluation{});
        document.setLoaded(b, parse(textOf(sampleRecord(6))), Evaluation{});
        const QModelIndex fileA = model.indexOf({&a, {}});
        QCOMPARE(model.rowCount(fileA), 2);
        QVERIFY(model.hasChildren(fileA));
        // Entry 2 exists in the document but has no index until its row is handed over.
        QVERIFY(!model.indexOf({&a, 2}).isValid());
        QVERIFY(listsFirstEntries(model));

        std::unique_ptr<DocumentEdit> edit = make(document, a, b);
        // The second round redoes the edit on what the first undo left, which finds rows that undo
        // failed to put back.
        for (int round = 0; round < 2; ++round) {
            edit->redo();
            QVERIFY(listsFirstEntries(model));
            edit->undo();
            QVERIFY(listsFirstEntries(model));
        }
        // Asked for, the rest comes: a node further down, then everything.
        const QModelIndex fourth = model.reveal({&a, 3});
        QVERIFY(fourth.isValid());
        QCOMPARE(model.nodeOf(fourth), (DocumentNode{&a, 3}));
        // Entry 3 needs four rows. This is a lower bound, as more may be listed already.
        QVERIFY(model.rowCount(fileA) >= 4);
        model.listMore(a);
        // At least four of five were listed, so one more slice of two is enough, and it must stop
        // at five.
        QCOMPARE(model.rowCount(fileA), 5);
        QVERIFY(!model.hasMoreToList(a));
        edit->redo();
        model.revealAll();
        QVERIFY(listsFirstEntries(model));
        // The check above accepts a file listed in part, so full counts are compared here.
        for (std::size_t f = 0; f < document.fileCount(); ++f)
            QCOMPARE(model.rowCount(model.index(int(f), 0)), int(document.file(f).entryCount()));
    }

    // With a filter, only its entries are listed, in slices; every edit, its undo and redo move the
    // listed entries along with their reports, and list the reports they bring in.
    void listsFilteredEntriesThroughEdits_data() { handsEntriesOverInSlices_data(); }
    void listsFilteredEntriesThroughEdits()
    {
        QFETCH(MakeEdit, make);
        Document document;
        ReportTreeModel model(document);
        model.setRowsPerFetch(2);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        DocumentFile& a = document.addFile("/r/a.txt");
        DocumentFile& b = document.addFile("/r/b.txt");
        std::vector<MeasurementRecord> records;
        for (int i = 1; i <= 7; ++i)
            records.push_back(sampleRecord(i));
        document.setLoaded(a, parse(textOf(std::vector(records.begin(), records.begin() + 6))), Evaluation{});
        document.setLoaded(b, parse(textOf(std::vector(records.begin() + 6, records.end()))), Evaluation{});
        // The filter names entries by position within each file, as they stand now. Later edits
        // shift positions, and the model has to adjust.
        model.setFilter(ReportTreeModel::EntryFilter{{a.id(), {1, 3, 4, 5}}, {b.id(), {0}}});
        QCOMPARE(model.rowCount(model.indexOf({&a, {}})), 2);
        // Row and entry part ways here: the slice of two holds entries 1 and 3.
        QCOMPARE(model.nodeOf(model.index(1, 0, model.indexOf({&a, {}}))), (DocumentNode{&a, 3}));
        QVERIFY(!model.indexOf({&a, 2}).isValid());
        // Taken before any edit, while positions still match the filter. Together the two sets
        // cover all seven loaded records.
        const std::set<const MeasurementRecord*> found{
            a.entry(1).record, a.entry(3).record, a.entry(4).record, a.entry(5).record, b.entry(0).record};
        const std::set<const MeasurementRecord*> passed{a.entry(0).record, a.entry(2).record};

        std::unique_ptr<DocumentEdit> edit = make(document, a, b);
        for (int round = 0; round < 2; ++round) {
            // For example, moving entry 0 of a moves a passed record, which must not turn up in b
            // while its address is in that set.
            edit->redo();
            QVERIFY(listsAsFiltered(model, found, passed));
            edit->undo();
            QVERIFY(listsAsFiltered(model, found, passed));
        }
        // Without the filter every entry is listed again, the slices already handed over kept.
        model.setFilter(std::nullopt);
        QVERIFY(listsFirstEntries(model));
        // The checks above had all four filtered rows of a listed, so taking the filter off must
        // not fall back to a first slice of two.
        QVERIFY(model.rowCount(model.indexOf({&a, {}})) >= 4);
    }

    void nodesAndIndexesMatch()
    {
        Document document;
        ReportTreeModel model(document);
        DocumentFile& a = document.addFile("/r/a.txt");
        document.setLoaded(a, parse(textOf(std::vector{sampleRecord(1), sampleRecord(2)})), Evaluation{});
        DocumentFile& b = document.addFile("/r/b.txt");

        // There and back for a file with entries, a single entry, and a file without any.
        for (const DocumentNode node : {DocumentNode{&a, {}}, DocumentNode{&a, 1}, DocumentNode{&b, {}}})
            QVERIFY(model.nodeOf(model.indexOf(node)) == node);
        // One past the end, as a has entries 0 and 1.
        QVERIFY(!model.indexOf({&a, 2}).isValid());
        // An empty node gives an invalid index, and an invalid index gives a node without a file.
        QVERIFY(!model.indexOf({}).isValid());
        QVERIFY(!model.nodeOf({}).file);
        // A file added but not loaded has no entries, so a view has nothing to expand.
        QVERIFY(!model.hasChildren(model.indexOf({&b, {}})));
    }
};

// The class with Q_OBJECT is defined in this source, so its moc output has to be included here as
// well.
QTEST_MAIN(TestTreeModel)
#include "tst_treemodel.moc"
