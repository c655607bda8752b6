/*
 * Runs several children side by side on one target, for as long as the longest of them. Starting
 * the spawn starts all of them before any is updated. Update then turns overall progress into
 * progress for the children still running and stops those that finish. The running flag keeps a
 * finished child from being updated or stopped again until the next start.
 */
#include "actions/Spawn.h"

#include <algorithm>

#include "actions/ActionSupport.h"

namespace engine {

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        m_children.push_back({RefPtr<FiniteTimeAction>(action)});
        longest = std::max(longest, action->duration());
    }
    initWithDuration(longest);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (std::none_of(actions.begin(), actions.end(),
                     [](FiniteTimeAction* a) { return a != nullptr; })) {
        // The same null test as in the constructor, so a spawn has at least one child.
        return nullptr;
    }
    return detail::autoreleased(new Spawn(actions));
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Child& child : m_children) copies.push_back(detail::cloneOf(*child.action));
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const Child& child : m_children) {
        FiniteTimeAction* action = detail::reverseOf(*child.action);
        if (!action) return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Child& child : m_children) {
        child.action->startWithTarget(target);
        child.running = true;
    }
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * m_duration;
    for (Child& child : m_children) {
        if (!child.running) continue;
        FiniteTimeAction& action = *child.action;
        const double length = action.duration();
        // The longest children follow `t` itself (eased overshoot included) and end with it.
        const bool longest = length >= m_duration;
        // With children of 1 and 2 s, t = 0.6 gives now = 1.2: the shorter gets exactly 1 and is
        // stopped, the longer gets 0.6. At t == 1 whatever still runs is completed, whatever its
        // length.
        const bool finished = t == 1 || (!longest && now + detail::kTimeEpsilon >= length);
        if (!finished) {
            detail::updateChild(action, longest ? t : static_cast<float>(now / length));
            if (!m_target) return;  // a child stopped the spawn (a RemoveSelf in a sequence)
            continue;
        }
        detail::updateChild(action, 1);
        if (!m_target) return;  // a child stopped the spawn
        // Marked before the call, so a stop() of the spawn made from within it passes this child
        // over.
        child.running = false;
        action.stop();
    }
}

void Spawn::stop() {
    for (Child& child : m_children) {
        // Children that ended earlier were already stopped by update.
        if (!child.running) continue;
        child.running = false;
        child.action->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
