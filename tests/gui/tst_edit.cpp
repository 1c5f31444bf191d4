// Tree editing on the real main window (offscreen): drops taken and refused, Copy and Move from the
// drop's menu, Delete from the right-click menu, and what Save writes after a run of edits.

#include "files/BinaryReport.h"
#include "files/ReportFile.h"
#include "gui/MainWindow.h"
#include "gui/ReportTree.h"
#include "gui/TreeEditing.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Widgets.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

// The tree as text: files separated by " | ", a node's text followed by '*' when it has the changed mark.
QString snapshot(const ReportTree& tree)
{
    const auto text = [](const TreeNode* node) {
        return node->label() + (node->imageIndex() == IMAGE_CHANGED ? QStringLiteral("*") : QString());
    };
    QStringList files;
    for (int i = 0; i < tree.fileNodeCount(); ++i) {
        const TreeNode* file = tree.fileNode(i);
        QStringList line{text(file) + QLatin1Char(':')};
        for (int j = 0; j < file->childCount(); ++j)
            line.append(text(file->childNode(j)));
        files.append(line.join(QLatin1Char(' ')));
    }
    return files.join(QStringLiteral(" | "));
}

int recordsInTree(const ReportTree& tree)
{
    int count = 0;
    for (int i = 0; i < tree.fileNodeCount(); ++i)
        for (int j = 0; j < tree.fileNode(i)->childCount(); ++j)
            count += tree.fileNode(i)->childNode(j)->record() ? 1 : 0;
    return count;
}

// The device numbers of the good reports, in order.
QStringList devices(const std::vector<const MeasurementRecord*>& records)
{
    QStringList devices;
    for (const MeasurementRecord* r : records)
        if (r && r->isGood())
            devices.append(QString::fromLatin1(reinterpret_cast<const char*>(r->deviceNumber.data()),
                                               qsizetype(r->deviceNumber.size())));
    return devices;
}

std::vector<const MeasurementRecord*> recordsOf(const TreeNode* file)
{
    std::vector<const MeasurementRecord*> records;
    for (int i = 0; i < file->childCount(); ++i)
        records.push_back(file->childNode(i)->record());
    return records;
}

// The reports a command takes from `source`: its children for a file node, else the node itself.
QList<TreeNode*> reportsOf(TreeNode* source)
{
    if (!source->isFileNode())
        return {source};
    QList<TreeNode*> reports;
    for (int i = 0; i < source->childCount(); ++i)
        reports.append(source->childNode(i));
    return reports;
}

const QString INITIAL = QStringLiteral("a.txt: №1 №2 №3 - ERROR №4 | b.txt: №1 №2 | c.txt: №1 - ERROR №2");
const QString SENTINEL = QStringLiteral("not shown again");
const std::vector<ReportEntry> NO_ENTRIES;

} // namespace

class TestEdit : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    FakeDialogs dialogs;
    std::unique_ptr<MainWindow> form;
    ReportTree* tree = nullptr;
    TreeEditing* editing = nullptr;

    // "b" is the file node b.txt, "b/2" its second report; an empty path is empty space in the tree.
    TreeNode* node(const QString& path) const
    {
        if (path.isEmpty())
            return nullptr;
        TreeNode* file = tree->fileNode(path.at(0).unicode() - 'a');
        return path.size() > 2 ? file->childNode(path.mid(2).toInt() - 1) : file;
    }

    QPoint pointOf(const QString& path) const
    {
        if (path.isEmpty()) {
            const QPoint below(10, tree->viewport()->height() - 4);
            return tree->itemAt(below) ? QPoint() : below;
        }
        return tree->visualItemRect(node(path)).center();
    }

    bool dragOver(QPoint pos, const QMimeData& mime)
    {
        QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &move);
        return move.isAccepted();
    }

    void drop(QPoint pos, const QMimeData& mime)
    {
        QDropEvent drop(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &drop);
    }

    // Drags the node at `source` over `target` and drops it there; the drop's menu gets `item` chosen.
    // Returns whether the tree took the drag at the target.
    bool dragAndChoose(const QString& source, const QString& target, const QString& item)
    {
        tree->setSelectedNode(node(source));
        const std::unique_ptr<QMimeData> mime(tree->nodeDragData());
        const QPoint pos = pointOf(target);
        const bool taken = dragOver(pos, *mime);
        dialogs.choose = item;
        drop(pos, *mime);
        return taken;
    }

    QString shownText() const { return findNamed<QPlainTextEdit>(form.get(), "dataText")->toPlainText(); }

    // Marks the display, so that any redraw of it shows.
    void markDisplay()
    {
        findNamed<QPlainTextEdit>(form.get(), "dataText")->setPlainText(SENTINEL);
        form->setWindowTitle(SENTINEL);
    }

    void verifyNotShownAgain()
    {
        QCOMPARE(shownText(), SENTINEL);
        QCOMPARE(form->windowTitle(), SENTINEL);
    }

    // Whatever the edits did, the records alive are exactly those the tree holds.
    void verifyRecords() { QCOMPARE(TreeNode::ownedRecordCount(), recordsInTree(*tree)); }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        dialogs = FakeDialogs();
        form = std::make_unique<MainWindow>(dialogs, WindowOptions{dir.path()});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        std::string binary;
        MeasurementRecord fromBinary;
        fromBinary.deviceNumber = {'0', '0', '0', '3', '0', '2'};
        appendBinaryRecord(binary, fromBinary);
        const QString a = fixture::write(dir.filePath("a.txt"),
                                         fixture::textReport("000101") + fixture::textReport("000102") +
                                             fixture::brokenReport() + fixture::textReport("000104"));
        const QString b = fixture::write(dir.filePath("b.txt"),
                                         fixture::textReport("000201") + fixture::textReport("000202"));
        // A binary record breaking into a text report: an error entry without a record, then the record.
        const QString c = fixture::write(dir.filePath("c.txt"),
                                         "---Report begin---\r\n" + QByteArray::fromStdString(binary));
        tree = findNamed<ReportTree>(form.get(), "reportTree");
        editing = findNamed<TreeEditing>(form.get(), "treeEditing");
        QVERIFY(dropFiles(form.get(), {a, b, c}));
        QVERIFY(waitForFiles(form.get()));
        QCOMPARE(snapshot(*tree), INITIAL);
        QVERIFY(!node("a/3")->record() && node("a/3")->errorLine() > 0); // its line, not a record
        QVERIFY(!node("c/1")->hasReport());
        QVERIFY(!pointOf({}).isNull()); // there is empty space below the nodes
    }

    void cleanup()
    {
        form.reset();
        QCOMPARE(TreeNode::ownedRecordCount(), 0);
    }

    void dropAcceptance_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("taken");
        QTest::newRow("report onto a report of another file") << "a/2"
                                                              << "b/1" << true;
        QTest::newRow("report onto another file") << "a/2"
                                                  << "b" << true;
        QTest::newRow("file onto a report of another file") << "a"
                                                            << "b/2" << true;
        QTest::newRow("file onto another file") << "a"
                                                << "b" << true;
        QTest::newRow("report onto a sibling") << "a/2"
                                               << "a/1" << false;
        QTest::newRow("report onto itself") << "a/2"
                                            << "a/2" << false;
        QTest::newRow("report onto its own file") << "a/2"
                                                  << "a" << false;
        QTest::newRow("file onto itself") << "a"
                                          << "a" << false;
        QTest::newRow("file onto one of its reports") << "a"
                                                      << "a/3" << false;
        QTest::newRow("onto empty space") << "a/2"
                                          << "" << false;
    }

    void dropAcceptance()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, taken);
        QCOMPARE(dragAndChoose(source, target, "actionCopy"), taken);
        if (taken) {
            QVERIFY(snapshot(*tree) != INITIAL);
            return;
        }
        // Released where it was refused, neither command changes anything.
        QCOMPARE(snapshot(*tree), INITIAL);
        dragAndChoose(source, target, "actionMove");
        QCOMPARE(snapshot(*tree), INITIAL);
        QCOMPARE(tree->selectedNode(), node(source));
        if (target.isEmpty()) {
            QVERIFY(dialogs.popups.isEmpty()); // no node there: no menu
            QVERIFY(!editing->dropTarget());
        } else {
            QVERIFY(!editing->dragSource() && !editing->dropTarget());
        }
        verifyRecords();
    }

    void dropPointAndDismissedMenu()
    {
        // The drop remembers both nodes and opens the copy/move menu where the pointer is.
        QVERIFY(dragAndChoose("a/2", "b/1", QString()));
        QCOMPARE(dialogs.popups.size(), 1);
        QCOMPARE(dialogs.popups[0].menu, QStringLiteral("treeDropMenu"));
        QCOMPARE(dialogs.popups[0].at, tree->viewport()->mapToGlobal(pointOf("b/1")));
        QCOMPARE(editing->dragSource(), node("a/2"));
        QCOMPARE(editing->dropTarget(), node("b/1"));
        QCOMPARE(snapshot(*tree), INITIAL);

        // Nodes remembered by a dismissed menu may be deleted before a command reads them: first the
        // dragged node, then the target.
        tree->setSelectedNode(node("a/2"));
        trigger(form.get(), "actionDelete");
        QCOMPARE(snapshot(*tree),
                 QStringLiteral("a.txt*: №1 №3 - ERROR №4 | b.txt: №1 №2 | c.txt: №1 - ERROR №2"));
        trigger(form.get(), "actionCopy");
        QVERIFY(dragAndChoose("a/1", "b/1", QString()));
        tree->setSelectedNode(node("b"));
        trigger(form.get(), "actionDelete");
        const QString afterDeletes = snapshot(*tree);
        QCOMPARE(afterDeletes, QStringLiteral("a.txt*: №1 №3 - ERROR №4 | c.txt: №1 - ERROR №2"));
        trigger(form.get(), "actionMove");
        QCOMPARE(snapshot(*tree), afterDeletes);
        QVERIFY(!editing->dragSource() && !editing->dropTarget());
        verifyRecords();
    }

    void otherDrags_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("after");
        const QString opened = QStringLiteral("b.txt: №1 №2 | a.txt: №1 №2 №3 - ERROR №4");
        QTest::newRow("files onto a node") << 0 << "c/2" << true << opened;
        QTest::newRow("files onto empty space") << 0 << "" << true << opened;
        QTest::newRow("text") << 1 << "b" << false << INITIAL;
        QTest::newRow("a node of another tree") << 2 << "b" << false << INITIAL;
        // What Qt's own tree drag would carry: it must not put nodes without records into the tree.
        QTest::newRow("items in the tree model's format") << 3 << "b" << false << INITIAL;
    }

    void otherDrags()
    {
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(bool, taken);
        QFETCH(QString, after);
        ReportTree otherTree;
        const QModelIndex report = tree->model()->index(1, 0, tree->model()->index(0, 0));
        std::unique_ptr<QMimeData> mime(kind == 2   ? otherTree.nodeDragData()
                                        : kind == 3 ? tree->model()->mimeData({report})
                                                    : new QMimeData);
        if (kind == 0) // from the file manager, in its order
            mime->setUrls(
                {QUrl::fromLocalFile(dir.filePath("b.txt")), QUrl::fromLocalFile(dir.filePath("a.txt"))});
        else if (kind == 1)
            mime->setText(QStringLiteral("b.txt"));
        tree->setSelectedNode(node("a/2"));
        QCOMPARE(dragOver(pointOf(target), *mime), taken);
        dialogs.choose = QStringLiteral("actionCopy");
        drop(pointOf(target), *mime);
        QVERIFY(waitForFiles(form.get())); // files dropped are read in the background
        QCOMPARE(snapshot(*tree), after);
        QVERIFY(dialogs.popups.isEmpty());
        verifyRecords();
    }

    void copy_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("after");
        QTest::newRow("report onto report")
            << "a/2"
            << "b/1"
            << "a.txt: №1 №2 №3 - ERROR №4 | b.txt*: №1 №2 №2* | c.txt: №1 - ERROR №2";
        QTest::newRow("report onto file")
            << "a/2"
            << "b"
            << "a.txt: №1 №2 №3 - ERROR №4 | b.txt*: №1 №2 №2* | c.txt: №1 - ERROR №2";
        QTest::newRow("report with an error line")
            << "a/3"
            << "c/2"
            << "a.txt: №1 №2 №3 - ERROR №4 | b.txt: №1 №2 | c.txt*: №1 - ERROR №2 №3 - ERROR*";
        QTest::newRow("entry without a record")
            << "c/1"
            << "b/2"
            << "a.txt: №1 №2 №3 - ERROR №4 | b.txt*: №1 №2 №1 - ERROR* | c.txt: №1 - ERROR №2";
        QTest::newRow("file onto report")
            << "a"
            << "b/2"
            << "a.txt: №1 №2 №3 - ERROR №4 | b.txt*: №1 №2 №1* №2* №3 - ERROR* №4* "
               "| c.txt: №1 - ERROR №2";
        QTest::newRow("file onto file")
            << "c"
            << "a"
            << "a.txt*: №1 №2 №3 - ERROR №4 №1 - ERROR* №2* | b.txt: №1 №2 | c.txt: №1 - ERROR №2";
    }

    void copy()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, after);
        TreeNode* from = node(source);
        TreeNode* file = node(target)->fileNode();
        const QList<TreeNode*> originals = reportsOf(from);
        const int kept = file->childCount();
        tree->setSelectedNode(from);
        markDisplay();

        QVERIFY(dragAndChoose(source, target, "actionCopy"));
        QCOMPARE(snapshot(*tree), after);
        QCOMPARE(file->childCount(), kept + originals.size());
        for (int i = 0; i < originals.size(); ++i) {
            // Every copy holds a record of its own, equal in every field; none where the source has none.
            const MeasurementRecord* original = originals[i]->record();
            const MeasurementRecord* copied = file->childNode(kept + i)->record();
            QCOMPARE(bool(copied), bool(original));
            QCOMPARE(file->childNode(kept + i)->errorLine(), originals[i]->errorLine());
            if (original) {
                QVERIFY(copied != original);
                QVERIFY(*copied == *original);
            }
        }
        QCOMPARE(reportsOf(from), originals); // the source keeps its reports
        QCOMPARE(tree->selectedNode(), from);
        verifyNotShownAgain();
        QVERIFY(!editing->dragSource() && !editing->dropTarget());
        verifyRecords();
    }

    void move_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("after");
        QTest::newRow("report onto report")
            << "a/2"
            << "b/1"
            << "a.txt*: №1 №3 - ERROR №4 | b.txt*: №1 №2 №2* | c.txt: №1 - ERROR №2";
        QTest::newRow("report onto file")
            << "a/2"
            << "b"
            << "a.txt*: №1 №3 - ERROR №4 | b.txt*: №1 №2 №2* | c.txt: №1 - ERROR №2";
        QTest::newRow("entry without a record")
            << "c/1"
            << "a/4"
            << "a.txt*: №1 №2 №3 - ERROR №4 №1 - ERROR* | b.txt: №1 №2 | c.txt*: №2";
        QTest::newRow("file onto report")
            << "a"
            << "b/1"
            << "a.txt*: | b.txt*: №1 №2 №1* №2* №3 - ERROR* №4* | c.txt: №1 - ERROR №2";
        QTest::newRow("file onto file")
            << "c"
            << "b"
            << "a.txt: №1 №2 №3 - ERROR №4 | b.txt*: №1 №2 №1 - ERROR* №2* | c.txt*:";
    }

    void move()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, after);
        TreeNode* from = node(source);
        TreeNode* file = node(target)->fileNode();
        const QList<TreeNode*> moving = reportsOf(from);
        QList<const MeasurementRecord*> records;
        for (const TreeNode* node : moving)
            records.append(node->record());
        const int kept = file->childCount();
        tree->setSelectedNode(from);
        markDisplay();

        QVERIFY(dragAndChoose(source, target, "actionMove"));
        QCOMPARE(snapshot(*tree), after);
        for (int i = 0; i < moving.size(); ++i) {
            QCOMPARE(file->childNode(kept + i), moving[i]);            // the same node
            QCOMPARE(file->childNode(kept + i)->record(), records[i]); // with the same record
        }
        // The dragged node stays selected and nothing is drawn again.
        QCOMPARE(tree->selectedNode(), from);
        QVERIFY(from->isSelected());
        verifyNotShownAgain();
        QVERIFY(!editing->dragSource() && !editing->dropTarget());
        verifyRecords();

        if (from->isFileNode()) {
            // The emptied file stays selectable and shows nothing.
            tree->setSelectedNode(file);
            tree->setSelectedNode(from);
            QVERIFY(shownText().isEmpty());
            QCOMPARE(form->windowTitle(), QStringLiteral("Kabview - %1   0").arg(from->label()));
        }
    }

    void deleteByRightClick_data()
    {
        QTest::addColumn<QStringList>("nodes"); // right-clicked and deleted one after another
        QTest::addColumn<QString>("after");
        QTest::newRow("report") << QStringList{"a/2"}
                                << "a.txt*: №1 №3 - ERROR №4 | b.txt: №1 №2 | c.txt: №1 - ERROR №2";
        QTest::newRow("entry without a record")
            << QStringList{"c/1"} << "a.txt: №1 №2 №3 - ERROR №4 | b.txt: №1 №2 | c.txt*: №2";
        QTest::newRow("every report of a file")
            << QStringList{"b/2", "b/1"} << "a.txt: №1 №2 №3 - ERROR №4 | b.txt*: | c.txt: №1 - ERROR №2";
        QTest::newRow("file") << QStringList{"a"} << "b.txt: №1 №2 | c.txt: №1 - ERROR №2";
        QTest::newRow("every file") << QStringList{"c", "b", "a"} << "";
    }

    void deleteByRightClick()
    {
        QFETCH(QStringList, nodes);
        QFETCH(QString, after);
        dialogs.choose = QStringLiteral("actionDelete");
        for (const QString& path : nodes) {
            const QPoint pos = pointOf(path);
            QTest::mousePress(tree->viewport(), Qt::RightButton, {}, pos);
            QCOMPARE(tree->selectedNode(), node(path)); // a right click selects
            markDisplay();
            QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, pos);
            QCOMPARE(dialogs.popups.last().menu, QStringLiteral("treeNodeMenu"));
            QCOMPARE(dialogs.popups.last().at, tree->viewport()->mapToGlobal(pos));
            // Shown again for the node selected now.
            const QString memo = shownText();
            const QString title = form->windowTitle();
            trigger(form.get(), "actionFourPairs"); // shows the selection again
            QCOMPARE(shownText(), memo);
            QCOMPARE(form->windowTitle(), tree->selectedNode() ? title : SENTINEL);
            verifyRecords();
        }
        QCOMPARE(snapshot(*tree), after);
        QCOMPARE(dialogs.popups.size(), nodes.size());
    }

    void rightClickMenu()
    {
        // A right click beside the nodes offers to delete the node selected.
        tree->setSelectedNode(node("b/1"));
        dialogs.choose = QStringLiteral("actionDelete");
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, pointOf({}));
        QCOMPARE(dialogs.popups.size(), 1);
        QCOMPARE(snapshot(*tree),
                 QStringLiteral("a.txt: №1 №2 №3 - ERROR №4 | b.txt*: №2 | c.txt: №1 - ERROR №2"));

        // Other buttons open nothing; neither does a right click with nothing selected.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, pointOf("a/1"));
        QTest::mouseClick(tree->viewport(), Qt::MiddleButton, {}, pointOf("a/1"));
        QCOMPARE(dialogs.popups.size(), 1);
        while (tree->fileNodeCount() > 0) {
            tree->setSelectedNode(tree->fileNode(0));
            trigger(form.get(), "actionDelete");
        }
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(dialogs.popups.size(), 1);
        trigger(form.get(), "actionDelete"); // nothing selected: only shown again
        QVERIFY(shownText().isEmpty());
    }

    void savedFilesHoldTheEditedReports()
    {
        QVERIFY(dragAndChoose("a/2", "b/1", "actionCopy"));
        QVERIFY(dragAndChoose("c", "b", "actionCopy"));
        QVERIFY(dragAndChoose("b/1", "a", "actionMove"));
        QVERIFY(dragAndChoose("a", "c/2", "actionMove"));
        tree->setSelectedNode(node("c/2"));
        trigger(form.get(), "actionDelete");
        QCOMPARE(snapshot(*tree), QStringLiteral("a.txt*: | b.txt*: №2 №2* №1 - ERROR* №2* | "
                                                 "c.txt*: №1 - ERROR №1* №2* №3 - ERROR* №4* №1*"));
        verifyRecords();

        for (int i = 0; i < tree->fileNodeCount(); ++i) {
            for (const int choice : {1, 2}) { // text, binary
                TreeNode* file = tree->fileNode(i);
                tree->setSelectedNode(file);
                const QString saved = dir.filePath(QStringLiteral("saved%1%2").arg(i).arg(choice));
                dialogs.saveAnswer = {saved, choice};
                trigger(form.get(), "actionSave");
                QVERIFY(dialogs.criticals.isEmpty());
                const QString written = saved + (choice == 1 ? ".txt" : ".kvb");
                const auto loaded = loadReportFile(QFile::encodeName(written).toStdString(), Evaluation{});
                // A file left without reports is saved empty, and an empty file holds none.
                QVERIFY(loaded.ok() || loaded.failure().kind == FailureKind::EmptyFile);
                std::vector<const MeasurementRecord*> read;
                for (const ReportEntry& entry : loaded ? loaded.value() : NO_ENTRIES)
                    read.push_back(entry.record.get());
                QCOMPARE(devices(read), devices(recordsOf(file)));
                QCOMPARE(read.size(), std::size_t(devices(recordsOf(file)).size()));
            }
        }
        QCOMPARE(devices(recordsOf(node("b"))), QStringList({"000202", "000102", "000302"}));
    }
};

QTEST_MAIN(TestEdit)
#include "tst_edit.moc"
