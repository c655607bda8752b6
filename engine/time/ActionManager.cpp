/*
 * Holds the running actions of each target and steps them once per tick. Removing an action only
 * empties its slot, and the entry is noted in `m_dirty`; `compact` erases empty slots and idle
 * entries when `update` ends. Indexes and entry pointers therefore stay valid while actions step,
 * so a step may add or remove actions on its own or another target. Everything that reads a list
 * has to skip empty slots.
 */
#include "time/ActionManager.h"

#include <algorithm>

#include "time/Action.h"

namespace engine {

ActionManager::~ActionManager() {
    clear();
}

// The two lists point into the map, so they are emptied before it. Must not be called from a step,
// as `update` still holds an entry then.
void ActionManager::clear() {
    m_order.clear();
    m_dirty.clear();
    m_entries.clear();
}

void ActionManager::addAction(Action* action, Node* target, Ref& self, bool paused) {
    if (!action || !target) return;
    auto [it, inserted] = m_entries.try_emplace(target);
    Entry& entry = it->second;
    if (inserted) {
        entry.target = target;
        entry.self = &self;
        m_order.push_back(&entry);
    }
    // A target without running actions takes the caller's pause state (a node off stage
    // starts paused).
    const bool idle = std::none_of(entry.actions.begin(), entry.actions.end(),
                                   [](const Running& r) { return bool(r.action); });
    // An idle entry is one whose slots were emptied but not yet swept; its old pause flag must not
    // carry over to the new action.
    if (inserted || idle) entry.paused = paused;
    // An action added during or after tick 7 is stamped 7 and first steps in tick 8. The slot is
    // filled before the start, so the manager already finds the action if `startWithTarget` looks
    // for it.
    entry.actions.push_back({RefPtr<Action>(action), m_tick});
    action->startWithTarget(target);
}

// The slot is emptied before `stop` runs, so a `stop` that calls back into the manager no longer
// finds this action. The local pointer holds it until `stop` returns, and the flag keeps an entry
// from being listed twice.
void ActionManager::removeAt(Entry& entry, std::size_t index) {
    RefPtr<Action> action = std::move(entry.actions[index].action);
    entry.actions[index].action = RefPtr<Action>();
    if (!entry.dirty) {
        entry.dirty = true;
        m_dirty.push_back(&entry);
    }
    // Empty slots count as nothing; they are swept once, at the end of the next tick.
    if (action) action->stop();
}

// The action's own target leads to its entry. The base `stop` clears that target, so removing an
// action already stopped does nothing.
void ActionManager::removeAction(Action* action) {
    if (!action || !action->target()) return;
    auto it = m_entries.find(action->target());
    if (it == m_entries.end()) return;
    auto& list = it->second.actions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].action.get() == action) return removeAt(it->second, i);
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) return;
    // The size is read again on each pass, so an action that a `stop` adds to this target is
    // removed too.
    for (std::size_t i = 0; i < it->second.actions.size(); ++i) {
        if (it->second.actions[i].action) {
            removeAt(it->second, i);
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) return;
    auto& list = it->second.actions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].action && list[i].action->tag() == tag) return removeAt(it->second, i);
    }
}

// Each removal empties one slot, which the lookup then skips, so the loop ends when no action with
// the tag is left.
void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    while (getActionByTag(tag, target)) removeActionByTag(tag, target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) return nullptr;
    for (const Running& r : it->second.actions) {
        if (r.action && r.action->tag() == tag) return r.action.get();
    }
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) return 0;
    return static_cast<int>(std::count_if(it->second.actions.begin(), it->second.actions.end(),
                                          [](const Running& r) { return bool(r.action); }));
}

// The flag lives in the entry: pausing a target that has none is not remembered, and `addAction`
// takes the state from its caller.
void ActionManager::pauseTarget(const Node* target) {
    auto it = m_entries.find(target);
    if (it != m_entries.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    auto it = m_entries.find(target);
    if (it != m_entries.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    // Raised before any step, so actions added earlier compare as older and those added during
    // this tick do not.
    ++m_tick;
    // Index loops: steps may add targets and actions; those wait for the next tick.
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        Entry* entry = m_order[i];
        if (entry->paused) continue;
        // A target that died earlier in this tick has only empty slots left: never touch it.
        const bool live = std::any_of(entry->actions.begin(), entry->actions.end(),
                                      [](const Running& r) { return bool(r.action); });
        if (!live) continue;
        // A step may remove the target from its parent: keep it alive for this step.
        RefPtr<Ref> guard(entry->self);
        for (std::size_t j = 0; j < entry->actions.size(); ++j) {
            Running& running = entry->actions[j];
            if (!running.action || running.addedTick >= m_tick) continue;
            // A step may add an action and move the vector, so `running` must not be used after
            // it; the slot is looked up again by index.
            RefPtr<Action> action = running.action;
            action->step(dt);
            // If the step removed its own action, the slot no longer matches and `stop` is not
            // called a second time.
            if (entry->actions[j].action == action && action->isDone()) removeAt(*entry, j);
            // A step that pauses its target holds back the target's remaining actions in this same
            // tick.
            if (entry->paused) break;
        }
    }
    if (!m_dirty.empty()) compact();
}

// An entry that gained a new action after being emptied stays, and keeps its place in the order.
// Targets are used here only as map keys and never dereferenced, as the nodes may be gone.
void ActionManager::compact() {
    std::vector<const Node*> emptied;
    for (Entry* entry : m_dirty) {
        std::erase_if(entry->actions, [](const Running& r) { return !r.action; });
        entry->dirty = false;
        if (entry->actions.empty()) emptied.push_back(entry->target);
    }
    m_dirty.clear();
    if (emptied.empty()) return;
    // Must come before the map erase, since the test reads the entries themselves.
    std::erase_if(m_order, [](const Entry* entry) { return entry->actions.empty(); });
    for (const Node* target : emptied) m_entries.erase(target);
}

}  // namespace engine
