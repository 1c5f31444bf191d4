// The session without a window: a change of the evaluation reaches every listener and the open job,
// and a file's records are judged with it when first shown, not before.

#include "model/CableVerdict.h"
#include "session/Session.h"
#include "tests/support/ReportSamples.h"

#include <QtTest>

#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

// The NEXT verdict a record holds now.
TestVerdict nextVerdict(const ReportEntry& entry)
{
    return cableVerdictOf(entry.record->flags).next;
}

// A session over one file of two reports whose NEXT lies flat at -40 dB: it fails cat 5e (standard 0)
// and passes cat 3 (standard 2). Loaded and judged with cat 5e.
struct FlatNextFile
{
    Session session{Evaluation{&standardAt(0), true, VerdictRule::Tester}};
    DocumentFile* file = nullptr;

    FlatNextFile()
    {
        const std::vector records{withFlatNext(sampleRecord(1), 0xF, -40),
                                  withFlatNext(sampleRecord(2), 0xF, -40)};
        file = &session.document().addFile("/r/flat.txt");
        session.document().setLoaded(*file, parse(textOf(records)), session.evaluation().get());
    }
};

} // namespace

class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(RecordPool::recordsAlive(), std::int64_t(0)); }

    void anEvaluationChangeReachesEveryListenerAndTheOpenJob()
    {
        Session session;
        session.job().startEmpty(Evaluation{})->redo();
        QVERIFY(!session.job().hasUnsavedChanges());
        std::vector<int> told;
        for (int listener = 0; listener < 2; ++listener)
            session.evaluation().subscribe(
                [&told, listener](const Evaluation&) { told.push_back(listener); });

        session.evaluation().set(Evaluation{&standardAt(4), false, VerdictRule::Strict});
        QCOMPARE(told, (std::vector<int>{0, 1}));
        QCOMPARE(session.job().job().standard, 4);
        QVERIFY(!session.job().job().pairs4);
        QVERIFY(session.job().hasUnsavedChanges());

        // Opening a job makes its standard, pair count and rule the evaluation in force: the rule is
        // the job's, not the one in force before it.
        Job job;
        job.standard = 6;
        job.pairs4 = true;
        job.rule = VerdictRule::Tester;
        session.openJob(job, "/r/site.kvjob");
        QCOMPARE(session.evaluation().get().standard, &standardAt(6));
        QVERIFY(session.evaluation().get().pairs4);
        QCOMPARE(session.evaluation().get().rule, VerdictRule::Tester);
        QCOMPARE(told.size(), 4u);
        QVERIFY(!session.job().hasUnsavedChanges());
    }

    void recordsAreJudgedWhenFirstShownUnderANewEvaluation()
    {
        FlatNextFile f;
        Document& document = f.session.document();
        QCOMPARE(nextVerdict(f.file->entry(0)), TestVerdict::Failed);

        f.session.evaluation().set(Evaluation{&standardAt(2), true, VerdictRule::Tester});
        // Nothing is judged until shown: a million reports cost nothing on a change.
        QCOMPARE(nextVerdict(f.file->entry(0)), TestVerdict::Failed);
        QVERIFY(!document.isFileJudgedWith(*f.file, f.session.evaluation().get()));

        f.session.judge({f.file, 1}); // one report shown alone
        QCOMPARE(nextVerdict(f.file->entry(0)), TestVerdict::Failed);
        QCOMPARE(nextVerdict(f.file->entry(1)), TestVerdict::Passed);
        QVERIFY(document.isJudgedWith(f.file->entry(1), f.session.evaluation().get()));
        QVERIFY(!document.isFileJudgedWith(*f.file, f.session.evaluation().get()));

        f.session.judge({f.file, {}}); // the whole file shown
        QCOMPARE(nextVerdict(f.file->entry(0)), TestVerdict::Passed);
        QVERIFY(document.isFileJudgedWith(*f.file, f.session.evaluation().get()));

        // Back to cat 5e: judged afresh when shown again.
        f.session.evaluation().set(Evaluation{&standardAt(0), true, VerdictRule::Tester});
        f.session.judge({f.file, {}});
        QCOMPARE(nextVerdict(f.file->entry(0)), TestVerdict::Failed);
        QCOMPARE(nextVerdict(f.file->entry(1)), TestVerdict::Failed);
    }
};

QTEST_APPLESS_MAIN(TestSession)
#include "tst_session.moc"
