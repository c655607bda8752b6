// The sound rules over an asynchronous port (the browser's Web Audio): what waits for the
// decoding and for the first touch, what is dropped, and the desktop's rules on top.

#include "audio/VoiceAudio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../io/LogCapture.h"
#include "../io/TempDirectory.h"
#include "io/FileUtils.h"

namespace {

/// Every call as a line ("start 3 a.mp3 loop gain=0.25").
struct Calls {
    std::vector<std::string> lines;
    // Hands over the lines and leaves the list empty, so each expectation covers only the calls
    // made since the last take.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Stands in for the browser's side and only writes down what it is told. It never answers by
// itself: the tests play the asynchronous part by calling decoded, allowed and ended on the
// engine, in the order they want to examine.
class FakePort : public engine::VoicePort {
public:
    explicit FakePort(Calls& calls) : m_calls(calls) {}
    void decode(const std::string& file, std::vector<std::uint8_t> bytes) override {
        // Only the size is logged. The fixture's files hold the five letters of \"bytes\", hence
        // the 5 in the expected lines.
        add("decode " + file + " " + std::to_string(bytes.size()));
    }
    void start(int voice, const std::string& file, const engine::VoiceStart& how) override {
        // Two decimals keep the expected text stable against float noise. Pitch and pan are not
        // written, so these tests say nothing about them.
        char gain[16];
        std::snprintf(gain, sizeof gain, "%.2f", how.gain);
        add("start " + std::to_string(voice) + " " + file + (how.loop ? " loop" : "") +
            " gain=" + gain);
    }
    void stop(int voice) override { add("stop " + std::to_string(voice)); }
    void pause(int voice) override { add("pause " + std::to_string(voice)); }
    void resume(int voice) override { add("resume " + std::to_string(voice)); }
    void setGain(int voice, float gain) override {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", gain);
        add("gain " + std::to_string(voice) + " " + text);
    }

private:
    void add(std::string line) { m_calls.lines.push_back(std::move(line)); }
    // A reference, because the engine owns the port while the test has to read the lines from
    // outside.
    Calls& m_calls;
};

using Lines = std::vector<std::string>;

// Each test gets real files in a temporary directory and an engine that has not yet been allowed
// to sound.
class VoiceAudio : public ::testing::Test {
protected:
    VoiceAudio() {
        for (const char* name : {"a.mp3", "b.mp3", "loop.mp3", "music.mp3", "bad.mp3"})
            dir.write(name, std::string("bytes"));
        files.addSearchPath(dir.path());
        audio = std::make_unique<engine::VoiceAudio>(files, std::make_unique<FakePort>(calls));
    }
    /// Allowed, with these files decoded, and the calls so far forgotten.
    void ready(std::initializer_list<const char*> decoded) {
        // Each preload sends a decode to the port and the next call answers it, so a later play
        // can start at once. The final take drops those decode lines from what the test compares.
        audio->allowed();
        for (const char* file : decoded) {
            audio->preloadEffect(file);
            audio->decoded(file, true);
        }
        calls.take();
    }

    LogCapture log;
    TempDirectory dir;
    engine::FileUtils files;
    Calls calls;
    // Declared last and so destroyed first, while the files and the call list it refers to are
    // still there.
    std::unique_ptr<engine::VoiceAudio> audio;
};

// Decoding does not wait for the permission, only starting does. The one-shot is dropped for good,
// as a click heard long after its cause would be wrong, while loops and music are still wanted
// later.
TEST_F(VoiceAudio, BeforeSoundIsAllowedOneShotsAreDroppedWhileMusicAndLoopsWait) {
    audio->playBackgroundMusic("music.mp3", true);
    audio->playEffect("a.mp3");
    const int loop = audio->playEffect("loop.mp3", true);
    audio->playEffect("b.mp3", true);
    // Ids count from 1 here, and the dropped one-shot took one too: a.mp3 is 1, loop.mp3 is 2 and
    // b.mp3 is 3.
    audio->pauseEffect(3);  // paused before it could start: it waits for its resume
    for (const char* file : {"music.mp3", "a.mp3", "loop.mp3", "b.mp3"}) audio->decoded(file, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the music is on, only not heard yet";
    EXPECT_EQ(calls.take(), (Lines{"decode music.mp3 5", "decode a.mp3 5", "decode loop.mp3 5",
                                   "decode b.mp3 5"}));

    audio->allowed();
    // Waiting loops start before the music, which has the fixed voice 0. Neither a.mp3 nor the
    // paused b.mp3 appears.
    EXPECT_EQ(calls.take(), (Lines{"start " + std::to_string(loop) + " loop.mp3 loop gain=1.00",
                                   "start 0 music.mp3 loop gain=1.00"}));
    audio->resumeEffect(3);
    EXPECT_EQ(calls.take(), (Lines{"start 3 b.mp3 loop gain=1.00"}));
    audio->allowed();  // a second touch changes nothing
    EXPECT_TRUE(calls.take().empty());
}

TEST_F(VoiceAudio, MusicPausedBeforeSoundIsAllowedStartsOnlyWithItsResume) {
    audio->playBackgroundMusic("music.mp3", true);
    audio->decoded("music.mp3", true);
    audio->pauseBackgroundMusic();  // the page went to the background before the first touch
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->allowed();
    // Clears the decode line, so the next check shows a start and not a mere resume: the voice had
    // never been started.
    calls.take();
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(calls.take(), (Lines{"start 0 music.mp3 loop gain=1.00"}));
}

TEST_F(VoiceAudio, ASoundAskedForWhileItDecodesStartsWhenDecodedUnlessStoppedFirst) {
    audio->allowed();
    const int a1 = audio->playEffect("a.mp3");
    const int a2 = audio->playEffect("a.mp3");
    const int b = audio->playEffect("b.mp3");
    audio->stopEffect(b);
    audio->playBackgroundMusic("music.mp3", false);
    audio->playBackgroundMusic("loop.mp3", true);  // replaces the first before it was heard
    EXPECT_EQ(calls.take(), (Lines{"decode a.mp3 5", "decode b.mp3 5", "decode music.mp3 5",
                                   "decode loop.mp3 5"}))
        << "each file is decoded once";
    // Answered out of order on purpose: starts follow the decoding, not the asking. The stopped
    // b.mp3 and the replaced music.mp3 produce nothing, and both waiting plays of a.mp3 start in
    // the order they were asked for.
    for (const char* file : {"b.mp3", "music.mp3", "a.mp3", "loop.mp3"}) audio->decoded(file, true);
    EXPECT_EQ(calls.take(), (Lines{"start " + std::to_string(a1) + " a.mp3 gain=1.00",
                                   "start " + std::to_string(a2) + " a.mp3 gain=1.00",
                                   "start 0 loop.mp3 loop gain=1.00"}));
    audio->playEffect("a.mp3");  // decoded now: at once
    EXPECT_EQ(calls.take().size(), 1u);
}

TEST_F(VoiceAudio, MissingAndUndecodableFilesAreLoggedOnceAndStaySilent) {
    audio->allowed();
    std::set<int> ids;
    for (int i = 0; i < 3; ++i) ids.insert(audio->playEffect("nowhere.mp3"));
    ids.insert(audio->playEffect("bad.mp3"));
    ids.insert(audio->playEffect("bad.mp3", true));
    // One answer settles both plays that were waiting for this file; the three plays after it find
    // the failure remembered.
    audio->decoded("bad.mp3", false, "EncodingError: Unable to decode audio data");
    for (int i = 0; i < 3; ++i) ids.insert(audio->playEffect("bad.mp3"));
    // Three plays of nowhere.mp3, two of bad.mp3 before the answer and three after it.
    EXPECT_EQ(ids.size(), 8u) << "every play gets its own id";
    EXPECT_GT(*ids.begin(), 0);
    EXPECT_EQ(calls.take(), (Lines{"decode bad.mp3 5"})) << "nothing starts, nothing re-decodes";
    EXPECT_EQ(log.count("missing effect: nowhere.mp3"), 1u);
    EXPECT_EQ(log.count("cannot load effect bad.mp3: EncodingError"), 1u);
    // Ids of sounds that never started can be stopped and paused without a call to the port.
    for (const int id : ids) {
        audio->stopEffect(id);
        audio->pauseEffect(id);
    }
    EXPECT_TRUE(calls.take().empty());

    // Music is logged at every play, as on the desktop, and never counts as playing.
    audio->playBackgroundMusic("bad.mp3", true);
    // bad.mp3 already failed as an effect, so as music it is reported without another decode;
    // gone.mp3 is not found at all.
    audio->playBackgroundMusic("gone.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.count("cannot load music bad.mp3"), 1u);
    EXPECT_EQ(log.count("missing music: gone.mp3"), 1u);
    audio->playBackgroundMusic("music.mp3", true);
    // This failure arrives after the track was accepted, so the engine has to take back its
    // playing state.
    audio->decoded("music.mp3", false, "EncodingError");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "a track that cannot decode is not on";
    EXPECT_EQ(log.count("cannot load music music.mp3: EncodingError"), 1u);
}

TEST_F(VoiceAudio, VolumesScaleEachVoiceAsItStartsAndWhileItPlays) {
    ready({"a.mp3", "music.mp3"});
    audio->setEffectsVolume(0.5f);
    audio->setBackgroundMusicVolume(2.0f);  // clamped
    // The gain sent to the port is the effects volume times the play's own: 0.5 * 0.5 = 0.25. The
    // play's share is remembered, so raising the volume to 1 later gives 0.50, not 1.00.
    const int id = audio->playEffect("a.mp3", false, 1.0f, 0.0f, 0.5f);
    audio->playBackgroundMusic("music.mp3");
    audio->setEffectsVolume(0.0f);  // the game going to the background
    audio->setBackgroundMusicVolume(0.0f);
    audio->setEffectsVolume(1.0f);
    const std::string v = std::to_string(id);
    // The two volume changes made before the plays leave no gain lines, as no voice was sounding
    // yet.
    EXPECT_EQ(calls.take(),
              (Lines{"start " + v + " a.mp3 gain=0.25", "start 0 music.mp3 loop gain=1.00",
                     "gain " + v + " 0.00", "gain 0 0.00", "gain " + v + " 0.50"}));
}

TEST_F(VoiceAudio, PauseResumeStopAndTheEndOfASoundFollowTheDesktop) {
    ready({"a.mp3", "loop.mp3", "music.mp3"});
    const int a = audio->playEffect("a.mp3");
    const int loop = audio->playEffect("loop.mp3", true);
    audio->playBackgroundMusic("music.mp3", false);
    calls.take();
    const std::string va = std::to_string(a), vl = std::to_string(loop);

    audio->pauseEffect(loop);
    audio->pauseAllEffects();  // the one already paused is not paused twice
    audio->resumeAllEffects();
    // Resuming all also wakes the loop that was paused on its own before. The resumes go by id,
    // not in the order of the pauses.
    EXPECT_EQ(calls.take(), (Lines{"pause " + vl, "pause " + va, "resume " + va, "resume " + vl}));

    audio->ended(a);  // it finished: its id is forgotten
    audio->pauseEffect(a);
    audio->stopEffect(a);
    audio->stopEffect(12345);
    EXPECT_TRUE(calls.take().empty());

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The port reports the end of the music through the same call as for effects, told apart by
    // the voice number.
    audio->ended(engine::VoiceAudio::kMusicVoice);  // an unlooped track came to its end
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Nothing is left to resume after the end, and the second stopAllEffects finds no voices, so
    // neither shows up in the expected lines.
    audio->resumeBackgroundMusic();
    audio->stopAllEffects();
    audio->stopAllEffects();
    EXPECT_EQ(calls.take(), (Lines{"pause 0", "resume 0", "stop " + vl}));
}

TEST_F(VoiceAudio, AtMostThirtyTwoEffectsSoundAtOnce) {
    ready({"a.mp3"});
    std::vector<int> ids;
    // One play more than there are voices: the last is logged and starts nothing, and the effects
    // already sounding are left alone.
    for (int i = 0; i < engine::VoiceAudio::kVoices + 1; ++i)
        ids.push_back(audio->playEffect("a.mp3"));
    EXPECT_EQ(int(calls.take().size()), engine::VoiceAudio::kVoices);
    EXPECT_EQ(log.count("no free voice for a.mp3"), 1u);
    // The end reported by the port is what gives the voice back; without it the next play would be
    // refused too.
    audio->ended(ids[0]);
    audio->playEffect("a.mp3");
    EXPECT_EQ(calls.take().size(), 1u) << "a finished effect frees its voice";
}

}  // namespace
