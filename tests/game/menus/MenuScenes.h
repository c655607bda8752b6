#pragma once

// Small helpers for the menu scene tests: fresh navigation globals, entering a scene, taps at
// points of a scene layer (the menu layers are squashed vertically), and the records.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/AppGlobals.h"
#include "audio/AudioRecord.h"
#include "audio/RecordingAudio.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace menus_test {

using lumisette::test::Harness;
using lumisette::test::testHost;

/// The globals the menus read and write, as a fresh process has them.
inline void resetMenuGlobals() {
    levelNo = 1;
    isMainScreen = false;
    isLevelScreen = false;
    isMultiLanguagePopupOpen = false;
    isLanguageByDevice = false;
}

/// The game launched through its init hook, with fresh globals.
inline std::unique_ptr<Harness> launchedGame() {
    resetMenuGlobals();
    return lumisette::test::makeGameHarness({.launch = true});
}

/// Replaces the running scene and steps until it runs; returns the time it came on stage.
inline double enter(Harness& h, engine::Scene* scene) {
    engine::Director::shared().replaceScene(scene);
    h.stepFrames(1);
    return h.time();
}

/// The running scene's layer as `T`, or null.
template <class T>
T* running(const Harness& h) {
    engine::Scene* scene = h.scene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front());
}

/// Steps frames until `seconds` have passed since `since`.
inline void stepUntil(Harness& h, double since, double seconds) {
    h.stepUntil(since + seconds);
}

/// Taps the window where `layer` shows its point `p`.
inline void tapLayer(Harness& h, engine::Node* layer, engine::Vec2 p) {
    const engine::Vec2 w = layer->convertToWorldSpace(p);
    h.tap(w.x, w.y);
}

inline long countOf(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

/// The last volume asked for on `channel`; -1 when none was.
inline float lastVolume(Harness& h, engine::AudioRecord::Channel channel) {
    float volume = -1;
    for (const auto& r : h.audio().records()) {
        if (r.kind == engine::AudioRecord::Kind::Volume && r.channel == channel) volume = r.value;
    }
    return volume;
}

}  // namespace menus_test
