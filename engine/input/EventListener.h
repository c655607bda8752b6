#pragma once

#include <functional>
#include <set>
#include <vector>

#include "base/Ref.h"
#include "input/Touch.h"

namespace engine {

class Node;

/// Base of every listener. A listener bound to a node hears events only while the node is on
/// a running scene, in scene-graph order (the node drawn on top first).
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard, Acceleration };

    Kind kind() const { return m_kind; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    Node* node() const { return m_node; }

protected:
    explicit EventListener(Kind kind) : m_kind(kind) {}

private:
    friend class EventDispatcher;
    Kind m_kind;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    unsigned long m_order = 0;
};

/// Touches one at a time: `onTouchBegan` claims a touch by returning true; a claimed touch
/// reaches moved/ended/cancelled. With swallowing, a claimed touch goes no further.
class TouchOneByOneListener : public EventListener {
public:
    static TouchOneByOneListener* create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool swallowsTouches() const { return m_swallow; }

private:
    TouchOneByOneListener() : EventListener(Kind::TouchOneByOne) {}
    friend class EventDispatcher;
    bool m_swallow = false;
    std::set<int> m_claimed;
};

/// Every touch of a phase at once (the touches no one-by-one listener swallowed).
class TouchAllAtOnceListener : public EventListener {
public:
    static TouchAllAtOnceListener* create();

    using Handler = std::function<void(const std::vector<Touch>&)>;
    Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;

private:
    TouchAllAtOnceListener() : EventListener(Kind::TouchAllAtOnce) {}
};

class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    KeyboardListener() : EventListener(Kind::Keyboard) {}
};

class AccelerationListener : public EventListener {
public:
    static AccelerationListener* create(std::function<void(const Acceleration&)> handler);

    std::function<void(const Acceleration&)> onAcceleration;

private:
    AccelerationListener() : EventListener(Kind::Acceleration) {}
};

}  // namespace engine
