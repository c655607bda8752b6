#pragma once

#include "base/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time. Subclass `ActionInterval` (a duration) or
/// `ActionInstant` (done at its first step). Values it animates from are captured in
/// `startWithTarget`, i.e. when the action is run.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// A fresh copy that has not been started.
    virtual Action* clone() const = 0;
    /// The action that undoes this one, where that makes sense; null otherwise.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target) { m_target = target; }
    /// Called once when the action finishes or is stopped.
    virtual void stop() { m_target = nullptr; }
    /// Advances by `dt` seconds of the tick.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float duration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }

protected:
    float m_duration = 0;
};

/// Runs over its duration; `update(t)` receives progress 0..1. It finishes on the tick its
/// elapsed time reaches the duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Progress 0..1 (1 once done).
    virtual void update(float t) = 0;
    float elapsed() const { return static_cast<float>(m_elapsed); }

protected:
    void initWithDuration(float seconds);

    double m_elapsed = 0;
};

/// Acts once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    virtual void update(float t) = 0;

private:
    bool m_done = false;
};

}  // namespace engine
