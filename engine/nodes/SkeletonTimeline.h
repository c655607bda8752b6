#pragma once

// Sampling a timeline at a time: the first key's value before it, the last key's after it,
// linear in between; attachment keys step (the latest key at or before the time applies).

#include <algorithm>
#include <cmath>
#include <vector>

#include "nodes/SkeletonData.h"

namespace engine::skeleton {

/// The pair of keys around `time` and the blend 0..1 between them (keys sorted, not empty).
template <class Key>
struct KeySpan {
    const Key& from;
    const Key& to;
    float t;
};

template <class Key>
KeySpan<Key> keysAround(const std::vector<Key>& keys, float time) {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin()) return {keys.front(), keys.front(), 0};
    if (after == keys.end()) return {keys.back(), keys.back(), 0};
    const Key& from = *(after - 1);
    const float span = after->time - from.time;
    return {from, *after, span > 0 ? (time - from.time) / span : 1};
}

inline float blend(float a, float b, float t) {
    return a + (b - a) * t;
}

inline float sample(const std::vector<SkeletonFloatKey>& keys, float time) {
    const auto s = keysAround(keys, time);
    return blend(s.from.value, s.to.value, s.t);
}

/// (x, y) of a translate or scale timeline.
inline std::pair<float, float> sample(const std::vector<SkeletonPairKey>& keys, float time) {
    const auto s = keysAround(keys, time);
    return {blend(s.from.x, s.to.x, s.t), blend(s.from.y, s.to.y, s.t)};
}

inline Color4B sample(const std::vector<SkeletonColorKey>& keys, float time) {
    const auto s = keysAround(keys, time);
    const auto channel = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(blend(a, b, s.t)));
    };
    const Color4B a = s.from.value, b = s.to.value;
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

inline int sample(const std::vector<SkeletonAttachmentKey>& keys, float time) {
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const SkeletonAttachmentKey& key) { return t < key.time; });
    return after == keys.begin() ? keys.front().attachment : (after - 1)->attachment;
}

}  // namespace engine::skeleton
