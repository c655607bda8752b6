/*
 * Checks an audio engine that writes down each call as a record and can pass it on to another
 * engine. The first test uses it alone and compares the stored log and the observer's copy with
 * one expected list. The second puts a small counting engine behind it, and follows an id from
 * that engine to the caller, into the log and back again with the stop.
 */
#include "audio/RecordingAudio.h"

#include <gtest/gtest.h>

using engine::AudioRecord;
using engine::RecordingAudio;
using engine::SilentAudio;
using Kind = AudioRecord::Kind;
using Channel = AudioRecord::Channel;

namespace {

TEST(RecordingAudio, LogsEveryCallInOrderWithItsIds) {
    RecordingAudio audio;
    std::vector<AudioRecord> observed;
    // Set before the first call, since the observer's list is expected to match the whole log.
    audio.setObserver([&](const AudioRecord& r) { observed.push_back(r); });

    const int tap = audio.playEffect("Other button.mp3");
    const int loop = audio.playEffect("missing.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.stopEffect(loop);
    audio.setEffectsVolume(0.0f);
    audio.playBackgroundMusic("Music.mp3", true);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.setBackgroundMusicVolume(0.5f);
    audio.stopBackgroundMusic();

    EXPECT_GT(tap, 0);
    EXPECT_NE(tap, loop);
    // Fields left out keep their defaults and are compared too, so the first entry also states
    // that a plain play is unlooped with default pitch, pan and gain.
    const std::vector<AudioRecord> expected = {
        {.kind = Kind::PlayEffect, .file = "Other button.mp3", .id = tap},
        {.kind = Kind::PlayEffect,
         .file = "missing.mp3",
         .loop = true,
         .id = loop,
         .pitch = 1.5f,
         .pan = -0.5f,
         .gain = 0.25f},
        {.kind = Kind::StopEffect, .id = loop},
        {.kind = Kind::Volume, .channel = Channel::Effects, .value = 0.0f},
        {.kind = Kind::PlayMusic, .file = "Music.mp3", .loop = true},
        {.kind = Kind::PauseAllEffects},
        {.kind = Kind::ResumeAllEffects},
        {.kind = Kind::StopAllEffects},
        {.kind = Kind::Volume, .channel = Channel::Music, .value = 0.5f},
        {.kind = Kind::StopMusic},
    };
    EXPECT_EQ(audio.records(), expected);
    EXPECT_EQ(observed, expected);
    // Index 3 is the effects volume change, after two plays and a stop.
    EXPECT_STREQ(engine::toString(audio.records()[3].kind), "volume");
    EXPECT_STREQ(engine::toString(audio.records()[3].channel), "effects");

    audio.clearRecords();
    EXPECT_TRUE(audio.records().empty());
}

/// Counts what reaches the inner engine and hands out ids of its own.
class CountingAudio : public SilentAudio {
public:
    int playEffect(const std::string& file, bool loop, float pitch, float pan,
                   float gain) override {
        played.push_back(file);
        // The size is taken after the push, so the first play gives 101, a number easy to tell
        // from a count that starts at 1.
        return 100 + int(played.size());
    }
    void stopEffect(int id) override { stopped.push_back(id); }
    std::vector<std::string> played;
    std::vector<int> stopped;
};

TEST(RecordingAudio, ForwardsToTheInnerEngineAndReportsItsState) {
    CountingAudio inner;
    // The recorder gets a plain pointer to an object on this stack; inner is declared first and so
    // outlives it.
    RecordingAudio audio(&inner);
    const int id = audio.playEffect("a.mp3");
    audio.stopEffect(id);
    audio.setEffectsVolume(0.3f);
    audio.playBackgroundMusic("m.mp3", true);

    EXPECT_EQ(id, 101);  // the inner engine's id, so stops reach the right sound
    EXPECT_EQ(audio.records().at(0).id, 101);
    EXPECT_EQ(inner.played, std::vector<std::string>{"a.mp3"});
    EXPECT_EQ(inner.stopped, std::vector<int>{101});
    // Volume and music state are read through the recorder, though CountingAudio itself overrides
    // only playing and stopping effects.
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.3f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

}  // namespace
