// The make-up scene, driven by taps where its controls show in the squashed layer: entry from
// the appearance state, the entry lock, the tool bar and side-panel pages, picks into the
// appearance state and the make-up memory, the slider's colour rule, the voices, the
// all-categories celebration and the way home.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/AppGlobals.h"
#include "audio/AudioRecord.h"
#include "audio/RecordingAudio.h"
#include "face/AppearanceState.h"
#include "face/SimpleCharacterMakeUp.h"
#include "input/EventDispatcher.h"
#include "menus/Level_Screen.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Slider.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "toolkit/SpriteWithHue.h"

using engine::AudioRecord;
using engine::Director;
using engine::Vec2;
using lumisette::test::Harness;
using lumisette::test::testHost;

namespace {

constexpr double kFrame = 1.0 / 60;
// Names must match the asset files to the letter, including the space before the extension in
// some. Any of the six counts as a spoken voice, so the tests do not depend on which one is
// chosen.
const std::set<std::string> kAppreciation = {"AMAZING .mp3", "BEAUTIFUL .mp3", "NICE 1.mp3",
                                             "PERFECT.mp3",  "WOW .mp3",       "WONDERFUL .mp3"};

// Every test starts with enter(), which builds the game and leaves the scene under its entry lock;
// tests that tap then call pastEntry(). The helpers nest: pick() calls open() and sidePage(), and
// open() calls toolPage(). They steer by the game's own globals, counter for the tool page and
// subcount for the side page, so those must agree with what is on screen.
class MakeUp : public ::testing::Test {
protected:
    /// Launches the game and enters the scene; `prepare` sets the appearance state first.
    void enter(const std::function<void()>& prepare = {}) {
        // Order matters here: the launch comes first, then the resets, then prepare, and only then
        // is the scene created. Values set by prepare would be overwritten if it ran before the
        // resets, and missed by the scene if it ran after creation.
        h = lumisette::test::makeGameHarness({.launch = true});
        // The make-up globals as a fresh process has them; they outlive a harness.
        FullAppearanceReset();
        LevelScreenAppearanceReset();
        // Memories are numbered from 1 and categories from 0, so subtag1 and maintag1 belong to
        // category 0 and subtag11 to category 10. A subtag holds an item number, a maintag the
        // tool slot (0 or 1) on its page.
        for (int* k : {&subtag1, &subtag2, &subtag3, &subtag4, &subtag5, &subtag6, &subtag7,
                       &subtag8, &subtag9, &subtag10, &subtag11})
            *k = 1;
        for (int* k : {&maintag1, &maintag2, &maintag3, &maintag4, &maintag5, &maintag6, &maintag7,
                       &maintag8, &maintag9, &maintag10, &maintag11})
            *k = 0;
        counter = 1;
        subcount = 1;
        whattomove = 0;
        getCPictool = 1;
        getToolTag = getToolcount = 0;
        isnew1 = isnew2 = true;
        tapNone = ccout = 0;
        if (prepare) prepare();
        Director::shared().replaceScene(SimpleCharacterMakeUp::createScene());
        h->stepFrames(1);
        // The make-up layer is expected as the scene's first child. Anything else there gives a
        // null pointer, which the assertion below catches before a test uses m.
        m = dynamic_cast<SimpleCharacterMakeUp*>(h->scene()->children().front());
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(h->sceneName(), "SimpleCharacterMakeUp");
    }
    /// Past the 4 s entry lock, records cleared.
    void pastEntry() {
        // 242 frames at sixty a second make a little over 4.03 seconds, just beyond the lock.
        h->stepFrames(4 * 60 + 2);
        ASSERT_TRUE(Director::shared().eventDispatcher().isEnabled());
        // The launch and entry sounds are dropped, so later counts cover only what the test itself
        // causes. The host's calls are cleared for the same reason.
        h->audio().clearRecords();
        testHost().clear();
    }
    void tap(const engine::Node* node) {
        // A node's position is given in its parent's space, so the parent does the conversion.
        // This takes in the layer's 0.8 vertical scale, and a control that has moved is tapped
        // where it is now.
        const Vec2 w = node->parent()->convertToWorldSpace(node->position());
        h->tap(w.x, w.y);
        h->stepFrames(1);
    }
    /// Turns the tool bar to `page`; each turn waits for the arrow and the tools to settle.
    void toolPage(int page) {
        // From page 1 to page 6 takes five turns, so the limit of six is enough for any distance
        // and keeps an ignored tap from looping forever. The assertion after the loop reports the
        // page that was not reached.
        for (int turns = 0; counter != page && turns < 6; ++turns) {
            tap(counter < page ? m->controls().nextArrow : m->controls().prevArrow);
            h->step(0.35);
        }
        ASSERT_EQ(counter, page);
    }
    void sidePage(int page) {
        for (int turns = 0; subcount != page && turns < 4; ++turns) {
            tap(subcount < page ? m->thumbnails().downArrow : m->thumbnails().upArrow);
            h->step(0.25);
        }
        ASSERT_EQ(subcount, page);
    }
    /// Opens category `c` (0–10) with its tool.
    void open(int c) {
        // Two categories share a tool page, the even one on tool1 and the odd one on tool2.
        // Category 7 gives 7 / 2 + 1 = 4 and an odd remainder, so it is tool2 on page 4.
        toolPage(c / 2 + 1);
        // A tool that is already open is not tapped again. The running action is its wiggle,
        // looked for on both tools because either may be the open one.
        if (m->progress().openCategory == c && m->tools().tool1->numberOfRunningActions() +
                                                       m->tools().tool2->numberOfRunningActions() >
                                                   0)
            return;
        tap(c % 2 == 0 ? m->tools().tool1 : m->tools().tool2);
        h->step(0.1);
        ASSERT_EQ(m->progress().openCategory, c);
    }
    /// Picks item `n` of category `c` through its tool and side panel.
    void pick(int c, int n) {
        open(c);
        // Items 1 to 9 lie three to a page, and 10 and 11 share page 4. Item 5 gives (5 - 1) / 3 +
        // 1 = page 2 and slot (5 - 1) % 3 = 1; item 11 gives page 4 and slot 11 - 10 = 1. The tag
        // check proves that the slot holds the wanted item before it is tapped.
        sidePage(n >= 10 ? 4 : (n - 1) / 3 + 1);
        engine::Sprite* thumb = m->thumbnails().thumbs[n >= 10 ? n - 10 : (n - 1) % 3];
        ASSERT_EQ(thumb->tag(), n);
        tap(thumb);
        h->step(0.1);
    }
    long count(const std::string& file) const {
        const auto e = h->effectsPlayed();
        return std::count(e.begin(), e.end(), file);
    }
    long spoken() const {
        const auto e = h->effectsPlayed();
        return std::count_if(e.begin(), e.end(),
                             [](const std::string& f) { return kAppreciation.count(f) > 0; });
    }
    static bool wiggles(const engine::Sprite* s) { return s->numberOfRunningActions() > 0; }
    /// Whether `s` shows the picture `file` (hue sprites keep no file name).
    static bool shows(const engine::Sprite* s, const std::string& file) {
        // Textures are compared by pointer, which relies on the loader returning the same object
        // for the same file name. The first test keeps a sprite without a texture from matching a
        // file that failed to load.
        return s->texture() && s->texture() == Director::shared().textureLoader().addImage(file);
    }

    std::unique_ptr<Harness> h;
    SimpleCharacterMakeUp* m = nullptr;
};

TEST_F(MakeUp, FirstEntryShowsTheDefaultFaceWithTheHairPanelOpen) {
    enter();
    EXPECT_EQ(I5_Height, 44);
    EXPECT_FLOAT_EQ(m->scaleY(), 0.8f);
    EXPECT_FLOAT_EQ(m->controls().background->scaleY(), 1.3f);
    for (int c : {character_hair, character_eyelance, character_eyebro, character_eyeshadow,
                  character_eyelash, character_blushes, character_lipstick, character_earings})
        EXPECT_EQ(c, 1);
    // Here -1 means nothing is worn, while the eight categories above begin at item 1.
    EXPECT_EQ(character_tikka, -1);
    EXPECT_EQ(character_bindi, -1);
    EXPECT_EQ(character_necklace, -1);
    // Nothing worn has no picture and no box.
    for (engine::Sprite* s : {static_cast<engine::Sprite*>(m->character().tikka),
                              static_cast<engine::Sprite*>(m->character().bindi),
                              static_cast<engine::Sprite*>(m->character().necklace)})
        EXPECT_EQ(s->contentSize().width, 0);
    EXPECT_TRUE(shows(m->character().hair, "Hair_Use_1.png"));
    EXPECT_EQ(m->character().eyelashes->position(), Vec2(401, 645));
    h->stepFrames(2);
    // A sparkle is hidden by a scale of zero, not by removing it, and with no jewellery picked all
    // of them stay at zero.
    for (engine::Sprite* s : m->effects().sparkles) EXPECT_EQ(s->scale(), 0);

    // Layout of a few controls, I = 44.
    EXPECT_EQ(m->controls().homeButton->position(), Vec2(68, 1018));
    EXPECT_EQ(m->controls().toolPanel->position(), Vec2(383, 9));
    EXPECT_EQ(m->tools().tool1->position(), Vec2(215, 79));
    EXPECT_EQ(m->tools().tool2->position(), Vec2(520, 69));
    EXPECT_EQ(m->controls().slider->position(), Vec2(100, 512));
    // Z order tells whether the slider is offered: 7 puts it in front for use, 0 sends it away.
    // The later tests read it the same way.
    EXPECT_EQ(m->controls().slider->localZOrder(), 7);
    // Opacity 150 marks an arrow that is disabled because there is no page in its direction; 255
    // marks a working one.
    EXPECT_EQ(m->controls().prevArrow->opacity(), 150);
    EXPECT_EQ(m->thumbnails().upArrow->opacity(), 150);
    EXPECT_EQ(m->thumbnails().downArrow->opacity(), 255);

    EXPECT_EQ(m->tools().tool1->fileName(), "Comb_panel.png");
    EXPECT_EQ(m->tools().tool2->fileName(), "Eye_Lance_panel.png");
    h->step(0.5);
    EXPECT_TRUE(wiggles(m->tools().tool1));
    EXPECT_FALSE(wiggles(m->tools().tool2));
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(m->thumbnails().thumbs[s]->tag(), s + 1);
        EXPECT_EQ(m->thumbnails().thumbs[s]->fileName(),
                  "Hair_Thumb_" + std::to_string(s + 1) + ".png");
    }

    // A hair prompt, then all effects stopped and the entry voice.
    std::vector<std::string> heard;
    // Stops and plays are gathered into one list because their order is what is checked; the list
    // of played effects alone would not show the stops.
    for (const AudioRecord& r : h->audio().records()) {
        if (r.kind == AudioRecord::Kind::StopAllEffects) heard.push_back("stop");
        if (r.kind == AudioRecord::Kind::PlayEffect) heard.push_back(r.file);
    }
    // At least four entries are needed before the tail is cut, since end() - 4 on a shorter list
    // would be undefined. Only the tail counts, as launching the game may have left sounds before
    // it.
    ASSERT_GE(heard.size(), 4u);
    const auto tail = std::vector<std::string>(heard.end() - 4, heard.end());
    EXPECT_EQ(tail[0], "stop");
    EXPECT_TRUE(tail[1] == "CHOOSE A NICE HAIR STYLE.mp3" ||
                tail[1] == "PICK A NICE HAIR STYLE .mp3")
        << tail[1];
    EXPECT_EQ(tail[2], "stop");
    EXPECT_EQ(tail[3], "i need to do some  make up to look differnt.mp3");
}

TEST_F(MakeUp, TouchesWaitFourSecondsAndTheBackKeyNeverActs) {
    enter();
    h->audio().clearRecords();
    // With the frame from enter() and the one inside tap(), the clock is near 3.98 seconds when
    // the hair is checked, still inside the lock. The 0.1 second step after that carries it past
    // four seconds.
    h->step(3.9);
    EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled());
    tap(m->thumbnails().thumbs[1]);
    h->backKey();
    h->step(0.05);
    EXPECT_EQ(character_hair, 1);
    h->step(0.1);
    h->backKey();
    h->step(0.5);
    EXPECT_EQ(h->sceneName(), "SimpleCharacterMakeUp");
    const auto e = h->effectsPlayed();  // the strip layer's nameless cue aside
    EXPECT_EQ(std::count_if(e.begin(), e.end(), [](const std::string& f) { return !f.empty(); }),
              0);
    tap(m->thumbnails().thumbs[1]);
    EXPECT_EQ(character_hair, 2);
    EXPECT_EQ(count("Tool Complete 2.mp3"), 1);
}

TEST_F(MakeUp, TheChosenHairWigglesOnEntryOnlyForItemsTwoAndThree) {
    struct Row {
        int hair;
        int wiggling;  // slot, -1 none
    };
    // The first side page shows items 1 to 3, so items 2 and 3 wiggle in slots 1 and 2. Item 4 is
    // on the second page, out of view, and item 1 does not wiggle although it is shown.
    for (const Row r : {Row{1, -1}, Row{2, 1}, Row{3, 2}, Row{4, -1}}) {
        SCOPED_TRACE(r.hair);
        enter([&] { character_hair = r.hair; });
        h->step(0.6);
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(wiggles(m->thumbnails().thumbs[s]), s == r.wiggling) << s;
        // The old game is destroyed before the next one is built. Assignment in enter() alone
        // would create the new harness while the old one still existed. From here m is dangling
        // until enter() sets it again.
        h.reset();
    }
}

TEST_F(MakeUp, StoredColoursAreAppliedOnEntry) {
    enter([] {
        makeup_hairHue = 3.0f;
        makeup_BindiHue = 1.5f;
        character_bindi = 3;
    });
    EXPECT_FLOAT_EQ(m->controls().slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(m->character().hair->getHue(), 3.0f);
    // Setting the slider up on entry must not overwrite the remembered hue with some other value.
    EXPECT_FLOAT_EQ(makeup_hairHue, 3.0f);
    EXPECT_FLOAT_EQ(m->character().bindi->getHue(), 1.5f);
    EXPECT_TRUE(shows(m->character().bindi, "Bindi_Use_3.png"));
    EXPECT_EQ(subtag10, 3);  // rebuilt from the choice
    // Globals outlive the test, so the hue is put back for whatever runs next.
    makeup_BindiHue = 0.2f;
}

TEST_F(MakeUp, HidingAndShowingTheToolBarLiftsThePanel) {
    enter();
    pastEntry();
    tap(m->controls().panelToggle);
    EXPECT_EQ(m->controls().panelToggle->fileName(), "eyeoff.png");
    EXPECT_EQ(m->controls().toolPanel->position(), Vec2(383, -288));
    EXPECT_EQ(m->tools().tool1->position(), Vec2(215, -288));
    // A tap where the comb was finds nothing there.
    h->tap(215, 512 + (79 - 512) * 0.8f);
    h->stepFrames(1);
    EXPECT_EQ(count("Tool Entry & Exit 1.mp3"), 0);
    tap(m->controls().panelToggle);
    EXPECT_EQ(m->controls().panelToggle->fileName(), "Eyeon.png");
    // The panel comes back at 35, not at the 9 it had on entry, while the tools return to their
    // entry positions.
    EXPECT_EQ(m->controls().toolPanel->position(), Vec2(383, 35));
    EXPECT_EQ(m->tools().tool1->position(), Vec2(215, 79));
    EXPECT_EQ(m->controls().nextArrow->position(), Vec2(710, 83));
    EXPECT_EQ(count("Other button.mp3"), 2);
}

TEST_F(MakeUp, ToolBarArrowsStopAtTheirEnds) {
    enter();
    pastEntry();
    tap(m->controls().prevArrow);  // disabled on page 1
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(count("Other button.mp3"), 0);
    toolPage(6);
    EXPECT_EQ(m->controls().nextArrow->opacity(), 150);
    // A tool's tag is its category index, so page 6 has 10 and 11. Categories end at 10, which
    // leaves the second tool with a tag but no picture and zero width.
    EXPECT_EQ(m->tools().tool1->tag(), 10);
    EXPECT_EQ(m->tools().tool1->fileName(), "Necklace_panel.png");
    EXPECT_EQ(m->tools().tool2->tag(), 11);
    EXPECT_EQ(m->tools().tool2->contentSize().width, 0);
    h->audio().clearRecords();
    tap(m->controls().nextArrow);
    EXPECT_EQ(counter, 6);
    // A disabled arrow must stay silent as well as leave the page alone.
    EXPECT_TRUE(h->effectsPlayed().empty());
    toolPage(1);
    EXPECT_EQ(m->controls().prevArrow->opacity(), 150);
    // Back on the open category's page its tool wiggles again.
    h->step(0.1);
    EXPECT_TRUE(wiggles(m->tools().tool1));
}

TEST_F(MakeUp, SidePanelPagesEndAtThreeForHairAndFourElsewhere) {
    enter();
    pastEntry();
    sidePage(3);
    EXPECT_EQ(m->thumbnails().downArrow->opacity(), 150);
    EXPECT_EQ(m->thumbnails().thumbs[2]->tag(), 9);
    tap(m->thumbnails().downArrow);
    EXPECT_EQ(subcount, 3);

    open(3);
    // Opening another category starts its side panel at page 1, even though hair was left on page
    // 3.
    EXPECT_EQ(subcount, 1);
    EXPECT_EQ(m->thumbnails().thumbs[0]->fileName(), "Eyeshadow_Thumb_1.png");
    sidePage(4);
    EXPECT_EQ(m->thumbnails().downArrow->opacity(), 150);
    EXPECT_EQ(m->thumbnails().thumbs[0]->fileName(), "Eyeshadow_Thumb_10.png");
    EXPECT_EQ(m->thumbnails().thumbs[1]->fileName(), "Eyeshadow_Thumb_11.png");
    h->step(0.6);
    // Page 4 holds only items 10 and 11, so the third slot is scaled away. The wait before this
    // lets the thumbnails' animation settle.
    EXPECT_EQ(m->thumbnails().thumbs[2]->scale(), 0);
    sidePage(1);
    EXPECT_EQ(m->thumbnails().upArrow->opacity(), 150);
}

// Where pictures are decoded ahead, the items a side-panel page shows are asked for as soon as
// it shows, so that a pick does not wait for the decoding.
TEST_F(MakeUp, EachSidePanelPageAsksForItsItemsBeforeTheyArePicked) {
    enter();
    pastEntry();
    const engine::TextureLoader& cache = Director::shared().textureLoader();
    struct Row {
        int c;
        const char* prefix;
        int pages;
    };
    const int hair = character_hair, necklace = character_necklace;
    const Row rows[] = {{0, "Hair_Use_", 3}, {3, "Eyeshadow_Use_", 4}, {10, "Necklace_Use_", 4}};
    for (const Row& r : rows) {
        open(r.c);
        for (int page = 1; page <= r.pages; ++page) {
            sidePage(page);
            // Page 2 gives items 4 to 6; page 4 is the short one with 10 and 11. Hair stops at
            // page 3 and so never reaches the short page.
            const int first = page < 4 ? 3 * page - 2 : 10, last = page < 4 ? 3 * page : 11;
            for (int n = first; n <= last; ++n) {
                const std::string picture = r.prefix + std::to_string(n) + ".png";
                // The cache is only searched here. Checking with shows() would load the picture
                // itself and so hide a page that had not asked for it.
                EXPECT_NE(cache.find(picture), nullptr) << picture << " on page " << page;
            }
        }
    }
    EXPECT_EQ(character_hair, hair) << "nothing was picked";
    EXPECT_EQ(character_necklace, necklace);
}

TEST_F(MakeUp, PicksGoIntoTheAppearanceStateAndTheMemory) {
    enter();
    pastEntry();
    struct Row {
        int c, n;
        int* choice;
        int* page;
        int* subtag;
        int* maintag;
        const char* picture;
    };
    // The rows cover both tool slots and side pages 1 to 4. Each ties a category to its own set of
    // globals, so a pick stored under a neighbour's memory fails.
    const Row rows[] = {
        {0, 5, &character_hair, &counter1, &subtag1, &maintag1, "Hair_Use_5.png"},
        {1, 11, &character_eyelance, &counter2, &subtag2, &maintag2, "Eye_Lance_Use_11.png"},
        {4, 3, &character_eyelash, &counter5, &subtag5, &maintag5, "Eyelash_Use_3.png"},
        {7, 4, &character_earings, &counter8, &subtag8, &maintag8, "Earring_Use_4.png"},
        {8, 7, &character_tikka, &counter9, &subtag9, &maintag9, "Tikka_Use_7.png"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.picture);
        pick(r.c, r.n);
        EXPECT_EQ(*r.choice, r.n);
        // The page memory holds the tool page, not the side page: category 7 stores page 4 and
        // slot 1, whichever item was picked.
        EXPECT_EQ(*r.page, r.c / 2 + 1);
        EXPECT_EQ(*r.subtag, r.n);
        EXPECT_EQ(*r.maintag, r.c % 2);
        EXPECT_TRUE(shows(m->layerFor(r.c), r.picture));
        EXPECT_EQ(m->layerFor(r.c)->tag(), SimpleCharacterMakeUp::kDoneTag);
    }
    // The eyelashes move with the item: they were at y = 645 on entry and are one unit higher with
    // item 3.
    EXPECT_EQ(m->character().eyelashes->position(), Vec2(401, 646));
    // The sparkles follow what is worn.
    h->stepFrames(1);
    EXPECT_GT(m->effects().sparkles[1]->scale(), 0);
    EXPECT_GT(m->effects().sparkles[3]->scale(), 0);
    EXPECT_EQ(m->effects().sparkles[0]->scale(), 0);
    EXPECT_EQ(m->effects().sparkles[3]->position(),
              m->character().tikka->position() + Vec2(0, -50));
}

TEST_F(MakeUp, NecklacePlacesItselfByItem) {
    enter();
    pastEntry();
    pick(10, 2);
    EXPECT_EQ(m->character().necklace->position(), Vec2(400, 306));
    pick(10, 5);
    EXPECT_EQ(m->character().necklace->position(), Vec2(399, 290));
    EXPECT_TRUE(shows(m->character().necklace, "Necklace_Use_5.png"));
    // getCPictool names what the slider colours: 1 is hair, 2 earrings and 5 the necklace.
    EXPECT_EQ(getCPictool, 5);
    EXPECT_EQ(m->controls().slider->localZOrder(), 7);
    // Moving the slider must reach both the sprite and the remembered hue; otherwise the colour
    // would be lost on the next entry.
    m->controls().slider->setValue(2.0f);
    EXPECT_FLOAT_EQ(m->character().necklace->getHue(), 2.0f);
    EXPECT_FLOAT_EQ(makeup_necaleshHue, 2.0f);
}

TEST_F(MakeUp, EarringItemOneTakesTheEarringsOffAndKeepsTheMemoryUnlessItPops) {
    // An earring from the dress-up scene is remembered; a real pick in this visit makes the
    // following item 1 pop and reset the memories instead.
    struct Row {
        int pickedFirst;  // 0: none in this visit
        int subtagAfter;
    };
    // With no earlier pick the memory keeps 5 after item 1 is chosen. With item 3 picked first,
    // item 1 pops and the memory falls back to 1.
    for (const Row r : {Row{0, 5}, Row{3, 1}}) {
        SCOPED_TRACE(r.pickedFirst);
        enter([] {
            dress_earingGlob = 5;
            character_earings = 5;
        });
        pastEntry();
        // enter() had set this memory to 1, so the 5 shows that the scene rebuilt it from the worn
        // earring.
        EXPECT_EQ(subtag8, 5);
        EXPECT_TRUE(shows(m->character().earrings, "Earring_Use_5.png"));
        if (r.pickedFirst) {
            pick(7, r.pickedFirst);
            EXPECT_EQ(m->controls().slider->localZOrder(), 7);
            EXPECT_FLOAT_EQ(makeup_earingHue, 0.1f);  // a new earring's start colour
        }
        open(7);
        EXPECT_EQ(getCPictool, 2);
        pick(7, 1);
        EXPECT_EQ(character_earings, 1);
        EXPECT_EQ(m->character().earrings->contentSize().width, 0);
        // With no earring left there is nothing to colour, so the slider goes away.
        EXPECT_EQ(m->controls().slider->localZOrder(), 0);
        EXPECT_EQ(subtag8, r.subtagAfter);
        h.reset();
    }
}

TEST_F(MakeUp, ItemOneOverARealHairResetsTheFirstEightMemoriesOnce) {
    enter();
    pastEntry();
    pick(0, 2);
    // A marker value in another category's memory: it shows whether the reset reached beyond hair,
    // and is set again below to prove that the second tap resets nothing.
    subtag5 = 7;
    h->audio().clearRecords();
    tap(m->thumbnails().thumbs[0]);
    EXPECT_EQ(character_hair, 1);
    EXPECT_TRUE(shows(m->character().hair, "Hair_Use_1.png"));
    EXPECT_EQ(tapNone, 1);
    EXPECT_EQ(count("Panel Entry.mp3"), 1);
    for (int s : {subtag1, subtag2, subtag3, subtag4, subtag5, subtag6, subtag7, subtag8})
        EXPECT_EQ(s, 1);
    EXPECT_LT(m->thumbnails().thumbs[0]->scale(), 1.0f);  // popping

    // The pop has to finish first, so that the second tap is ignored because item 1 is already
    // worn and not because the thumbnail is still moving.
    h->step(0.9);
    subtag5 = 7;
    h->audio().clearRecords();
    tap(m->thumbnails().thumbs[0]);
    EXPECT_EQ(count("Panel Entry.mp3"), 0);
    EXPECT_EQ(subtag5, 7);
    EXPECT_EQ(character_hair, 1);
}

TEST_F(MakeUp, EyeLensesAfterHairLeaveTheSliderShownButDrivingNothing) {
    enter();
    pastEntry();
    pick(0, 4);
    open(1);
    // 55 stands for no layer, so the slider stays in view but its changes go nowhere.
    EXPECT_EQ(getCPictool, 55);
    EXPECT_EQ(m->controls().slider->localZOrder(), 7);
    const float hue = m->character().hair->getHue();
    m->controls().slider->setValue(4.0f);
    EXPECT_FLOAT_EQ(m->character().hair->getHue(), hue);
    // Eyebrows send it away; paging a plain category keeps it away.
    open(2);
    EXPECT_EQ(m->controls().slider->localZOrder(), 0);
    open(0);
    EXPECT_EQ(getCPictool, 1);
    EXPECT_EQ(m->controls().slider->localZOrder(), 7);
}

TEST_F(MakeUp, EverySecondRealPickSpeaksWhileTheBackgroundIsIdle) {
    enter();
    pastEntry();
    pick(0, 2);
    EXPECT_EQ(spoken(), 0);
    // The first counted pick raises ccout from 0 to 2; the second speaks and returns it to 0.
    EXPECT_EQ(ccout, 2);
    pick(0, 3);
    EXPECT_EQ(spoken(), 1);
    EXPECT_EQ(ccout, 0);
    // The voice keeps the background busy: picks meanwhile do not count.
    EXPECT_GT(m->controls().background->numberOfRunningActions(), 0);
    pick(0, 4);
    EXPECT_EQ(ccout, 0);
    // This wait lets the background become idle again, so the next two picks count as a fresh
    // pair.
    h->step(1.6);
    pick(0, 5);
    pick(0, 6);
    EXPECT_EQ(spoken(), 2);
    bool kept = false;
    // soundCou must hold the id of a recorded appreciation voice, not that of a pick or panel
    // sound.
    for (const AudioRecord& r : h->audio().records())
        kept |= r.kind == AudioRecord::Kind::PlayEffect && int(soundCou) == r.id &&
                kAppreciation.count(r.file) > 0;
    EXPECT_TRUE(kept);
}

TEST_F(MakeUp, ARealItemInEveryCategoryCelebratesOncePerVisit) {
    enter();
    pastEntry();
    const auto emitters = [this] {
        long n = 0;
        for (engine::Node* child : m->children())
            n += dynamic_cast<engine::ParticleSystem*>(child) && child != m->effects().itemBurst;
        return n;
    };
    // Ten of the eleven categories in mixed order, leaving out 5, so the celebration cannot depend
    // on order. Item 2 is used because item 1 does not count as a real pick.
    for (int c : {10, 3, 0, 7, 1, 9, 2, 8, 4, 6}) pick(c, 2);
    EXPECT_EQ(count("I am looking so beautiful.mp3"), 0);
    EXPECT_EQ(emitters(), 0);
    pick(5, 3);
    EXPECT_EQ(count("particle.mp3"), 1);
    EXPECT_EQ(count("I am looking so beautiful.mp3"), 1);
    EXPECT_EQ(emitters(), 1);
    EXPECT_GT(m->controls().homeButton->numberOfRunningActions(), 0);
    // The tag on the hair layer records that the celebration has run, and the two further picks
    // below must not start it again.
    EXPECT_EQ(m->character().hair->tag(), SimpleCharacterMakeUp::kCelebratedTag);
    pick(5, 4);
    pick(9, 5);
    EXPECT_EQ(count("I am looking so beautiful.mp3"), 1);
    EXPECT_EQ(emitters(), 1);
}

TEST_F(MakeUp, HomeAsksForOneAdvertisementAndFadesToAWorkingSelectionScreen) {
    enter();
    pastEntry();
    // Page 2 is set so that the selection screen's previous arrow is enabled at the end. The 3 in
    // getCPictool is there to show that going home sets it back to 1.
    levelNo = 2;
    getCPictool = 3;
    tap(m->controls().homeButton);
    EXPECT_EQ(getCPictool, 1);
    tap(m->controls().homeButton);  // input is off now
    const auto methods = testHost().methods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "showInterstitialAd"), 1);
    EXPECT_EQ(count("Other button.mp3"), 1);
    h->stepFrames(6);
    // While the change is under way the running scene is the fade itself; the selection screen
    // takes its place once the 0.1 seconds are over.
    auto* fade = dynamic_cast<engine::TransitionFade*>(Director::shared().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.1f);
    h->step(0.2);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
    // The selection screen takes taps again once its own lock is over.
    h->step(2.1);
    h->audio().clearRecords();
    // The make-up layer has been replaced, so the point is worked out by hand: 512 + 23 * 0.8 =
    // 530.4.
    h->tap(65, 512 + (535 - 512) * 0.8f);  // its previous arrow, enabled on page 2
    h->stepFrames(1);
    EXPECT_EQ(levelNo, 1);
}

}  // namespace
