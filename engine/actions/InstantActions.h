#pragma once

#include <functional>

#include "base/Vec2.h"
#include "time/Action.h"

namespace engine {

/// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override { return create(m_function); }
    CallFunc* reverse() const override { return clone(); }
    void update(float) override;

protected:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}

private:
    std::function<void()> m_function;
};

/// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float) override;

protected:
    Show() = default;
};

/// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }
    void update(float) override;

protected:
    Hide() = default;
};

/// Puts the target at `position` (points, parent space).
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    Place* clone() const override { return create(m_position); }
    void update(float) override;

protected:
    explicit Place(Vec2 position) : m_position(position) {}

private:
    Vec2 m_position;
};

/// Removes the target from its parent with clean-up, which stops all its actions (this one
/// and whatever would follow it in a sequence). The target may be destroyed afterwards.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override { return create(); }
    void update(float) override;

protected:
    RemoveSelf() = default;
};

}  // namespace engine
