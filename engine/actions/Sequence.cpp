/*
 * Maps overall progress onto a row of children that run one at a time. The constructor stores
 * running end times, and update compares the current time with them to finish children, start the
 * next and pass on partial progress. m_current and m_currentRunning carry the position between
 * updates and tell stop which child still needs stopping.
 */
#include "actions/Sequence.h"

#include <algorithm>

#include "actions/ActionSupport.h"

namespace engine {

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) {
    double end = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        m_actions.emplace_back(action);
        end += action->duration();
        // Stays index for index with m_actions, as null entries are skipped in both. Durations 1,
        // 0 and 2 give ends 1, 1 and 3.
        m_ends.push_back(end);
    }
    initWithDuration(static_cast<float>(end));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (std::none_of(actions.begin(), actions.end(),
                     [](FiniteTimeAction* a) { return a != nullptr; })) {
        // Keeps m_actions from being empty, which startWithTarget and update rely on when they
        // take the front child and the last end time.
        return nullptr;
    }
    return detail::autoreleased(new Sequence(actions));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : m_actions) copies.push_back(detail::cloneOf(*action));
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* action = detail::reverseOf(**it);
        if (!action) return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    // The first child is run now, like any action, so it captures the values of this moment.
    m_actions.front()->startWithTarget(target);
    m_currentRunning = true;
}

void Sequence::update(float t) {
    // Eased progress may leave 0..1; only exactly 1 means the end.
    const double now = t == 1 ? m_ends.back() : static_cast<double>(t) * m_duration;
    // For children of 0.5, 0 and 1 s, t = 0.6 gives now = 0.9: the first two are completed in this
    // call and the third gets (0.9 - 0.5) / 1 = 0.4.
    while (m_current < m_actions.size()) {
        FiniteTimeAction& child = *m_actions[m_current];
        if (!m_currentRunning) {
            child.startWithTarget(m_target);
            m_currentRunning = true;
        }
        const bool last = m_current + 1 == m_actions.size();
        const double begin = m_current == 0 ? 0.0 : m_ends[m_current - 1];
        const double end = m_ends[m_current];
        // Earlier children end by time, with a small tolerance for rounding. The last waits for t
        // == 1, so overshoot reaches it as progress above 1.
        const bool finished = last ? t == 1 : now + detail::kTimeEpsilon >= end;
        if (!finished) {
            // A zero-length child has no partial progress, and dividing by its length would fail.
            if (end > begin)
                detail::updateChild(child, static_cast<float>((now - begin) / (end - begin)));
            return;
        }
        detail::updateChild(child, 1);
        // The child may have stopped this sequence (a RemoveSelf, a callback stopping actions):
        // then everything after it must not run.
        if (!m_target) return;
        m_currentRunning = false;
        child.stop();
        ++m_current;
    }
}

void Sequence::stop() {
    if (m_currentRunning && m_current < m_actions.size()) {
        m_currentRunning = false;
        m_actions[m_current]->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
