/*
 * Keeps the registered listeners and hands touches, keys and acceleration to them. Each dispatch
 * builds a sorted snapshot of one listener kind, then walks it and checks again before each call
 * that the listener is still registered and eligible and that both switches allow delivery. The
 * snapshot holds references, so a handler may remove listeners, its own included, while the walk
 * goes on. Touches pass through the one-by-one listeners first; those not swallowed go to the
 * all-at-once ones as a group.
 */
#include "input/EventDispatcher.h"

#include <algorithm>

namespace engine {

// A handler earlier in the same dispatch may have removed, disabled or taken off stage any
// listener after it.
bool EventDispatcher::stillListening(const EventListener& l) const {
    // Registration is not covered here, so callers test it first: removeListenersForNode clears
    // the node, and such a listener would otherwise pass as one bound to none.
    return l.isEnabled() && (!l.node() || m_listenerOrder.onStage(l.node()));
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener sits in the list once, under one binding. The node is kept as a plain pointer, so
    // removeListenersForNode has to run before the node is destroyed.
    if (!listener || !node || listener->m_registered) return;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_order = m_nextOrder++;
    listener->m_registered = true;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0 || listener->m_registered) return;
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_order = m_nextOrder++;
    listener->m_registered = true;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener) return;
    // The flag goes down before the erase, which may drop the last reference; a dispatch under way
    // holds its own and learns of the removal from the flag.
    listener->m_registered = false;
    std::erase_if(m_listeners, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    std::erase_if(m_listeners, [&](const RefPtr<EventListener>& l) {
        if (l->m_node != node) return false;
        l->m_registered = false;
        l->m_node = nullptr;
        return true;
    });
}

void EventDispatcher::removeAllListeners() {
    for (auto& l : m_listeners) l->m_registered = false;
    m_listeners.clear();
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Kind kind, Node* root) {
    m_listenerOrder.number(root);

    // Groups compare before keys, so fixed priority -1 is served ahead of node-bound listeners and
    // 1 after them.
    struct Candidate {
        RefPtr<EventListener> listener;
        int group;  // 0: fixed negative, 1: scene graph, 2: fixed positive
        long key;
    };
    std::vector<Candidate> candidates;
    for (const auto& l : m_listeners) {
        if (l->kind() != kind || !l->isEnabled()) continue;
        if (l->m_node) {
            const std::optional<int> drawnAt = m_listenerOrder.drawnAt(l->m_node);
            if (!drawnAt) continue;
            // Negated so that the node drawn later sorts first: places 3 and 8 give keys -3 and
            // -8, and -8 comes first.
            candidates.push_back({l, 1, -long(*drawnAt)});
        } else {
            candidates.push_back({l, l->m_fixedPriority < 0 ? 0 : 2, l->m_fixedPriority});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.key != b.key) return a.key < b.key;
        return a.listener->m_order < b.listener->m_order;
    });
    std::vector<RefPtr<EventListener>> result;
    result.reserve(candidates.size());
    for (auto& c : candidates) result.push_back(std::move(c.listener));
    return result;
}

bool EventDispatcher::offer(TouchOneByOneListener& l, TouchPhase phase, const Touch& touch) {
    if (phase == TouchPhase::Began) {
        // A new touch may reuse an id whose end was not delivered, say while dispatching was off;
        // the old claim must not carry over to it.
        l.m_claimed.erase(touch.id);
        if (!l.onTouchBegan || !l.onTouchBegan(touch)) return false;
        l.m_claimed.insert(touch.id);
        return true;
    }
    if (!l.m_claimed.count(touch.id)) return false;
    if (phase != TouchPhase::Moved) l.m_claimed.erase(touch.id);
    const auto& handler = phase == TouchPhase::Moved   ? l.onTouchMoved
                          : phase == TouchPhase::Ended ? l.onTouchEnded
                                                       : l.onTouchCancelled;
    // A claimed touch counts as taken even without a handler for this phase, so a swallowing
    // listener still keeps it from the others.
    if (handler) handler(touch);
    return true;
}

bool EventDispatcher::swallowed(const std::vector<RefPtr<EventListener>>& oneByOne,
                                TouchPhase phase, const Touch& touch) {
    for (const auto& base : oneByOne) {
        auto* l = static_cast<TouchOneByOneListener*>(base.get());
        // A handler may switch dispatching off or remove listeners mid-way.
        if (!l->m_registered || !stillListening(*l) || !delivering()) continue;
        if (offer(*l, phase, touch) && l->swallowsTouches()) return true;
    }
    return false;
}

bool EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch>& touches,
                                      Node* root) {
    if (!delivering() || touches.empty()) return false;

    std::vector<Touch> unswallowed;
    const auto oneByOne = ordered(EventListener::Kind::TouchOneByOne, root);
    for (const Touch& touch : touches) {
        if (!swallowed(oneByOne, phase, touch)) unswallowed.push_back(touch);
    }

    if (unswallowed.empty()) return true;
    // Built after the one-by-one handlers have run, so changes they made to listeners or scene
    // already count. With touches 1 and 2 and 1 swallowed, handlers get a list holding just 2.
    for (const auto& base : ordered(EventListener::Kind::TouchAllAtOnce, root)) {
        auto* l = static_cast<TouchAllAtOnceListener*>(base.get());
        if (!l->m_registered || !stillListening(*l) || !delivering()) continue;
        const auto& handler = phase == TouchPhase::Began   ? l->onTouchesBegan
                              : phase == TouchPhase::Moved ? l->onTouchesMoved
                              : phase == TouchPhase::Ended ? l->onTouchesEnded
                                                           : l->onTouchesCancelled;
        if (handler) handler(unswallowed);
    }
    return true;
}

// Keys cannot be swallowed: each listener still eligible gets its turn. True means delivery was on
// at the start, even if nobody listened.
bool EventDispatcher::dispatchKey(KeyCode key, bool pressed, Node* root) {
    if (!delivering()) return false;
    for (const auto& base : ordered(EventListener::Kind::Keyboard, root)) {
        auto* l = static_cast<KeyboardListener*>(base.get());
        if (!l->m_registered || !stillListening(*l) || !delivering()) continue;
        const auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(key);
    }
    return true;
}

bool EventDispatcher::dispatchAcceleration(const Acceleration& acceleration, Node* root) {
    if (!delivering()) return false;
    for (const auto& base : ordered(EventListener::Kind::Acceleration, root)) {
        auto* l = static_cast<AccelerationListener*>(base.get());
        if (!l->m_registered || !stillListening(*l) || !delivering()) continue;
        if (l->onAcceleration) l->onAcceleration(acceleration);
    }
    return true;
}

}  // namespace engine
