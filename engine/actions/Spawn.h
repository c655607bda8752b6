#pragma once

#include <concepts>
#include <vector>

#include "base/RefPtr.h"
#include "time/Action.h"

namespace engine {

/// Runs its actions together; it lasts as long as the longest. Shorter children finish (and
/// stop) at their own end.
class Spawn : public ActionInterval {
public:
    template <std::derived_from<FiniteTimeAction>... Actions>
    static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    /// Null entries are skipped; null when nothing is left.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    /// The children reversed, together; null if one of them has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

private:
    struct Child {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
    };
    std::vector<Child> m_children;
};

}  // namespace engine
