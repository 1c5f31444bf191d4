#pragma once
// The evaluation every report is judged with in a session (standard, pair count, rule), with one
// owner and any number of listeners told of each change.

#include "model/Evaluation.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace kv {

class CurrentEvaluation
{
public:
    // Told the evaluation after a change.
    using Listener = std::function<void(const Evaluation&)>;

    // Judged with `initial` until set otherwise.
    explicit CurrentEvaluation(const Evaluation& initial = {}) : m_evaluation(initial) {}

    const Evaluation& get() const { return m_evaluation; }
    // The evaluation from now on; every listener is told, in the order they subscribed, also when
    // it is the one in force (a choice made again shows the reports again).
    void set(const Evaluation& evaluation);

    // `listener` is told of every change from now on; the number to unsubscribe it with.
    std::size_t subscribe(Listener listener);
    // The listener of `id` is told nothing more.
    void unsubscribe(std::size_t id);

private:
    Evaluation m_evaluation;
    std::vector<std::pair<std::size_t, Listener>> m_listeners;
    std::size_t m_lastId = 0;
};

} // namespace kv
