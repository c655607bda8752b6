#pragma once

#include <concepts>
#include <vector>

#include "base/RefPtr.h"
#include "time/Action.h"

namespace engine {

/// Runs its actions one after another; it lasts the sum of their durations. The first child is
/// started with the sequence, each other one (capturing its start values) when the one before
/// it finishes, and gets the rest of that tick. Instant children run in the tick the interval
/// before them finishes; a sequence of only instant actions completes on its first step.
class Sequence : public ActionInterval {
public:
    template <std::derived_from<FiniteTimeAction>... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    /// Null entries are skipped; null when nothing is left.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    /// The children reversed, in the opposite order; null if one of them has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<double> m_ends;  // seconds from the start at which each child ends
    std::size_t m_current = 0;   // the first child not yet finished
    bool m_currentRunning = false;
};

}  // namespace engine
