#pragma once

#include "base/Vec2.h"
#include "time/Action.h"

namespace engine {

/// Moves the target by `delta` points from where it is when run.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta);

    Vec2 m_delta;
    Vec2 m_start;
};

/// Moves the target to `to` (points, parent space); ends exactly there.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 to);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 to);

    Vec2 m_to;
    Vec2 m_start;
};

/// Hops `jumps` times, each `height` points high, while moving by `delta` points.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps);

    Vec2 m_delta;
    Vec2 m_start;
    float m_height;
    int m_jumps;
};

/// Hops `jumps` times, each `height` points high, landing exactly on `to`.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 to, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpTo(float duration, Vec2 to, float height, int jumps);

    Vec2 m_to;
};

}  // namespace engine
