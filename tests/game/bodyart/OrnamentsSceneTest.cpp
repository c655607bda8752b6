// The hand and leg ornaments scenes, driven by taps at their layer's design points: entry,
// the side panel pages, items and their sparkles, the slider per category, the tattoo popup,
// the finished sticker and its drag, turn and pinch, the celebration and the way home.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "MouseFingers.h"
#include "app/AppGlobals.h"
#include "audio/AudioRecord.h"
#include "audio/RecordingAudio.h"
#include "bodyart/HandOrnaments.h"
#include "bodyart/LegOranaments.h"
#include "bodyart/StickerView.h"
#include "face/AppearanceState.h"
#include "input/EventDispatcher.h"
#include "menus/Level_Screen.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemImage.h"
#include "nodes/SkeletonNode.h"
#include "nodes/Slider.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SpriteWithHue.h"

using engine::AudioRecord;
using engine::Director;
using engine::Vec2;
using lumisette::test::Harness;
using lumisette::test::testHost;

namespace {

// One step of the harness clock. Waits are written as a duration plus two of these, so work due
// exactly at that moment has run before the check. A minus sign instead looks just before the
// moment.
constexpr double kFrame = 1.0 / 60;
constexpr float I = 120;  // I5_Height in these scenes

struct Limb {
    const char* name;
    engine::Scene* (*createScene)();
};
const Limb kHand{"HandOrnaments", HandOrnaments::createScene};
const Limb kLeg{"LegOranaments", LegOranaments::createScene};

// The names are compared whole, including the space before the dot. Choosing an item must play
// exactly one of them, and the test accepts whichever one it is.
const std::set<std::string> kAppreciation = {"GREAT .mp3",     "FANTASTIC .mp3",   "PERFECT .mp3",
                                             "VERY NICE .mp3", "I LOVE THIS .mp3", "WOW .mp3",
                                             "TERRIFIC .mp3"};

// Each test calls enter(), which builds a fresh game, puts one limb's scene on and notes the start
// time, and then usually pastEntry(), which waits out the input lock and empties the records.
// After that the helpers tap nodes where they stand on screen, and the checks read the layer's
// nodes() and progress(), the recorded sounds and the host requests. The game's globals, such as
// whichSticker and setStickerNo, outlive a harness, so a test sets those it depends on.
class Ornaments : public ::testing::Test {
protected:
    void enter(const Limb& limb, const std::function<void()>& prepare = {}) {
        // The old game must be gone before the next is built. Assigning alone would construct the
        // new harness first and destroy the old one afterwards, with both alive for a moment over
        // the same shared Director.
        h.reset();
        levelNo = 1;
        h = lumisette::test::makeGameHarness({.launch = true});
        // Runs when the harness exists but the scene does not, so it can plant a global or hide an
        // asset that the scene will meet while it is being created.
        if (prepare) prepare();
        Director::shared().replaceScene(limb.createScene());
        h->stepFrames(1);
        // Taken after the scene's first frame. Every time given to until() counts from here, not
        // from the start of the harness.
        t0 = h->time();
        // The ornaments layer has to be the scene's first child. With another node in front the
        // cast gives null and the next check stops the helper.
        o = dynamic_cast<OrnamentsScene*>(h->scene()->children().front());
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(h->sceneName(), limb.name);
    }
    /// Past the 2.5 s entry lock, with the records so far cleared.
    void pastEntry() {
        // An absolute time on the scene's clock: two frames after the lock ends at 2.5 s, about
        // 2.53 s in. Tests that go on from here have that much of the timeline behind them.
        until(2.5 + 2 * kFrame);
        ASSERT_TRUE(Director::shared().eventDispatcher().isEnabled());
        clearRecords();
    }
    // Empties both logs, the sounds and the requests to the host, so later counts cover only what
    // happens from here on.
    void clearRecords() {
        h->audio().clearRecords();
        testHost().clear();
    }
    // Runs to a point on the scene's timeline, while h->step() runs for a length of time from now.
    // Use this one for scheduled voices and locks, whatever a test has done in between.
    void until(double seconds) { h->stepUntil(t0 + seconds); }
    // A node's position is in its parent's space, and the layer is scaled (0.8 in height), so the
    // raw position would miss on screen. The node must have a parent.
    Vec2 onScreen(const engine::Node* node) const {
        return node->parent()->convertToWorldSpace(node->position());
    }
    // Sends a real touch to the node's place without asking whether the node is visible, enabled
    // or covered. The tests of dimmed buttons, locked input and the popup depend on that.
    void tap(const engine::Node* node) {
        const Vec2 w = onScreen(node);
        h->tap(w.x, w.y);
    }
    /// Taps category button `n` and lets its pulse begin.
    void category(int n) {
        tap(o->nodes().categoryButtons[n]);
        h->stepFrames(1);
    }
    /// Turns the side panel to `page` and taps item `n` there; waits out the busy time.
    void choose(int n) {
        // Items 1 to 3 are on page 1, 4 to 7 on page 2 and 8 to 10 on page 3. Item 9 from page 1
        // therefore takes two taps on the next button.
        const int page = n <= 3 ? 1 : n <= 7 ? 2 : 3;
        // Pages are only turned forward, so an item on an earlier page than the current one ends
        // in the failed check below. The limit of three tries stops a button that does nothing
        // from looping for ever.
        for (int tries = 0; o->progress().pageNo < page && tries < 3; ++tries) {
            tap(o->nodes().nextButton);
            // The 0.4 s lets the page turn finish before the next tap, which could otherwise fall
            // into the busy time.
            h->step(0.4 + 2 * kFrame);
        }
        ASSERT_EQ(o->progress().pageNo, page);
        tap(o->nodes().frames[n]);
        h->step(0.4 + 2 * kFrame);
    }
    /// Through the popup's tattoo button `n` (category 3 first).
    void openPopup() {
        category(3);
        // The popup is made only after the 0.4 s lock that the category tap starts, so its pointer
        // is of use only after this wait.
        h->step(0.4 + 2 * kFrame);
        ASSERT_NE(o->nodes().popupLayer, nullptr);
    }
    // Searches the whole scene, since the buttons are not among the layer's named nodes. A button
    // sits in a menu and the menu in the popup, hence the test on the parent's parent, which keeps
    // out items elsewhere with the same tag. Gives null when no button fits.
    engine::MenuItemImage* popupButton(int tag) const {
        for (engine::Node* n : h->allNodes()) {
            auto* item = dynamic_cast<engine::MenuItemImage*>(n);
            if (item && item->tag() == tag && item->parent() &&
                item->parent()->parent() == o->nodes().popupLayer) {
                return item;
            }
        }
        return nullptr;
    }
    // Compares the texture itself with the one the loader holds for the file, so it tells what is
    // drawn now. The first condition keeps a sprite without a texture from passing as a match.
    bool shows(const engine::Sprite* sprite, const std::string& file) const {
        return sprite->texture() &&
               sprite->texture() == Director::shared().textureLoader().find(file);
    }
    std::vector<std::string> effects() const { return h->effectsPlayed(); }
    long count(const std::string& file) const {
        // effects() returns a new vector at each call, so one copy is kept for both ends of the
        // range.
        const auto e = effects();
        return std::count(e.begin(), e.end(), file);
    }
    // The depth tells the kinds of burst apart: 100 for a chosen item, 150000 for the celebration.
    // Only direct children of the layer are looked at, and a burst counts for as long as it stays
    // attached.
    std::vector<ParticleSetup*> bursts(int z) const {
        std::vector<ParticleSetup*> layers;
        for (engine::Node* child : o->children()) {
            auto* p = dynamic_cast<ParticleSetup*>(child);
            if (p && p->localZOrder() == z) layers.push_back(p);
        }
        return layers;
    }
    // Gives the first sticker layer among the direct children, or null when none is open.
    StickerView* stickerLayer() const {
        for (engine::Node* child : o->children()) {
            if (auto* s = dynamic_cast<StickerView*>(child)) return s;
        }
        return nullptr;
    }

    // Owns the running game. The layer pointer below only refers into its scene, so it is stale
    // once the harness is reset or the scene replaced, until enter() sets it again.
    std::unique_ptr<Harness> h;
    OrnamentsScene* o = nullptr;
    double t0 = 0;
};

TEST_F(Ornaments, EntryLaysOutEachVariantAndLocksInput) {
    struct Row {
        const Limb* limb;
        const char* screen;
        int phase;
        const char* voice;
        const char* limbPicture;
        Vec2 limbAt, paintAt, stickerAt, ankletAt, ringAt;
        const char* thumb1;
        const char* button1;
    };
    // The two variants share their node names but not their layout. The hand's sticker rests at
    // 380 and the leg's at 380 - 120 = 260, so neither row can be derived from the other.
    const Row rows[] = {
        {&kHand,
         "Lumisette : HandOrnaments",
         8,
         "Wearing ornaments on the special occasion is a trend2.mp3",
         "HOhand.png",
         {399, 466 - I},
         {399, 465 - I},
         {488, 380},
         {411, 336 - I},
         {325, 642 - I},
         "HOankleshThumb1.png",
         "HObottomThumb1.png"},
        {&kLeg,
         "Lumisette : LegOrnaments",
         9,
         "She is confused in selecting ornaments2.mp3",
         "LMleg.png",
         {399, 466 - I},
         {399, 466 - I},
         {488, 380 - I},
         {354, 214 - I},
         {443, 620 - I},
         "LOankleshThumb1.png",
         "LObottomThumb1.png"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.limb->name);
        // The global is set to a value other than -1 first. Otherwise the next check would also
        // pass if the scene never reset it.
        enter(*r.limb, [] { character_hair = 4; });
        EXPECT_EQ(character_hair, -1) << "the character starts over";
        EXPECT_EQ(whichPhase, r.phase);
        EXPECT_FLOAT_EQ(o->scaleY(), 0.8f);
        EXPECT_FLOAT_EQ(o->nodes().bg->scaleY(), 1.3f);
        EXPECT_EQ(o->nodes().limb->fileName(), r.limbPicture);
        EXPECT_EQ(o->nodes().limb->position(), r.limbAt);
        EXPECT_EQ(o->nodes().paintDefault->position(), r.paintAt);
        EXPECT_TRUE(shows(o->nodes().appliedSticker, "stickerSilver6.png"));
        EXPECT_EQ(o->nodes().appliedSticker->position(), r.stickerAt);
        EXPECT_FALSE(o->nodes().appliedSticker->isVisible());
        ASSERT_NE(o->nodes().anklet, nullptr);
        ASSERT_NE(o->nodes().ring, nullptr);
        EXPECT_EQ(o->nodes().anklet->position(), r.ankletAt);
        EXPECT_EQ(o->nodes().ring->position(), r.ringAt);
        EXPECT_FALSE(o->nodes().anklet->isVisible());
        EXPECT_FALSE(o->nodes().ring->isVisible());
        EXPECT_EQ(o->nodes().thumbs[1]->fileName(), r.thumb1);
        EXPECT_EQ(o->nodes().categoryButtons[1]->fileName(), r.button1);
        for (engine::SkeletonNode* s : o->nodes().sparkles) {
            EXPECT_FALSE(s->isEmpty()) << "the sparkle skeleton did not load";
            // An unused sparkle is kept as a node and moved to the parking position, so comparing
            // positions is how these tests tell whether one is on show.
            EXPECT_EQ(s->position(), kParked);
            EXPECT_EQ(s->localZOrder(), 2);
        }
        EXPECT_EQ(o->nodes().homeMenu->position(), Vec2(193, 940 + I));
        EXPECT_EQ(o->nodes().homeMenu->localZOrder(), 100000);
        EXPECT_EQ(o->nodes().homeButton->tag(), 2000);

        const auto methods = testHost().methods();
        // The scene asks the host for multi-touch once. The request is only recorded here, which
        // is why the two-finger tests switch it on in the Director themselves.
        EXPECT_EQ(std::count(methods.begin(), methods.end(), "multitouchon"), 1);

        // Touches off for 2.5 s, the home button for 1.0 s; the start voice at 1.0 s.
        until(0.5);
        EXPECT_FALSE(o->nodes().homeButton->isEnabled());
        EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled());
        // Checked one frame before the second is up and again two frames after it, which pins the
        // voice to its moment and shows it plays once.
        until(1.0 - kFrame);
        EXPECT_EQ(count(r.voice), 0);
        until(1.0 + 2 * kFrame);
        EXPECT_EQ(count(r.voice), 1);
        // The home button's own lock ends here, but touches as a whole stay off until 2.5 s, so a
        // tap on it would still not arrive.
        EXPECT_TRUE(o->nodes().homeButton->isEnabled());
        until(2.5 - 2 * kFrame);
        EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled());
        tap(o->nodes().frames[1]);  // lost
        // Zero stands for no anklet chosen.
        EXPECT_EQ(o->progress().selectedAnklet, 0);
        until(2.5 + 2 * kFrame);
        EXPECT_TRUE(Director::shared().eventDispatcher().isEnabled());
    }
}

TEST_F(Ornaments, TheAnkletPromptComesAtNinePointTwoSecondsUnlessACategoryWasTapped) {
    // Without a tap the anklet prompt must come at its time. With the ring category tapped, that
    // category's own prompt plays and the anklet one must stay away.
    for (bool tapFirst : {false, true}) {
        SCOPED_TRACE(tapFirst ? "ring category tapped at 3 s" : "no tap");
        enter(kHand);
        pastEntry();
        if (tapFirst) category(2);
        until(9.2 + 2 * kFrame);
        EXPECT_EQ(count("Select a stylish anklet.mp3"), tapFirst ? 0 : 1);
        EXPECT_EQ(count("Select a nice ring.mp3"), tapFirst ? 1 : 0);
    }
}

TEST_F(Ornaments, SidePanelPagesShowTheirFramesAndTheHandHasEightAnklets) {
    struct Row {
        const Limb* limb;
        int cat;
        std::vector<int> page3;
    };
    // The hand has no anklets 9 and 10, so its third page holds a single frame in category 1,
    // while its rings and the leg's anklets fill three.
    const Row rows[] = {{&kHand, 1, {8}}, {&kHand, 2, {8, 9, 10}}, {&kLeg, 1, {8, 9, 10}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.limb->name) + " category " + std::to_string(r.cat));
        enter(*r.limb);
        pastEntry();
        if (r.cat != 1) category(r.cat);
        tap(o->nodes().preButton);  // dimmed on page 1
        EXPECT_EQ(o->progress().pageNo, 1);
        // The one sound, when there is one, belongs to the category tap. The dimmed button must
        // add none, so without that tap the count is 0.
        EXPECT_EQ(count("Other button.mp3"), r.cat != 1 ? 1 : 0);
        for (int page = 2; page <= 3; ++page) {
            tap(o->nodes().nextButton);
            h->step(0.4 + 2 * kFrame);
            EXPECT_EQ(o->progress().pageNo, page);
        }
        EXPECT_EQ(o->nodes().nextButton->opacity(), 150);
        tap(o->nodes().nextButton);  // dimmed on page 3
        h->step(0.4 + 2 * kFrame);
        EXPECT_EQ(o->progress().pageNo, 3);
        for (int i = 1; i <= 10; ++i) {
            const bool shown = std::find(r.page3.begin(), r.page3.end(), i) != r.page3.end();
            // A frame counts as shown only at full scale and away from the parking position.
            // Shrinking it or parking it is enough to hide it.
            EXPECT_EQ(
                o->nodes().frames[i]->scale() == 1 && o->nodes().frames[i]->position() != kParked,
                shown)
                << "frame " << i;
        }
        EXPECT_FLOAT_EQ(o->nodes().noneButton->scale(), 0);
    }
}

TEST_F(Ornaments, ChoosingAnItemShowsItRecolouredWithItsSparklesAndABurst) {
    struct Row {
        const Limb* limb;
        int cat, item;
        const char* picture;
        Vec2 at;
        std::vector<Vec2> sparkles;  // S1–S5 for anklets, R1, R2 for rings
    };
    const Row rows[] = {
        {&kHand,
         1,
         3,
         "HOankel3.png",
         {411, 336 - I},
         {{400, 601 - I}, {402, 485 - I}, {372, 422 - I}, {422, 368 - I}, {401, 274 - I}}},
        {&kHand, 2, 10, "HORing10.png", {315, 642 - I}, {{288, 630 - I}, {310, 613 - I}}},
        {&kHand, 2, 5, "HORing5.png", {318, 626 - I}, {{317, 672 - I}, {305, 604 - I}}},
        {&kLeg,
         1,
         9,
         "LOankel9.png",
         {354, 214 - I},
         {{336, 629 - I}, {308, 436 - I}, {366, 384 - I}, {340, 15 - I}, {315, 88 - I}}},
        // Toe rings 8 and 9 have one sparkle only.
        {&kLeg, 2, 8, "LORing8.png", {443, 620 - I}, {{446, 618 - I}, kParked}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.limb->name) + " item " + std::to_string(r.item));
        enter(*r.limb);
        pastEntry();
        if (r.cat != 1) category(r.cat);
        // Drops the category tap's button sound and prompt, so that the counts below belong to the
        // choice alone.
        clearRecords();
        choose(r.item);
        SpriteWithHue* picture = r.cat == 1 ? o->nodes().anklet : o->nodes().ring;
        EXPECT_TRUE(picture->isVisible());
        EXPECT_TRUE(shows(picture, r.picture));
        EXPECT_EQ(picture->position(), r.at);
        EXPECT_FLOAT_EQ(o->nodes().slider->scale(), 1);
        EXPECT_FLOAT_EQ(o->nodes().slider->value(), 0.2f);
        EXPECT_FLOAT_EQ(picture->getHue(), 0.2f);
        // Both categories share one sparkle array: 0 to 4 are for anklets, 5 and 6 for rings. The
        // second sparkle of a ring is therefore checked at 5 + 1 = 6.
        const int first = r.cat == 1 ? 0 : 5;
        for (std::size_t i = 0; i < r.sparkles.size(); ++i) {
            EXPECT_EQ(o->nodes().sparkles[first + i]->position(), r.sparkles[i]) << "sparkle " << i;
        }
        EXPECT_EQ(bursts(100).size(), 1u);
        const int page = r.item <= 3 ? 1 : r.item <= 7 ? 2 : 3;
        // One sound for the frame and one for each page turn adds up to the page number: ring 10
        // on page 3 takes two turns and one frame tap, so 3.
        EXPECT_EQ(count("Other button.mp3"), page) << "the frame and each page turn";
        const auto e = effects();
        EXPECT_EQ(std::count_if(e.begin(), e.end(),
                                [](const std::string& f) { return kAppreciation.count(f); }),
                  1);
        EXPECT_EQ(o->nodes().frames[r.item]->numberOfRunningActions(), 1)
            << "the chosen frame wiggles";
    }
}

TEST_F(Ornaments, TheNoneButtonRemovesOnlyAShownItemAndParksItsSparkles) {
    enter(kHand);
    pastEntry();
    category(2);
    clearRecords();
    tap(o->nodes().noneButton);  // no ring yet
    // With nothing to remove the button must stay silent as well as do nothing.
    EXPECT_TRUE(effects().empty());

    choose(2);  // on page 1, beside the none button
    ASSERT_TRUE(o->nodes().ring->isVisible());
    h->step(0.5);
    clearRecords();
    tap(o->nodes().noneButton);
    // The whole list is compared, so a praise voice or a second click on removal would fail here
    // too.
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_FALSE(o->nodes().ring->isVisible());
    EXPECT_EQ(o->progress().selectedRing, 0);
    EXPECT_FLOAT_EQ(o->nodes().slider->scale(), 0);
    EXPECT_EQ(o->nodes().sparkles[5]->position(), kParked);
    EXPECT_EQ(o->nodes().sparkles[6]->position(), kParked);
}

TEST_F(Ornaments, EachCategoryKeepsItsOwnSliderValue) {
    enter(kLeg);
    pastEntry();
    choose(2);
    // Setting the value recolours the picture at once, with no frame in between, and only the
    // picture of the open category.
    o->nodes().slider->setValue(3.0f);
    EXPECT_FLOAT_EQ(o->nodes().anklet->getHue(), 3.0f);
    category(2);
    EXPECT_FLOAT_EQ(o->nodes().slider->scale(), 0) << "no ring chosen yet";
    choose(1);
    o->nodes().slider->setValue(5.0f);
    // Going back must restore the anklet's 3.0 on the slider without passing it on to the ring,
    // which keeps its 5.0.
    category(1);
    EXPECT_FLOAT_EQ(o->nodes().slider->scale(), 1);
    EXPECT_FLOAT_EQ(o->nodes().slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(o->nodes().anklet->getHue(), 3.0f);
    EXPECT_FLOAT_EQ(o->nodes().ring->getHue(), 5.0f);
    category(2);
    EXPECT_FLOAT_EQ(o->nodes().slider->value(), 5.0f);
}

TEST_F(Ornaments, ThePopupOpensOnCategoryThreeAndSwallowsTouchesUntilClosed) {
    for (bool applied : {false, true}) {
        SCOPED_TRACE(applied ? "a sticker applied before" : "no sticker yet");
        enter(kHand);
        pastEntry();
        if (applied) {
            // These two globals carry the sticker layer's result, the kind of glitter and the
            // tattoo number. sticker() reads them, so they have to be set before the call.
            whichSticker = 1;
            setStickerNo = 2;
            o->sticker();
        }
        ASSERT_EQ(o->nodes().appliedSticker->isVisible(), applied);
        clearRecords();
        category(3);
        // An applied sticker is hidden while the popup is up and must come back on closing, but
        // only if there was one. The loop runs both cases for that reason.
        EXPECT_FALSE(o->nodes().appliedSticker->isVisible());
        EXPECT_FLOAT_EQ(o->nodes().sidePanel->scaleX(), 0);
        EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled()) << "locked for 0.4 s";
        h->step(0.4 + 2 * kFrame);
        ASSERT_NE(o->nodes().popupLayer, nullptr);
        EXPECT_TRUE(o->progress().isPopupOpen);
        EXPECT_EQ(o->nodes().popupLayer->localZOrder(), OrnamentsScene::kPopupZ);
        EXPECT_EQ(count("Choose your tattoo.mp3"), 1);
        // The ten tattoo buttons carry their tattoo number as tag, and the close button has a tag
        // of its own.
        for (int n = 1; n <= 10; ++n) {
            engine::MenuItemImage* b = popupButton(n);
            ASSERT_NE(b, nullptr) << n;
            EXPECT_EQ(b->normalImage()->fileName(), "LOSeelctTatto" + std::to_string(n) + ".png");
        }

        // A tap on the category 1 button under the popup reaches nothing below.
        clearRecords();
        tap(o->nodes().categoryButtons[1]);
        h->stepFrames(2);
        EXPECT_EQ(o->progress().category, 3);
        EXPECT_TRUE(effects().empty());

        engine::MenuItemImage* close = popupButton(OrnamentsScene::kCloseTag);
        ASSERT_NE(close, nullptr);
        tap(close);
        h->stepFrames(1);
        EXPECT_EQ(o->nodes().popupLayer, nullptr);
        EXPECT_FALSE(o->progress().isPopupOpen);
        EXPECT_EQ(o->progress().category, 3);
        // Closing without a choice leaves category 3 selected, so the side panel stays folded.
        EXPECT_FLOAT_EQ(o->nodes().sidePanel->scaleX(), 0);
        EXPECT_EQ(o->nodes().appliedSticker->isVisible(), applied);
        EXPECT_EQ(count("Other button.mp3"), 1);
    }
}

TEST_F(Ornaments, ATattooChoiceOpensTheStickerLayerForThatTattoo) {
    enter(kLeg);
    pastEntry();
    choose(1);
    // Makes sure the sparkles are out to begin with. Without it the parked check after the tattoo
    // choice would prove nothing.
    ASSERT_NE(o->nodes().sparkles[0]->position(), kParked);
    openPopup();
    ASSERT_NE(popupButton(7), nullptr);
    tap(popupButton(7));
    h->stepFrames(1);
    EXPECT_EQ(setStickerNo, 7);
    EXPECT_EQ(o->nodes().popupLayer, nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(o->nodes().sparkles[i]->position(), kParked);
    StickerView* s = stickerLayer();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->localZOrder(), OrnamentsScene::kStickerZ);
    EXPECT_TRUE(shows(s->nodes().stencil, "stickerWithPapaer7.png"));
    EXPECT_TRUE(shows(s->nodes().limb, "SVLeg.png"));
}

// Where pictures are decoded ahead, what the popup and then the sticker layer show as they open
// must have been asked for before: during the popup's 0.4 s, and while the child picks a tattoo
// (all but that tattoo's own two pictures).
TEST_F(Ornaments, ThePopupAndTheStickerLayerOpenOnPicturesAskedForBefore) {
    // Collects the picture files of the sprites under root that are not in the asked list. Each
    // sprite is followed up through its parents until root or the top is reached, and sprites
    // without a file name are passed over. The set names a shared file once.
    const auto notAskedFor = [this](const engine::Node* root,
                                    const std::vector<std::string>& asked) {
        std::set<std::string> missing;
        for (engine::Node* n : h->allNodes()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(n);
            if (!sprite || sprite->fileName().empty()) continue;
            const engine::Node* up = sprite;
            while (up && up != root) up = up->parent();
            if (up && std::find(asked.begin(), asked.end(), sprite->fileName()) == asked.end()) {
                missing.insert(sprite->fileName());
            }
        }
        return missing;
    };
    for (const Limb* limb : {&kHand, &kLeg}) {
        SCOPED_TRACE(limb->name);
        enter(*limb);
        pastEntry();
        category(3);
        // Taken within the 0.4 s before the popup exists, so a picture first requested when the
        // popup is built will show up as missing.
        const std::vector<std::string> beforePopup = Director::shared().textureLoader().names();
        h->step(0.4 + 2 * kFrame);
        ASSERT_NE(o->nodes().popupLayer, nullptr);
        EXPECT_EQ(notAskedFor(o->nodes().popupLayer, beforePopup), std::set<std::string>{});

        const std::vector<std::string> beforeSticker = Director::shared().textureLoader().names();
        ASSERT_NE(popupButton(7), nullptr);
        tap(popupButton(7));
        h->stepFrames(1);
        const StickerView* s = stickerLayer();
        ASSERT_NE(s, nullptr);
        // Which tattoo is wanted is known only at the tap, so these two pictures may be requested
        // then. The equality makes any further one fail.
        EXPECT_EQ(notAskedFor(s, beforeSticker),
                  (std::set<std::string>{"stickerGold7.png", "stickerWithPapaer7.png"}));
    }
}

TEST_F(Ornaments, ItemsShowEvenWhenTheLayersStartingPicturesAreMissing) {
    for (const Limb* limb : {&kHand, &kLeg}) {
        SCOPED_TRACE(limb->name);
        // The leg's files are hidden for the hand as well. It has to happen in the prepare step,
        // because the scene looks for its pictures while it is created. The harness already exists
        // by then, so h may be used.
        enter(*limb, [this] { lumisette::test::hideAssets(*h, {"LOankel1.png", "LORing1.png"}); });
        pastEntry();
        choose(2);
        category(2);
        choose(3);
        ASSERT_NE(o->nodes().anklet, nullptr);
        ASSERT_NE(o->nodes().ring, nullptr);
        EXPECT_TRUE(o->nodes().anklet->isVisible());
        EXPECT_TRUE(o->nodes().ring->isVisible());
        const bool hand = limb == &kHand;
        EXPECT_TRUE(shows(o->nodes().anklet, hand ? "HOankel2.png" : "LOankel2.png"));
        EXPECT_TRUE(shows(o->nodes().ring, hand ? "HORing3.png" : "LORing3.png"));
    }
}

TEST_F(Ornaments, TheFinishedStickerTakesItsGlitterAndKeepsThePlayersTurnAndSize) {
    struct Row {
        int sticker;
        const char* picture;
    };
    // Value 1 gives the gold picture and 2 the silver one, with the tattoo number in the name.
    // With 0 the number 4 is ignored and the starting picture, silver 6, stays.
    const Row rows[] = {
        {1, "stickerGold4.png"}, {2, "stickerSilver4.png"}, {0, "stickerSilver6.png"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.picture);
        enter(kHand);
        pastEntry();
        // All three values are moved off their defaults, so the checks can tell what sticker()
        // resets (the position) from what it keeps (turn and size).
        o->nodes().appliedSticker->setRotation(30);
        o->nodes().appliedSticker->setScale(1.2f);
        o->nodes().appliedSticker->setPosition(100, 100);
        whichSticker = r.sticker;
        setStickerNo = 4;
        o->sticker();
        EXPECT_TRUE(shows(o->nodes().appliedSticker, r.picture));
        EXPECT_TRUE(o->nodes().appliedSticker->isVisible());
        EXPECT_EQ(o->nodes().appliedSticker->position(), Vec2(488, 380));
        EXPECT_FLOAT_EQ(o->nodes().appliedSticker->rotation(), 30);
        EXPECT_FLOAT_EQ(o->nodes().appliedSticker->scale(), 1.2f);
        EXPECT_TRUE(o->progress().done3);
    }
}

TEST_F(Ornaments, TheStickerFollowsOneFingerOnlyWhileOneTouchHasBegun) {
    enter(kHand);
    pastEntry();
    whichSticker = 1;
    setStickerNo = 1;
    o->sticker();
    const Vec2 start = onScreen(o->nodes().appliedSticker);
    h->drag({start, start + Vec2{40, 0}, start + Vec2{80, 0}});
    // The drag is given on screen, so the result is compared there too. In the layer's scaled
    // space the sticker's own coordinates need not change by 80.
    EXPECT_NEAR(onScreen(o->nodes().appliedSticker).x, start.x + 80, 0.01);

    // A second finger down somewhere else: the first finger no longer drags.
    Director::shared().setMultipleTouchEnabled(true);
    const Vec2 now = onScreen(o->nodes().appliedSticker);
    h->press(now.x, now.y, 0);
    // This finger lands away from the sticker but still counts as a touch, and with two down the
    // first finger's move of 50 must leave the sticker where it was.
    h->press(700, 900, 1);
    h->move(now.x - 50, now.y, 0);
    h->release(now.x - 50, now.y, 0);
    h->release(700, 900, 1);
    EXPECT_NEAR(onScreen(o->nodes().appliedSticker).x, now.x, 0.01);
}

// Dragged off the hand and past the window's edge, the sticker's centre stays inside the
// window, where a child can take it again.
TEST_F(Ornaments, TheStickerCannotBeDraggedOutOfTheWindow) {
    enter(kHand);
    pastEntry();
    whichSticker = 1;
    setStickerNo = 1;
    o->sticker();
    const engine::Size win = Director::shared().winSize();
    // One target past each side of the window and one past a corner, where both coordinates have
    // to be held at once.
    const Vec2 beyond[] = {
        {-300, 500}, {win.width + 300, 500}, {384, -300}, {384, win.height + 300}, {-100, -100}};
    for (const Vec2& to : beyond) {
        SCOPED_TRACE(testing::Message() << to.x << ", " << to.y);
        const Vec2 start = onScreen(o->nodes().appliedSticker);
        h->drag({start, (start + to) * 0.5f, to});
        const Vec2 now = onScreen(o->nodes().appliedSticker);
        EXPECT_GE(now.x, 0);
        EXPECT_LE(now.x, win.width);
        EXPECT_GE(now.y, 0);
        EXPECT_LE(now.y, win.height);
        // And it is still where a finger can pick it up and bring it back.
        h->drag({now, Vec2{384, 500}});
        // Reaching the middle shows that the touch did take hold of the sticker at its held
        // position, not only that its coordinates were in range.
        EXPECT_NEAR(onScreen(o->nodes().appliedSticker).x, 384, 0.5);
    }
}

TEST_F(Ornaments, TwoFingersTurnAndPinchTheStickerWithinItsScaleBounds) {
    struct Row {
        float fromDistance, toDistance, fromAngle, toAngle;
        float scale, rotation;
    };
    // The scale follows the ratio of the distances: 120 / 100 = 1.2. A ratio of 400 / 100 = 4 is
    // held at 1.5, and 20 / 200 = 0.1 at 0.9.
    const Row rows[] = {
        {100, 120, 0, 0, 1.2f, 0},
        {100, 400, 0, 0, 1.5f, 0},
        {200, 20, 0, 0, 0.9f, 0},
        // Angles on screen counter-clockwise; the sticker's rotation is clockwise.
        {100, 100, 0, 60, 1.0f, -60.0f},
        {100, 100, 20, -40, 1.0f, 60.0f},
    };
    // The gesture's angle is taken on its first move, so that move's share of the turn is lost
    // (the fingers report their moves one at a time, so it is at most one frame's share).
    const auto turnedBy = [](float rotation, float turn, int frames) {
        const float least = turn * (1 - 1.0f / float(frames));
        return std::min(least, turn) - 0.01f <= rotation &&
               rotation <= std::max(least, turn) + 0.01f;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.fromDistance << "→" << r.toDistance << ", "
                                        << r.fromAngle << "°→" << r.toAngle << "°");
        enter(kLeg);
        pastEntry();
        // What the host does on the scene's request.
        Director::shared().setMultipleTouchEnabled(true);
        whichSticker = 2;
        setStickerNo = 3;
        o->sticker();
        const Vec2 c = onScreen(o->nodes().appliedSticker);
        h->twoFingerGesture(c, r.fromDistance, r.toDistance, r.fromAngle, r.toAngle, 10);
        EXPECT_NEAR(o->nodes().appliedSticker->scale(), r.scale, 1e-3);
        EXPECT_PRED3(turnedBy, o->nodes().appliedSticker->rotation(), r.rotation, 10);
        // With both fingers up, no touch and no drag may be left over, or the next gesture would
        // start with a wrong count.
        EXPECT_EQ(o->progress().touchCount, 0);
        EXPECT_FALSE(o->progress().isStickerDrag);

        // A second gesture begun at another angle turns on from where the first ended.
        const float before = o->nodes().appliedSticker->rotation();
        // Starts at 75 degrees, far from where the last gesture ended. Only the 10 degrees turned
        // may be added, between 8 and 10 of them, with no jump to the new starting angle.
        h->twoFingerGesture(onScreen(o->nodes().appliedSticker), 100, 100, 75, 85, 5);
        EXPECT_PRED3(turnedBy, o->nodes().appliedSticker->rotation() - before, -10.0f, 5);
    }
}

// In the window, Ctrl + drag makes the mouse two fingers mirrored about the window centre.
TEST_F(Ornaments, CtrlDragInTheWindowTurnsTheStickerTheWayTheMouseCircles) {
    enter(kHand);
    pastEntry();
    Director& d = Director::shared();
    d.setMultipleTouchEnabled(true);
    whichSticker = 1;
    setStickerNo = 1;
    o->sticker();
    const engine::Size frame = d.frameSize();
    // The fingers go to the Director as pixels, the same entry a real window would use, so the
    // conversion to design points is part of the test.
    lumisette::MouseFingers mouse([&d](engine::TouchPhase phase, int finger, Vec2 pixel) {
        d.handleTouch(phase, finger, pixel);
    });
    // Round the window centre, on the screen, counter-clockwise by 30 degrees (then clockwise)
    // at the sticker's distance, starting on the sticker.
    const Vec2 centre{frame.width / 2, frame.height / 2};
    // The sticker's place has to be turned from design points into pixels before the centre is
    // subtracted, as the mouse works in pixels.
    const Vec2 start = d.designToPixel(onScreen(o->nodes().appliedSticker)) - centre;
    const float radius = std::hypot(start.x, start.y), from = std::atan2(start.y, start.x);
    const auto at = [&](float degrees) {
        // Pixels have y down: a counter-clockwise turn on the screen lowers the angle.
        const float a = from - degrees * std::numbers::pi_v<float> / 180;
        return centre + Vec2{std::cos(a), std::sin(a)} * radius;
    };
    // Each pass measures from the rotation it finds. For 30 degrees the expected change is -28.5
    // give or take 1.8, so both the full -30 and the -27 left after losing one of ten steps pass.
    for (const float turn : {30.0f, -30.0f}) {
        SCOPED_TRACE(turn);
        const float before = o->nodes().appliedSticker->rotation();
        mouse.press(at(0), true, frame);
        for (int i = 1; i <= 10; ++i) {
            // A frame between moves spreads the turn over ten steps, as a hand would make it.
            h->stepFrames(1);
            mouse.move(at(turn * float(i) / 10), frame);
        }
        mouse.release(at(turn), frame);
        h->stepFrames(1);
        // Clockwise rotation: the sticker turns counter-clockwise with the fingers, within the
        // share of the first move.
        EXPECT_NEAR(o->nodes().appliedSticker->rotation() - before, -turn * 0.95f,
                    std::abs(turn) * 0.06f);
    }
}

TEST_F(Ornaments, AllThreeCategoriesCelebrateAndEveryLaterHandChoiceCelebratesAgain) {
    enter(kHand);
    pastEntry();
    choose(1);
    category(2);
    choose(2);
    // Anklet and ring alone are two of the three categories, so nothing is celebrated yet.
    EXPECT_TRUE(bursts(150000).empty());
    whichSticker = 1;
    setStickerNo = 1;
    clearRecords();
    o->sticker();
    EXPECT_EQ(bursts(150000).size(), 1u);
    EXPECT_EQ(count("particle 2.mp3"), 1);
    EXPECT_EQ(o->nodes().homeButton->numberOfRunningActions(), 1) << "the home button pulses";
    h->step(0.5);
    // Category 2 is still open, so this is another ring. With all three categories done already,
    // that one choice sets off the second celebration.
    choose(3);
    // The first burst is still attached to the layer, so the count is the total of both.
    EXPECT_EQ(bursts(150000).size(), 2u);
    EXPECT_EQ(count("particle 2.mp3"), 2);
}

TEST_F(Ornaments, TheLegCelebratesOnlyWhenTheStickerComes) {
    enter(kLeg);
    pastEntry();
    whichSticker = 2;
    setStickerNo = 1;
    o->sticker();  // category 3 first
    choose(1);
    category(2);
    choose(1);
    // All three categories are done by now, but the last to come was a ring, and on the leg an
    // item does not set the celebration off. The next sticker() call does.
    EXPECT_TRUE(bursts(150000).empty());
    o->sticker();
    EXPECT_EQ(bursts(150000).size(), 1u);
}

TEST_F(Ornaments, HomeRequestsOneAdvertisementAndFadesToTheSelectionScreen) {
    enter(kHand);
    pastEntry();
    // Read before the tap, because the id is needed afterwards to find the stop that belongs to
    // this voice among all the records.
    const int voice = int(o->progress().voiceId);
    ASSERT_NE(voice, 0);
    tap(o->nodes().homeButton);
    // One tap on the home button plays its sound twice.
    EXPECT_EQ(count("Other button.mp3"), 2);
    bool stopped = false;
    for (const auto& r : h->audio().records()) {
        stopped |= r.kind == AudioRecord::Kind::StopEffect && r.id == voice;
    }
    EXPECT_TRUE(stopped);
    const auto methods = testHost().methods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "showInterstitialAd"), 1);
    // The scene change starts 0.1 s after the tap, and only then is the running scene the fade. It
    // lasts another 0.1 s, so the 0.2 s step further down ends it.
    h->step(0.1 + 2 * kFrame);
    auto* fade = dynamic_cast<engine::TransitionFade*>(Director::shared().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.1f);
    h->step(0.2);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
}

TEST_F(Ornaments, TheBackKeyIsIgnored) {
    enter(kLeg);
    pastEntry();
    h->backKey();
    // Long enough for a delayed change of scene to show. It ends about 4 s into the scene, well
    // before the prompt at 9.2 s, so silence can be expected as well.
    h->step(1.5);
    EXPECT_EQ(h->sceneName(), "LegOranaments");
    EXPECT_TRUE(effects().empty());
}

TEST_F(Ornaments, SelectionTilesThreeAndFiveOpenTheOrnamentsScenes) {
    const std::pair<int, const char*> rows[] = {{3, "HandOrnaments"}, {5, "LegOranaments"}};
    for (const auto& [index, name] : rows) {
        SCOPED_TRACE(name);
        // This test starts from the selection screen, so it builds its own harness instead of
        // calling enter(), in the same order: the old one goes first.
        h.reset();
        h = lumisette::test::makeGameHarness({.launch = true});
        Director::shared().replaceScene(Level_Screen::createScene());
        h->stepFrames(1);
        auto* s = dynamic_cast<Level_Screen*>(h->scene()->children().front());
        ASSERT_NE(s, nullptr);
        // Called directly with the tile's index, so the tile's place on the screen plays no part.
        // The 1.2 s that follow cover the delay and the change of scene.
        s->navigation_Method(index);
        h->step(1.2);
        EXPECT_EQ(h->sceneName(), name);
    }
}

}  // namespace
