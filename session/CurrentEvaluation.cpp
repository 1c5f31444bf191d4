#include "session/CurrentEvaluation.h"

#include <algorithm>

namespace kv {

void CurrentEvaluation::set(const Evaluation& evaluation)
{
    m_evaluation = evaluation;
    // A copy: a listener may subscribe or unsubscribe while being told.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        listener(m_evaluation);
}

std::size_t CurrentEvaluation::subscribe(Listener listener)
{
    m_listeners.emplace_back(++m_lastId, std::move(listener));
    return m_lastId;
}

void CurrentEvaluation::unsubscribe(std::size_t id)
{
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace kv
