// The current evaluation: one owner, every listener told of each change, none after it leaves.

#include "session/CurrentEvaluation.h"

#include <QtTest>

#include <vector>

using namespace kv;

namespace {
// Compares addresses, not contents: a pointer obtained from standardAt(0) to standardAt(7) gives
// its index, while null or a copy of a standard gives -1.
int indexOfStandard(const CablingStandard* standard)
{
    for (int i = 0; i < 8; ++i)
        if (&standardAt(i) == standard)
            return i;
    return -1;
}
} // namespace

class TestEvaluation : public QObject
{
    Q_OBJECT
private slots:
    void everyListenerIsToldOfEachChange();
    void aListenerMayLeaveWhileBeingTold();
};

void TestEvaluation::everyListenerIsToldOfEachChange()
{
    CurrentEvaluation current;
    std::vector<int> first, second;
    current.subscribe([&first](const Evaluation& e) { first.push_back(indexOfStandard(e.standard)); });
    const std::size_t id =
        current.subscribe([&second](const Evaluation& e) { second.push_back(indexOfStandard(e.standard)); });

    current.set(Evaluation{&standardAt(3), false, VerdictRule::Strict});
    current.set(current.get()); // chosen again: told again
    current.unsubscribe(id);
    current.set(Evaluation{&standardAt(5), true, VerdictRule::Tester});

    // The repeated 3 shows that setting an equal evaluation still notifies; 5 is missing from the
    // second list because that listener left before the last set.
    QCOMPARE(first, (std::vector<int>{3, 3, 5}));
    QCOMPARE(second, (std::vector<int>{3, 3}));
    QCOMPARE(indexOfStandard(current.get().standard), 5);
    QVERIFY(current.get().pairs4);
}

void TestEvaluation::aListenerMayLeaveWhileBeingTold()
{
    CurrentEvaluation current;
    int told = 0;
    // Declared before the lambda, which captures it by reference and so reads the value subscribe
    // returned, not this 0.
    std::size_t id = 0;
    id = current.subscribe([&](const Evaluation&) {
        ++told;
        current.unsubscribe(id);
    });
    current.set({});
    current.set({});
    // The first set runs the listener, which removes itself during the call; a count of 2 would
    // mean the removal had not held.
    QCOMPARE(told, 1);
}

QTEST_APPLESS_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
