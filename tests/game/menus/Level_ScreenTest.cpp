// The activity selection screen: layout and pages, the entry timing of touches and the back
// key, tiles to their activities, arrows, home, and the return from an activity.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MenuScenes.h"
#include "face/SimpleCharacterSpa.h"
#include "input/EventListener.h"
#include "menus/Level_Screen.h"
#include "menus/Main_Scren.h"
#include "render/TextureLoader.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"

using engine::AudioRecord;
using engine::Vec2;
using namespace menus_test;

namespace {

/// The activity scene running: its class.
std::string activityName(const Harness& h) {
    return h.sceneName();
}

// Opens the selection screen on a chosen page of a launched game and offers the tests taps,
// recorded sounds and the running fade. Times are counted from t0, the moment of entry, because
// the screen lets input in step by step. The pointer s is good only while that screen runs: tests
// that leave it and come back fetch it again.
class SelectionScreen : public ::testing::Test {
protected:
    void SetUp() override { start(1); }
    // levelNo is global and is set before the scene is created, since it decides the page the
    // screen opens on. Going through start() again gives a test a new game, a new t0 and a new s.
    void start(int page) {
        h.reset();
        h = launchedGame();
        levelNo = page;
        t0 = enter(*h, Level_Screen::createScene());
        s = running<Level_Screen>(*h);
        ASSERT_NE(s, nullptr);
    }
    // Steps two frames past the 2 s wait for touches and then clears the records, so that later
    // checks see only what the taps cause. The time is measured from t0, so this belongs right
    // after start().
    void touchesOn() {
        stepUntil(*h, t0, 2.0 + 2.0 / 60);
        h->audio().clearRecords();
        testHost().clear();
    }
    // Node positions are in the squashed layer's space, so the layer is passed with them.
    void tap(engine::Node* node) { tapLayer(*h, s, node->position()); }
    std::vector<std::string> effects() const { return h->effectsPlayed(); }
    // Null while the running scene is not a fade, which the tests read as no change of screen
    // having begun.
    engine::TransitionFade* fade() const {
        return dynamic_cast<engine::TransitionFade*>(h->scene());
    }

    std::unique_ptr<Harness> h;
    Level_Screen* s = nullptr;
    double t0 = 0;
};

TEST_F(SelectionScreen, LaysOutTilesArrowsAndHomeInTheSquashedLayer) {
    struct Row {
        int index;
        const char* picture;
        Vec2 position;
    };
    // The two pages share their places: tiles 2 to 5 fill four slots on page 1, and tiles 6 to 8
    // reuse the first three of them on page 2. Tile 1 sits at 100000, far outside the window,
    // where no tap reaches it.
    const Row tiles[] = {
        {1, "LV_spa.png", {100000, 100000}},     {2, "LV_HandMehendi.png", {203, 738}},
        {3, "LV_HandOrnaments.png", {552, 738}}, {4, "LV_LegMehendi.png", {203, 315}},
        {5, "LV_LegOrnaments.png", {552, 315}},  {6, "LV_MakeUP.png", {203, 738}},
        {7, "LV_Dressup.png", {552, 738}},       {8, "LV_PhotoShoot.png", {203, 315}},
    };
    for (const Row& row : tiles) {
        SCOPED_TRACE(row.picture);
        EXPECT_EQ(s->nodes().tiles[row.index]->fileName(), row.picture);
        EXPECT_EQ(s->nodes().tiles[row.index]->position(), row.position);
    }
    EXPECT_EQ(s->nodes().bg->fileName(), "Level_BG.png");
    EXPECT_EQ(s->nodes().prev->position(), (Vec2{65, 535}));
    EXPECT_EQ(s->nodes().next->position(), (Vec2{690, 535}));
    EXPECT_EQ(s->nodes().home->fileName(), "home.png");
    EXPECT_EQ(s->nodes().home->position(), (Vec2{62, 1042}));
    EXPECT_EQ(s->nodes().home->localZOrder(), 20);
    EXPECT_FLOAT_EQ(s->scaleY(), 0.8f);
    // Undoes the layer's squash for the background: 0.8 x 1.25 = 1, so the picture keeps its full
    // height.
    EXPECT_FLOAT_EQ(s->nodes().bg->scaleY(), 1.25f);
    // Squashed about the window centre: the home button shows at 512 + 530 x 0.8.
    EXPECT_EQ(s->convertToWorldSpace(s->nodes().home->position()), (Vec2{62, 936}));
}

// An arrow that leads nowhere is dimmed to 150, and tiles of the other page are scaled to 0 rather
// than removed. The nodes of both pages therefore exist at the same time, and code that walks them
// has to look at the scale.
TEST_F(SelectionScreen, ThePageSetsArrowOpacitiesAndWhichTilesShow) {
    struct Case {
        int page;
        int prevOpacity, nextOpacity;
        float firstPage, secondPage;
    };
    for (const Case c : {Case{1, 150, 255, 1.0f, 0.0f}, Case{2, 255, 150, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.page);
        start(c.page);
        EXPECT_EQ(s->nodes().prev->opacity(), c.prevOpacity);
        EXPECT_EQ(s->nodes().next->opacity(), c.nextOpacity);
        for (int i = 1; i <= 5; ++i)
            EXPECT_FLOAT_EQ(s->nodes().tiles[i]->scale(), c.firstPage) << i;
        for (int i = 6; i <= 8; ++i)
            EXPECT_FLOAT_EQ(s->nodes().tiles[i]->scale(), c.secondPage) << i;
    }
}

TEST_F(SelectionScreen, OpeningItClearsTheMakeUpPageCounters) {
    // SetUp has already opened the screen once, so the counters are filled after that and the
    // screen is opened again. Values left at 0 would prove nothing.
    counter1 = 3;
    counter6 = 2;
    counter11 = 6;
    start(1);
    EXPECT_EQ(counter1 + counter6 + counter11, 0);
    EXPECT_TRUE(isMainScreen);
    EXPECT_FALSE(isLevelScreen);
}

TEST_F(SelectionScreen, TouchesWaitTwoSecondsAndTheBackKeyOneSecond) {
    // Two frames before the first second, about 0.967 s after entry, neither the back key nor a
    // tile may react.
    stepUntil(*h, t0, 1.0 - 2.0 / 60);
    h->backKey();
    tap(s->nodes().tiles[2]);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
    EXPECT_EQ(fade(), nullptr);
    stepUntil(*h, t0, 2.0 - 2.0 / 60);
    tap(s->nodes().tiles[2]);
    h->stepFrames(1);
    // Counts one sound instead of expecting an empty list, because the records have not been
    // cleared since the screen opened.
    EXPECT_EQ(countOf(effects(), "Sparkle 2.mp3"), 0);

    // Still about 1.967 s after entry: touches are off while the back key already works, so the
    // two waits are separate.
    h->backKey();
    h->stepFrames(1);
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->duration(), 1.0f);
    EXPECT_EQ(fade()->displayName(), "Main_Scren");
    bool stoppedAll = false;
    // Looks for the stop anywhere in the records; its place among the other sounds is not checked.
    for (const auto& r : h->audio().records()) {
        stoppedAll |= r.kind == AudioRecord::Kind::StopAllEffects;
    }
    EXPECT_TRUE(stoppedAll);
}

// Four taps, of which two count. Page 1 must not turn back to 0 nor page 2 go on to 3, and a
// dimmed arrow makes no sound, so exactly two button sounds remain at the end.
TEST_F(SelectionScreen, ArrowsTurnThePageOnlyWhenActive) {
    touchesOn();
    tap(s->nodes().prev);  // inactive on page 1
    EXPECT_EQ(levelNo, 1);
    EXPECT_TRUE(effects().empty());
    tap(s->nodes().next);
    EXPECT_EQ(levelNo, 2);
    EXPECT_EQ(s->nodes().next->opacity(), 150);
    EXPECT_FLOAT_EQ(s->nodes().tiles[6]->scale(), 1.0f);
    tap(s->nodes().next);  // inactive on page 2
    EXPECT_EQ(levelNo, 2);
    tap(s->nodes().prev);
    EXPECT_EQ(levelNo, 1);
    EXPECT_FLOAT_EQ(s->nodes().tiles[2]->scale(), 1.0f);
    EXPECT_EQ(effects(), (std::vector<std::string>{"Other button.mp3", "Other button.mp3"}));
    EXPECT_TRUE(testHost().calls().empty());
}

TEST_F(SelectionScreen, EveryReachableTileBurstsThenFadesIntoItsActivityAfterPointSevenSeconds) {
    struct Case {
        int page, index;
        const char* activity;
    };
    // Tile 1 is left out because it lies off the window; the navigation test opens its activity by
    // index instead.
    const Case cases[] = {
        {1, 2, "HandMehndi"},    {1, 3, "HandOrnaments"},         {1, 4, "LegMehendi"},
        {1, 5, "LegOranaments"}, {2, 6, "SimpleCharacterMakeUp"}, {2, 7, "SimpleCharacterDressUp"},
        {2, 8, "cameraView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        start(c.page);
        touchesOn();
        // The 0.7 s run from the tap and not from t0, so the time is taken just before it.
        const double tapped = h->time();
        tap(s->nodes().tiles[c.index]);
        // If this tap were heard, hideMore and the two sounds would appear twice, and the exact
        // lists below would fail.
        tap(s->nodes().tiles[c.index]);  // the second tap finds touches off
        EXPECT_EQ(s->state().hitIndex, c.index);
        EXPECT_EQ(testHost().methods(), std::vector<std::string>{"hideMore"});
        h->stepFrames(1);
        EXPECT_EQ(effects(), (std::vector<std::string>{"Sparkle 2.mp3", "PARTICLE 1.mp3"}));
        // The two steps bracket the delay: at about 0.667 s there is no fade yet, and at about
        // 0.733 s there must be one.
        stepUntil(*h, tapped, 0.7 - 2.0 / 60);
        EXPECT_EQ(fade(), nullptr);
        stepUntil(*h, tapped, 0.7 + 2.0 / 60);
        ASSERT_NE(fade(), nullptr);
        EXPECT_FLOAT_EQ(fade()->duration(), 1.0f);
        // Longer than the 1 s fade, so the running scene is the activity itself by the time its
        // name is read.
        h->step(1.1);
        EXPECT_EQ(activityName(*h), c.activity);
    }
}

TEST_F(SelectionScreen, NavigationOpensTheSpaByIndexAndIgnoresIndicesOutsideOneToEight) {
    // 0 and 9 lie just outside the range on either side. Neither may start a fade, and a log line
    // naming the method must be left behind. Index 1 then works on the same screen, so the refused
    // calls do not block later ones.
    s->navigation_Method(0);
    s->navigation_Method(9);
    h->stepFrames(1);
    EXPECT_EQ(fade(), nullptr);
    EXPECT_TRUE(h->logged("navigation_Method"));
    s->navigation_Method(1);
    h->step(1.1);
    EXPECT_EQ(activityName(*h), "SimpleCharacterSpa");
}

TEST_F(SelectionScreen, HomeReturnsToANewMainScreenThroughAOneSecondFade) {
    touchesOn();
    tap(s->nodes().home);
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    // The screen hides the host's control before the new main screen reports itself.
    ASSERT_FALSE(testHost().methods().empty());
    EXPECT_EQ(testHost().methods().front(), "hideMore");
    h->stepFrames(1);
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->duration(), 1.0f);
    EXPECT_EQ(fade()->displayName(), "Main_Scren");
}

TEST_F(SelectionScreen, LeavingAnActivityShowsThePageLastChosen) {
    // SetUp opened page 1, so finding page 2 after the return shows that the screen follows the
    // current levelNo.
    levelNo = 2;  // chosen on the selection screen before the activity
    enter(*h, SimpleCharacterSpa::createScene());
    auto* activity = running<SimpleCharacterSpa>(*h);
    ASSERT_NE(activity, nullptr);
    h->step(4.1);  // the spa's entry lock
    tapLayer(*h, activity, activity->controls().homeButton->position());
    // Two frames more than 0.1 s after the tap, the fade is running but not yet over. It lasts
    // only 0.1 s, against 1 s for the fades that start on the selection screen.
    h->step(0.1 + 2.0 / 60);
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->duration(), 0.1f);
    h->step(0.2);
    s = running<Level_Screen>(*h);
    ASSERT_NE(s, nullptr);
    // A dimmed next arrow and a full-size tile 6 are the marks of page 2.
    EXPECT_EQ(s->nodes().next->opacity(), 150);
    EXPECT_FLOAT_EQ(s->nodes().tiles[6]->scale(), 1.0f);
}

// Its fade is 0.1 s, too short to decode its pictures in: the home button's tap asks for them,
// so that where pictures are decoded ahead the returning screen finds them ready.
TEST_F(SelectionScreen, LeavingAnActivityAsksForEveryPictureItShowsAtTheTap) {
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        levelNo = page;
        enter(*h, SimpleCharacterSpa::createScene());
        auto* activity = running<SimpleCharacterSpa>(*h);
        ASSERT_NE(activity, nullptr);
        h->step(4.1);
        const engine::TextureLoader& cache = engine::Director::shared().textureLoader();
        // The background must be out of the cache before the tap. If it were still there, finding
        // its name afterwards would not show that the tap had asked for it.
        ASSERT_EQ(cache.find("Level_BG.png"), nullptr) << "dropped when the screen left";
        tapLayer(*h, activity, activity->controls().homeButton->position());
        h->stepFrames(1);
        // The names are taken one frame after the tap, before the 0.3 s in which the new screen
        // comes up. Taken later, they would include what the screen loads for itself, and a
        // picture not asked for ahead would go unnoticed.
        const std::vector<std::string> asked = cache.names();
        h->step(0.3);
        s = running<Level_Screen>(*h);
        ASSERT_NE(s, nullptr);
        std::set<std::string> missing;
        // Goes over the sprites in the whole scene, including those scaled to 0 for the other
        // page, and skips sprites with no file name. A set lists a picture used by several sprites
        // once, and comparing it with an empty set prints the missing names on failure.
        for (engine::Node* n : h->allNodes()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(n);
            if (sprite && !sprite->fileName().empty() &&
                std::find(asked.begin(), asked.end(), sprite->fileName()) == asked.end()) {
                missing.insert(sprite->fileName());
            }
        }
        EXPECT_EQ(missing, std::set<std::string>{});
    }
}

}  // namespace
