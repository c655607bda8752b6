#pragma once

// Internal helpers shared by the action sources; not part of the engine's API.

#include "time/Action.h"

namespace engine::detail {

/// Same tolerance as `ActionInterval`: a boundary reached within a microsecond is reached.
inline constexpr double kTimeEpsilon = 1e-6;

/// Hands the `new` reference of a fresh action to the autorelease pool.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

/// Moves a child of a composite action to progress `t`, whether it is an interval or instant.
inline void updateChild(FiniteTimeAction& action, float t) {
    if (auto* interval = dynamic_cast<ActionInterval*>(&action)) {
        interval->update(t);
    } else if (auto* instant = dynamic_cast<ActionInstant*>(&action)) {
        instant->update(t);
    }
}

/// A copy of a child; `clone` keeps the dynamic type, so the cast holds.
template <class T>
T* cloneOf(const T& action) {
    return static_cast<T*>(action.clone());
}

/// The reverse of a child as the type a composite holds; null if it has none.
template <class T>
T* reverseOf(const T& action) {
    return dynamic_cast<T*>(action.reverse());
}

/// A linear blend that lands exactly on `to` at t = 1 (float `a + (b - a)` may not).
inline float lerp(float from, float to, float t) {
    return t == 1 ? to : from + (to - from) * t;
}

}  // namespace engine::detail
