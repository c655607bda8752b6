#pragma once

#include <cstdint>
#include <vector>

#include "base/RefPtr.h"
#include "input/EventListener.h"
#include "input/ListenerOrder.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Delivers touches, keys and acceleration to listeners. Node-bound listeners come first,
/// the node drawn on top first; then fixed-priority ones, lowest priority value first.
/// One-by-one touch listeners are served before all-at-once ones.
class EventDispatcher {
public:
    /// `order` ranks node-bound listeners; it must outlive the dispatcher.
    explicit EventDispatcher(ListenerOrder& order) : m_listenerOrder(order) {}

    /// The listener hears events while `node` is on stage; it goes away with the node.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// For listeners not tied to a node (the engine's own); `priority` must not be 0.
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();

    /// The game's global switch: while off nothing at all is delivered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// Set by the Director while a scene transition runs; independent of the game's switch.
    void setBlockedByTransition(bool blocked) { m_transitionBlock = blocked; }
    bool isBlockedByTransition() const { return m_transitionBlock; }

    /// Touches in design points. Returns false when the event was not delivered at all.
    bool dispatchTouches(TouchPhase phase, const std::vector<Touch>& touches, Node* root);
    bool dispatchKey(KeyCode key, bool pressed, Node* root);
    bool dispatchAcceleration(const Acceleration& acceleration, Node* root);

    std::size_t listenerCount() const { return m_listeners.size(); }
    /// Every registered listener, in the order added (checks and tools; not for delivery).
    const std::vector<RefPtr<EventListener>>& listeners() const { return m_listeners; }

private:
    bool delivering() const { return m_enabled && !m_transitionBlock; }
    /// Enabled listeners of `kind` that may hear events now, in delivery order.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Kind kind, Node* root);
    bool stillListening(const EventListener& l) const;
    /// Whether `l` claims `touch` (began) or had claimed it (moved, ended, cancelled).
    static bool offer(TouchOneByOneListener& l, TouchPhase phase, const Touch& touch);
    /// Offers `touch` to the one-by-one listeners in order; true when one swallowed it.
    bool swallowed(const std::vector<RefPtr<EventListener>>& oneByOne, TouchPhase phase,
                   const Touch& touch);

    ListenerOrder& m_listenerOrder;
    std::vector<RefPtr<EventListener>> m_listeners;
    unsigned long m_nextOrder = 1;
    bool m_enabled = true;
    bool m_transitionBlock = false;
};

}  // namespace engine
