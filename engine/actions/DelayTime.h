#pragma once

#include "time/Action.h"

namespace engine {

/// Does nothing for `duration` seconds; the spacer of sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(m_duration); }
    DelayTime* reverse() const override { return clone(); }
    void update(float) override {}

protected:
    explicit DelayTime(float duration) { initWithDuration(duration); }
};

}  // namespace engine
