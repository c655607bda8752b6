#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "time/Action.h"

namespace engine {

class Action;
class Node;

/// Steps every running action once per tick, targets in the order they got their first
/// action. An action runs from the tick after it was added; a finished action is removed in
/// the tick it finishes, so `numberOfRunningActionsInTarget` is exact at every moment.
class ActionManager {
public:
    ~ActionManager();

    /// `self` is `target` as a Ref (the same object): it is held while its actions step, as a
    /// step may take it off its parent (this layer sits below the scene graph's nodes).
    void addAction(Action* action, Node* target, Ref& self, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);
    /// Drops everything, without calling `stop` (used at shutdown).
    void clear();

private:
    struct Running {
        RefPtr<Action> action;
        std::uint64_t addedTick;
    };
    struct Entry {
        const Node* target = nullptr;
        Ref* self = nullptr;           // the target
        std::vector<Running> actions;  // null slots are removed after the tick
        bool paused = false;
        bool dirty = false;  // has null slots; listed in m_dirty
    };

    void removeAt(Entry& entry, std::size_t index);
    void compact();

    // Map elements keep their address until erased, so the order list can point at them;
    // erasing happens only in `compact`, outside the update loop.
    std::unordered_map<const Node*, Entry> m_entries;
    std::vector<Entry*> m_order;
    std::vector<Entry*> m_dirty;
    std::uint64_t m_tick = 0;
};

}  // namespace engine
