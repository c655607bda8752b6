// The dress-up scene, driven by taps on its controls: entry from the appearance state, the
// categories and their voices, picks and what they record, paging with its marks and stars,
// the slider, the twelfth-pick cheer, the completion pulse, the finale and the way home.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioRecord.h"
#include "audio/RecordingAudio.h"
#include "face/AppearanceState.h"
#include "face/SimpleCharacterDressUp.h"
#include "menus/Level_Screen.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Slider.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SpriteWithHue.h"

using engine::AudioRecord;
using engine::Director;
using engine::Vec2;
using lumisette::test::Harness;
using lumisette::test::testHost;

namespace {

// The margin around timed events, such as the scene change 0.1 s after the home tap.
constexpr double kFrame = 1.0 / 60;
using Scene = SimpleCharacterDressUp;

// Each test calls enter, which starts from known globals, and then drives the scene with open,
// pick and tap. The choices live in globals that outlast a scene, so checks look at both the nodes
// and these globals. The members are public because the table rows hold lambdas that reach them
// through a DressUp reference.
class DressUp : public ::testing::Test {
public:
    /// Launches the game, runs `prepare` and enters the dress-up scene.
    void enter(const std::function<void()>& prepare = {}) {
        // Frees the previous harness before a new one is made, as the table tests enter the scene
        // once for each row.
        h.reset();
        h = lumisette::test::makeGameHarness({.launch = true});
        // The reset does not leave the thumbnail names and the two counters to chance: they are
        // set here as well, so nothing carries over from an earlier test or row.
        FullAppearanceReset();
        thumbHair = thumbNecklace = thumbEaring = thumbDress = thumbBindi = thumbTikko = "";
        dccout = dcoment = 0;
        // Runs after the resets, which would wipe its values, and before the scene is created,
        // which reads them while building. The harness already exists, so it can also hide assets.
        if (prepare) prepare();
        // Drops what the launch itself reported, so the host's records start with the dress-up
        // scene.
        testHost().clear();
        Director::shared().replaceScene(Scene::createScene());
        // The replacement takes effect in a frame; only then is the dress-up layer the first child
        // of the running scene.
        h->stepFrames(1);
        d = dynamic_cast<Scene*>(h->scene()->children().front());
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(h->sceneName(), "SimpleCharacterDressUp");
    }
    void clearRecords() {
        h->audio().clearRecords();
        testHost().clear();
    }
    /// Taps the window where `node`'s centre shows and lets the frame run.
    void tap(const engine::Node* node) {
        const Vec2 w = node->parent()->convertToWorldSpace(node->position());
        h->tap(w.x, w.y);
    }
    /// Lets the busy marker and the previous voice's delay run out.
    void settle() { h->step(1.6); }
    // Category 6 has its button on the second page of the column and the others on the first, so
    // the column is paged only when the wanted button is not showing. For k = 6 with the tikka
    // button at scale 0 the sides differ and it pages down; for k = 2 at that scale they are equal
    // and it stays.
    void open(int k) {
        if ((k == 6) != (d->buttons().tikkaButton->scale() > 0)) {
            tap(k == 6 ? d->controls().columnDown : d->controls().columnUp);
            settle();
        }
        // Tapping the category that is already open changes nothing, and the check below still
        // holds, so open(1) right after entry is allowed.
        tap(d->categoryButton(k));
        settle();
        ASSERT_EQ(maintag, k);
    }
    // The 0.3 s after each tap lets one page change finish before the next. With zero or a
    // negative count nothing is tapped.
    void pageDown(int times) {
        for (int i = 0; i < times; ++i) {
            tap(d->thumbnails().sideDown);
            h->step(0.3);
        }
    }
    /// Taps thumbnail n, paging the side panel down to it first.
    void pick(int n) {
        // Three thumbnails to a page: 3 gives 2 / 3 + 1 = 1, 4 gives 3 / 3 + 1 = 2 and 10 gives 9
        // / 3 + 1 = 4. Page 4 holds just 10 and 11.
        const int page = n == 11 ? 4 : (n - 1) / 3 + 1;
        // Pages only downwards. For a thumbnail on an earlier page the difference is negative,
        // nothing is tapped and the next assertion stops the helper.
        pageDown(page - dsubcount);
        ASSERT_EQ(dsubcount, page);
        tap(d->thumbnails().thumbs[n]);
        settle();
    }
    // The chosen thumbnail is marked by an action that keeps running. Any other action counts too,
    // such as the short pop of thumbnail 1, so let that end before asking.
    bool wiggles(int n) const { return d->thumbnails().thumbs[n]->numberOfRunningActions() > 0; }
    std::vector<std::string> effects() const { return h->effectsPlayed(); }
    long count(const std::string& file) const {
        const auto e = effects();
        return std::count(e.begin(), e.end(), file);
    }
    // Counts stops of all effects since the records were last cleared; effects() does not list
    // them.
    long stopsAll() const {
        const auto& r = h->audio().records();
        return std::count_if(r.begin(), r.end(), [](const AudioRecord& a) {
            return a.kind == AudioRecord::Kind::StopAllEffects;
        });
    }
    // Tests compare the result with a sprite's texture by pointer, and the test of early loading
    // uses it to see whether a picture is already loaded.
    const engine::Texture* picture(const std::string& file) const {
        return Director::shared().textureLoader().find(file);
    }

    std::unique_ptr<Harness> h;
    Scene* d = nullptr;
};

// The space before the extension belongs to the file names. One of these is picked for each cheer,
// so tests check membership and not a fixed file.
const std::set<std::string> kCheers = {"AMAZING .mp3", "BEAUTIFUL .mp3", "WONDERFUL .mp3",
                                       "WOW .mp3"};

// Starts from a full reset, so what is checked here are the scene's own defaults.
TEST_F(DressUp, EntryAfterAFullResetShowsThePlainCharacterOnTheHairPanel) {
    enter();
    EXPECT_EQ(I5_Height, 44);
    EXPECT_FLOAT_EQ(d->scaleY(), 0.83f);
    EXPECT_FLOAT_EQ(d->controls().background->scaleY(), 1.3f);
    EXPECT_EQ(d->controls().characterLayer->position(), Vec2(0, -45));
    EXPECT_EQ(testHost().screens().back(), "Lumisette : SimpleCharacterDressUp");
    EXPECT_EQ(testHost().methods(), (std::vector<std::string>{"mainScreenFalse", "hideMore"}));
    EXPECT_EQ(effects(), std::vector<std::string>{"It's time to dress up.mp3"});

    // The never-chosen eyeshadow and blusher show nothing; the rest falls back to item 1.
    EXPECT_EQ(d->character().eyeshadow->texture(), nullptr);
    EXPECT_EQ(d->character().lowerBlusher->texture(), nullptr);
    EXPECT_FLOAT_EQ(d->character().cheekBlusher->scale(), 0);
    EXPECT_EQ(d->character().eyeLenses->fileName(), "MakeDress_Eye_Lance_Use_1.png");
    EXPECT_EQ(d->character().eyelashes->fileName(), "MakeDress_Eyelash_Use_1.png");
    EXPECT_EQ(d->character().hair->texture(), picture("MakeDress_Hair_Use_default.png"));
    EXPECT_EQ(d->character().dress->texture(), picture("Dress_Use_default.png"));
    // The jewels nobody chose exist as nodes but are hidden by a scale of 0, ready for a first
    // pick.
    for (engine::Node* hidden : std::vector<engine::Node*>{
             d->character().earrings, d->character().necklace, d->character().bindi,
             d->character().tikka, d->character().earringSparkles[0]}) {
        EXPECT_FLOAT_EQ(hidden->scale(), 0);
    }
    // After entry these numbers read 1, even for eyeshadow and blusher, which show no picture. The
    // necklace keeps -1, so never chosen stays distinct from item 1.
    for (int c : {character_eyeshadow, character_blushes, character_eyelance, character_eyelash,
                  character_lipstick, character_eyebro}) {
        EXPECT_EQ(c, 1);
    }
    EXPECT_EQ(character_necklace, -1);
    // Set from the hair while building, then cleared with the other names: nothing was
    // chosen here yet.
    EXPECT_EQ(thumbHair, "");

    // Tall screen: done at x 610; panel, its arrows and slots 42 lower than their base.
    EXPECT_EQ(d->controls().doneButton->position(), Vec2(610, 1049));
    EXPECT_EQ(d->controls().homeButton->position(), Vec2(180, 1018));
    EXPECT_EQ(d->thumbnails().sidePanel->position(), Vec2(695, 583));
    EXPECT_EQ(d->thumbnails().sideDown->position(), Vec2(716, 233));
    EXPECT_EQ(d->thumbnails().thumbs[1]->position(), Vec2(712, 784));
    EXPECT_EQ(d->thumbnails().thumbs[5]->position(), Vec2(712, 569));
    EXPECT_EQ(d->thumbnails().thumbs[9]->position(), Vec2(710, 358));
    EXPECT_EQ(d->buttons().hairButton->position(), Vec2(80, 909));
    // Both buttons share one place, since the column shows either the first five or the tikka.
    EXPECT_EQ(d->buttons().tikkaButton->position(), d->buttons().hairButton->position());
    EXPECT_FLOAT_EQ(d->thumbnails().sidePanel->scaleY(), 1.2f);
    EXPECT_EQ(d->thumbnails().sideUp->opacity(), 150);
    EXPECT_EQ(d->controls().columnUp->opacity(), 150);
    EXPECT_EQ(d->controls().columnUp->fileName(), "UP1.png");

    // Hair open on page 1, its button wiggling, the slider driving it.
    EXPECT_EQ(maintag, 1);
    EXPECT_EQ(dsubcount, 1);
    EXPECT_EQ(getCPictoolDress, 1);
    EXPECT_GT(d->buttons().hairButton->numberOfRunningActions(), 0);
    // Thumbnails and stars are numbered from 1 to 11. All of them exist from the start, and those
    // off the current page are hidden by scale.
    for (int n = 1; n <= 11; ++n) {
        EXPECT_FLOAT_EQ(d->thumbnails().thumbs[n]->scale(), n <= 3 ? 1 : 0) << n;
        EXPECT_EQ(d->thumbnails().thumbs[n]->fileName(),
                  "dressup_Hair_Thumb_" + std::to_string(n) + ".png");
        // The node's name carries the picture to put on, while its file name is the small picture
        // shown in the panel.
        EXPECT_EQ(d->thumbnails().thumbs[n]->name(),
                  "dressup_Hair_Use_" + std::to_string(n) + ".png");
        EXPECT_FALSE(wiggles(n)) << n;
        EXPECT_FLOAT_EQ(d->thumbnails().stars[n]->scale(), 0) << n;
    }
    EXPECT_EQ(d->controls().slider->position(), Vec2(200, 638));
    EXPECT_FLOAT_EQ(d->controls().slider->rotation(), 90);
    EXPECT_EQ(d->controls().slider->localZOrder(), 5);
    // The slider starts at its lowest allowed value. The allowed range ends at 6.5, short of the
    // 6.8 where the scale itself ends.
    EXPECT_FLOAT_EQ(d->controls().slider->value(), 0.2f);
    EXPECT_FLOAT_EQ(d->controls().slider->minimumAllowedValue(), 0.2f);
    EXPECT_FLOAT_EQ(d->controls().slider->maximumAllowedValue(), 6.5f);
    EXPECT_FLOAT_EQ(d->controls().slider->maximumValue(), 6.8f);
}

// Each row sets a few globals as an earlier scene would leave them, enters afresh and checks what
// is rebuilt from them.
TEST_F(DressUp, EntryRebuildsWhatTheMakeUpSceneLeft) {
    struct Row {
        const char* what;
        std::function<void()> prepare;
        std::function<void(DressUp&)> expect;
    };
    const Row rows[] = {
        {"earrings 1 stay hidden", [] { character_earings = 1; },
         [](DressUp& t) {
             // Number 1 means nothing worn for the earrings, so neither they nor a sparkle show.
             EXPECT_FLOAT_EQ(t.d->character().earrings->scale(), 0);
             EXPECT_FLOAT_EQ(t.d->character().earringSparkles[1]->scale(), 0);
         }},
        {"earrings 4 show slimmed with both sparkles", [] { character_earings = 4; },
         [](DressUp& t) {
             EXPECT_EQ(t.d->character().earrings->texture(),
                       t.picture("dressup_Earring_Use_4.png"));
             // The slimming is in width only: 0.94 across and the full 1.0 in height, with the
             // sparkles narrowed alike.
             EXPECT_FLOAT_EQ(t.d->character().earrings->scaleX(), 0.94f);
             EXPECT_FLOAT_EQ(t.d->character().earrings->scaleY(), 1.0f);
             for (auto* s :
                  {t.d->character().earringSparkles[0], t.d->character().earringSparkles[1]}) {
                 EXPECT_FLOAT_EQ(s->scaleX(), 0.94f);
                 EXPECT_GT(s->numberOfRunningActions(), 0);
             }
         }},
        {"hair 5 marks thumbnail 5 on the hidden page 2",
         [] {
             character_hair = 5;
             dress_tikkaGlob = 3;  // something chosen here before: the names stay
         },
         [](DressUp& t) {
             EXPECT_EQ(t.d->character().hair->texture(), t.picture("MakeDress_Hair_Use_5.png"));
             // Number 5 is on page 2 while page 1 is showing. The mark is set on the hidden
             // thumbnail, so it is there when that page opens.
             for (int n = 1; n <= 11; ++n) EXPECT_EQ(t.wiggles(n), n == 5) << n;
             EXPECT_EQ(thumbHair, "dressup_Hair_Thumb_5.png");
         }},
        {"hair 1 marks nothing", [] { character_hair = 1; },
         [](DressUp& t) {
             // Hair 1 stands for the default hair, so no thumbnail is marked, not even the first.
             for (int n = 1; n <= 11; ++n) EXPECT_FALSE(t.wiggles(n)) << n;
             EXPECT_EQ(t.d->character().hair->texture(),
                       t.picture("MakeDress_Hair_Use_default.png"));
         }},
        {"dress 7 in the dress colour",
         [] {
             dress_dressGLob = 7;
             makeup_dressHue = 2.0f;
         },
         [](DressUp& t) {
             EXPECT_EQ(t.d->character().dress->texture(), t.picture("Dress_Use_7.png"));
             EXPECT_FLOAT_EQ(t.d->character().dress->getHue(), 2.0f);
         }},
        {"blusher 3 on the cheeks, necklace and tikka with their sparkles",
         [] {
             character_blushes = 3;
             character_necklace = 6;
             character_tikka = 2;
         },
         [](DressUp& t) {
             EXPECT_EQ(t.d->character().cheekBlusher->fileName(), "MakeDress_Blusher_Use_3.png");
             EXPECT_FLOAT_EQ(t.d->character().cheekBlusher->scale(), 1);
             // One blusher number feeds two layers, the cheeks and the lower one, and both must
             // get the picture.
             EXPECT_EQ(t.d->character().lowerBlusher->fileName(), "MakeDress_Blusher_Use_3.png");
             EXPECT_EQ(t.d->character().necklace->texture(), t.picture("DV_Necklace_Use_6.png"));
             EXPECT_FLOAT_EQ(t.d->character().necklaceSparkle->scale(), 1);
             EXPECT_EQ(t.d->character().tikka->texture(), t.picture("DV_Tikko_Use_2.png"));
             EXPECT_FLOAT_EQ(t.d->character().tikkaSparkle->scale(), 1);
         }},
        {"an unknown dress number leaves the dress empty", [] { dress_dressGLob = 42; },
         [](DressUp& t) { EXPECT_EQ(t.d->character().dress->texture(), nullptr); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        enter(r.prepare);
        r.expect(*this);
    }
}

TEST_F(DressUp, NothingChosenHereClearsTheStoredThumbnailNames) {
    // Every dress-up number is still unset after the reset, so names left over in the globals are
    // dropped on entry.
    enter([] { thumbNecklace = thumbTikko = thumbHand_object = "DV_Necklace_Thumb_4.png"; });
    EXPECT_TRUE(thumbNecklace.empty());
    EXPECT_TRUE(thumbTikko.empty());
    EXPECT_TRUE(thumbHand_object.empty());

    // A single number chosen here, the bindi, is enough to keep the names of the other categories
    // too.
    enter([] {
        dress_bindiGlob = 3;
        thumbNecklace = "DV_Necklace_Thumb_2.png";
    });
    EXPECT_EQ(thumbNecklace, "DV_Necklace_Thumb_2.png");
}

TEST_F(DressUp, EachCategoryOpensWithItsVoicePanelAndSlider) {
    struct Row {
        int k;
        std::vector<std::string> sounds;
        bool stopsEffects;
        const char* thumb3;
        const char* item3;
        bool sliderVisible;
    };
    const Row rows[] = {
        {2,
         {"select beautiful neckless.mp3"},
         true,
         "DV_Necklace_Thumb_3.png",
         "DV_Necklace_Use_3.png",
         true},
        {3,
         {"SELECT THE EAR RINGS .mp3"},
         true,
         "dressup_Earring_thumb_3.png",
         "dressup_Earring_Use_3.png",
         true},
        {4,
         {"choose the beautiful dress.mp3"},
         false,
         "dressup_Dress_Thumb_3.png",
         "Dress_Use_3.png",
         false},
        {5, {}, true, "DV_Bindi_Thumb_3.png", "DV_Bindi_Use_3.png", true},
        {6,
         {"Choose some accesories.mp3"},
         true,
         "DV_Tikko_Thumb_3.png",
         "DV_Tikko_Use_3.png",
         true},
        {1,
         {"CHOOSE A NICE HAIR STYLE.mp3"},
         true,
         "dressup_Hair_Thumb_3.png",
         "dressup_Hair_Use_3.png",
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.k);
        // Both hues are set away from the default, so the checks below can tell a colour taken
        // from the global from one left at its start value.
        enter([] { makeup_TikkoHue = makeup_necaleshHue = 1.5f; });
        // Hair is open after entry and a tap on an open category is ignored, so another one has to
        // be opened first.
        if (r.k == 1) open(2);
        // The tikka button is reached by paging the column. This is done before the records are
        // cleared, so the sounds of paging don't mix with those of opening.
        if (r.k == 6) {
            tap(d->controls().columnDown);
            settle();
        }
        clearRecords();
        tap(d->categoryButton(r.k));
        std::vector<std::string> sounds = r.sounds;
        // The click is recorded after the category's voice. Category 5 has no voice, so the click
        // is all that remains.
        sounds.push_back("Other button.mp3");
        EXPECT_EQ(effects(), sounds);
        // Dress is the one category that opens without stopping the effects already playing.
        EXPECT_EQ(stopsAll(), r.stopsEffects ? 1 : 0);
        EXPECT_EQ(maintag, r.k);
        EXPECT_EQ(getCPictoolDress, r.k);
        EXPECT_GT(d->categoryButton(r.k)->numberOfRunningActions(), 0);
        EXPECT_EQ(d->thumbnails().thumbs[3]->fileName(), r.thumb3);
        EXPECT_EQ(d->thumbnails().thumbs[3]->name(), r.item3);
        for (int n = 1; n <= 11; ++n)
            EXPECT_FLOAT_EQ(d->thumbnails().thumbs[n]->scale(), n <= 3 ? 1 : 0);
        EXPECT_EQ(d->controls().slider->isVisible(), r.sliderVisible);
        // One action runs on the background as a busy marker. While it lasts, the category buttons
        // take no taps.
        EXPECT_EQ(d->controls().background->numberOfRunningActions(), 1);
        if (r.k == 6) {
            // The stored hue is given to the tikka layer on opening, before anything has been
            // picked.
            EXPECT_FLOAT_EQ(d->character().tikka->getHue(), 1.5f);
        }
        if (r.k == 2) {
            EXPECT_FLOAT_EQ(d->controls().slider->value(), 1.5f);
        }
    }
}

TEST_F(DressUp, CategoryButtonsAnswerOnlyWhenNewAndIdle) {
    enter();
    settle();
    clearRecords();
    tap(d->buttons().hairButton);  // already open
    EXPECT_TRUE(effects().empty());

    tap(d->buttons().necklaceButton);
    h->step(0.3);
    // The 0.3 s is still inside the busy time, so this tap is dropped and category 2 stays. The
    // 0.2 s that follow bring the total past 0.4 s, and the same tap then works.
    tap(d->buttons().dressButton);  // within 0.4 s of the opening
    EXPECT_EQ(maintag, 2);
    h->step(0.2);
    tap(d->buttons().dressButton);
    EXPECT_EQ(maintag, 4);

    // While an appreciation voice runs the buttons are skipped too.
    settle();
    // Any action on the background counts as busy, so a plain delay does the work of a running
    // voice here. Dress remains open.
    d->controls().background->runAction(engine::DelayTime::create(1.0f));
    tap(d->buttons().bindiButton);
    EXPECT_EQ(maintag, 4);
}

TEST_F(DressUp, TheColumnPagesBetweenTheFiveButtonsAndTheTikka) {
    enter();
    settle();
    clearRecords();
    tap(d->controls().columnDown);
    EXPECT_EQ(effects(), (std::vector<std::string>{"Panel Entry.mp3", "Other button.mp3"}));
    // An opacity of 150 marks an arrow as disabled and 255 as usable; the two arrows swap as the
    // column turns.
    EXPECT_EQ(d->controls().columnDown->opacity(), 150);
    EXPECT_EQ(d->controls().columnUp->opacity(), 255);
    for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(d->categoryButton(k)->scale(), 0) << k;
    EXPECT_FLOAT_EQ(d->buttons().tikkaButton->scale(), 1);
    EXPECT_EQ(maintag, 1);  // the open category stays

    settle();
    tap(d->buttons().tikkaButton);  // where the hair button was
    EXPECT_EQ(maintag, 6);
    settle();
    // Were this tap to count, the column would have moved a second time and the next tap up might
    // not bring the first five buttons back.
    tap(d->controls().columnDown);  // disabled now
    settle();
    tap(d->controls().columnUp);
    EXPECT_FLOAT_EQ(d->buttons().tikkaButton->scale(), 0);
    for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(d->categoryButton(k)->scale(), 1) << k;
    EXPECT_EQ(d->controls().columnUp->opacity(), 150);
    settle();
    tap(d->buttons().hairButton);
    EXPECT_EQ(maintag, 1);
}

// Where pictures are decoded ahead, the pieces of the open column are asked for as soon as it
// opens, so that a pick does not wait for the decoding.
TEST_F(DressUp, EachCategoryAsksForItsPiecesBeforeTheyArePicked) {
    enter();
    settle();
    const char* const patterns[] = {"dressup_Hair_Use_", "DV_Necklace_Use_", "dressup_Earring_Use_",
                                    "Dress_Use_",        "DV_Bindi_Use_",    "DV_Tikko_Use_"};
    // Kept to show at the end that opening the categories, dress included, records no choice.
    const int dress = dress_dressGLob;
    // Hair is open already. The order also turns the column down for 6 and back up for 2, so the
    // loading is checked on both of its pages.
    for (int k : {1, 4, 6, 2}) {
        if (k != 1) open(k);
        for (int n = 1; n <= 11; ++n) {
            const std::string piece = patterns[k - 1] + std::to_string(n) + ".png";
            // A texture found in the loader by name shows that the piece was loaded by opening the
            // category, as no thumbnail has been tapped.
            EXPECT_NE(picture(piece), nullptr) << piece << " of category " << k;
        }
    }
    EXPECT_EQ(dress_dressGLob, dress) << "nothing was picked";
}

// One pick in each category, spread over pages 1 to 4, each after a fresh entry so that a count of
// 1 and a single mark belong to that pick alone.
TEST_F(DressUp, PicksPutTheItemOnAndRecordIt) {
    struct Row {
        int k, n;
        const char* layerPicture;
        std::function<void()> expect;
    };
    const Row rows[] = {
        {1, 6, "dressup_Hair_Use_6.png",
         [] {
             EXPECT_EQ(character_hair, 6);
             EXPECT_EQ(dress_hairGlob, 6);
             EXPECT_EQ(thumbHair, "DV_Necklace_Thumb_6.png");
             EXPECT_EQ(getCPictoolDress, 1);
         }},
        {2, 11, "DV_Necklace_Use_11.png",
         [] {
             EXPECT_EQ(character_necklace, 11);
             EXPECT_EQ(dress_necklesGlob, 11);
             EXPECT_EQ(thumbNecklace, "DV_Necklace_Thumb_11.png");
             EXPECT_EQ(getCPictoolDress, 2);
         }},
        {3, 2, "dressup_Earring_Use_2.png",
         [] {
             EXPECT_EQ(character_earings, 2);
             EXPECT_EQ(dress_earingGlob, 2);
             EXPECT_EQ(thumbEaring, "DV_Necklace_Thumb_2.png");
             EXPECT_EQ(getCPictoolDress, 3);
         }},
        {4, 8, "Dress_Use_8.png",
         [] {
             EXPECT_EQ(dress_dressGLob, 8);
             EXPECT_EQ(thumbDress, "DV_Necklace_Thumb_8.png");
             EXPECT_EQ(getCPictoolDress, 4);
         }},
        {5, 3, "DV_Bindi_Use_3.png",
         [] {
             EXPECT_EQ(character_bindi, 3);
             EXPECT_EQ(dress_bindiGlob, 3);
             EXPECT_EQ(thumbBindi, "DV_Necklace_Thumb_3.png");
             EXPECT_EQ(getCPictoolDress, 5);
         }},
        {6, 4, "DV_Tikko_Use_4.png",
         [] {
             EXPECT_EQ(character_tikka, 4);
             EXPECT_EQ(dress_tikkaGlob, 4);
             EXPECT_EQ(thumbTikko, "DV_Necklace_Thumb_4.png");
             EXPECT_EQ(getCPictoolDress, 6);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.layerPicture);
        enter();
        settle();
        if (r.k != 1) open(r.k);
        clearRecords();
        pick(r.n);
        r.expect();
        SpriteWithHue* layer = d->categoryLayer(r.k);
        // The worn picture comes from the name stored on the thumbnail, not from the thumbnail's
        // own picture.
        EXPECT_EQ(layer->fileName(), r.layerPicture);
        EXPECT_GT(layer->scaleY(), 0);
        // The tag records that this layer has had a real pick. The done pulse depends on such
        // layers, and picks of item 1 leave the tag alone.
        EXPECT_EQ(layer->tag(), -2);
        EXPECT_EQ(dcoment, 1);
        EXPECT_EQ(count("Sparkle 2.mp3"), 1);
        // The burst is moved onto the layer just changed, so it appears where the item was put on.
        EXPECT_EQ(d->controls().itemBurst->position(), layer->position());
        EXPECT_FLOAT_EQ(d->controls().itemBurst->scale(), 1);
        // Exactly one thumbnail is marked, whichever page it is on.
        for (int n = 1; n <= 11; ++n) EXPECT_EQ(wiggles(n), n == r.n) << n;
        EXPECT_EQ(d->controls().slider->isVisible(), r.k != 4);

        // The chosen item again: marked, so not idle, so nothing.
        clearRecords();
        // A marked thumbnail has a running action and takes no tap, so the same item can't be
        // counted twice in a row.
        tap(d->thumbnails().thumbs[r.n]);
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(dcoment, 1);
    }
}

// The colour left by an earlier scene is shown on entry, and the first pick puts the global, the
// layer and the slider back to 0.2 together.
TEST_F(DressUp, TheFirstRealPickResetsTheHairColour) {
    enter([] { makeup_hairHue = 3.0f; });
    EXPECT_FLOAT_EQ(d->character().hair->getHue(), 3.0f);
    settle();
    pick(2);
    EXPECT_FLOAT_EQ(makeup_hairHue, 0.2f);
    EXPECT_FLOAT_EQ(d->character().hair->getHue(), 0.2f);
    EXPECT_FLOAT_EQ(d->controls().slider->value(), 0.2f);
}

// Dress 5 is set beforehand, so the dress part can show that picking item 1 does not overwrite the
// stored number.
TEST_F(DressUp, ItemOnePicksKeepTheLookAndDoNotCount) {
    enter([] { dress_dressGLob = 5; });
    settle();
    open(2);
    clearRecords();
    tap(d->thumbnails().thumbs[1]);
    // The necklace stays hidden although its number is recorded as 1 in both globals: item 1
    // stands for wearing none.
    EXPECT_FLOAT_EQ(d->character().necklace->scale(), 0);
    EXPECT_EQ(character_necklace, 1);
    EXPECT_EQ(dress_necklesGlob, 1);
    EXPECT_TRUE(thumbNecklace.empty());
    // A real pick leaves the category's number here; item 1 leaves 0.
    EXPECT_EQ(getCPictoolDress, 0);
    // The slider drops behind from the order 5 it has on entry.
    EXPECT_EQ(d->controls().slider->localZOrder(), 0);
    // Only the click is heard: the sparkle sound belongs to real picks.
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(dcoment, 0);
    EXPECT_NE(d->character().necklace->tag(), -2);
    // Thumbnail 1 pops for 0.8 s and takes no tap meanwhile.
    h->step(0.2);
    clearRecords();
    tap(d->thumbnails().thumbs[1]);
    EXPECT_TRUE(effects().empty());
    h->step(0.7);
    EXPECT_FLOAT_EQ(d->thumbnails().thumbs[1]->scale(), 1);

    settle();
    open(4);
    tap(d->thumbnails().thumbs[1]);
    // For the dress the picture does change to item 1, while the stored number remains 5 and the
    // thumbnail name is emptied.
    EXPECT_EQ(d->character().dress->fileName(), "Dress_Use_1.png");
    EXPECT_EQ(dress_dressGLob, 5);
    EXPECT_TRUE(thumbDress.empty());
    EXPECT_FALSE(d->controls().slider->isVisible());
}

TEST_F(DressUp, EveryTwelfthRealPickCheersAndTheCountRunsAcrossVisits) {
    // Starting at 9 stands for picks made on an earlier visit: entering the scene must not reset
    // the count. Two picks make 11, and the third is the twelfth.
    enter([] { dcoment = 9; });
    settle();
    pick(2);
    pick(3);
    tap(d->thumbnails().thumbs[1]);  // item 1 neither counts nor resets
    settle();
    EXPECT_EQ(dcoment, 11);
    open(2);
    clearRecords();
    pick(2);
    // The counter goes back to 0 on the twelfth pick, so the next cheer needs another twelve.
    EXPECT_EQ(dcoment, 0);
    EXPECT_EQ(stopsAll(), 1);
    const auto e = effects();
    ASSERT_FALSE(e.empty());
    EXPECT_TRUE(kCheers.count(e.back())) << e.back();
    // The stop comes after the pick's own sounds, so the cheer is heard alone.
    const auto& records = h->audio().records();
    // Finds the stop and checks that exactly one record follows it, the cheer. A sound recorded
    // later would play over the cheer, and an earlier cheer would be cut off by the stop.
    const auto stop = std::find_if(records.begin(), records.end(), [](const AudioRecord& a) {
        return a.kind == AudioRecord::Kind::StopAllEffects;
    });
    ASSERT_NE(stop, records.end());
    EXPECT_EQ(std::next(stop)->file, e.back());
    EXPECT_EQ(std::next(stop, 2), records.end());
}

TEST_F(DressUp, AppreciationSpeaksOnEveryFourthIdleCall) {
    const std::set<std::string> voices = {"AMAZING .mp3", "BEAUTIFUL .mp3", "NICE 1.mp3",
                                          "PERFECT.mp3",  "WOW .mp3",       "WONDERFUL .mp3"};
    enter();
    settle();
    clearRecords();
    // Called directly, since only the counter matters here. Three calls are counted silently, and
    // the fourth speaks and sets the counter back to 0.
    for (int i = 1; i <= 3; ++i) d->appreciation();
    EXPECT_EQ(dccout, 3);
    EXPECT_TRUE(effects().empty());
    d->appreciation();
    EXPECT_EQ(dccout, 0);
    ASSERT_FALSE(effects().empty());
    EXPECT_TRUE(voices.count(effects().back())) << effects().back();
    // Speaking starts the busy marker on the background, which the next call finds.
    EXPECT_EQ(d->controls().background->numberOfRunningActions(), 1);
    // Busy: not even counted.
    d->appreciation();
    EXPECT_EQ(dccout, 0);
}

// Hair and earrings are left out on purpose: real picks in the other four categories are enough,
// and the pulse must wait for the last of them.
TEST_F(DressUp, NecklaceDressBindiAndTikkaStartTheDonePulseOnce) {
    enter();
    settle();
    for (int k : {2, 4, 5}) {
        open(k);
        pick(4);
        EXPECT_EQ(d->controls().doneButton->numberOfRunningActions(), 0) << k;
    }
    open(6);
    pick(5);
    EXPECT_EQ(d->controls().doneButton->numberOfRunningActions(), 1);
    // Once the pulse starts all six layers get the tag -3, including the two that had no pick.
    // This keeps later picks from starting it again.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(d->categoryLayer(k)->tag(), -3) << k;
    // Tall screen: between the ratios and 1.3 times them.
    float low = 10, high = 0;
    // The extremes start outside the possible range, so the first frame replaces both. Sixty
    // frames sample one second of the pulse, and the tolerance allows for a peak that falls
    // between two frames.
    for (int f = 0; f < 60; ++f) {
        h->stepFrames(1);
        low = std::min(low, d->controls().doneButton->scale());
        high = std::max(high, d->controls().doneButton->scale());
    }
    EXPECT_NEAR(low, 1.0f, 0.03f);
    EXPECT_NEAR(high, 1.3f, 0.03f);

    // A further pick must neither add a second pulse nor turn the tag back to -2.
    open(2);
    pick(6);
    EXPECT_EQ(d->controls().doneButton->numberOfRunningActions(), 1);
    EXPECT_EQ(d->character().necklace->tag(), -3);
}

TEST_F(DressUp, LayersWhoseStartingPicturesAreMissingStillTakePicksAndTheFinale) {
    // The lambda captures the fixture because it needs the harness, which exists by the time it
    // runs. The pictures are hidden before the scene is built, so the layers start without them.
    enter([this] {
        lumisette::test::hideAssets(
            *h, {"MakeDress_Hair_Use_default.png", "DV_Necklace_Use_2.png",
                 "dressup_Earring_Use_2.png", "Dress_Use_default.png", "DV_Bindi_Use_2.png",
                 "DV_Tikko_Use_2.png", "DV_Star_particle.png"});
    });
    settle();
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        open(k);
        pick(4);
        SpriteWithHue* layer = d->categoryLayer(k);
        ASSERT_NE(layer, nullptr);
        EXPECT_NE(layer->texture(), nullptr);
        // The picked piece must be the texture named by the thumbnail, even though the layer had
        // no picture to begin with.
        EXPECT_EQ(layer->texture(), picture(d->thumbnails().thumbs[4]->name()));
        // A layer flattened in either direction gives a product of 0, so this shows that it is
        // visible in both.
        EXPECT_GT(layer->scaleX() * layer->scaleY(), 0);
    }
    // The pulse follows from the picks alone, so missing starting pictures must not prevent it.
    EXPECT_EQ(d->controls().doneButton->numberOfRunningActions(), 1);
}

TEST_F(DressUp, DoneBeforeAnyPickPlaysTheFinaleThenHomeLeaves) {
    enter();
    settle();
    clearRecords();
    tap(d->controls().doneButton);
    EXPECT_EQ(effects(), (std::vector<std::string>{
                             "Other button.mp3", "I am looking so beautiful.mp3", "particle.mp3"}));
    EXPECT_EQ(d->controls().doneButton->opacity(), 0);
    EXPECT_EQ(d->controls().doneButton->tag(), -2);
    // The home button moves from (180, 1018) towards the corner. The later tap looks up its place
    // again and so hits it there.
    EXPECT_EQ(d->controls().homeButton->position(), Vec2(61, 1049));
    // The finale's particles are told apart from other emitters in the scene by their order 10.
    const auto finale =
        std::count_if(d->children().begin(), d->children().end(), [](engine::Node* n) {
            return dynamic_cast<engine::ParticleSystem*>(n) && n->localZOrder() == 10;
        });
    EXPECT_EQ(finale, 1);
    h->step(0.6);
    for (engine::Node* gone : std::vector<engine::Node*>{
             d->buttons().hairButton, d->controls().slider, d->thumbnails().sidePanel,
             d->thumbnails().sideDown, d->thumbnails().thumbs[1], d->thumbnails().thumbs[3]}) {
        EXPECT_FLOAT_EQ(gone->scale(), 0);
    }
    // This arrow leaves the screen to the left instead of shrinking to 0 like the nodes above.
    EXPECT_EQ(d->controls().columnDown->position(), Vec2(-200, 218));

    clearRecords();
    tap(d->controls().homeButton);
    EXPECT_EQ(stopsAll(), 1);
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(testHost().methods(), std::vector<std::string>{"showInterstitialAd"});
    // The scene changes 0.1 s after the tap: one frame before that the old scene must still run,
    // and the next step goes safely past it.
    h->step(0.1 - kFrame);
    EXPECT_EQ(h->sceneName(), "SimpleCharacterDressUp");
    h->step(0.1 + 3 * kFrame);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
}

TEST_F(DressUp, TwoQuickHomeTapsAskForOneAdvertisementAndChangeTheSceneOnce) {
    enter();
    settle();
    clearRecords();
    int entered = 0;
    // Set after entry, so only scenes entered from here on are counted.
    Director::shared().setSceneObserver([&entered](engine::Scene&) { ++entered; });
    tap(d->controls().homeButton);
    // Two frames are about 0.03 s, so the second tap arrives while the first change is still
    // waiting.
    h->stepFrames(2);
    tap(d->controls().homeButton);  // within 0.1 s of the first
    h->step(0.5);
    EXPECT_EQ(count("Other button.mp3"), 1);
    const auto methods = testHost().methods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "showInterstitialAd"), 1);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
}

// Earring 5 comes from the appearance state, not from a pick here, and is number (5 - 1) / 3 + 1 =
// 2 by page.
TEST_F(DressUp, AWornEarringIsMarkedOnItsOwnPageOnly) {
    enter([] { character_earings = 5; });
    settle();
    open(3);
    // Opening the category copies the worn number and a thumbnail name into the dress-up globals
    // without any pick.
    EXPECT_EQ(dress_earingGlob, 5);
    EXPECT_EQ(thumbEaring, "DV_Necklace_Thumb_5.png");
    for (int n = 1; n <= 11; ++n) EXPECT_FALSE(wiggles(n)) << n;
    // Hidden by hand, so that the check below proves that paging to the worn item brings the
    // slider back.
    d->controls().slider->setVisible(false);
    pageDown(1);
    EXPECT_TRUE(wiggles(5));
    EXPECT_TRUE(d->controls().slider->isVisible());
    // Back on page 1 the mark must not have moved to one of the three thumbnails shown there.
    tap(d->thumbnails().sideUp);
    h->step(0.3);
    EXPECT_EQ(dsubcount, 1);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(wiggles(n)) << n;
}

// Opening a category shows the stars before the page number returns to 1, so the stars belong to
// the page the last panel was on.
TEST_F(DressUp, StarsFollowThePageNumberOfThePanelBefore) {
    enter();
    settle();
    pageDown(2);
    EXPECT_EQ(dsubcount, 3);
    for (int n = 1; n <= 11; ++n)
        EXPECT_FLOAT_EQ(d->thumbnails().stars[n]->scale(), 0) << n;  // hair: none
    tap(d->buttons().necklaceButton);
    // The hair panel was on page 3, so stars 7 to 9 show although the necklaces open on page 1.
    // Once the new panel is paged to 2, its stars are 4 to 6.
    for (int n = 1; n <= 11; ++n) {
        EXPECT_FLOAT_EQ(d->thumbnails().stars[n]->scale(), n >= 7 && n <= 9 ? 1 : 0) << n;
    }
    // The stars share the three slots of the panel: 7 is the first of its page and so sits where
    // thumbnail 1 does.
    EXPECT_EQ(d->thumbnails().stars[7]->position(), d->thumbnails().thumbs[1]->position());
    EXPECT_EQ(d->thumbnails().stars[11]->position(), Vec2(0, 0));
    // Stars 1 and 11 have no slot: shown, they would sit half off the window at its corner.
    EXPECT_FALSE(d->thumbnails().stars[1]->isVisible());
    // Visibility is set apart from scale, so a star without a slot stays unseen even when its page
    // gives it scale 1.
    EXPECT_FALSE(d->thumbnails().stars[11]->isVisible());
    EXPECT_TRUE(d->thumbnails().stars[7]->isVisible());
    EXPECT_EQ(dsubcount, 1);
    settle();
    pageDown(1);
    for (int n = 1; n <= 11; ++n) {
        EXPECT_FLOAT_EQ(d->thumbnails().stars[n]->scale(), n >= 4 && n <= 6 ? 1 : 0) << n;
    }
}

TEST_F(DressUp, DoneTakesTheShownStarsAwayWithTheSidePanel) {
    enter();
    settle();
    open(3);  // earrings: the stars of page 1 stand over the slots and twinkle
    // Checked first, so that the zeros after the done tap are a real change. Star 1 has no slot
    // and is left out.
    ASSERT_FLOAT_EQ(d->thumbnails().stars[2]->scale(), 1);
    ASSERT_FLOAT_EQ(d->thumbnails().stars[3]->scale(), 1);
    tap(d->controls().doneButton);
    h->step(0.6);
    ASSERT_FLOAT_EQ(d->thumbnails().sidePanel->scale(), 0);
    for (int n = 1; n <= 11; ++n) EXPECT_FLOAT_EQ(d->thumbnails().stars[n]->scale(), 0) << n;
    // The twinkle actions still run after the panel is gone. Five more seconds show that they do
    // not scale the stars up again.
    h->step(5);  // their twinkles run on, unseen
    for (int n = 1; n <= 11; ++n) EXPECT_FLOAT_EQ(d->thumbnails().stars[n]->scale(), 0) << n;
}

TEST_F(DressUp, SidePanelArrowsPageThroughFourPages) {
    enter();
    settle();
    // At either end the arrow for going further is disabled, so the page stays between 1 and 4.
    tap(d->thumbnails().sideUp);  // disabled on page 1
    EXPECT_EQ(dsubcount, 1);
    clearRecords();
    pageDown(3);
    EXPECT_EQ(count("Panel Entry.mp3"), 3);
    EXPECT_EQ(dsubcount, 4);
    EXPECT_EQ(d->thumbnails().sideDown->opacity(), 150);
    for (int n = 1; n <= 11; ++n)
        EXPECT_FLOAT_EQ(d->thumbnails().thumbs[n]->scale(), n >= 10 ? 1 : 0) << n;
    // On page 4 another tap must neither change the page nor upset the step back to 3 that
    // follows.
    tap(d->thumbnails().sideDown);
    h->step(0.3);
    EXPECT_EQ(dsubcount, 4);
    tap(d->thumbnails().sideUp);
    h->step(0.3);
    EXPECT_EQ(dsubcount, 3);
    EXPECT_EQ(d->thumbnails().sideDown->opacity(), 255);
    for (int n = 1; n <= 11; ++n)
        EXPECT_FLOAT_EQ(d->thumbnails().thumbs[n]->scale(), n >= 7 && n <= 9 ? 1 : 0);
}

// Each row pairs a category with the global that stores its hue. Entering again for every row
// keeps one category's change from reaching the next.
TEST_F(DressUp, TheSliderRecoloursOnlyTheOpenJewelOrHair) {
    struct Row {
        int k;
        float* stored;
    };
    const Row rows[] = {{1, &makeup_hairHue},
                        {2, &makeup_necaleshHue},
                        {3, &makeup_earingHue},
                        {5, &makeup_BindiHue},
                        {6, &makeup_TikkoHue}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.k);
        enter();
        settle();
        if (r.k != 1) open(r.k);
        // Setting the value from code runs the same change handling as a drag, so both the open
        // layer and its stored hue follow.
        d->controls().slider->setValue(4.0f);
        EXPECT_FLOAT_EQ(d->categoryLayer(r.k)->getHue(), 4.0f);
        EXPECT_FLOAT_EQ(*r.stored, 4.0f);
    }
    // The slider is hidden for dresses but can still be set from code. Neither the dress nor the
    // hair, the category open before it, may take the value 5.
    enter([] { makeup_dressHue = 0.2f; });
    settle();
    open(4);
    const float hairBefore = makeup_hairHue;
    d->controls().slider->setValue(5.0f);
    EXPECT_FLOAT_EQ(d->character().dress->getHue(), 0.2f);
    EXPECT_FLOAT_EQ(makeup_dressHue, 0.2f);
    EXPECT_FLOAT_EQ(makeup_hairHue, hairBefore);
    EXPECT_FLOAT_EQ(d->character().hair->getHue(), hairBefore);
}

TEST_F(DressUp, TheEyesFollowAMovingFingerAndComeBack) {
    enter();
    settle();
    const Vec2 rest = d->character().eyeLenses->position();
    // The finger goes down below the face and moves 228 to the right, so the lenses must shift
    // right and down from their resting place.
    h->press(384, 200);
    h->move(612, 200);
    h->stepFrames(1);
    EXPECT_GT(d->character().eyeLenses->position().x, rest.x + 0.5f);
    EXPECT_LT(d->character().eyeLenses->position().y, rest.y);
    h->release(612, 200);
    h->stepFrames(1);
    // The comparison is exact: the lenses return to the stored place and do not gather small
    // errors from the moves.
    EXPECT_EQ(d->character().eyeLenses->position(), rest);
}

TEST_F(DressUp, TheSelectionScreensDressUpTileOpensTheScene) {
    // Does not use enter, as the scene has to be reached through the selection screen; d stays
    // unset, and only the scene's name is checked.
    h = lumisette::test::makeGameHarness({.launch = true});
    levelNo = 2;
    Director::shared().replaceScene(Level_Screen::createScene());
    h->step(2.1);
    // The tile's height is scaled by 0.8 about the middle of the window at 512: 512 + 226 * 0.8 =
    // 692.8.
    h->tap(552, 512 + (738 - 512) * 0.8f);
    h->step(0.7 + 0.6);
    EXPECT_EQ(h->sceneName(), "SimpleCharacterDressUp");
}

}  // namespace
