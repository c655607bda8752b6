/*
 * Shows a modal choice of languages, stores the chosen id and restarts the main screen with it.
 * Each button carries a tag, and one handler sorts the taps by it: close removes the layer, a
 * language tag indexes the id table, and the background tag does nothing. Opening the popup hides
 * the promotion views and raises a global flag, which both ways out through the buttons lower
 * again. The veil is sized twice, first from the window and then on entering the tree, when the
 * scale of the layers above is known.
 */
#include "menus/LanguageSelection.h"

#include <string>

#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "input/EventListener.h"
#include "io/SettingsStore.h"
#include "menus/Main_Scren.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemImage.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using engine::Director;

namespace {

// Button positions in design points, by button index.
constexpr std::array<engine::Vec2, 11> kLanguagePositions{{
    {180, 740},
    {380, 740},
    {580, 740},  //
    {180, 570},
    {380, 570},
    {580, 570},  //
    {180, 400},
    {380, 400},
    {580, 400},  //
    {180, 240},
    {380, 240},
}};

// Both closing and choosing sound the same tap, so it is kept in one place.
void playTapButton() {
    Director::shared().audio().playEffect("tap button.mp3", false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

engine::Scene* LanguageSelection::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

LanguageSelection* LanguageSelection::create() {
    auto* layer = new LanguageSelection();
    layer->autorelease();
    layer->init();
    return layer;
}

bool LanguageSelection::init() {
    Layer::init();
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    // Other screens can read this global, so each exit in Button_TouchMethod has to clear it; a
    // new way to close the popup must do the same.
    isMultiLanguagePopupOpen = true;
    demoClass::ZentPromotion_HideMoreButton();
    GoogleAnalytics::sendScreen("Lumisette : LanguageSelection");

    Director& director = Director::shared();
    winSize = director.winSize();
    // Positions are laid out for 768 by 1024 points. A window of 1536 by 2048 gives fx = fy = 2,
    // and the close button at 675, 850 lands at 1350, 1700.
    fx = winSize.width / 768;
    fy = winSize.height / 1024;
    auto handler = [this](engine::MenuItemImage* item) { Button_TouchMethod(item); };
    // Wraps an item in a menu of its own and hands the menu to the layer. The returned pointer is
    // a plain view, valid while the menu stays in the tree.
    auto inMenu = [this](engine::MenuItemImage* item, engine::Vec2 position) {
        item->setPosition(position);
        engine::Menu* menu = engine::Menu::createWithItem(item);
        addChild(menu);
        return menu;
    };

    m_nodes.background =
        engine::MenuItemImage::create("Complete_PopupBg.png", "Complete_PopupBg.png", {}, handler);
    m_nodes.background->setScaleX(fx);
    m_nodes.background->setScaleY(fy);
    m_nodes.background->setTag(kBackgroundTag);
    m_nodes.popupBox = engine::Sprite::create("PopUp_Box.png");
    const engine::Size itemSize = m_nodes.background->contentSize();
    m_nodes.popupBox->setPosition(itemSize.width * 0.5f, itemSize.height * 0.5f);
    m_nodes.background->addChild(m_nodes.popupBox);
    m_nodes.backgroundMenu =
        inMenu(m_nodes.background, {winSize.width * 0.5f, winSize.height * 0.5f});

    m_nodes.close =
        engine::MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png", {}, handler);
    m_nodes.close->setScale((fx + fy) / 2);
    m_nodes.close->setTag(kCloseTag);
    m_nodes.closeMenu = inMenu(m_nodes.close, {675 * fx, 850 * fy});

    for (int i = 0; i < 11; ++i) {
        const std::string picture = "Language_" + std::to_string(i) + ".png";
        m_nodes.languages[i] = engine::MenuItemImage::create(picture, picture, {}, handler);
        m_nodes.languages[i]->setScale((fx + fy) / 2 * 0.6f);
        // The tag is the button's index, which later selects the id, so pictures, positions and
        // ids must keep the same order. Button 4 in a window with fx = fy = 2 gets scale 1.2 and
        // position 760, 1140.
        m_nodes.languages[i]->setTag(i);
        m_nodes.languageMenus[i] =
            inMenu(m_nodes.languages[i],
                   {kLanguagePositions[i].x * fx, kLanguagePositions[i].y * fy + offsetY});
    }

    // This platform has no accelerometer to switch on; the listener is attached all the same.
    engine::EventDispatcher& dispatcher = director.eventDispatcher();
    accelerationListener = engine::AccelerationListener::create(
        [this](const engine::Acceleration& a) { OnAcceleration(a); });
    dispatcher.addListenerWithSceneGraphPriority(accelerationListener.get(), this);
    input.listenForKeys(this);
    input.listenForTouches(this);
    // Every touch outside the popup's buttons stops here, not on the screen below.
    input.touches()->setSwallowTouches(true);
    return true;
}

// The correction waits for this point because converting window corners needs the parents' scales,
// and init runs before the layer has a parent. It measures in the menu's space, not the
// background's, so entering again gives the same result instead of stretching further.
void LanguageSelection::onEnter() {
    Layer::onEnter();
    // The main screen's squashed layer would leave the window's top and bottom bare; the box
    // on the veil keeps its look.
    const engine::Vec2 low = m_nodes.backgroundMenu->convertToNodeSpace({0, 0});
    const engine::Vec2 high =
        m_nodes.backgroundMenu->convertToNodeSpace({winSize.width, winSize.height});
    const engine::Size item = m_nodes.background->contentSize();
    // A picture without a size would make the divisions below divide by zero; the veil then keeps
    // the scale from init.
    if (item.width <= 0 || item.height <= 0) return;
    const float kx = (high.x - low.x) / (item.width * fx);
    // With fy = 1, a picture 1024 high and a parent squashed to 0.8, the window spans 1280 points
    // here, so ky is 1280 / 1024 = 1.25.
    const float ky = (high.y - low.y) / (item.height * fy);
    m_nodes.background->setScale(fx * kx, fy * ky);
    m_nodes.background->setPosition((low + high) * 0.5f);
    // The box is a child of the veil and would be stretched with it; the inverse factors cancel
    // that, as 1.25 times 0.8 is 1.
    m_nodes.popupBox->setScale(1 / kx, 1 / ky);
}

void LanguageSelection::Button_TouchMethod(engine::MenuItemImage* item) {
    const int tag = item->tag();
    if (tag == kCloseTag) {
        demoClass::ZentPromotion_ShowMoreButton();
        isMultiLanguagePopupOpen = false;
        playTapButton();
        if (isMainScreen) demoClass::ZentPromotion_ShowHomeScreenPopup(true);
        // The menu that called us is our child: stay alive until the frame ends.
        retain();
        autorelease();
        removeFromParent();
    } else if (tag >= 0 && tag < int(kLanguageButtonIds.size())) {
        isMultiLanguagePopupOpen = false;
        playTapButton();
        isLanguageByDevice = true;
        // The range check above guards this lookup. Button 5 stores id 21, not 5.
        LanguageID = kLanguageButtonIds[tag];
        engine::SettingsStore& settings = Director::shared().settings();
        settings.setBool("IsLocalAppLanguage", true);
        settings.flush();
        settings.setInt("MyMultiLanguageID", LanguageID);
        settings.flush();
        // Main_Scren::init looks for this flag, clears it and sets isMainScreen again.
        if (isMainScreen) isLevelScreen = true;
        demoClass::My_LanguageCodeIs(LanguageID);
        // The short delay lets the menu's callback return before the scene that holds the menu is
        // replaced.
        scheduleOnce([this](float) { navigate(); }, 0.1f, "navigate");
    } else if (tag != kBackgroundTag) {
        engine::logDebug("LanguageSelection", "Button_TouchMethod: no button with tag %d", tag);
    }
}

void LanguageSelection::navigate() {
    Director::shared().replaceScene(Main_Scren::createScene());
}

bool LanguageSelection::onTouchesBegan(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    return true;
}

void LanguageSelection::onTouchesMoved(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

void LanguageSelection::onTouchesEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

void LanguageSelection::onKeyReleased(engine::KeyCode) {}

void LanguageSelection::OnAcceleration(const engine::Acceleration&) {}
