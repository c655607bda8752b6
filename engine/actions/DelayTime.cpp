/*
 * Creates autoreleased delays whose only effect is the time they take.
 */
#include "actions/DelayTime.h"

#include "actions/ActionSupport.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return detail::autoreleased(new DelayTime(duration));
}

}  // namespace engine
