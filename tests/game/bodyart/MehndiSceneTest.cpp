// The hand and leg mehndi scenes, driven by taps at the design points of their layer: entry,
// choosing designs across the panel pages, the none button, the panel toggle, the slider, the
// all-designs celebration and the way home.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/AppGlobals.h"
#include "audio/AudioRecord.h"
#include "audio/RecordingAudio.h"
#include "bodyart/HandMehndi.h"
#include "bodyart/LegMehendi.h"
#include "face/AppearanceState.h"
#include "input/EventDispatcher.h"
#include "menus/Level_Screen.h"
#include "nodes/Slider.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "time/Action.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SpriteWithHue.h"

using engine::AudioRecord;
using engine::Director;
using engine::Vec2;
using lumisette::test::Harness;
using lumisette::test::testHost;

namespace {

// One frame at 60 per second. Waits add two of these to a duration so that rounding to whole
// frames cannot leave them just short of it.
constexpr double kFrame = 1.0 / 60;

// What tells the two variants apart for the fixture: the name the scene must report and the
// function that creates it.
struct Limb {
    const char* name;
    engine::Scene* (*createScene)();
};
const Limb kHand{"HandMehndi", HandMehndi::createScene};
const Limb kLeg{"LegMehendi", LegMehendi::createScene};

// Drives one mehndi scene at a time through taps, and reads the outcome from the layer's nodes and
// progress, the audio records and the recording host. A test calls enter, normally pastEntry, and
// then the tapping helpers; before enter there is no harness to act on. Failed ASSERTs inside a
// helper leave only that helper, and the test body goes on.
class Mehndi : public ::testing::Test {
protected:
    /// Launches the game and enters the scene of `limb`; `prepare` runs just before it.
    void enter(const Limb& limb, const std::function<void()>& prepare = {}) {
        // The old harness goes first, because tests call enter several times and two of them must
        // not share the director. From here until it is assigned below, m may point to a destroyed
        // layer.
        h.reset();
        // The harness does not reset levelNo, so a value left by an earlier test would carry over.
        levelNo = 1;
        h = lumisette::test::makeGameHarness({.launch = true});
        // This comes after the launch, so the launch cannot overwrite what is prepared, and before
        // createScene, so the scene's construction already sees it.
        if (prepare) prepare();
        Director::shared().replaceScene(limb.createScene());
        h->stepFrames(1);
        // The origin for until: times there count from the scene's first frame and not from the
        // launch.
        t0 = h->time();
        m = dynamic_cast<MehndiScene*>(h->scene()->children().front());
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(h->sceneName(), limb.name);
    }
    /// Past the entry lock and the start voice, with every record so far cleared.
    void pastEntry() {
        // The lock lasts 1.0 s and the voice starts as it ends, so two frames more put both
        // behind.
        until(1.0 + 2 * kFrame);
        ASSERT_TRUE(Director::shared().eventDispatcher().isEnabled());
        clearRecords();
    }
    // Sounds and host calls are both dropped, so that later checks can compare whole lists instead
    // of searching them.
    void clearRecords() {
        h->audio().clearRecords();
        testHost().clear();
    }
    // An absolute time within the scene, so successive calls do not add up as h->step does.
    void until(double seconds) { h->stepUntil(t0 + seconds); }
    /// Taps the window where `node`'s centre shows.
    void tap(const engine::Node* node) {
        // A position is in the parent's space, so the conversion goes through the parent and takes
        // in the layer's squash and the panel's scale. Under a parent at scale 0 every child falls
        // on one point, and such a tap is useless.
        const Vec2 w = node->parent()->convertToWorldSpace(node->position());
        h->tap(w.x, w.y);
    }
    /// Turns the pages forward to `page`, letting each page change settle.
    void goToPage(int page) {
        // Forward only: being beyond the page already ends the loop at once and fails the check
        // below. Four turns lead from page 1 to 5, and the bound of five keeps a dead arrow from
        // looping for ever.
        for (int tries = 0; m->progress().pageNo < page && tries < 5; ++tries) {
            tap(m->nodes().nextButton);
            // The arrow ignores taps for 0.8 s after a page change.
            h->step(0.8 + 2 * kFrame);
        }
        ASSERT_EQ(m->progress().pageNo, page) << "the next arrow did not turn the page";
    }
    /// Taps design `n` on its page and lets the busy time and the wiggle start pass.
    void choose(int n) {
        // Four designs to a page: design 7 gives 6 / 4 + 1 = 2, design 20 gives 19 / 4 + 1 = 5.
        // Since pages only turn forward, designs must be chosen in ascending page order.
        goToPage((n - 1) / 4 + 1);
        tap(m->nodes().frames[n]);
        h->step(0.4 + 2 * kFrame);
    }
    std::vector<std::string> effects() const { return h->effectsPlayed(); }
    long count(const std::string& file) const {
        const auto e = effects();
        return std::count(e.begin(), e.end(), file);
    }
    // The layers come in child order, which the celebration test relies on to tell an ordinary
    // burst from the last one.
    std::vector<ParticleSetup*> bursts() const {
        std::vector<ParticleSetup*> layers;
        for (engine::Node* child : m->children()) {
            if (auto* p = dynamic_cast<ParticleSetup*>(child)) layers.push_back(p);
        }
        return layers;
    }

    std::unique_ptr<Harness> h;
    // Not owned: the layer belongs to the scene and dies with the harness.
    MehndiScene* m = nullptr;
    double t0 = 0;
};

// The voices one of which follows the chime when a design is chosen. Tests check membership,
// because which one plays is not fixed.
const std::set<std::string> kAppreciation = {"Amazing mehndi design.mp3",
                                             "awesome design.mp3",
                                             "pretty.mp3",
                                             "febulous design.mp3",
                                             "beautiful.mp3",
                                             "impressive design.mp3",
                                             "impressive.mp3"};

// Both variants share the background, toggle picture, slider and home button; the table holds only
// what differs between hand and leg.
TEST_F(Mehndi, EntryLaysOutEachVariantInTheSquashedLayer) {
    struct Row {
        const Limb* limb;
        Vec2 limbAt, designAt, nailAt, paintAt, toggleAt;
        const char *limbPicture, *designPicture, *nailPicture, *paintPicture, *thumb1;
        float thumbDrop;
    };
    // I5_Height is 120 in these scenes.
    const Row rows[] = {
        {&kHand,
         {384, 384},
         {396, 354},
         {384, 384},
         {384, 385},
         {70, 247},
         "HMhand.png",
         "HMhand1.png",
         "HMnail.png",
         "HandPaintdefult.png",
         "HMthumb1.png",
         17},
        {&kLeg,
         {379, 346},
         {378, 206},
         {386, 665},
         {381, 350},
         {54, 208},
         "LMleg.png",
         "LMleg1.png",
         "LMnail.png",
         "LegPaintdefult.png",
         "LMthumb1.png",
         0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.limb->name);
        enter(*r.limb);
        EXPECT_EQ(I5_Height, 120);
        // The background's own 1.3 offsets the squash: 0.8 * 1.3 = 1.04 of its height.
        EXPECT_FLOAT_EQ(m->scaleY(), 0.8f);
        EXPECT_FLOAT_EQ(m->nodes().bg->scaleY(), 1.3f);
        EXPECT_EQ(m->nodes().bg->fileName(), "handMehdiBg.png");
        EXPECT_EQ(m->nodes().bg->position(), Vec2(384, 512));

        // Drawn in this order, so the design lies between the limb and the nail.
        const std::vector<engine::Node*>& c = m->children();
        // A node that is not a child gets the child count, larger than any real index.
        const auto index = [&](engine::Node* n) {
            return std::find(c.begin(), c.end(), n) - c.begin();
        };
        EXPECT_LT(index(m->nodes().bg), index(m->nodes().limb));
        EXPECT_LT(index(m->nodes().limb), index(m->nodes().design));
        EXPECT_LT(index(m->nodes().design), index(m->nodes().nail));
        EXPECT_LT(index(m->nodes().nail), index(m->nodes().paintDefault));
        EXPECT_LT(index(m->nodes().paintDefault), index(m->nodes().bottomPanel));

        EXPECT_EQ(m->nodes().limb->fileName(), r.limbPicture);
        EXPECT_EQ(m->nodes().limb->position(), r.limbAt);
        // Created from a texture, the hue sprite keeps no file name: compare the pictures.
        const engine::Texture* first = Director::shared().textureLoader().find(r.designPicture);
        // Without this check a missing picture could pass below as two equal null pointers.
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(m->nodes().design->texture(), first);
        EXPECT_EQ(m->nodes().design->position(), r.designAt);
        EXPECT_FALSE(m->nodes().design->isVisible());
        EXPECT_EQ(m->nodes().nail->fileName(), r.nailPicture);
        EXPECT_EQ(m->nodes().nail->position(), r.nailAt);
        EXPECT_EQ(m->nodes().paintDefault->fileName(), r.paintPicture);
        EXPECT_EQ(m->nodes().paintDefault->position(), r.paintAt);
        EXPECT_EQ(m->nodes().panelToggle->fileName(), "HMpanelShow.png");
        EXPECT_EQ(m->nodes().panelToggle->position(), r.toggleAt);
        EXPECT_EQ(m->nodes().homeButton->fileName(), "menu.png");
        EXPECT_EQ(m->nodes().homeButton->position(), Vec2(80, 1040));

        EXPECT_EQ(m->nodes().slider->position(), Vec2(739, 613));
        EXPECT_FLOAT_EQ(m->nodes().slider->rotation(), 90);
        EXPECT_EQ(m->nodes().slider->localZOrder(), 90);
        // Scale 0 hides the slider until a design is chosen; its value already stands at the lower
        // limit.
        EXPECT_FLOAT_EQ(m->nodes().slider->scale(), 0);
        EXPECT_FLOAT_EQ(m->nodes().slider->value(), 0.2f);
        EXPECT_FLOAT_EQ(m->nodes().slider->minimumAllowedValue(), 0.2f);
        EXPECT_FLOAT_EQ(m->nodes().slider->maximumAllowedValue(), 6.5f);
        // The track runs on to 6.8, beyond the allowed 6.5, so a drag to its end is capped.
        EXPECT_FLOAT_EQ(m->nodes().slider->maximumValue(), 6.8f);

        // The panel: page 1 comes up 0.2 s late, over 0.2 s; the other pages stay at 0.
        EXPECT_EQ(m->nodes().preButton->opacity(), 150);
        EXPECT_EQ(m->nodes().nextButton->opacity(), 255);
        // Frames 7 and 3 both take the third slot of their page, yet lie at different x: 465 and
        // 526.
        EXPECT_EQ(m->nodes().frames[7]->position(), Vec2(465, 87));
        EXPECT_EQ(m->nodes().frames[3]->position(), Vec2(526, 87));
        EXPECT_EQ(m->nodes().thumbs[1]->fileName(), r.thumb1);
        // The hand's thumbnail sits 17 lower, at 63 - 17 = 46; the leg's stays at 63.
        EXPECT_EQ(m->nodes().thumbs[1]->position(), Vec2(63, 63 - r.thumbDrop));
        // 0.2 s of delay plus 0.2 s of growth, and two frames to spare.
        until(0.4 + 2 * kFrame);
        for (int i = 1; i <= 20; ++i)
            EXPECT_FLOAT_EQ(m->nodes().frames[i]->scale(), i <= 4 ? 1 : 0) << i;
        EXPECT_FLOAT_EQ(m->nodes().noneButton->scale(), 1);
    }
}

TEST_F(Mehndi, EntryResetsTheCharacterAndLocksInputForOneSecondThenSpeaks) {
    struct Row {
        const Limb* limb;
        const char* screen;
        const char* voice;
    };
    const Row rows[] = {
        {&kHand, "Lumisette : HandMehendi", "She likes to do mehndi2.mp3"},
        {&kLeg, "Lumisette : LegMehendi", "Today is very special day for her2.mp3"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.limb->name);
        // Every value set here differs from its reset value, so an omitted reset shows up as a
        // failure. They are set after the launch, which might otherwise have changed them.
        enter(*r.limb, [] {
            character_hair = character_necklace = 4;
            makeup_hairHue = makeup_braceletHue = 3.0f;
            dress_dressGLob = 5;
            subtag8 = 7;
            opcou = 10;
            pimpcount = tcou = timer = 3;
            makeup_BindiHue = 2.5f;  // no reset touches the bindi colour
            // Drops the launch's own host calls, so the exact list below holds only those of
            // entering the scene.
            testHost().clear();
        });
        EXPECT_EQ(character_hair, -1);
        EXPECT_EQ(character_necklace, -1);
        EXPECT_FLOAT_EQ(makeup_hairHue, 0.2f);
        EXPECT_FLOAT_EQ(makeup_braceletHue, 0.2f);
        EXPECT_EQ(dress_dressGLob, 0);
        EXPECT_EQ(subtag8, 0);
        EXPECT_EQ(opcou, 255);
        EXPECT_EQ(pimpcount, 0);
        EXPECT_EQ(tcou, 0);
        EXPECT_EQ(timer, 0);
        EXPECT_FLOAT_EQ(makeup_BindiHue, 2.5f);
        EXPECT_EQ(testHost().methods(), (std::vector<std::string>{"hideMore", "mainScreenFalse"}));
        EXPECT_EQ(testHost().screens().back(), r.screen);

        // The whole application hears nothing for 1 s: a tap on frame 1 is lost.
        until(0.5);
        EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled());
        tap(m->nodes().frames[1]);
        // One frame before the lock ends: neither the tap at 0.5 s nor the voice may have had an
        // effect.
        until(1.0 - kFrame);
        EXPECT_EQ(m->progress().selectedDesign, 0);
        EXPECT_TRUE(effects().empty());
        until(1.0 + kFrame);
        EXPECT_TRUE(Director::shared().eventDispatcher().isEnabled());
        EXPECT_EQ(effects(), std::vector<std::string>{r.voice});
        const auto& voice = h->audio().records().back();
        // The scene must keep the id of the voice, since choosing a design or going home stops the
        // voice by it.
        EXPECT_EQ(m->progress().startVocalId, unsigned(voice.id));
    }
}

// The typical event: frame 7 on page 2 of the hand.
TEST_F(Mehndi, TappingFrameSevenShowsItsDesignRecolourableWithAChimeAndAWiggle) {
    enter(kHand);
    pastEntry();
    // Read before any tap, so the stop recorded later can be matched to this very voice.
    const int voice = int(m->progress().startVocalId);
    goToPage(2);
    // The page turn made its own sound, which would upset the exact count after the tap.
    clearRecords();

    tap(m->nodes().frames[7]);
    const std::vector<std::string> now = effects();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0], "Other button.mp3");
    EXPECT_TRUE(kAppreciation.count(now[1])) << now[1];
    const auto& records = h->audio().records();
    ASSERT_FALSE(records.empty());
    // The stop is the first record, ahead of the chime, so the start voice does not talk over the
    // appreciation.
    EXPECT_EQ(records.front().kind, AudioRecord::Kind::StopEffect);
    EXPECT_EQ(records.front().id, voice);

    EXPECT_EQ(m->nodes().design->fileName(), "HMhand7.png");
    EXPECT_TRUE(m->nodes().design->isVisible());
    EXPECT_EQ(m->nodes().design->position(), Vec2(399, 365));
    EXPECT_FLOAT_EQ(m->nodes().slider->scale(), 1);
    EXPECT_FLOAT_EQ(m->nodes().slider->value(), 0.2f);
    // The hue follows the slider back to its start value, so a new design does not inherit the
    // colour of the previous one.
    EXPECT_FLOAT_EQ(m->nodes().design->getHue(), 0.2f);
    EXPECT_EQ(m->progress().selectedDesign, 7);
    EXPECT_TRUE(m->progress().tried[7]);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->localZOrder(), 100);

    // The burst's sound comes from its first frame and not from the tap itself, so one frame must
    // pass.
    h->stepFrames(1);
    EXPECT_EQ(effects().back(), "PARTICLE 1.mp3");
    // Busy for 0.4 s: frame 8 does not answer yet.
    h->step(0.2);
    tap(m->nodes().frames[8]);
    EXPECT_EQ(m->progress().selectedDesign, 7);
    // 0.2 + 0.25 = 0.45 s and a frame since the tap: the busy time is over and the frame is back
    // at full size.
    h->step(0.25);
    EXPECT_FLOAT_EQ(m->nodes().frames[7]->scale(), 1);
    // Wiggling: towards -10 degrees, then on to 10, for ever.
    h->step(0.2);
    EXPECT_LT(m->nodes().frames[7]->rotation(), -1);
    h->step(0.6);
    EXPECT_GT(m->nodes().frames[7]->rotation(), 1);
    // A single action: the wiggle is one endless sequence, with nothing left over from the tap's
    // own animation.
    EXPECT_EQ(m->nodes().frames[7]->numberOfRunningActions(), 1);
    EXPECT_EQ(m->nodes().frames[6]->rotation(), 0);
}

// The hand has three places: designs 1 and 20 share one, 5 and 19 another, 8 and 13 a third. The
// leg rows all keep the starting place.
TEST_F(Mehndi, EachDesignTakesItsPictureAndPlace) {
    struct Row {
        const Limb* limb;
        int n;
        const char* picture;
        Vec2 at;
    };
    const Row rows[] = {
        {&kHand, 1, "HMhand1.png", {396, 354}},   {&kHand, 5, "HMhand5.png", {399, 365}},
        {&kHand, 8, "HMhand8.png", {401, 365}},   {&kHand, 13, "HMhand13.png", {401, 365}},
        {&kHand, 19, "HMhand19.png", {399, 365}}, {&kHand, 20, "HMhand20.png", {396, 354}},
        {&kLeg, 5, "LMleg5.png", {378, 206}},     {&kLeg, 13, "LMleg13.png", {378, 206}},
    };
    // A scene is entered only when the limb changes, so the rows must stay grouped by limb and
    // ascend within each group.
    const Limb* entered = nullptr;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.picture);
        if (entered != r.limb) {
            enter(*r.limb);
            pastEntry();
            entered = r.limb;
        }
        choose(r.n);
        EXPECT_EQ(m->progress().selectedDesign, r.n);
        EXPECT_EQ(m->nodes().design->fileName(), r.picture);
        EXPECT_EQ(m->nodes().design->position(), r.at);
    }
}

TEST_F(Mehndi, DesignsShowEvenWhenTheStartingDesignPictureIsMissing) {
    struct Row {
        const Limb* limb;
        const char* missing;
        const char* picture;
    };
    const Row rows[] = {{&kHand, "HMhand1.png", "HMhand5.png"},
                        {&kLeg, "LMleg1.png", "LMleg5.png"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.limb->name);
        // The assets are swapped inside prepare: the launch still has them all, but the scene is
        // created without its starting picture.
        enter(*r.limb, [this, &r] { lumisette::test::hideAssets(*h, {r.missing}); });
        pastEntry();
        choose(5);
        ASSERT_NE(m->nodes().design, nullptr);
        EXPECT_TRUE(m->nodes().design->isVisible());
        EXPECT_NE(m->nodes().design->texture(), nullptr);
        // Compared by texture, as a sprite merely made visible without a picture would pass the
        // visibility check.
        EXPECT_EQ(m->nodes().design->texture(), Director::shared().textureLoader().find(r.picture));
    }
}

TEST_F(Mehndi, TheDesignAlreadyShownDoesNothing) {
    enter(kHand);
    pastEntry();
    choose(2);
    // Lets the actions set off by the first choice run out, so that any found below would come
    // from the second tap.
    h->step(1);
    clearRecords();
    const auto layers = bursts().size();
    // Choosing a design sets the slider to 0.2, so 3.0 surviving the tap proves that nothing was
    // chosen again.
    m->nodes().slider->setValue(3.0f);
    tap(m->nodes().frames[2]);
    h->step(0.5);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(bursts().size(), layers);
    EXPECT_FLOAT_EQ(m->nodes().slider->value(), 3.0f);
    EXPECT_EQ(m->nodes().bg->numberOfRunningActions(), 0);
    EXPECT_EQ(std::count(m->progress().tried.begin(), m->progress().tried.end(), true), 1);
}

TEST_F(Mehndi, TheNoneButtonHidesTheDesignAndTheSliderOnlyWhileADesignShows) {
    enter(kHand);
    pastEntry();
    // No design shows yet, so the button must stay silent.
    tap(m->nodes().noneButton);
    h->step(0.5);
    EXPECT_TRUE(effects().empty());

    choose(3);
    // Moved off its start value, so that the return to 0 below is a real change.
    m->nodes().slider->setValue(4.0f);
    clearRecords();
    tap(m->nodes().noneButton);
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_FALSE(m->nodes().design->isVisible());
    EXPECT_FLOAT_EQ(m->nodes().slider->scale(), 0);
    // The none button goes to 0, below the 0.2 that is the lowest allowed value for a drag.
    EXPECT_FLOAT_EQ(m->nodes().slider->value(), 0);
    EXPECT_FLOAT_EQ(m->nodes().design->getHue(), 0);
    EXPECT_EQ(m->progress().selectedDesign, 0);
    // The wiggle must be stopped and the frame straightened, or it would stay tilted at whatever
    // angle it had reached.
    EXPECT_FLOAT_EQ(m->nodes().frames[3]->rotation(), 0);
    EXPECT_EQ(m->nodes().frames[3]->numberOfRunningActions(), 0);

    // The same design again: shown anew, and still counted once.
    h->step(0.5);
    tap(m->nodes().frames[3]);
    EXPECT_EQ(m->progress().selectedDesign, 3);
    EXPECT_TRUE(m->nodes().design->isVisible());
    EXPECT_FLOAT_EQ(m->nodes().slider->scale(), 1);
    // Hiding a design does not clear its tried flag; otherwise choosing it again would alter the
    // progress towards twenty.
    EXPECT_EQ(std::count(m->progress().tried.begin(), m->progress().tried.end(), true), 1);
}

TEST_F(Mehndi, DimmedArrowsAtPageOneAndPageFiveDoNothing) {
    enter(kHand);
    pastEntry();
    // Opacity 150 marks an arrow that has nowhere to go; tapping it gives neither sound nor page.
    tap(m->nodes().preButton);
    h->step(1);
    EXPECT_EQ(m->progress().pageNo, 1);
    EXPECT_TRUE(effects().empty());

    goToPage(5);
    EXPECT_EQ(m->nodes().nextButton->opacity(), 150);
    EXPECT_EQ(m->nodes().preButton->opacity(), 255);
    for (int i = 1; i <= 20; ++i)
        EXPECT_FLOAT_EQ(m->nodes().frames[i]->scale(), i > 16 ? 1 : 0) << i;
    // The none button belongs to page 1 and shrinks away with it.
    EXPECT_FLOAT_EQ(m->nodes().noneButton->scale(), 0);
    clearRecords();
    tap(m->nodes().nextButton);
    h->step(1);
    EXPECT_EQ(m->progress().pageNo, 5);
    EXPECT_TRUE(effects().empty());

    // Back one page: the arrow answers and blocks further taps for 0.8 s.
    tap(m->nodes().preButton);
    EXPECT_EQ(m->progress().pageNo, 4);
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    h->step(0.5);
    // At 0.5 s the 0.8 s block still holds and the tap is lost; a further 0.4 s makes 0.9 s, and
    // the next tap turns to page 3.
    tap(m->nodes().preButton);
    EXPECT_EQ(m->progress().pageNo, 4);
    h->step(0.4);
    tap(m->nodes().preButton);
    EXPECT_EQ(m->progress().pageNo, 3);
}

// Where pictures are decoded ahead, a design's full-window picture is asked for as soon as its
// page shows, so that its tap does not wait for the decoding.
TEST_F(Mehndi, EachPageAsksForItsDesignsBeforeTheyAreTapped) {
    for (const Limb* limb : {&kHand, &kLeg}) {
        SCOPED_TRACE(limb->name);
        enter(*limb);
        pastEntry();
        const engine::TextureLoader& cache = Director::shared().textureLoader();
        for (int page = 1; page <= 5; ++page) {
            goToPage(page);
            // Page 2 covers 4 * 1 + 1 = 5 up to 4 * 2 = 8.
            for (int n = 4 * (page - 1) + 1; n <= 4 * page; ++n) {
                const std::string picture =
                    (limb == &kHand ? "HMhand" : "LMleg") + std::to_string(n) + ".png";
                EXPECT_NE(cache.find(picture), nullptr) << picture << " on page " << page;
            }
        }
        // Shows that the pictures were there through the page turns alone, since choosing a design
        // would have loaded its picture as well.
        EXPECT_EQ(m->progress().selectedDesign, 0) << "no design was tapped";
    }
}

TEST_F(Mehndi, WithThePanelHiddenItsTapsChangeNeitherPageNorDesign) {
    enter(kLeg);
    pastEntry();
    tap(m->nodes().panelToggle);
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_FALSE(m->progress().isPanelShown);
    EXPECT_FLOAT_EQ(m->nodes().bottomPanel->scale(), 0);
    EXPECT_EQ(m->nodes().panelToggle->fileName(), "HMpanelHide.png");

    // A second toggle within 0.2 s is ignored.
    h->step(0.1);
    tap(m->nodes().panelToggle);
    EXPECT_FALSE(m->progress().isPanelShown);
    // 0.1 + 0.2 = 0.3 s since the first toggle, so the lock is over and cannot be what makes the
    // taps below fail.
    h->step(0.2);
    clearRecords();
    // Where the panel's controls were (the panel is at scale 0, so tap its layer's space).
    for (Vec2 p : {m->nodes().frames[1]->position(), m->nodes().nextButton->position(),
                   m->nodes().noneButton->position()}) {
        const Vec2 w = m->convertToWorldSpace(p);
        h->tap(w.x, w.y);
        // Long enough after each tap that a busy time started by one could not mask a response to
        // the next.
        h->step(0.5);
    }
    EXPECT_EQ(m->progress().pageNo, 1);
    EXPECT_EQ(m->progress().selectedDesign, 0);
    EXPECT_TRUE(effects().empty());

    tap(m->nodes().panelToggle);
    EXPECT_TRUE(m->progress().isPanelShown);
    EXPECT_FLOAT_EQ(m->nodes().bottomPanel->scale(), 1);
    EXPECT_EQ(m->nodes().panelToggle->fileName(), "HMpanelShow.png");
    // Waits out the toggle's own 0.2 s, after which the panel must answer again.
    h->step(0.3);
    tap(m->nodes().frames[1]);
    EXPECT_EQ(m->progress().selectedDesign, 1);
}

TEST_F(Mehndi, TheLegResetsTheSliderToZeroAndAddsItsSoundTheHandToPointTwo) {
    struct Row {
        const Limb* limb;
        float start;
        std::vector<std::string> extra;
    };
    const Row rows[] = {{&kHand, 0.2f, {}}, {&kLeg, 0.0f, {"particle 2.mp3"}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.limb->name);
        enter(*r.limb);
        pastEntry();
        // Design 1 comes first so that the tap on frame 2 is a change of design on the same page,
        // with no page sound mixed in.
        choose(1);
        // Far from both start values, 0.2 and 0, so that the reset is visible for either limb.
        m->nodes().slider->setValue(5.0f);
        clearRecords();
        tap(m->nodes().frames[2]);
        EXPECT_FLOAT_EQ(m->nodes().slider->value(), r.start);
        EXPECT_FLOAT_EQ(m->nodes().design->getHue(), r.start);
        std::vector<std::string> played = effects();
        // Chime and voice make two; the leg's extra sound makes three.
        ASSERT_EQ(played.size(), 2 + r.extra.size());
        EXPECT_EQ(std::vector<std::string>(played.begin() + 2, played.end()), r.extra);
    }
}

TEST_F(Mehndi, DraggingTheSliderRecoloursTheDesignWithinItsAllowedRange) {
    enter(kHand);
    pastEntry();
    choose(4);
    const int before = int(effects().size());
    // The vertical slider at the right edge: along its track is down the screen.
    const auto along = [&](float x) { return m->nodes().slider->convertToWorldSpace({x, 22}); };
    const Vec2 a = along(210), b = along(260);
    // Makes sure that the track really runs downwards on screen, which the drags below assume.
    EXPECT_LT(b.y, a.y);
    h->drag({a, b});
    EXPECT_GT(m->nodes().design->getHue(), 0.2f);
    EXPECT_FLOAT_EQ(m->nodes().design->getHue(), m->nodes().slider->value());
    EXPECT_EQ(m->progress().selectedDesign, 4);  // the slider took the touch, not the panel
    EXPECT_EQ(int(effects().size()), before);
    // The drag ends well past the track, and the hue stops at the allowed 6.5 instead of the
    // track's 6.8.
    h->drag({a, along(420), along(600)});
    EXPECT_FLOAT_EQ(m->nodes().design->getHue(), 6.5f);
}

TEST_F(Mehndi, TheTwentiethDesignPlaysBothBurstsAndStartsTheHomePulseEveryTime) {
    enter(kHand);
    pastEntry();
    // Nineteen different designs are one short of the celebration, so neither its sound nor the
    // home pulse may have started.
    for (int n = 1; n <= 19; ++n) choose(n);
    EXPECT_EQ(count("particle 2.mp3"), 0);
    EXPECT_EQ(m->nodes().homeButton->numberOfRunningActions(), 0);
    goToPage(5);
    clearRecords();
    tap(m->nodes().frames[20]);
    const auto layers = bursts();
    // Every choice leaves its burst layer in place: nineteen from before, one for design 20 and
    // one for the celebration. Index 19 is thus the ordinary burst at order 100, and index 20 the
    // celebration, above everything.
    ASSERT_EQ(layers.size(), 21u);
    EXPECT_EQ(layers[19]->localZOrder(), 100);
    EXPECT_EQ(layers[20]->localZOrder(), 150000);
    EXPECT_EQ(effects().back(), "particle 2.mp3");
    h->stepFrames(1);
    const std::vector<std::string> after = effects();
    // The two layers sound on their first frame, in the order they were added.
    EXPECT_EQ(std::vector<std::string>(after.end() - 2, after.end()),
              (std::vector<std::string>{"PARTICLE 1.mp3", "particle.mp3"}));
    // All flags are cleared at the celebration itself, the twentieth included, so counting starts
    // again from none.
    EXPECT_EQ(std::count(m->progress().tried.begin(), m->progress().tried.end(), true), 0);
    EXPECT_EQ(m->nodes().homeButton->numberOfRunningActions(), 1);
    h->step(0.4);
    // Half a pulse is 0.4 s: down to 0.8, then back to 1 in the next 0.4 s. The tolerance allows
    // for whole frames.
    EXPECT_NEAR(m->nodes().homeButton->scale(), 0.8f, 0.02f);
    h->step(0.4);
    EXPECT_NEAR(m->nodes().homeButton->scale(), 1.0f, 0.02f);

    // The flags started over: twenty more designs celebrate again.
    for (int p = 5; p > 1; --p) {
        // Four taps lead back from page 5 to page 1, since goToPage cannot turn backwards.
        tap(m->nodes().preButton);
        h->step(0.8 + 2 * kFrame);
    }
    clearRecords();
    for (int n = 1; n <= 20; ++n) choose(n);
    // Exactly one of each over the twenty choices: the celebration comes at the last and not at
    // each design after the first round.
    EXPECT_EQ(count("particle.mp3"), 1);
    EXPECT_EQ(count("particle 2.mp3"), 1);
    // At least one, as the pulse started in the first round may still be running beside the new
    // one.
    EXPECT_GE(m->nodes().homeButton->numberOfRunningActions(), 1);
}

TEST_F(Mehndi, HomeStopsTheVoiceRequestsOneAdvertisementAndFadesToTheSelectionScreen) {
    enter(kLeg);
    pastEntry();
    const int voice = int(m->progress().startVocalId);
    levelNo = 1;
    tap(m->nodes().homeButton);
    tap(m->nodes().homeButton);  // busy: ignored
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    bool stopped = false;
    // Any stop of the voice's id will do; its place among the other records does not matter here.
    for (const auto& r : h->audio().records()) {
        stopped |= r.kind == AudioRecord::Kind::StopEffect && r.id == voice;
    }
    EXPECT_TRUE(stopped);
    const auto methods = testHost().methods();
    // The second tap fell into the busy time, so it must not have asked for another advertisement.
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "showInterstitialAd"), 1);

    // 0.1 s later a 0.1 s fade to a new selection screen.
    h->step(0.1 - kFrame);
    EXPECT_EQ(dynamic_cast<engine::TransitionFade*>(h->scene()), nullptr);
    h->step(2 * kFrame);
    auto* fade = dynamic_cast<engine::TransitionFade*>(Director::shared().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.1f);
    // Twice the length of the fade, so the selection screen has taken over.
    h->step(0.2);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
    auto* s = dynamic_cast<Level_Screen*>(h->scene()->children().front());
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->nodes().tiles[2]->scale(), 1);
    // The host was not cleared in between, so this is the total from the tap to the new screen,
    // which must not add a request of its own.
    const auto after = testHost().methods();
    EXPECT_EQ(std::count(after.begin(), after.end(), "showInterstitialAd"), 1);
}

TEST_F(Mehndi, TheBackKeyIsIgnored) {
    enter(kHand);
    pastEntry();
    h->backKey();
    // Far longer than the 0.2 s that the way home takes, so a late reaction to the key would be
    // seen.
    h->step(1.5);
    EXPECT_EQ(h->sceneName(), "HandMehndi");
    EXPECT_TRUE(effects().empty());
}

TEST_F(Mehndi, AppreciationVoicesComeFromTheTable) {
    enter(kHand);
    pastEntry();
    // Called directly, without the rest of a design choice, so that only voices are played. It is
    // repeated often enough for each of the seven to turn up.
    for (int i = 0; i < 64; ++i) m->apperication();
    const std::vector<std::string> played = effects();
    const std::set<std::string> distinct(played.begin(), played.end());
    // Equality of the sets works both ways: no voice outside the table, and none in it that is
    // never used.
    EXPECT_EQ(distinct, kAppreciation);
}

}  // namespace

namespace {

// Tiles 2 and 4 of the selection screen's page 1 open the two scenes, which then take taps.
TEST_F(Mehndi, SelectionTilesTwoAndFourOpenTheScenesThatThenAnswer) {
    struct Row {
        int tile;
        const char* scene;
    };
    for (const Row& r : {Row{2, "HandMehndi"}, Row{4, "LegMehendi"}}) {
        SCOPED_TRACE(r.scene);
        h.reset();
        levelNo = 1;
        // Goes through the selection screen instead of enter, so it is the tile that must create
        // the right scene.
        h = lumisette::test::makeGameHarness({.launch = true});
        Director::shared().replaceScene(Level_Screen::createScene());
        h->stepFrames(1);
        auto* s = dynamic_cast<Level_Screen*>(h->scene()->children().front());
        ASSERT_NE(s, nullptr);
        // The selection screen needs time before its tiles are tapped.
        h->step(2.1);
        tap(s->nodes().tiles[r.tile]);
        // Time for the change of scene, then the 1.0 s entry lock, then a margin; a tap during the
        // lock would be lost.
        h->step(0.7 + 1.0 + 0.2);
        ASSERT_EQ(h->sceneName(), r.scene);
        m = dynamic_cast<MehndiScene*>(h->scene()->children().front());
        ASSERT_NE(m, nullptr);
        tap(m->nodes().frames[2]);
        EXPECT_EQ(m->progress().selectedDesign, 2);
    }
}

}  // namespace
