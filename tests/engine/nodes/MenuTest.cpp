/*
 * Drives a menu with simulated touches and checks which item fires, which picture it shows and
 * which touches get past it. The fixture puts a counting listener on the scene beneath the menu,
 * so each test can tell a claimed touch from one let through. Items report through a callback that
 * raises a counter, and tests that send several touches reset the counters between cases.
 */
#include "nodes/Menu.h"

#include <gtest/gtest.h>

#include "NodesTestSupport.h"
#include "input/EventListener.h"
#include "nodes/MenuItemImage.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using namespace engine;

namespace {

class MenuTest : public NodesTest {
protected:
    void SetUp() override {
        // The base class goes first, since the pictures and the scene used below come from it.
        NodesTest::SetUp();
        writePng("button.png", 40, 20);
        writePng("button_pressed.png", 40, 20);
        writePng("button_off.png", 40, 20);
        // A listener under the menu that hears whatever the menu lets through.
        below = TouchOneByOneListener::create();
        // Returning true claims the touch, so the count goes up once per touch that the menu did
        // not swallow.
        below->onTouchBegan = [this](const Touch&) {
            ++belowBegan;
            return true;
        };
        // The listener ranks with the scene node. Menus are added as children of the scene, so
        // they are above it and hear a touch first.
        Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(below, scene());
    }

    /// A menu at (0, 0) with one 40 × 20 item centred at (100, 100).
    MenuItemImage* addItem(Vec2 at = {100, 100}) {
        // The callback raises the shared counter; a test with a second item gives that one a
        // counter of its own.
        auto* item = MenuItemImage::create("button.png", "button_pressed.png", "button_off.png",
                                           [this](MenuItemImage*) { ++fired; });
        item->setPosition(at);
        menu = Menu::create({item});
        scene()->addChild(menu);
        return item;
    }

    Menu* menu = nullptr;
    TouchOneByOneListener* below = nullptr;
    int fired = 0;
    int belowBegan = 0;
};

TEST_F(MenuTest, FiresOnlyWhenTheTouchEndsOnTheItemItBeganOn) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        int fires;
    };
    // The item covers x 80 to 120 and y 90 to 110. So (120, 110) is its very corner and still
    // counts as a hit, while (130, 100) is 10 to the right of it.
    const Case cases[] = {
        {"tap", {{100, 100}}, 1},
        {"tap on the edge", {{120, 110}}, 1},
        {"slide off", {{100, 100}, {150, 100}}, 0},
        {"slide off and back", {{100, 100}, {200, 300}, {105, 95}}, 1},
        {"began beside it", {{130, 100}, {100, 100}}, 0},
    };
    addItem();
    for (const Case& c : cases) {
        fired = 0;
        drag(c.path);
        EXPECT_EQ(fired, c.fires) << c.name;
    }
}

TEST_F(MenuTest, ShowsTheSelectedPictureWhileTheFingerIsOnTheItem) {
    MenuItemImage* item = addItem();
    EXPECT_TRUE(item->normalImage()->isVisible());
    EXPECT_FALSE(item->selectedImage()->isVisible());

    // The phases are sent one by one, because the highlight has to be looked at between them while
    // the finger is still down.
    touch(TouchPhase::Began, {100, 100});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->selectedImage()->isVisible());
    EXPECT_FALSE(item->normalImage()->isVisible());

    touch(TouchPhase::Moved, {300, 300});  // off: the highlight goes
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->normalImage()->isVisible());

    touch(TouchPhase::Moved, {100, 100});
    EXPECT_TRUE(item->isSelected());
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->normalImage()->isVisible());
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, AMovedTouchSwitchesTheHighlightBetweenItems) {
    MenuItemImage* left = addItem({100, 100});
    int rightFired = 0;
    auto* right = MenuItemImage::create("button.png", "button_pressed.png", {},
                                        [&](MenuItemImage*) { ++rightFired; });
    // This item covers x 180 to 220, clear of the left one, which ends at 120, so each point below
    // hits one item at most.
    right->setPosition(200, 100);
    menu->addItem(right);

    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {200, 100});
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    touch(TouchPhase::Ended, {200, 100});
    // The touch began on the left item, so neither fires.
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(rightFired, 0);
    EXPECT_FALSE(right->isSelected());
}

TEST_F(MenuTest, SwallowsTouchesOnItsItemsAndPassesTheRestOn) {
    addItem();
    drag({{100, 100}});
    EXPECT_EQ(belowBegan, 0);
    EXPECT_EQ(fired, 1);

    drag({{300, 300}});  // not on an item: not claimed
    EXPECT_EQ(belowBegan, 1);
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndHiddenMenusClaimNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing and get the
        // menu and item as arguments.
        void (*apply)(Menu&, MenuItemImage&);
    };
    const Case cases[] = {
        {"disabled item", [](Menu&, MenuItemImage& i) { i.setEnabled(false); }},
        {"hidden item", [](Menu&, MenuItemImage& i) { i.setVisible(false); }},
        {"hidden menu", [](Menu& m, MenuItemImage&) { m.setVisible(false); }},
        {"disabled menu", [](Menu& m, MenuItemImage&) { m.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        // Removes the menu of the previous case; otherwise one that is still active could claim
        // the touch meant for the new one.
        scene()->removeAllChildren();
        MenuItemImage* item = addItem();
        c.apply(*menu, *item);
        fired = belowBegan = 0;
        drag({{100, 100}});
        EXPECT_EQ(fired, 0) << c.name;
        EXPECT_EQ(belowBegan, 1) << c.name;
    }
}

TEST_F(MenuTest, ADisabledItemShowsItsDisabledPicture) {
    MenuItemImage* item = addItem();
    item->setEnabled(false);
    EXPECT_TRUE(item->disabledImage()->isVisible());
    EXPECT_FALSE(item->normalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->normalImage()->isVisible());
    EXPECT_FALSE(item->disabledImage()->isVisible());
}

TEST_F(MenuTest, HitsTheItemsBoxInTheMenusSpaceWithScaleAndMenuPosition) {
    MenuItemImage* item = addItem({50, 50});
    item->setScale(2);  // 80 × 40 around the item's centre
    // The centre moves to 50 + 100 = 150 on both axes, and half of 80 × 40 on each side gives the
    // box below. The points at 188 and 192 lie 2 inside and 2 outside its right edge at 190; (50,
    // 50) would hit only if the menu's position were ignored.
    menu->setPosition(100, 100);
    // In the world the item's box is (110..190, 130..170).
    const struct {
        Vec2 at;
        int fires;
    } cases[] = {{{150, 150}, 1}, {{188, 168}, 1}, {{112, 132}, 1},
                 {{192, 150}, 0}, {{150, 172}, 0}, {{50, 50}, 0}};
    for (const auto& c : cases) {
        fired = 0;
        drag({c.at});
        EXPECT_EQ(fired, c.fires) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(MenuTest, TheTopmostItemWinsWhereItemsOverlap) {
    MenuItemImage* under = addItem({100, 100});
    int overFired = 0;
    auto* over = MenuItemImage::create("button.png", {}, {}, [&](MenuItemImage*) { ++overFired; });
    over->setPosition(110, 100);
    menu->addItem(over);
    // The boxes overlap from x 90 to 120, and the touch at 105 is in both. The item added first
    // wins here, so the z order decides and not the order of adding.
    under->setLocalZOrder(1);  // now drawn last, so on top
    drag({{105, 100}});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(overFired, 0);
}

TEST_F(MenuTest, CascadesItsOpacityToItsItems) {
    MenuItemImage* item = addItem();
    // No opacity is set on the item, so the 128 it displays comes down from the menu.
    menu->setOpacity(128);
    EXPECT_EQ(item->displayedOpacity(), 128);
}

TEST_F(MenuTest, AHandlerMayRemoveItsOwnMenu) {
    MenuItemImage* item = addItem();
    // Replaces the callback from addItem, so it has to raise the counter itself. It runs while the
    // menu is still handling the touch, which is when the removal is risky.
    item->setCallback([this](MenuItemImage* sender) {
        ++fired;
        menu->removeFromParent();
    });
    drag({{100, 100}});
    frames(2);  // the pool drains; nothing may touch the freed menu
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(scene()->children().empty());
    // The menu's listener has to be gone with it: this touch reaches the one below, while the
    // first was claimed and left that count at 0.
    drag({{100, 100}});
    EXPECT_EQ(belowBegan, 1);
}

}  // namespace
