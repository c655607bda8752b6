#pragma once

#include "base/RefPtr.h"
#include "time/Action.h"

namespace engine {

/// Runs `action` `times` times in a row; each cycle restarts it, capturing start values anew.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    unsigned completedCycles() const { return m_cycle; }

protected:
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_cycle = 0;
    bool m_innerRunning = false;
};

/// Runs `action` again and again; never done. Time left over when a cycle ends goes into the
/// next one, so cycles do not drift.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

protected:
    explicit RepeatForever(ActionInterval* action) : m_inner(action) {}

private:
    RefPtr<ActionInterval> m_inner;
    bool m_innerRunning = false;
};

}  // namespace engine
