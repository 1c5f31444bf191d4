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

using namespace kv;
using namespace kv::test;

namespace {

// The model as lines of texts: "a.txt*: №1 №2*", a "*" after a changed node.
QStringList linesOf(const QAbstractItemModel& model)
{
    QStringList lines;
    for (int f = 0; f < model.rowCount(); ++f) {
        const QModelIndex file = model.index(f, 0);
        const auto text = [](const QModelIndex& index) {
            return index.data().toString() +
                   (index.data(IMAGE_INDEX_ROLE).toInt() == IMAGE_CHANGED ? "*" : "");
        };
        QString line = text(file) + ":";
        for (int r = 0; r < model.rowCount(file); ++r)
            line += " " + text(model.index(r, 0, file));
        lines << line;
    }
    return lines;
}

} // namespace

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
        QCOMPARE(second.parent(), QModelIndex(fileB));
        QCOMPARE(second.row(), 1);
        for (std::size_t i = edits.size(); i-- > 0;)
            edits[i]->undo();
        QCOMPARE(linesOf(model), QStringList({"a.txt: №1 №2 №3", "b.txt: №1"}));
        QCOMPARE(second.row(), 1);
        QCOMPARE(second.parent().row(), 0);
        for (auto& edit : edits)
            edit->redo();
        QCOMPARE(linesOf(model), done[3]);

        QSignalSpy clearing(&model, &ReportTreeModel::clearing);
        edits.clear();
        document.clear();
        QCOMPARE(clearing.count(), 1);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!second.isValid());
    }

    void nodesAndIndexesMatch()
    {
        Document document;
        ReportTreeModel model(document);
        DocumentFile& a = document.addFile("/r/a.txt");
        document.setLoaded(a, parse(textOf(std::vector{sampleRecord(1), sampleRecord(2)})), Evaluation{});
        DocumentFile& b = document.addFile("/r/b.txt");

        for (const DocumentNode node : {DocumentNode{&a, {}}, DocumentNode{&a, 1}, DocumentNode{&b, {}}})
            QVERIFY(model.nodeOf(model.indexOf(node)) == node);
        QVERIFY(!model.indexOf({&a, 2}).isValid());
        QVERIFY(!model.indexOf({}).isValid());
        QVERIFY(!model.nodeOf({}).file);
        QVERIFY(!model.hasChildren(model.indexOf({&b, {}})));
    }
};

QTEST_MAIN(TestTreeModel)
#include "tst_treemodel.moc"
