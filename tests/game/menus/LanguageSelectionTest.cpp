// The language popup on the main screen: its buttons, a choice stored for the next launch
// and a fresh main screen, and closing without a change.

#include <string>
#include <vector>

#include "MenuScenes.h"
#include "io/SettingsStore.h"
#include "menus/LanguageSelection.h"
#include "menus/Main_Scren.h"
#include "nodes/Label.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemImage.h"
#include "scene/Sprite.h"

using engine::Vec2;
using namespace menus_test;

namespace {

// Runs a launched game to 4.9 s into the main screen and then adds the popup by hand, under the
// tag that the tests look it up by. Tests tap through the popup's nodes and read the outcome from
// global flags, the settings, the sound records and the host's calls. The raw pointers main and
// popup belong to the scene tree and are good only until that screen is replaced or start() runs
// again.
class LanguagePopup : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // Kept apart from SetUp so that a test can begin again in the middle of a loop. The old
    // harness is destroyed before the next is made; assigning alone would build the new one while
    // the old still lived.
    void start() {
        h.reset();
        h = launchedGame();
        const double t0 = enter(*h, Main_Scren::createScene());
        stepUntil(*h, t0, 4.9);
        main = running<Main_Scren>(*h);
        ASSERT_NE(main, nullptr);
        popup = LanguageSelection::create();
        main->addChild(popup, 1000, kLanguagePopupTag);
        // Sounds and host calls from entering the main screen are dropped here, because the tests
        // compare whole lists and not just single entries.
        h->audio().clearRecords();
        testHost().clear();
    }
    // An item's position is relative to its menu, so the parent goes along as the layer to tap in.
    void tap(engine::MenuItemImage* item) { tapLayer(*h, item->parent(), item->position()); }

    std::unique_ptr<Harness> h;
    Main_Scren* main = nullptr;
    LanguageSelection* popup = nullptr;
};

TEST_F(LanguagePopup, ElevenLanguageButtonsACloseButtonAndABackground) {
    // Three columns 200 apart, filled row by row from the top, with two buttons in the last row.
    // The rows step down by 170, 170 and then 160, so one fixed step would misplace the last two
    // buttons.
    const Vec2 positions[] = {{180, 740}, {380, 740}, {580, 740}, {180, 570},
                              {380, 570}, {580, 570}, {180, 400}, {380, 400},
                              {580, 400}, {180, 240}, {380, 240}};
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        // One index ties everything together: button i has tag i, the picture numbered i and a
        // menu of its own at languageMenus[i].
        engine::MenuItemImage* item = popup->nodes().languages[i];
        EXPECT_EQ(item->tag(), i);
        EXPECT_EQ(item->normalImage()->fileName(), "Language_" + std::to_string(i) + ".png");
        EXPECT_EQ(item->position(), positions[i]);
        EXPECT_FLOAT_EQ(item->scale(), 0.6f);
        EXPECT_EQ(item->parent(), popup->nodes().languageMenus[i]);
    }
    EXPECT_EQ(popup->nodes().close->tag(), LanguageSelection::kCloseTag);
    EXPECT_EQ(popup->nodes().close->position(), (Vec2{675, 850}));
    EXPECT_EQ(popup->nodes().background->tag(), LanguageSelection::kBackgroundTag);
    EXPECT_EQ(popup->nodes().background->normalImage()->fileName(), "Complete_PopupBg.png");
    EXPECT_EQ(popup->nodes().background->position(), (Vec2{384, 512}));
    EXPECT_NE(h->bySprite("PopUp_Box.png"), nullptr);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
}

TEST_F(LanguagePopup, ButtonIChoosesTheIthLanguageStoresItAndOpensAFreshMainScreen) {
    // Indexed by button, not by language: button 0 gives 2 and button 3 gives 15. The ids have
    // gaps, so one can't be worked out from the button's index, and the order here has to follow
    // the order of the buttons.
    const int ids[] = {2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54};
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        // Each round ends on a new main screen, so the next one needs its own game and popup
        // before it can tap.
        start();
        isMainScreen = true;
        tap(popup->nodes().languages[i]);
        EXPECT_EQ(LanguageID, ids[i]);
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        EXPECT_TRUE(isLanguageByDevice);
        EXPECT_TRUE(isLevelScreen);
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"tap button.mp3"});
        // Flushed: what the next launch reads.
        engine::SettingsStore onDisk(h->settings().path());
        EXPECT_TRUE(onDisk.getBool("IsLocalAppLanguage"));
        EXPECT_EQ(onDisk.getInt("MyMultiLanguageID"), ids[i]);

        // Five frames at 60 a second are about 0.083 s, just short of the 0.1 s delay. The further
        // 0.1 s brings the total to about 0.183 s, well past it.
        h->stepFrames(5);
        EXPECT_EQ(running<Main_Scren>(*h), main);  // 0.1 s later, not before
        h->step(0.1);
        auto* fresh = running<Main_Scren>(*h);
        ASSERT_NE(fresh, nullptr);
        // Only the address in main is compared. It must not be followed here, since the old screen
        // has been replaced.
        EXPECT_NE(fresh, main);
        EXPECT_EQ(h->scene()->displayName(), "Main_Scren");  // no transition in between
        EXPECT_TRUE(isMainScreen);
        EXPECT_FALSE(isLevelScreen);  // the new main screen takes the flag back
    }
}

TEST_F(LanguagePopup, CloseRemovesThePopupAndChangesNoLanguage) {
    isMainScreen = true;
    // Set after the popup is open, so that a close that wrote any other language would show. The
    // two settings keys must be absent altogether, not merely unchanged.
    LanguageID = 13;
    tap(popup->nodes().close);
    // The removal is looked for one frame after the tap, not within it.
    h->stepFrames(1);
    EXPECT_EQ(main->getChildByTag(kLanguagePopupTag), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(LanguageID, 13);
    EXPECT_FALSE(h->settings().contains("IsLocalAppLanguage"));
    EXPECT_FALSE(h->settings().contains("MyMultiLanguageID"));
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"tap button.mp3"});
    // The whole list is compared, so the order counts: showMore comes before mainScreenTrue, and
    // no other host call may be made.
    EXPECT_EQ(testHost().methods(), (std::vector<std::string>{"showMore", "mainScreenTrue"}));
    EXPECT_EQ(h->sceneName(), "Main_Scren");
}

// The popup's veil covers the whole window, though the popup shares the main screen's squash,
// and takes every touch outside the popup: neither the privacy link under its middle nor the
// gear above it hears a tap.
TEST_F(LanguagePopup, TheVeilCoversTheWindowAndKeepsTapsFromTheScreenBelow) {
    const engine::Size win = engine::Director::shared().winSize();
    const engine::Rect veil = popup->nodes().background->boundingBox();
    const engine::Node* menu = popup->nodes().background->parent();
    // The veil's box is in its menu's coordinates. Converting two opposite corners to world space
    // takes in the main screen's squash, which comparing the box with the window directly would
    // leave out.
    const Vec2 low = menu->convertToWorldSpace(veil.origin);
    const Vec2 high = menu->convertToWorldSpace({veil.maxX(), veil.maxY()});
    // Half a unit of slack on each side allows for rounding in the conversion.
    EXPECT_LE(low.x, 0.5f);
    EXPECT_LE(low.y, 0.5f);
    EXPECT_GE(high.x, win.width - 0.5f);
    EXPECT_GE(high.y, win.height - 0.5f);
    const struct {
        const char* what;
        engine::Node* node;
    } below[] = {{"privacy link", main->nodes().privacyPolicy}, {"gear", main->nodes().setting}};
    for (const auto& b : below) {
        SCOPED_TRACE(b.what);
        // The taps go through the main screen's layer at the covered nodes' own positions, where
        // they would land if the popup were not there.
        tapLayer(*h, main, b.node->position());
        // Waits long enough for a delayed reaction to show before checking that nothing happened.
        h->step(1.5);
        EXPECT_TRUE(testHost().calls().empty());
        EXPECT_TRUE(h->effectsPlayed().empty());
        EXPECT_EQ(main->state().isSettingOpen, 0);
        // The popup has to survive the tap too; otherwise the second round would test an uncovered
        // screen.
        EXPECT_EQ(main->getChildByTag(kLanguagePopupTag), popup);
    }
}

}  // namespace
