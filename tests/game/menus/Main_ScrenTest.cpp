// The main screen: layout, the timed entry (input block, title voice, music), the gear and
// switches, play, the title replay, the privacy link and the back key.

#include <functional>
#include <string>
#include <vector>

#include "MenuScenes.h"
#include "face/AppearanceState.h"
#include "input/EventDispatcher.h"
#include "menus/LanguageSelection.h"
#include "menus/Level_Screen.h"
#include "menus/Main_Scren.h"
#include "menus/MoreAppBTNCommon.h"
#include "nodes/Label.h"
#include "platform/BridgeGlobals.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "toolkit/ParticleSetup.h"

using engine::AudioRecord;
using engine::Director;
using engine::Vec2;
using namespace menus_test;

namespace {

// Drives the main screen frame by frame in a simulated game and checks what it shows, plays and
// asks of the host. SetUp launches the game and enters the screen; a test that needs other globals
// calls start() again with a `prepare` step. Timed checks count from t0, the moment the screen
// came on stage, or from the moment of a tap. Input is off during the entry, so tests that tap
// usually call pastEntry() first, which also empties the sound and host records so that they can
// be compared whole.
class MainScreen : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    /// A fresh launch; `prepare` runs after the launch, before the main screen is entered.
    void start(const std::function<void()>& prepare = {}) {
        // The old game goes before the next one is built. Assignment alone would construct the new
        // harness first, with both alive around the one shared Director.
        h.reset();
        h = launchedGame();
        // It has to sit between these two steps: the launch puts the menu globals back to their
        // defaults, and the screen reads them as it enters.
        if (prepare) prepare();
        t0 = enter(*h, Main_Scren::createScene());
        m = running<Main_Scren>(*h);
        ASSERT_NE(m, nullptr);
    }
    /// Past the entry block, with the records of the entry cleared.
    void pastEntry() {
        // Two frames of 1/60 s beyond the limit, so a timer that fires one frame late still
        // counts. Checks just before a limit keep the same distance on the other side.
        stepUntil(*h, t0, 4.8 + 2.0 / 60);
        ASSERT_TRUE(Director::shared().eventDispatcher().isEnabled());
        h->audio().clearRecords();
        testHost().clear();
    }
    // A node's position is in the layer's own space, and the layer is squashed vertically, so the
    // point is converted to the window before the tap.
    void tap(engine::Node* node) { tapLayer(*h, m, node->position()); }
    std::vector<std::string> effects() const { return h->effectsPlayed(); }

    std::unique_ptr<Harness> h;
    // Owned by the running scene, so it is good only until start() runs again or another scene
    // takes over.
    Main_Scren* m = nullptr;
    double t0 = 0;
};

TEST_F(MainScreen, LaysOutTheTableInTheSquashedLayer) {
    struct Row {
        engine::Node* node;
        const char* picture;
        Vec2 position;
        int z;
    };
    // The gear and both switches share one spot. The gear's order of 5 against their 4 keeps the
    // closed switches underneath it.
    const Row rows[] = {
        {m->nodes().bg, "MainScreen_BG.png", {384, 512}, 0},
        {m->nodes().setting, "Setting.png", {68, 1087}, 5},
        {m->nodes().musicBtn, "MainScreen_soundon.png", {68, 1087}, 4},
        {m->nodes().effectsBtn, "MainScreen_micon.png", {68, 1087}, 4},
        {m->nodes().play, "Img_Play.png", {269, 248}, 0},
        {m->nodes().charShadow, "Charcter_Shadow.png", {582, 198}, 2},
        {m->nodes().character, "Char1.png", {650, 501}, 10},
        {m->nodes().title, "titleShadow.png", {259, 671}, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picture);
        // The table holds plain nodes, so the cast also checks that each one is a sprite. A null
        // ends the test before it is used.
        auto* sprite = dynamic_cast<engine::Sprite*>(row.node);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->parent(), m);
        EXPECT_EQ(sprite->fileName(), row.picture);
        EXPECT_EQ(sprite->position(), row.position);
        EXPECT_EQ(sprite->localZOrder(), row.z);
    }
    EXPECT_EQ(m->nodes().privacyPolicy->string(), "Privacy Policy");
    EXPECT_EQ(m->nodes().privacyPolicy->position(), (Vec2{150, 90}));
    EXPECT_EQ(m->nodes().privacyPolicy->localZOrder(), 20);
    EXPECT_EQ(m->nodes().privacyPolicy->color(), engine::colors::black);
    EXPECT_EQ(h->allBySprite("Particlal_Siing.png").size(), 11u);
    EXPECT_EQ(m->nodes().moreApp->localZOrder(), 100);
    EXPECT_EQ(m->nodes().moreApp->button()->position(), (Vec2{708, 1004}));
    EXPECT_EQ(m->nodes().particle->localZOrder(), 100);
    EXPECT_FLOAT_EQ(m->scaleY(), 0.8f);
    // 0.8 times 1.25 is 1, so the background keeps its full height inside the squashed layer.
    EXPECT_FLOAT_EQ(m->nodes().bg->scaleY(), 1.25f);

    // Title and play drop in from 1.0 s and settle at 1.0 by 2.0 s (play) and 1.9 s (title).
    EXPECT_FLOAT_EQ(m->nodes().play->scale(), 0.0f);
    EXPECT_FLOAT_EQ(m->nodes().title->scale(), 0.0f);
    stepUntil(*h, t0, 1.0 - 2.0 / 60);
    EXPECT_FLOAT_EQ(m->nodes().play->scale(), 0.0f);
    // A scale above 1 on the way shows that the button overshoots before it settles.
    stepUntil(*h, t0, 1.3 + 1.0 / 60);
    EXPECT_GT(m->nodes().play->scale(), 1.0f);
    stepUntil(*h, t0, 2.0 + 2.0 / 60);
    EXPECT_FLOAT_EQ(m->nodes().play->scale(), 1.0f);
    EXPECT_FLOAT_EQ(m->nodes().title->scale(), 1.0f);
}

// Each value set before the entry differs from the one expected afterwards, so a field that is
// missed shows up: hair 5 must become -1, while bindi 7 must still be 7.
TEST_F(MainScreen, EntryBeginsANewCharacterButKeepsTheBindiAndTikka) {
    start([] {
        character_hair = 5;
        character_necklace = 3;
        subtag11 = 4;
        dress_dressGLob = 6;
        dress_bindiGlob = 7;
        makeup_hairHue = 3.0f;
        makeup_BindiHue = 4.0f;
        makeup_TikkoHue = 2.0f;
    });
    EXPECT_EQ(character_hair, -1);
    EXPECT_EQ(character_necklace, -1);
    EXPECT_EQ(subtag11, 0);
    EXPECT_EQ(dress_dressGLob, 0);
    EXPECT_FLOAT_EQ(makeup_hairHue, 0.2f);
    EXPECT_EQ(dress_bindiGlob, 7);
    EXPECT_FLOAT_EQ(makeup_BindiHue, 4.0f);
    EXPECT_FLOAT_EQ(makeup_TikkoHue, 2.0f);
}

TEST_F(MainScreen, TitleSpeaksAndMusicStartsAtOnePointFiveSeconds) {
    stepUntil(*h, t0, 1.5 - 2.0 / 60);
    EXPECT_EQ(countOf(effects(), "lumisette.mp3"), 0);
    // This call marks the end of the entry's timed step, so it must be missing two frames before
    // 1.5 s.
    EXPECT_EQ(countOf(testHost().methods(), "mainScreenTrue"), 0);
    stepUntil(*h, t0, 1.5 + 2.0 / 60);
    EXPECT_EQ(countOf(effects(), "lumisette.mp3"), 1);
    const std::vector<std::string> methods = testHost().methods();
    // Guards the iterator arithmetic below, which would step before the start of a shorter list.
    ASSERT_GE(methods.size(), 2u);
    // The log still holds the calls of the launch and the entry, so only the last two are
    // compared, in their order.
    const std::vector<std::string> hostTail(methods.end() - 2, methods.end());
    EXPECT_EQ(hostTail, (std::vector<std::string>{"showMore", "mainScreenTrue"}));
    bool looping = false;
    // Each music record overwrites the flag, so the last track started decides.
    for (const auto& r : h->audio().records()) {
        if (r.kind == AudioRecord::Kind::PlayMusic)
            looping = r.file == "1 main music.mp3" && r.loop;
    }
    EXPECT_TRUE(looping);
    EXPECT_FLOAT_EQ(lastVolume(*h, AudioRecord::Channel::Music), 1.0f);
}

TEST_F(MainScreen, MusicSwitchedOffBeforeEntryStartsSilentAndShowsOff) {
    // The leading colons are needed for the globals, because the fixture has a member called
    // effects() that hides one of them.
    start([] {
        ::music = 0;
        ::effects = 0;
    });
    EXPECT_EQ(m->nodes().musicBtn->fileName(), "MainScreen_soundof.png");
    EXPECT_EQ(m->nodes().effectsBtn->fileName(), "MainScreen_micof.png");
    stepUntil(*h, t0, 1.6);
    // Switched-off music is still started, only at volume 0. A missing start would be a failure
    // here, not another way of being silent.
    bool started = false;
    for (const auto& r : h->audio().records()) started |= r.kind == AudioRecord::Kind::PlayMusic;
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(lastVolume(*h, AudioRecord::Channel::Music), 0.0f);
    EXPECT_FLOAT_EQ(lastVolume(*h, AudioRecord::Channel::Effects), 0.0f);
}

TEST_F(MainScreen, InputIsBlockedForTheFirstFourPointEightSeconds) {
    stepUntil(*h, t0, 4.8 - 2.0 / 60);
    tap(m->nodes().setting);
    tap(m->nodes().play);
    h->backKey();
    EXPECT_EQ(countOf(effects(), "Other button.mp3"), 0);
    EXPECT_EQ(countOf(effects(), "Sparkle 2.mp3"), 0);
    // This is the call the back key makes on an open main screen, so its absence shows that the
    // key is blocked along with the taps.
    EXPECT_EQ(countOf(testHost().methods(), "getInstance"), 0);
    // The title stands at 254 while input is blocked and returns to 255 when the block ends. The
    // title replay uses the same pair.
    EXPECT_EQ(m->nodes().title->opacity(), 254);
    stepUntil(*h, t0, 4.8 + 2.0 / 60);
    EXPECT_EQ(m->nodes().title->opacity(), 255);
    tap(m->nodes().setting);
    EXPECT_EQ(countOf(effects(), "Other button.mp3"), 1);
}

TEST_F(MainScreen, GearOpensAndClosesTheSwitchesAndIgnoresASecondTapWithinOnePointOneSeconds) {
    pastEntry();
    tap(m->nodes().setting);
    h->step(0.5);
    tap(m->nodes().setting);  // still travelling: nothing
    EXPECT_EQ(countOf(effects(), "Other button.mp3"), 1);
    // 0.5 and 0.7 make 1.2 s since the first tap, just past the 1.1 s of travel. One sound and an
    // open panel show that the second tap was dropped, not queued.
    h->step(0.7);
    EXPECT_EQ(m->state().isSettingOpen, 1);
    EXPECT_EQ(m->nodes().effectsBtn->position(), (Vec2{179, 1087}));
    EXPECT_EQ(m->nodes().musicBtn->position(), (Vec2{294, 1087}));
    EXPECT_FLOAT_EQ(m->nodes().effectsBtn->scale(), 1.0f);

    tap(m->nodes().setting);
    // The state changes with the tap itself, while the switches still need 1.1 s to travel back
    // under the gear.
    EXPECT_EQ(m->state().isSettingOpen, 0);
    h->step(1.1);
    EXPECT_EQ(countOf(effects(), "Other button.mp3"), 2);
    EXPECT_EQ(m->nodes().effectsBtn->position(), (Vec2{68, 1087}));
    EXPECT_EQ(m->nodes().musicBtn->position(), (Vec2{68, 1087}));
    EXPECT_FLOAT_EQ(m->nodes().musicBtn->scale(), 0.0f);
}

TEST_F(MainScreen, EachSwitchFlipsItsChannelOffAndOnAgain) {
    struct Case {
        const char* name;
        // A pointer to member lets the table name a button without a screen at hand. It is
        // resolved against the current nodes inside the loop.
        engine::Sprite* Main_Scren::Nodes::*button;
        int* flag;
        AudioRecord::Channel channel;
        const char* offPicture;
        const char* onPicture;
    };
    const Case cases[] = {
        {"effects", &Main_Scren::Nodes::effectsBtn, &::effects, AudioRecord::Channel::Effects,
         "MainScreen_micof.png", "MainScreen_micon.png"},
        {"music", &Main_Scren::Nodes::musicBtn, &::music, AudioRecord::Channel::Music,
         "MainScreen_soundof.png", "MainScreen_soundon.png"},
    };
    pastEntry();
    tap(m->nodes().setting);
    // tap() aims at a node's present position, so the switches must have finished their 1.1 s of
    // travel.
    h->step(1.2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* button = m->nodes().*c.button;
        // The record runs on through both cases, so each counts from where it starts. The gear
        // leaves 1, the effects case ends at 3, and the music case goes from 3 to 5.
        const long taps = countOf(effects(), "Other button.mp3");
        tap(button);
        h->step(0.1);
        EXPECT_EQ(*c.flag, 1);  // the flip turns over first
        h->step(0.2);
        EXPECT_EQ(*c.flag, 0);
        EXPECT_EQ(button->fileName(), c.offPicture);
        EXPECT_FLOAT_EQ(lastVolume(*h, c.channel), 0.0f);
        // The tap that mutes the effects is on record as well: its sound is still asked for.
        EXPECT_EQ(countOf(effects(), "Other button.mp3"), taps + 1);
        h->step(0.3);
        EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);

        tap(button);
        h->step(0.5);
        EXPECT_EQ(*c.flag, 1);
        EXPECT_EQ(button->fileName(), c.onPicture);
        EXPECT_FLOAT_EQ(lastVolume(*h, c.channel), 1.0f);
        EXPECT_EQ(countOf(effects(), "Other button.mp3"), taps + 2);
    }
}

TEST_F(MainScreen, PlayOpensTheSelectionScreenOnPageOneTwoSecondsLater) {
    struct Case {
        bool adFlag;
        float fade;
        long ads;
    };
    // With the ad flag set, one interstitial is asked for and the fade shrinks from 1 s to 0.1 s.
    for (const Case c : {Case{false, 1.0f, 0}, Case{true, 0.1f, 1}}) {
        SCOPED_TRACE(c.adFlag);
        // Every case gets its own launch. levelNo starts at 2 so that the tap visibly brings it
        // back to 1; set before the launch, it would be reset to 1 and prove nothing.
        start([&] {
            isshowFullAdAtLevelScreenFromService = c.adFlag;
            levelNo = 2;
        });
        pastEntry();
        const double tapped = h->time();
        tap(m->nodes().play);
        EXPECT_EQ(levelNo, 1);
        EXPECT_TRUE(m->state().isBusy);
        EXPECT_EQ(effects(), std::vector<std::string>{"Sparkle 2.mp3"});
        EXPECT_EQ(testHost().methods(), std::vector<std::string>{"hideMore"});
        tap(m->nodes().setting);  // listeners are off now
        EXPECT_EQ(countOf(effects(), "Other button.mp3"), 0);

        stepUntil(*h, tapped, 0.2 - 1.0 / 60);
        EXPECT_EQ(countOf(effects(), "PARTICLE 1.mp3"), 0);
        stepUntil(*h, tapped, 0.2 + 2.0 / 60);
        EXPECT_EQ(countOf(effects(), "PARTICLE 1.mp3"), 1);

        stepUntil(*h, tapped, 1.0 + 3.0 / 60);
        EXPECT_FALSE(m->state().isBusy);  // the watcher clears it after a second

        stepUntil(*h, tapped, 2.0 - 2.0 / 60);
        EXPECT_EQ(h->sceneName(), "Main_Scren");
        stepUntil(*h, tapped, 2.0 + 2.0 / 60);
        // During the change the running scene is the transition itself, which reports the name of
        // the scene it leads to.
        auto* fade = dynamic_cast<engine::TransitionFade*>(h->scene());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->duration(), c.fade);
        EXPECT_EQ(fade->displayName(), "Level_Screen");
        EXPECT_EQ(countOf(testHost().methods(), "showInterstitialAd"), c.ads);
        // Once the fade is over the selection scene runs on its own, and only then can its layer
        // be found.
        h->step(c.fade + 0.1);
        auto* level = running<Level_Screen>(*h);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->nodes().tiles[2]->scale(), 1.0f);  // page 1
    }
}

TEST_F(MainScreen, TappingTheTitleReplaysItsVoiceAndBlocksInputForThreeSeconds) {
    pastEntry();
    const double tapped = h->time();
    tap(m->nodes().title);
    EXPECT_EQ(effects(), std::vector<std::string>{"lumisette.mp3"});
    EXPECT_EQ(m->nodes().title->opacity(), 254);
    // The replay switches off the whole dispatcher, not just the title, which is why the gear is
    // dead until 3 s after the tap.
    EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled());
    stepUntil(*h, tapped, 3.0 - 2.0 / 60);
    tap(m->nodes().setting);
    EXPECT_EQ(countOf(effects(), "Other button.mp3"), 0);
    stepUntil(*h, tapped, 3.0 + 2.0 / 60);
    EXPECT_EQ(m->nodes().title->opacity(), 255);
    tap(m->nodes().setting);
    EXPECT_EQ(countOf(effects(), "Other button.mp3"), 1);
}

TEST_F(MainScreen, PrivacyLinkAsksTheHostToOpenThePageAndNothingElse) {
    pastEntry();
    tap(m->nodes().privacyPolicy);
    EXPECT_EQ(testHost().methods(), std::vector<std::string>{"openPrivacyPolicy"});
    // Unlike the gear and the switches, the link makes no button sound.
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(h->sceneName(), "Main_Scren");
}

TEST_F(MainScreen, BackKeyClosesTheLanguagePopupElseHandsOverToTheHost) {
    pastEntry();
    h->backKey();
    EXPECT_EQ(testHost().methods(), std::vector<std::string>{"getInstance"});
    EXPECT_EQ(h->sceneName(), "Main_Scren");

    // The key finds the popup by this tag, so it is added under the same one. Creating it is what
    // sets the open flag.
    m->addChild(LanguageSelection::create(), 1000, kLanguagePopupTag);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    // Drops the getInstance call from the first key press, so the list below holds only what
    // closing the popup sends.
    testHost().clear();
    h->backKey();
    EXPECT_EQ(m->getChildByTag(kLanguagePopupTag), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    // No getInstance here: while the popup is open the key closes it and goes no further.
    EXPECT_EQ(testHost().methods(), (std::vector<std::string>{"mainScreenTrue", "showMore"}));
}

TEST_F(MainScreen, OneSparkleAtATimeFlickersInsideTheBackground) {
    int cycles = 0;
    engine::Node* shown = nullptr;
    // 720 frames, or 12 s at 60 frames a second.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        h->stepFrames(1);
        int visible = 0;
        for (engine::Sprite* sparkle : m->nodes().sparkles) {
            if (!sparkle->isVisible()) continue;
            ++visible;
            EXPECT_GE(sparkle->position().x, 100);
            EXPECT_LE(sparkle->position().x, 800);
            EXPECT_GE(sparkle->position().y, 100);
            EXPECT_LE(sparkle->position().y, 1200);
            // Counts appearances, not frames. `shown` is forgotten once nothing is visible, so the
            // same sparkle coming back after a gap counts as a new cycle.
            if (sparkle != shown) ++cycles;
            shown = sparkle;
        }
        ASSERT_LE(visible, 1);
        if (visible == 0) shown = nullptr;
    }
    // A cycle takes 2 or 3 seconds.
    EXPECT_GE(cycles, 4);
    // 12 s hold four cycles of 3 s or six of 2 s, and a seventh may just have begun.
    EXPECT_LE(cycles, 7);
}

}  // namespace
