// The session's undo history without a window: edits of the document and of the job pushed, undone
// and redone in turn, a new edit dropping those undone, the saved marks following each step, and the
// history forgotten when the document is emptied.

#include "document/DocumentEdit.h"
#include "session/Session.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <optional>
#include <string>
#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

// A session over a.txt of three reports and b.txt of two, with a new job over them.
struct TwoFiles
{
    Session session;
    Document& document = session.document();
    EditHistory& history = session.history();

    TwoFiles()
    {
        add("/r/a.txt", {1, 2, 3});
        add("/r/b.txt", {4, 5});
        history.push(session.job().startEmpty(Evaluation{}));
    }

    void add(const std::string& path, const std::vector<int>& seeds)
    {
        std::vector<MeasurementRecord> records;
        for (const int seed : seeds)
            records.push_back(sampleRecord(seed));
        DocumentFile& file = document.addFile(path);
        document.setLoaded(file, parse(textOf(records)), Evaluation{});
    }

    DocumentNode node(std::size_t file, std::optional<std::size_t> entry = {}) const
    {
        return {&document.file(file), entry};
    }

    // Each file's reports with their labels: "a.txt: №1 №2=J01 №3".
    QStringList shown() const
    {
        QStringList files;
        for (std::size_t f = 0; f < document.fileCount(); ++f) {
            const DocumentFile& file = document.file(f);
            QString line = QString::fromStdString(file.name()) + ":";
            for (const ReportEntry& entry : file.entries()) {
                line += " " + QString::fromStdString(entry.text());
                if (const ReportDetails* details = document.details(entry);
                    details && !details->label.empty())
                    line += "=" + QString::fromStdString(details->label);
            }
            files << line;
        }
        return files;
    }

    std::unique_ptr<DocumentEdit> label(std::size_t file, std::size_t entry, const std::string& label)
    {
        return session.job().edit(makeDetailsChange(document, DocumentEdit::Kind::Label,
                                                    {{node(file, entry), {label, {}}}}, label));
    }
};

// What an observer of the history was told, one line a call: "before Move Done", "after Move Done",
// "cleared".
struct StepLog : EditHistoryObserver
{
    QStringList lines;

    static QString kindOf(const DocumentEdit& edit)
    {
        switch (edit.kind()) {
        case DocumentEdit::Kind::Copy:
            return "Copy";
        case DocumentEdit::Kind::Move:
            return "Move";
        case DocumentEdit::Kind::Delete:
            return "Delete";
        default:
            return "Details";
        }
    }
    static QString stepOf(EditStep step)
    {
        return step == EditStep::Done ? "Done" : step == EditStep::Undone ? "Undone" : "Redone";
    }
    void aboutToStep(const DocumentEdit& edit, EditStep step) override
    {
        lines << "before " + kindOf(edit) + " " + stepOf(step);
    }
    void stepped(const DocumentEdit& edit, EditStep step) override
    {
        lines << "after " + kindOf(edit) + " " + stepOf(step);
    }
    void cleared() override { lines << "cleared"; }
};

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(RecordPool::recordsAlive(), std::int64_t(0)); }

    // A label, then a move of the labelled report: undone last first, redone first first, the label
    // going with its report; Undo and Redo name the edit they would take.
    void jobAndDocumentEditsUndoneAndRedoneInTurn()
    {
        TwoFiles f;
        StepLog log;
        f.history.addObserver(&log);
        f.history.push(f.label(0, 1, "J01"));
        f.history.push(makeMove(f.document, f.node(0, 1), f.node(1)));
        const QStringList moved{"a.txt: №1 №3", "b.txt: №1 №2 №2=J01"};
        QCOMPARE(f.shown(), moved);
        QCOMPARE(f.history.toUndo()->kind(), DocumentEdit::Kind::Move);
        QCOMPARE(f.history.toUndo()->sourceText(), std::string("№2"));
        QCOMPARE(f.history.toUndo()->fileText(), std::string("b.txt"));
        QVERIFY(!f.history.canRedo() && !f.history.toRedo());

        f.history.undo();
        QCOMPARE(f.shown(), (QStringList{"a.txt: №1 №2=J01 №3", "b.txt: №1 №2"}));
        QCOMPARE(f.history.toRedo()->kind(), DocumentEdit::Kind::Move);
        f.history.undo();
        QCOMPARE(f.shown(), (QStringList{"a.txt: №1 №2 №3", "b.txt: №1 №2"}));
        f.history.undo(); // New job
        QVERIFY(!f.history.canUndo() && !f.history.toUndo());
        QVERIFY(!f.session.job().isOpen());
        f.history.undo(); // nothing left: nothing happens
        QVERIFY(!f.history.canUndo());

        f.history.redo();
        f.history.redo();
        f.history.redo();
        QCOMPARE(f.shown(), moved);
        QVERIFY(!f.history.canRedo());
        f.history.redo(); // nothing left
        QCOMPARE(f.shown(), moved);
        QCOMPARE(
            log.lines,
            (QStringList{"before Details Done", "after Details Done", "before Move Done", "after Move Done",
                         "before Move Undone", "after Move Undone", "before Details Undone",
                         "after Details Undone", "before Details Undone", "after Details Undone",
                         "before Details Redone", "after Details Redone", "before Details Redone",
                         "after Details Redone", "before Move Redone", "after Move Redone"}));
        f.history.removeObserver(&log);
    }

    // An edit pushed after some were undone drops them: Redo has nothing more, and the copies an
    // undone copy held are released.
    void aNewEditCutsTheRedo()
    {
        TwoFiles f;
        f.history.push(makeCopy(f.document, f.node(0), f.node(1)));
        QCOMPARE(RecordPool::recordsAlive(), std::int64_t(8));
        f.history.undo();
        QCOMPARE(f.history.recordsHeld(), 3u); // the undone copies, for Redo
        QCOMPARE(RecordPool::recordsAlive(), std::int64_t(8));
        f.history.push(makeDelete(f.document, f.node(1, 0)));
        QVERIFY(!f.history.canRedo());
        QCOMPARE(f.history.toUndo()->kind(), DocumentEdit::Kind::Delete);
        QCOMPARE(f.history.recordsHeld(), 1u); // the deleted report's, for Undo
        QCOMPARE(RecordPool::recordsAlive(), std::int64_t(5));
        QCOMPARE(f.shown(), (QStringList{"a.txt: №1 №2 №3", "b.txt: №2"}));
        f.history.undo();
        f.history.undo();
        QCOMPARE(f.shown(), (QStringList{"a.txt: №1 №2 №3", "b.txt: №1 №2"}));
    }

    // The saved marks of a file and of the job follow the history: back where each was saved, nothing
    // is left to save; a step away, there is again.
    void theSavedMarksFollowTheSteps()
    {
        TwoFiles f;
        DocumentFile& a = f.document.file(0);
        f.history.push(makeDelete(f.document, f.node(0, 0)));
        f.document.markSaved(a);
        QVERIFY(!a.hasUnsavedChanges());
        QVERIFY(!f.session.job().hasUnsavedChanges());

        f.history.push(f.label(0, 0, "J01"));
        QVERIFY(f.session.job().hasUnsavedChanges());
        QVERIFY(!a.hasUnsavedChanges()); // a label changes no report file
        f.history.undo();
        QVERIFY(!f.session.job().hasUnsavedChanges());
        f.history.undo();
        QVERIFY(a.hasUnsavedChanges());
        f.history.redo();
        QVERIFY(!a.hasUnsavedChanges());
        f.history.redo();
        QVERIFY(f.session.job().hasUnsavedChanges());
    }

    // Emptying the document forgets every edit, releasing what they held, and says so.
    void anEmptiedDocumentLeavesNothingToUndo()
    {
        TwoFiles f;
        StepLog log;
        f.history.addObserver(&log);
        f.history.push(makeDelete(f.document, f.node(0, 2)));
        f.history.push(makeCopy(f.document, f.node(0, 0), f.node(1)));
        f.history.undo();
        QCOMPARE(f.history.recordsHeld(), 2u); // the deleted report's and the undone copy's
        f.document.clear();
        QVERIFY(!f.history.canUndo() && !f.history.canRedo());
        QCOMPARE(f.history.recordsHeld(), 0u);
        QCOMPARE(log.lines.last(), QStringLiteral("cleared"));
        f.history.removeObserver(&log);
    }
};

QTEST_APPLESS_MAIN(TestHistory)
#include "tst_history.moc"
