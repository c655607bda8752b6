/*
 * Checks that the engine without sound still keeps the state callers can ask for: clamped volumes,
 * fresh effect ids and whether music would be playing.
 */
#include "audio/SilentAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using engine::SilentAudio;

namespace {

TEST(SilentAudio, KeepsClampedVolumesAndUniquePositiveIds) {
    SilentAudio audio;
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);

    // Pairs of the volume asked for and the one kept. NAN fails every ordered comparison, so a
    // plain clamp could let it through; here it has to become 0.
    const std::vector<std::pair<float, float>> volumes = {
        {0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}};
    for (const auto& [asked, kept] : volumes) {
        SCOPED_TRACE(asked);
        audio.setEffectsVolume(asked);
        audio.setBackgroundMusicVolume(asked);
        EXPECT_EQ(audio.effectsVolume(), kept);
        EXPECT_EQ(audio.backgroundMusicVolume(), kept);
    }

    std::set<int> ids;
    for (int i = 0; i < 50; ++i) ids.insert(audio.playEffect(i % 2 ? "a.mp3" : "missing.mp3"));
    // Only two file names are used for the 50 plays, so ids belong to plays, not files.
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_GT(*ids.begin(), 0);
}

TEST(SilentAudio, TracksWhetherMusicWouldPlay) {
    SilentAudio audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("Music.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Stopped while playing, so the resume that follows must not bring the track back.
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();  // nothing to resume after a stop
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

}  // namespace
