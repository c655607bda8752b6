#pragma once

#include "base/RefPtr.h"
#include "time/Action.h"

namespace engine {

/// Runs an interval action with its progress reshaped by `ease`. Every curve maps 1 to
/// exactly 1, so eased actions end on their exact end values.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* inner() const { return m_inner.get(); }

protected:
    explicit ActionEase(ActionInterval* inner);
    virtual float ease(float t) const = 0;
    ActionInterval* innerClone() const;
    /// Null when the inner action has no reverse.
    ActionInterval* innerReverse() const;

    RefPtr<ActionInterval> m_inner;
};

/// Overshoots the end (by about 10%) and settles back; overshoot 1.70158.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

/// Pulls back first, then goes to the end; overshoot 1.70158.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

/// Starts fast and slows down along a quarter sine.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

/// Starts slow and speeds up along a quarter sine.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

/// Progress t^rate: slow start for rate > 1.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

protected:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), m_rate(rate) {}
    float ease(float t) const override;
    float m_rate;
};

/// Progress t^(1/rate): slow end for rate > 1.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    EaseOut* reverse() const override;

protected:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), m_rate(rate) {}
    float ease(float t) const override;
    float m_rate;
};

/// Ease-in over the first half, ease-out over the second.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    EaseInOut(ActionInterval* action, float rate) : ActionEase(action), m_rate(rate) {}
    float ease(float t) const override;
    float m_rate;
};

}  // namespace engine
