// Tree editing on the real main window (offscreen): drops taken and refused, Copy and Move from the
// drop's menu, Delete from the right-click menu and the Delete key, what Save writes after a run of
// edits, and runs of edits, undos and redos played against a model of the tree.

#include "files/BinaryReport.h"
#include "files/ReportFile.h"
#include "gui/MainWindow.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/TreeEditing.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Widgets.h"
#include "tests/support/WindowFixture.h"

#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace kv;
using namespace kv::test;

namespace {

// The tree as text: files separated by " | ", a node's text followed by '*' when it has the changed mark.
QString snapshot(const ReportTree& tree)
{
    // The star comes from the node's image, so a snapshot checks both the order of the nodes and
    // their changed marks: a marked report "№2" reads as "№2*".
    const auto text = [](TreeItem node) {
        return node->label() + (node->imageIndex() == IMAGE_CHANGED ? QStringLiteral("*") : QString());
    };
    // The colon goes after the star, so a marked file left without reports reads "a.txt*:" with
    // nothing behind it. A tree without files gives an empty string, which is what the "every
    // file" row of the delete test expects.
    QStringList files;
    for (int i = 0; i < fileNodeCount(tree); ++i) {
        TreeItem file = fileNode(tree, i);
        QStringList line{text(file) + QLatin1Char(':')};
        for (int j = 0; j < file->childCount(); ++j)
            line.append(text(file->childNode(j)));
        files.append(line.join(QLatin1Char(' ')));
    }
    return files.join(QStringLiteral(" | "));
}

// Counts the nodes that hold a record, not all report nodes. An error entry such as a/3 or c/1 has
// a null record and adds nothing, so the tree that init() builds has nine nodes below its three
// files but counts 3 + 2 + 1 = 6.
int recordsInTree(const ReportTree& tree)
{
    int count = 0;
    for (int i = 0; i < fileNodeCount(tree); ++i)
        for (int j = 0; j < fileNode(tree, i)->childCount(); ++j)
            count += fileNode(tree, i)->childNode(j)->record() ? 1 : 0;
    return count;
}

// The device numbers of the good reports, in order.
QStringList devices(const std::vector<const MeasurementRecord*>& records)
{
    // Null records and reports that are not good are skipped, so the list can be shorter than the
    // one passed in. The length is given to fromLatin1 because the device number is a run of
    // characters that need not end in a zero.
    QStringList devices;
    for (const MeasurementRecord* r : records)
        if (r && r->isGood())
            devices.append(QString::fromLatin1(reinterpret_cast<const char*>(r->deviceNumber.data()),
                                               qsizetype(r->deviceNumber.size())));
    return devices;
}

// Collects borrowed pointers, one for each child in order, with null for an entry without a
// record. They are valid only while the nodes keep their records.
std::vector<const MeasurementRecord*> recordsOf(TreeItem file)
{
    std::vector<const MeasurementRecord*> records;
    for (int i = 0; i < file->childCount(); ++i)
        records.push_back(file->childNode(i)->record());
    return records;
}

// The reports a command takes from `source`: its children for a file node, else the node itself.
QList<TreeItem> reportsOf(TreeItem source)
{
    // The list is built at the time of the call, so a test that calls this before an edit still
    // holds the same nodes after they have moved to another file.
    if (!source->isFileNode())
        return {source};
    QList<TreeItem> reports;
    for (int i = 0; i < source->childCount(); ++i)
        reports.append(source->childNode(i));
    return reports;
}

// What a test expects of one report node, and of one file node with its reports.
struct ModelReport
{
    // The record is a copy held by value, so the model can still compare its fields after the tree
    // has dropped or moved its own. An empty optional stands for an error entry without a record,
    // whose line number is then in errorLine.
    QString label;
    bool marked = false;
    std::optional<MeasurementRecord> record;
    std::uint32_t errorLine = 0;
};
// modelOf() fills these fields by position, so their order here must match the initializer there.
struct ModelFile
{
    QString label;
    bool marked = false;
    int editState = 0; // as loaded; each edit gives the files it changes a number of its own
    QList<ModelReport> reports;
};
using ModelTree = QList<ModelFile>;

ModelTree modelOf(const ReportTree& tree)
{
    // Copies everything the tests compare, so the result does not change with later edits.
    // editState is left 0 in each model read from the tree. It is meaningful only in the expected
    // model, where undoAndRedo() numbers the edits itself.
    ModelTree model;
    for (int i = 0; i < fileNodeCount(tree); ++i) {
        TreeItem file = fileNode(tree, i);
        ModelFile f{file->label(), file->imageIndex() == IMAGE_CHANGED, 0, {}};
        for (int j = 0; j < file->childCount(); ++j) {
            TreeItem r = file->childNode(j);
            f.reports.append({r->label(), r->imageIndex() == IMAGE_CHANGED,
                              r->record() ? std::optional(*r->record()) : std::nullopt, r->errorLine()});
        }
        model.append(f);
    }
    return model;
}

int recordsIn(const QList<ModelReport>& reports)
{
    // The test is whether a record is present, not what it holds.
    return int(
        std::count_if(reports.begin(), reports.end(), [](const ModelReport& r) { return bool(r.record); }));
}

int recordsIn(const ModelTree& model)
{
    int count = 0;
    for (const ModelFile& file : model)
        count += recordsIn(file.reports);
    return count;
}

// The state each test starts from. A number in a label stays with its report when neighbours go,
// while a path counts places: once a/2 is deleted, the path "a/2" means the node labelled "№3 -
// ERROR". Tests compare with this string both for "nothing changed" and for "everything undone",
// marks included.
const QString INITIAL = QStringLiteral("a.txt: №1 №2 №3 - ERROR №4 | b.txt: №1 №2 | c.txt: №1 - ERROR №2");
// Put in the data text and the window title by markDisplay(). As neither would show it on its own
// account, finding it later proves that nothing was drawn over it.
const QString SENTINEL = QStringLiteral("not shown again");

// One line that no node's data text holds.
class SentinelLines : public ReportLineSource
{
public:
    // One report with one line makes the whole text of the view equal to SENTINEL, which
    // verifyNotShownAgain() compares exactly.
    std::size_t reportCount() const override { return 1; }
    std::vector<std::string> reportLines(std::size_t) const override { return {SENTINEL.toStdString()}; }
};
// Takes the place of the loaded entries when a saved file holds no reports, so that the loop over
// them runs zero times and a failed load is not asked for its value.
const std::vector<ReportEntry> NO_ENTRIES;

} // namespace

// init() starts a window with the three files before each test row and cleanup() ends it, so no
// row sees the edits of another. Qt Test calls the _data functions before init(), so those must
// describe nodes by path text and never touch the tree. A test acts through real events and
// actions, then checks the tree's snapshot, the nodes and the count of live records.
class TestEdit : public QObject
{
    Q_OBJECT

    WindowFixture window;
    // Borrowed from the window and looked up again in each init(). They must not be used after the
    // window has finished.
    ReportTree* tree = nullptr;
    TreeEditing* editing = nullptr;

    // "b" is the file node b.txt, "b/2" its second report; an empty path is empty space in the tree.
    TreeItem node(const QString& path) const
    {
        // The letter gives the file's place, not its name: "b/2" is file 'b' - 'a' = 1 and child 2
        // - 1 = 1. After b.txt has been deleted, "b" therefore finds c.txt. A path must name a
        // node that exists, as no bounds are checked here.
        if (path.isEmpty())
            return {};
        TreeItem file = fileNode(*tree, path.at(0).unicode() - 'a');
        return path.size() > 2 ? file->childNode(path.mid(2).toInt() - 1) : file;
    }

    QPoint pointOf(const QString& path) const
    {
        // Empty space is looked for near the left edge, 4 pixels above the bottom of the viewport.
        // If a node reaches down to there, a null point comes back, and init() fails on that
        // before a test can drop onto the wrong thing.
        if (path.isEmpty()) {
            const QPoint below(10, tree->viewport()->height() - 4);
            return tree->indexAt(below).isValid() ? QPoint() : below;
        }
        return node(path).rect().center();
    }

    // Plays the start of a drag and returns the tree's answer at this point. The enter event must
    // come first, because Qt passes drag moves and drops on only to a widget that has accepted the
    // enter. The answer is read from the move event, as whether a drop is allowed depends on the
    // node under the pointer.
    bool dragOver(QPoint pos, const QMimeData& mime)
    {
        QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &move);
        return move.isAccepted();
    }

    // Needs dragOver() before it, for the same mime data. The event is sent directly, so the drop
    // has been handled when this returns, including the menu it opens and the command chosen
    // there.
    void drop(QPoint pos, const QMimeData& mime)
    {
        QDropEvent drop(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &drop);
    }

    // Drags the node at `source` over `target` and drops it there; the drop's menu gets `item` chosen.
    // Returns whether the tree took the drag at the target.
    bool dragAndChoose(const QString& source, const QString& target, const QString& item)
    {
        // The order matters. nodeDragData() takes no argument, so the node to drag must be
        // selected first, and the menu's answer must be set before the drop, since the menu opens
        // while the drop is handled. The drop is sent even when the drag was refused, which lets
        // dropAcceptance() show that a refused drop does nothing. An empty `item` dismisses the
        // menu.
        tree->setSelectedNode(node(source));
        // The events keep only a pointer to the data, so it must live until drop() has returned.
        const std::unique_ptr<QMimeData> mime(tree->nodeDragData());
        const QPoint pos = pointOf(target);
        const bool taken = dragOver(pos, *mime);
        window.dialogs.choose = item;
        drop(pos, *mime);
        return taken;
    }

    QString shownText() const { return findNamed<DataTextView>(window.get(), "dataText")->text(); }

    // Marks the display, so that any redraw of it shows.
    void markDisplay()
    {
        // Call this after selecting a node, because a new selection draws over the mark. Selecting
        // the node that is already selected must leave it alone: copy() and move() mark the
        // display first and dragAndChoose() then selects the same node again.
        findNamed<DataTextView>(window.get(), "dataText")->setSource(std::make_shared<SentinelLines>());
        window->setWindowTitle(SENTINEL);
    }

    // The pages are not drawn again; the caption follows the selection (see captionAfterEdits).
    void verifyNotShownAgain() { QCOMPARE(shownText(), SENTINEL); }

    // Whatever the edits did, the records alive are exactly those the tree holds and those kept for Undo.
    void verifyRecords()
    {
        // recordsAlive() counts across the whole program, so a leaked record makes the left side
        // too large and one released too early makes it too small. Undone copies and deleted
        // reports are in the tree no more but still count, through recordsHeld().
        QCOMPARE(int(RecordPool::recordsAlive()), recordsInTree(*tree) + editing->recordsHeld());
    }

private slots:
    void init()
    {
        QVERIFY(window.start(true));
        std::string binary;
        MeasurementRecord fromBinary;
        // The device numbers tell where a report came from, wherever it ends up: 0001xx started in
        // a.txt, 0002xx in b.txt, and 000302 is the binary one in c.txt. The last digits are the
        // place, so 000104 is a/4 and no report has 000103, the place of the broken one.
        fromBinary.deviceNumber = {'0', '0', '0', '3', '0', '2'};
        appendBinaryRecord(binary, fromBinary);
        const QString a =
            window.write("a.txt", fixture::textReport("000101") + fixture::textReport("000102") +
                                      fixture::brokenReport() + fixture::textReport("000104"));
        const QString b =
            window.write("b.txt", fixture::textReport("000201") + fixture::textReport("000202"));
        // A binary record breaking into a text report: an error entry without a record, then the record.
        const QString c = window.write("c.txt", "---Report begin---\r\n" + QByteArray::fromStdString(binary));
        tree = findNamed<ReportTree>(window.get(), "reportTree");
        editing = findNamed<TreeEditing>(window.get(), "treeEditing");
        // The files are read in the background, so node paths mean something only after
        // waitForFiles(). If a check fails in init(), Qt Test skips the test itself, so no test
        // runs on a tree other than INITIAL.
        QVERIFY(dropFiles(window.get(), {a, b, c}));
        QVERIFY(waitForFiles(window.get()));
        QCOMPARE(snapshot(*tree), INITIAL);
        QVERIFY(!node("a/3")->record() && node("a/3")->errorLine() > 0); // its line, not a record
        QVERIFY(!node("c/1")->hasReport());
        QVERIFY(!pointOf({}).isNull()); // there is empty space below the nodes
    }

    void cleanup()
    {
        QCOMPARE(window.finish(), 0); // the window took every record with it
    }

    // The rule behind the rows: a drop is taken when the target lies in another file than the
    // source, and a report as target stands for its file. Within one file nothing is taken, so
    // reports can't be reordered by dragging.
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
        // Copy is chosen for taken and refused rows alike. For a taken one it is enough here that
        // the tree changed; copy() and move() check exactly how.
        QCOMPARE(dragAndChoose(source, target, "actionCopy"), taken);
        if (taken) {
            QVERIFY(snapshot(*tree) != INITIAL);
            return;
        }
        // Released where it was refused, neither command changes anything.
        QCOMPARE(snapshot(*tree), INITIAL);
        // Move gets its own try, since a Copy that does nothing says little about a command that
        // also takes nodes out of their file. The returned value was already checked with Copy.
        dragAndChoose(source, target, "actionMove");
        QCOMPARE(snapshot(*tree), INITIAL);
        QCOMPARE(selectedNode(*tree), node(source));
        // The two kinds of refusal are checked differently. Over empty space there is no target,
        // so no menu may open at all. Over a node of the same file, neither end of the drag may
        // stay remembered for a later command.
        if (target.isEmpty()) {
            QVERIFY(window.dialogs.popups.isEmpty()); // no node there: no menu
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
        QCOMPARE(window.dialogs.popups.size(), 1);
        QCOMPARE(window.dialogs.popups[0].menu, QStringLiteral("treeDropMenu"));
        QCOMPARE(window.dialogs.popups[0].at, tree->viewport()->mapToGlobal(pointOf("b/1")));
        QVERIFY(editing->dragSource() == DocumentNode(node("a/2")));
        QVERIFY(editing->dropTarget() == DocumentNode(node("b/1")));
        QCOMPARE(snapshot(*tree), INITIAL);

        // Nodes remembered by a dismissed menu may be deleted before a command reads them: first the
        // dragged node, then the target.
        tree->setSelectedNode(node("a/2"));
        // a/2 is still remembered as the dragged node here. Deleting it must clear that memory, or
        // the Copy below would read a node that has left the tree.
        trigger(window.get(), "actionDelete");
        QCOMPARE(snapshot(*tree),
                 QStringLiteral("a.txt*: №1 №3 - ERROR №4 | b.txt: №1 №2 | c.txt: №1 - ERROR №2"));
        trigger(window.get(), "actionCopy");
        QVERIFY(dragAndChoose("a/1", "b/1", QString()));
        // Deletes the whole file b.txt, so the remembered target b/1 goes with its parent and not
        // by a command on the node itself.
        tree->setSelectedNode(node("b"));
        trigger(window.get(), "actionDelete");
        const QString afterDeletes = snapshot(*tree);
        QCOMPARE(afterDeletes, QStringLiteral("a.txt*: №1 №3 - ERROR №4 | c.txt: №1 - ERROR №2"));
        // The dragged node a/1 still exists, only the target is gone. A move that took the node
        // out before looking at the target would lose №1 from a.txt, and the snapshot would show
        // it.
        trigger(window.get(), "actionMove");
        QCOMPARE(snapshot(*tree), afterDeletes);
        QVERIFY(!editing->dragSource() && !editing->dropTarget());
        verifyRecords();
    }

    // `kind` selects the data built in otherDrags(): 0 file addresses, 1 plain text, 2 a node
    // dragged from another tree, 3 the item model's own format. Dropped files replace those open,
    // in the order given, and it doesn't matter whether they land on a node or on empty space.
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
        // The document is declared before the tree that refers to it, so it is destroyed after it.
        Document otherDocument;
        ReportTree otherTree(otherDocument);
        // Row 1 below row 0 is the report a/2, addressed as Qt's model sees it.
        const QModelIndex report = tree->model()->index(1, 0, tree->model()->index(0, 0));
        std::unique_ptr<QMimeData> mime(kind == 2   ? otherTree.nodeDragData()
                                        : kind == 3 ? tree->model()->mimeData({report})
                                                    : new QMimeData);
        if (kind == 0) // from the file manager, in its order
            mime->setUrls({QUrl::fromLocalFile(window.filePath("b.txt")),
                           QUrl::fromLocalFile(window.filePath("a.txt"))});
        else if (kind == 1)
            mime->setText(QStringLiteral("b.txt"));
        tree->setSelectedNode(node("a/2"));
        QCOMPARE(dragOver(pointOf(target), *mime), taken);
        // If a menu opened by mistake, Copy would be chosen in it and the tree would change, so a
        // drop wrongly taken shows in the snapshot as well as in the list of popups.
        window.dialogs.choose = QStringLiteral("actionCopy");
        drop(pointOf(target), *mime);
        QVERIFY(waitForFiles(window.get())); // files dropped are read in the background
        QCOMPARE(snapshot(*tree), after);
        QVERIFY(window.dialogs.popups.isEmpty());
        verifyRecords();
    }

    // Copies go to the end of the target file in the source's order, even when dropped onto its
    // first report. They keep their labels, so a file can show №2 twice, and only the copies and
    // the target file get the changed mark, not the source.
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
        TreeItem from = node(source);
        TreeItem file = node(target)->fileNode();
        const QList<TreeItem> originals = reportsOf(from);
        // The place of the first copy. For "a" dropped onto "b/2" it is 2, so the four copies must
        // stand at places 2 to 5 of b.txt.
        const int kept = file->childCount();
        tree->setSelectedNode(from);
        // After the selection, which would have drawn over the mark.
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
                // Different addresses but equal contents: were the record shared, deleting one of
                // the two nodes would take it from the other as well.
                QVERIFY(copied != original);
                QVERIFY(*copied == *original);
            }
        }
        QCOMPARE(reportsOf(from), originals); // the source keeps its reports
        QCOMPARE(selectedNode(*tree), from);
        verifyNotShownAgain();
        QVERIFY(!editing->dragSource() && !editing->dropTarget());
        verifyRecords();
    }

    // Unlike a copy, a move marks both files. A file whose reports have all moved away stays in
    // the tree, empty and marked, as "a.txt*:".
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
        TreeItem from = node(source);
        TreeItem file = node(target)->fileNode();
        // Nodes and record pointers are noted before the move, because afterwards the source no
        // longer lists them. The pointers are compared only for identity: a move must carry the
        // nodes themselves over and not make equal new ones.
        const QList<TreeItem> moving = reportsOf(from);
        QList<const MeasurementRecord*> records;
        for (TreeItem node : moving)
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
        QCOMPARE(selectedNode(*tree), from);
        QVERIFY(from->isSelected());
        verifyNotShownAgain();
        QVERIFY(!editing->dragSource() && !editing->dropTarget());
        verifyRecords();

        if (from->isFileNode()) {
            // The emptied file stays selectable and shows nothing.
            tree->setSelectedNode(file);
            // The dragged file is still selected, and selecting it again would draw nothing, as
            // the mark above has just shown. Going through the other file first forces it to be
            // shown.
            tree->setSelectedNode(from);
            QVERIFY(shownText().isEmpty());
            QCOMPARE(window->windowTitle(), QStringLiteral("Kabview - %1   0").arg(from->label()));
        }
    }

    void deleteByRightClick_data()
    {
        // Each path is looked up after the deletion before it, so the lists run from back to
        // front. With "b/1" first, the remaining report would have moved up and "b/2" would name
        // nothing.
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
        window.dialogs.choose = QStringLiteral("actionDelete");
        for (const QString& path : nodes) {
            // Taken while the node still exists; the menu's position is compared with it after the
            // node is gone.
            const QPoint pos = pointOf(path);
            QTest::mousePress(tree->viewport(), Qt::RightButton, {}, pos);
            QCOMPARE(selectedNode(*tree), node(path)); // a right click selects
            // The press has already selected the node and drawn it. Marking the display only now
            // means that whatever replaces the mark comes from the release, that is from the menu
            // and its Delete.
            markDisplay();
            QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, pos);
            QCOMPARE(window.dialogs.popups.last().menu, QStringLiteral("treeNodeMenu"));
            QCOMPARE(window.dialogs.popups.last().at, tree->viewport()->mapToGlobal(pos));
            // Shown again for the node selected now.
            const QString memo = shownText();
            const QString title = window->windowTitle();
            // Drawing the selection again must change nothing, which proves that the deletion had
            // already shown the node selected now. Had the mark been left in place, this redraw
            // would replace it and the comparison would fail. With the last file gone nothing is
            // selected, and the title is expected to stay as marked.
            trigger(window.get(), "actionFourPairs"); // shows the selection again
            QCOMPARE(shownText(), memo);
            QCOMPARE(window->windowTitle(), selectedNode(*tree) ? title : SENTINEL);
            verifyRecords();
        }
        QCOMPARE(snapshot(*tree), after);
        QCOMPARE(window.dialogs.popups.size(), nodes.size());
    }

    void rightClickMenu()
    {
        // A right click beside the nodes offers to delete the node selected.
        tree->setSelectedNode(node("b/1"));
        window.dialogs.choose = QStringLiteral("actionDelete");
        // The click hits no node and so leaves the selection on b/1, which is the node deleted.
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, pointOf({}));
        QCOMPARE(window.dialogs.popups.size(), 1);
        QCOMPARE(snapshot(*tree),
                 QStringLiteral("a.txt: №1 №2 №3 - ERROR №4 | b.txt*: №2 | c.txt: №1 - ERROR №2"));

        // Other buttons open nothing; neither does a right click with nothing selected.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, pointOf("a/1"));
        QTest::mouseClick(tree->viewport(), Qt::MiddleButton, {}, pointOf("a/1"));
        QCOMPARE(window.dialogs.popups.size(), 1);
        // Each pass deletes the first file, so the loop ends with an empty tree and no selection,
        // the state the checks below need.
        while (fileNodeCount(*tree) > 0) {
            tree->setSelectedNode(fileNode(*tree, 0));
            trigger(window.get(), "actionDelete");
        }
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(window.dialogs.popups.size(), 1);
        trigger(window.get(), "actionDelete"); // nothing selected: only shown again
        QVERIFY(shownText().isEmpty());
    }

    // Runs of edits, undos, redos and saves, each step checked against a model of the tree: the
    // nodes in their order with their texts, marks and records (equal in every field), whether each
    // file has unsaved changes, what Undo and Redo offer, and that the records alive are those of the
    // tree and those the remembered edits hold: nothing leaks and nothing goes twice.
    void undoAndRedo_data()
    {
        // Steps are separated by "; " and run in order, with the full check after each one, so a
        // row fails at the first step that goes wrong. An undo or redo with nothing to act on is
        // allowed and must leave the tree as it is.
        QTest::addColumn<QString>("steps");
        QTest::newRow("each edit undone")
            << "copy a/2 b/1; undo; move a/2 b; undo; copy c a; undo; move a c/2; "
               "undo; delete a/3; undo; delete a; undo; delete c/1; undo";
        QTest::newRow("undone, then redone")
            << "copy a b; move c/2 a/1; delete b/1; undo; undo; undo; redo; redo; redo";
        // The deletion replaces the two undone edits, so the redo after it finds nothing. The
        // first of the last two undos takes the deletion back, the second has nothing left.
        QTest::newRow("a new edit forgets what was undone")
            << "copy a/1 b; move b/1 c; undo; undo; delete a/1; redo; undo; undo";
        // b.txt starts with two reports, so b/3 exists only as the first copy from a.txt. Redoing
        // the move after the copy itself was undone works only if redo brings that copy back in
        // its place.
        QTest::newRow("edits of nodes an earlier edit made")
            << "copy a b; move b/3 c; delete c; undo; undo; undo; redo; redo; redo; delete b/4; undo; undo";
        QTest::newRow("files deleted and back in their places")
            << "delete b; delete a/1; delete c; undo; undo; undo; redo; redo; undo; undo";
        QTest::newRow("an emptied file deleted and back") << "move a b; delete a; undo; undo; redo; redo";
        QTest::newRow("saved between edits")
            << "move a/2 b; save b; undo; redo; save a; copy c a; undo; undo; save a; redo";
        QTest::newRow("nothing to undo or redo") << "undo; redo; copy a b; redo; undo; undo; redo; redo";
        QTest::newRow("long run")
            << "move a/1 b; copy b c/1; delete a/2; move c a; copy a/1 b/2; delete b; "
               "undo; undo; undo; undo; undo; undo; redo; redo; redo; redo; redo; redo; "
               "undo; undo; undo; copy c/1 a; delete c";
    }

    void undoAndRedo()
    {
        QFETCH(QString, steps);
        // One entry for each edit, with the tree expected after it. A move neither makes nor
        // removes records, so it leaves both counts at 0.
        struct Step
        {
            ModelTree after;
            int copied = 0;  // records the edit made; they are held by it while it is undone
            int deleted = 0; // records it took out of the tree; held while it is done
        };
        // history[0] is the tree as loaded and history[i] the state after edit i; `at` is the
        // state shown now. Undo and redo only move `at`, and a new edit cuts off what lies beyond
        // it.
        QList<Step> history{{modelOf(*tree)}};
        qsizetype at = 0;
        int lastState = 0;
        // A file never saved has no entry, and value() then gives 0, the editState of a file as
        // loaded, so such a file counts as unchanged until it is edited.
        QHash<QString, int> savedState; // by file name; 0 as loaded
        int saves = 0;

        // "b" is the file b.txt wherever it stands, "b/2" its second report.
        const auto find = [](const ModelTree& model, const QString& path) {
            const auto file = std::find_if(model.begin(), model.end(), [&](const ModelFile& f) {
                return f.label.startsWith(path.at(0));
            });
            return std::pair{int(file - model.begin()), path.size() > 2 ? path.mid(2).toInt() - 1 : -1};
        };
        // The same lookup in the real tree. Delete and save use it; drags go through node(), which
        // counts places, so a row must not drag while a file ahead of the ones it names is
        // deleted.
        const auto nodeAt = [this](const QString& path) {
            for (int i = 0; i < fileNodeCount(*tree); ++i)
                if (TreeItem file = fileNode(*tree, i); file->label().startsWith(path.at(0)))
                    return path.size() > 2 ? file->childNode(path.mid(2).toInt() - 1) : file;
            return TreeItem();
        };

        for (const QString& step : steps.split(QStringLiteral("; "))) {
            const QStringList words = step.split(QLatin1Char(' '));
            const QString& command = words[0];
            // Starts from a copy of the current state, which the command below changes in the same
            // way the window should. For undo and redo it is not used.
            Step next{history[at].after};
            ModelTree& m = next.after;
            if (command == "copy" || command == "move") {
                const auto [from, report] = find(m, words[1]);
                const int to = find(m, words[2]).first;
                QVERIFY(dragAndChoose(words[1], words[2], command == "copy" ? "actionCopy" : "actionMove"));
                // Copied out before the source loses them in a move. No file is removed by a copy
                // or move, so the indices `from` and `to` stay right throughout.
                QList<ModelReport> reports =
                    report < 0 ? m[from].reports : QList<ModelReport>{m[from].reports[report]};
                if (command == "copy") {
                    next.copied = recordsIn(reports);
                } else {
                    if (report < 0)
                        m[from].reports.clear();
                    else
                        m[from].reports.removeAt(report);
                    m[from].marked = true;
                    // Source and target each get a fresh number, never used before, so a file
                    // edited again after an undo can't pass for the state that was saved.
                    m[from].editState = ++lastState;
                }
                for (ModelReport& r : reports)
                    r.marked = true;
                m[to].reports.append(reports);
                m[to].marked = true;
                m[to].editState = ++lastState;
            } else if (command == "delete") {
                const auto [file, report] = find(m, words[1]);
                tree->setSelectedNode(nodeAt(words[1]));
                trigger(window.get(), "actionDelete");
                // A deleted file leaves nothing to mark or number. A deleted report changes its
                // file, which therefore gets both.
                if (report < 0) {
                    next.deleted = recordsIn(m[file].reports);
                    m.removeAt(file);
                } else {
                    next.deleted = m[file].reports[report].record ? 1 : 0;
                    m[file].reports.removeAt(report);
                    m[file].marked = true;
                    m[file].editState = ++lastState;
                }
            } else if (command == "save") {
                const int file = find(m, words[1]).first;
                tree->setSelectedNode(nodeAt(words[1]));
                // Under its own name in a folder of its own: the node keeps its name (it lies there now).
                const QString folder = window.filePath(QStringLiteral("saved%1").arg(++saves));
                QVERIFY(QDir().mkpath(folder));
                window.dialogs.saveAnswer = {folder + QLatin1Char('/') + m[file].label, 1};
                trigger(window.get(), "actionSave");
                QVERIFY(window.dialogs.criticals.isEmpty());
                savedState[m[file].label] = m[file].editState;
            } else if (command == "undo" || command == "redo") {
                trigger(window.get(), command == "undo" ? "actionUndo" : "actionRedo");
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
            if (command == "undo") {
                // Stops at the loaded state, as redo stops at the last edit, so extra steps of
                // either kind leave the model where it is.
                at = std::max<qsizetype>(at - 1, 0);
            } else if (command == "redo") {
                at = std::min(at + 1, history.size() - 1);
            } else if (command == "save") {
                history[at] = next;
            } else {
                // Drops the undone states before adding the new one: with three edits and two
                // undone, `at` is 1 and the new state becomes entry 2, the last.
                history.resize(at + 1);
                history.append(next);
                ++at;
            }

            const ModelTree& expected = history[at].after;
            const ModelTree shown = modelOf(*tree);
            QCOMPARE(shown.size(), expected.size());
            for (qsizetype i = 0; i < expected.size(); ++i) {
                const ModelFile& e = expected[i];
                QCOMPARE(shown[i].label, e.label);
                QCOMPARE(shown[i].marked, e.marked);
                // Unsaved means different from the state last saved, in either direction. In
                // "saved between edits" the move gives b.txt state 2, which is saved. Undo takes
                // it back to 0, so it is unsaved again, and redo returns it to 2, so it is not.
                // The mark on the node is checked apart, since it shows editing and not saving.
                QCOMPARE(fileNode(*tree, int(i))->hasUnsavedChanges(),
                         e.editState != savedState.value(e.label));
                QCOMPARE(shown[i].reports.size(), e.reports.size());
                for (qsizetype j = 0; j < e.reports.size(); ++j) {
                    QCOMPARE(shown[i].reports[j].label, e.reports[j].label);
                    QCOMPARE(shown[i].reports[j].marked, e.reports[j].marked);
                    QCOMPARE(shown[i].reports[j].errorLine, e.reports[j].errorLine);
                    QCOMPARE(bool(shown[i].reports[j].record), bool(e.reports[j].record));
                    if (e.reports[j].record)
                        QVERIFY(*shown[i].reports[j].record == *e.reports[j].record);
                }
            }
            // An edit that is done holds what it deleted, an undone one what it copied. For "copy
            // a b" the tree goes from 6 records to 9 with none held; after the undo it has 6 and
            // the edit holds 3, so 9 are alive in both states. Entry 0 is no edit and is left out.
            int held = 0;
            for (qsizetype i = 1; i < history.size(); ++i)
                held += i <= at ? history[i].deleted : history[i].copied;
            QCOMPARE(int(RecordPool::recordsAlive()), recordsIn(expected) + held);
            QCOMPARE(findNamed<QAction>(window.get(), "actionUndo")->isEnabled(), at > 0);
            QCOMPARE(findNamed<QAction>(window.get(), "actionRedo")->isEnabled(), at + 1 < history.size());
        }
        // Opening files forgets every edit and releases what they held.
        window.dialogs.answers = {1}; // discard the changes, if asked
        QVERIFY(dropFiles(window.get(), {window.filePath("b.txt")}));
        // The replacement happens after the drop has returned, so this waits until the three
        // files, or what is left of them, have given way to the one opened.
        QTRY_COMPARE(fileNodeCount(*tree), 1);
        QVERIFY(waitForFiles(window.get()));
        QVERIFY(!findNamed<QAction>(window.get(), "actionUndo")->isEnabled());
        QCOMPARE(editing->recordsHeld(), 0);
        verifyRecords();
    }

    // Undo and Redo name the edit they undo or redo, in the interface language, and answer their keys.
    void undoAndRedoItems()
    {
        auto* undo = findNamed<QAction>(window.get(), "actionUndo");
        auto* redo = findNamed<QAction>(window.get(), "actionRedo");
        QCOMPARE(findNamed<QMenu>(window.get(), "menuEdit")->actions().first(), undo);
        QCOMPARE(undo->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Z)}));
        QCOMPARE(redo->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                         QKeySequence(Qt::CTRL | Qt::Key_Y)}));
        QCOMPARE(caption(undo), QStringLiteral("Undo"));
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());

        QVERIFY(dragAndChoose("a/3", "b", "actionMove"));
        QCOMPARE(caption(undo), QStringLiteral("Undo move of №3 - ERROR to b.txt"));
        // Dropped onto a report, but the text names the file that receives the copies.
        QVERIFY(dragAndChoose("a", "c/1", "actionCopy"));
        QCOMPARE(caption(undo), QStringLiteral("Undo copy of a.txt to c.txt"));
        tree->setSelectedNode(node("b/1"));
        trigger(window.get(), "actionDelete");
        QCOMPARE(caption(undo), QStringLiteral("Undo deletion of №1"));
        const QString edited = snapshot(*tree);

        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(caption(redo), QStringLiteral("Redo deletion of №1"));
        QCOMPARE(selectedNode(*tree), node("b/1")); // what came back is shown
        // Switched with edits on both sides, one undone and two still done, so the captions must
        // be built anew from the remembered edits and not kept as worded when they were made.
        trigger(window.get(), "actionRussian");
        QCOMPARE(caption(undo), QString::fromUtf8("Отменить копирование a.txt в c.txt"));
        QCOMPARE(caption(redo), QString::fromUtf8("Повторить удаление №1"));
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(snapshot(*tree), INITIAL);
        QCOMPARE(caption(undo), QString::fromUtf8("Отменить"));
        QVERIFY(!undo->isEnabled());
        QCOMPARE(caption(redo), QString::fromUtf8("Повторить перемещение №3 - ERROR в b.txt"));
        // Redoes all three edits, using both key combinations, to reach the same snapshot as
        // before, marks included.
        QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(snapshot(*tree), edited);
        QCOMPARE(caption(redo), QString::fromUtf8("Повторить"));
        QVERIFY(!redo->isEnabled());
        verifyRecords();
    }

    // After each edit, and its undo and redo, the caption names the selected node as it now is: its
    // file, its place and the count beside it.
    void captionAfterEdits_data()
    {
        // A report's caption ends in its place and its file's count, a file's in the count alone.
        // a/2 moved to b.txt becomes the third of three, "3 / 3". After a/2 is deleted the next
        // report takes its place, giving "2 / 3", and after a.txt is deleted b.txt is selected.
        QTest::addColumn<QStringList>("steps"); // "copy a/2 b", "move c b", "delete a/2", "undo", "redo"
        QTest::addColumn<QString>("caption");
        QTest::newRow("report moved") << QStringList{"move a/2 b/1"} << "Kabview - b.txt   3 / 3";
        QTest::newRow("report moved, undone")
            << QStringList{"move a/2 b/1", "undo"} << "Kabview - a.txt   2 / 4";
        QTest::newRow("report moved, redone")
            << QStringList{"move a/2 b/1", "undo", "redo"} << "Kabview - b.txt   3 / 3";
        QTest::newRow("file moved away") << QStringList{"move c b"} << "Kabview - c.txt   0";
        QTest::newRow("report copied") << QStringList{"copy a/2 b"} << "Kabview - a.txt   2 / 4";
        QTest::newRow("file copied") << QStringList{"copy c a"} << "Kabview - c.txt   2";
        QTest::newRow("report deleted") << QStringList{"delete a/2"} << "Kabview - a.txt   2 / 3";
        QTest::newRow("report deleted, undone")
            << QStringList{"delete a/4", "undo"} << "Kabview - a.txt   4 / 4";
        QTest::newRow("file deleted") << QStringList{"delete a"} << "Kabview - b.txt   2";
    }
    void captionAfterEdits()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, caption);
        for (const QString& step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (words[0] == "copy" || words[0] == "move")
                QVERIFY(dragAndChoose(words[1], words[2], words[0] == "copy" ? "actionCopy" : "actionMove"));
            else if (words[0] == "delete") {
                tree->setSelectedNode(node(words[1]));
                trigger(window.get(), "actionDelete");
            } else
                trigger(window.get(), words[0] == "undo" ? "actionUndo" : "actionRedo");
        }
        QCOMPARE(window->windowTitle(), caption);
    }

    // The Delete key deletes the selected node while the tree has the focus; Ctrl+Z brings it back.
    void deleteKey()
    {
        tree->setFocus();
        tree->setSelectedNode(node("a/2"));
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(snapshot(*tree),
                 QStringLiteral("a.txt*: №1 №3 - ERROR №4 | b.txt: №1 №2 | c.txt: №1 - ERROR №2"));
        // b.txt is still the second file, since only a report has gone so far.
        tree->setSelectedNode(node("b"));
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(snapshot(*tree), QStringLiteral("a.txt*: №1 №3 - ERROR №4 | c.txt: №1 - ERROR №2"));
        // Elsewhere the key is the focused widget's own.
        auto* text = findNamed<DataTextView>(window.get(), "dataText");
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Delete);
        // a.txt and c.txt are left, as before the key was pressed in the text view.
        QCOMPARE(fileNodeCount(*tree), 2);
        QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(snapshot(*tree), INITIAL);
        verifyRecords();
    }

    void savedFilesHoldTheEditedReports()
    {
        // Builds files that mix old, copied and moved reports with error entries. Additions go to
        // the end, so c/2 is still the file's own №2 when it is deleted, and the report moved from
        // b.txt ends up last in c.txt, after those of a.txt.
        QVERIFY(dragAndChoose("a/2", "b/1", "actionCopy"));
        QVERIFY(dragAndChoose("c", "b", "actionCopy"));
        QVERIFY(dragAndChoose("b/1", "a", "actionMove"));
        QVERIFY(dragAndChoose("a", "c/2", "actionMove"));
        tree->setSelectedNode(node("c/2"));
        trigger(window.get(), "actionDelete");
        QCOMPARE(snapshot(*tree), QStringLiteral("a.txt*: | b.txt*: №2 №2* №1 - ERROR* №2* | "
                                                 "c.txt*: №1 - ERROR №1* №2* №3 - ERROR* №4* №1*"));
        verifyRecords();

        for (int i = 0; i < fileNodeCount(*tree); ++i) {
            for (const int choice : {1, 2}) { // text, binary
                TreeItem file = fileNode(*tree, i);
                tree->setSelectedNode(file);
                // The name has no extension; the window adds the one of the chosen format, which
                // `written` repeats. File index and choice make each name different, so no save
                // overwrites another.
                const QString saved = window.filePath(QStringLiteral("saved%1%2").arg(i).arg(choice));
                window.dialogs.saveAnswer = {saved, choice};
                trigger(window.get(), "actionSave");
                QVERIFY(window.dialogs.criticals.isEmpty());
                const QString written = saved + (choice == 1 ? ".txt" : ".kvb");
                const auto loaded = loadReportFile(QFile::encodeName(written).toStdString(), Evaluation{});
                // A file left without reports is saved empty, and an empty file holds none.
                QVERIFY(loaded.ok() || loaded.failure().kind == FailureKind::EmptyFile);
                std::vector<const MeasurementRecord*> read;
                // The pointers belong to `loaded` and are used only while it lives.
                for (const ReportEntry& entry : loaded ? loaded.value().entries : NO_ENTRIES)
                    read.push_back(entry.record);
                QCOMPARE(devices(read), devices(recordsOf(file)));
                // devices() passes over entries without a good record, so equal lists alone would
                // not reveal them. Comparing the number of all entries read proves that the error
                // entries were not written.
                QCOMPARE(read.size(), std::size_t(devices(recordsOf(file)).size()));
            }
        }
        // Written out as fixed values, so the comparisons above can't all pass on empty lists:
        // b.txt's own second report, the copy of a/2, and the binary report. The error entry
        // between the last two has no number.
        QCOMPARE(devices(recordsOf(node("b"))), QStringList({"000202", "000102", "000302"}));
    }
};

// Supplies main() with an application object for the widgets. The class is declared in a source
// file, so its generated meta-object code must be included below it.
QTEST_MAIN(TestEdit)
#include "tst_edit.moc"
