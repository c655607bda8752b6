/*
 * Exercises the SDL_mixer audio engine without sound hardware by choosing an SDL driver through
 * the environment before the engine is created. One driver name cannot open, which forces the
 * silent fallback; the other is SDL's dummy driver, fed with WAV files generated into a temporary
 * folder. Log lines are collected through a sink so that the tests can count them. Each
 * dummy-driver test builds its engine in an inner scope, so the engine is gone before the folder
 * and the FileUtils it was given.
 */
#include "audio/SdlMixerAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "audio/SilentAudio.h"
#include "base/Log.h"
#include "io/FileUtils.h"

namespace {

/// Lines logged while alive, kept off stderr.
struct LogLines {
    // The sink's lambda holds `this`, so the object has to stay where it was built until the
    // destructor has removed the sink.
    LogLines() {
        engine::setStderrLogging(false);
        sink = engine::addLogSink(
            [this](engine::LogPriority, std::string_view tag, std::string_view text) {
                lines.push_back(std::string(tag) + ": " + std::string(text));
            });
    }
    ~LogLines() {
        engine::removeLogSink(sink);
        engine::setStderrLogging(true);
    }
    int sink = 0;
    std::vector<std::string> lines;
};

/// `seconds` of a quiet square wave, 8-bit mono 8 kHz.
void writeWav(const std::string& path, double seconds = 0.1) {
    // One byte per sample, so this is also the size of the data chunk: 0.1 s gives 800 bytes, 20 s
    // gives 160000.
    const auto samples = std::uint32_t(seconds * 8000);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, so 800 samples give 836.
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(8000);
    // Bytes per second: 8000 samples of one channel at one byte each. The next two fields, bytes
    // per frame and bits per sample, have to agree with it.
    u32(8000);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(samples);
    // 8-bit WAV samples are unsigned around 0x80, so these two levels lie 16 either side of
    // silence. The level flips every 20 samples, which makes a 200 Hz tone.
    for (std::uint32_t i = 0; i < samples; ++i) out.put(char((i / 20) % 2 ? 0x90 : 0x70));
}

/// A fresh folder of sounds for SDL's dummy audio driver, which plays without a device and
/// shows SDL_mixer's channels; removed with the folder's end.
struct DummyDriverFolder {
    DummyDriverFolder() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char pattern[] = "/tmp/lumisette-audio-XXXXXX";
        // mkdtemp fills in the X's in place, hence the writable array. On failure `dir` stays
        // empty, which the tests assert against and the destructor checks before removing
        // anything.
        if (mkdtemp(pattern)) dir = std::string(pattern) + "/";
        files.addSearchPath(dir);
    }
    ~DummyDriverFolder() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    std::string dir;
    engine::FileUtils files;
};

// A null engine also gives false here, so callers assert that the pointer is set first.
bool isSilent(const engine::AudioEngine* audio) {
    return dynamic_cast<const engine::SilentAudio*>(audio) != nullptr;
}

TEST(SdlMixerAudio, WithoutAnAudioDeviceFallsBackToSilenceWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    engine::FileUtils files;
    LogLines log;
    auto audio = engine::createSdlMixerAudio(files);
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<engine::SilentAudio*>(audio.get()), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    // Even the silent engine hands out a positive id, for a file that was never created.
    EXPECT_GT(audio->playEffect("Other button.mp3"), 0);
}

TEST(SdlMixerAudio, PlaysThroughTheDummyDriver) {
    DummyDriverFolder folder;
    ASSERT_FALSE(folder.dir.empty());
    writeWav(folder.dir + "Other button.wav");
    {
        LogLines log;
        auto audio = engine::createSdlMixerAudio(folder.files);
        ASSERT_NE(audio, nullptr);
        if (isSilent(audio.get())) GTEST_SKIP() << "the dummy audio driver did not open";
        std::set<int> ids;
        const int first = audio->playEffect("Other button.wav", true);
        ids.insert(first);
        // Each failed play still gets an id of its own: one looping, three missing and one panned
        // effect make the five distinct ids expected below.
        for (int i = 0; i < 3; ++i) ids.insert(audio->playEffect("missing.mp3"));
        ids.insert(audio->playEffect("Other button.wav", false, 1.0f, -1.0f, 0.5f));
        EXPECT_EQ(ids.size(), 5u);
        // The set is ordered, so checking its smallest id covers them all.
        EXPECT_GT(*ids.begin(), 0);
        std::size_t missingLines = 0;
        for (const auto& line : log.lines)
            missingLines += line.find("missing.mp3") != std::string::npos;
        // Three attempts at the same missing file may log its name only once.
        EXPECT_EQ(missingLines, 1u);

        audio->setEffectsVolume(0.5f);
        EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.5f);
        audio->pauseEffect(first);
        audio->resumeEffect(first);
        audio->stopEffect(first);
        audio->stopEffect(12345);  // unknown ids are ignored

        audio->playBackgroundMusic("Other button.wav", true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->pauseBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->resumeBackgroundMusic();
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->stopBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->playBackgroundMusic("missing music.mp3", true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
}

// Through the dummy driver, which shows SDL_mixer's channels: an effect that restarts keeps
// its one channel; with every channel taken, a new line takes the oldest one-shot effect's
// channel, and a looping sound keeps its own.
TEST(SdlMixerAudio, ARestartedEffectKeepsItsChannelAndANewLineTakesTheOldest) {
    DummyDriverFolder folder;
    ASSERT_FALSE(folder.dir.empty());
    constexpr int kEffects = 32;
    // At 20 s each, no effect should run out by itself while the channels are being counted.
    for (int i = 0; i < kEffects; ++i) writeWav(folder.dir + "e" + std::to_string(i) + ".wav", 20);
    writeWav(folder.dir + "voice.wav", 20);
    {
        LogLines log;
        auto audio = engine::createSdlMixerAudio(folder.files);
        ASSERT_NE(audio, nullptr);
        if (isSilent(audio.get())) GTEST_SKIP() << "the dummy audio driver did not open";
        for (int i = 0; i < 100; ++i) audio->playEffect("e0.wav");
        EXPECT_EQ(Mix_Playing(-1), 1) << "a restarting effect on one channel";

        audio->playEffect("e1.wav", true);  // looping, the oldest after e0
        for (int i = 2; i < kEffects; ++i) audio->playEffect("e" + std::to_string(i) + ".wav");
        // e0 to e31 now hold one channel each, so the next new effect finds none free.
        ASSERT_EQ(Mix_Playing(-1), kEffects);
        log.lines.clear();
        const int voice = audio->playEffect("voice.wav");
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_EQ(Mix_Playing(-1), kEffects);
        // The line plays where e0 did (the oldest one-shot), stops as its own, and e1 loops on.
        audio->stopEffect(voice);
        // 31 are left: the voice id controls only the channel it took over.
        EXPECT_EQ(Mix_Playing(-1), kEffects - 1);
        const int again = audio->playEffect("voice.wav");
        audio->stopAllEffects();
        EXPECT_GT(again, voice);
    }
}

}  // namespace
