/*
 * Offers the activities as tiles on two pages and replaces the scene with the one picked. The
 * global levelNo holds the page, so it outlives the layer, and maintain_levelscreen turns it into
 * scales and opacities that the touch handler relies on. A tile tap first shuts input and cancels
 * what is pending, then a delayed action hands the stored index to navigation_Method. The home
 * button and the back key skip that delay and fade straight to the main screen.
 */
#include "menus/Level_Screen.h"

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bodyart/HandMehndi.h"
#include "bodyart/HandOrnaments.h"
#include "bodyart/LegMehendi.h"
#include "bodyart/LegOranaments.h"
#include "face/AppearanceState.h"
#include "face/SimpleCharacterDressUp.h"
#include "face/SimpleCharacterMakeUp.h"
#include "face/SimpleCharacterSpa.h"
#include "input/EventListener.h"
#include "menus/Main_Scren.h"
#include "menus/MoreAppBTNCommon.h"
#include "photo/cameraView.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

namespace {

// Coordinates are design points, multiplied by the two design scales on placement. The pages share
// their spots, for example tiles 2 and 6 at 203, 738, so scale rather than position decides which
// of them shows.
struct Tile {
    const char* picture;
    float x, y;
    const char* activity;  // the scene the tile opens
};

// Index 1 (the spa) is parked outside the window, so it cannot be chosen here.
constexpr std::array<Tile, 9> kTiles{{
    {"", 0, 0, ""},
    {"LV_spa.png", 100000, 100000, "SimpleCharacterSpa"},
    {"LV_HandMehendi.png", 203, 738, "HandMehndi"},
    {"LV_HandOrnaments.png", 552, 738, "HandOrnaments"},
    {"LV_LegMehendi.png", 203, 315, "LegMehendi"},
    {"LV_LegOrnaments.png", 552, 315, "LegOranaments"},
    {"LV_MakeUP.png", 203, 738, "SimpleCharacterMakeUp"},
    {"LV_Dressup.png", 552, 738, "SimpleCharacterDressUp"},
    {"LV_PhotoShoot.png", 203, 315, "cameraView"},
}};

float base() {
    return (designScaleX() + designScaleY()) / 2;
}

}  // namespace

engine::Scene* Level_Screen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

std::vector<std::string> Level_Screen::entryPictures() {
    std::vector<std::string> pictures{"Level_BG.png", "LV_Prev.png", "LV_Next.png", "home.png"};
    // Starts at 1 because entry 0 is a filler without a picture, there to let tile numbers serve
    // as array indexes.
    for (std::size_t i = 1; i < kTiles.size(); ++i) pictures.emplace_back(kTiles[i].picture);
    return pictures;
}

Level_Screen* Level_Screen::create() {
    auto* layer = new Level_Screen();
    layer->autorelease();
    layer->init();
    return layer;
}

bool Level_Screen::init() {
    if (!Layer::init()) return false;
    Director& director = Director::shared();
    const engine::Size win = director.winSize();
    const float fx = designScaleX(), fy = designScaleY();

    // Has to precede the placement of the home button, which reads it: 910 + 3 * 44 puts the
    // button at 1042 design points.
    if (isIphone5) I5_Height = 44;
    GoogleAnalytics::sendScreen("Lumisette : Level_Screen");
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentPromotion_HideMoreButton();
    isMainScreen = true;
    isLevelScreen = false;

    input.listenForKeys(this, 1.0f);

    LevelScreenAppearanceReset();

    input.listenForTouches(this);

    m_nodes.moreApp = MoreAppBTNCommon::create();
    addChild(m_nodes.moreApp, 100);
    m_nodes.moreApp->button()->setPosition(win.width - 60, win.height - 20);
    m_nodes.particle = ParticleSetup::create();
    addChild(m_nodes.particle, 100);
    m_nodes.bg = createSprite(this, "Level_BG.png", win.width * 0.5f, win.height * 0.5f, 0);
    for (int i = 1; i <= 8; ++i) {
        m_nodes.tiles[i] =
            createSprite(this, kTiles[i].picture, kTiles[i].x * fx, kTiles[i].y * fy, 0);
    }
    m_nodes.prev = createSprite(this, "LV_Prev.png", 65 * fx, 535 * fy, 0);
    m_nodes.next = createSprite(this, "LV_Next.png", 690 * fx, 535 * fy, 0);

    // Needs the tiles and both arrows in place, since it writes to them without a null check.
    maintain_levelscreen();

    // The screen has no entry voice: its cue names no file, so nothing plays.
    scheduleOnce([](float) { Director::shared().audio().playEffect("", false, 1.0f, 0.0f, 1.0f); },
                 1.0f, "Entry_Sound");

    if (isIphone5) {
        // Pressed together about the window centre; the background still fills the window.
        setScaleY(0.8f);
        // Undoes the layer's squash for the background alone: 0.8 times 1.25 is 1.
        m_nodes.bg->setScaleY(1.25f);
    }

    m_nodes.home = createSprite(this, "home.png", 62 * fx, (910 + 3 * I5_Height) * fy, 20);
    // Drawn once, from 1 to 5 seconds, so every round of the pulse waits equally long while
    // different visits to the screen can differ.
    const float wait = float(1 + gameRandom() % 5);
    m_nodes.home->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::ScaleTo::create(0.2f, 0.8f * base()),
        engine::ScaleTo::create(0.2f, base()))));

    // Touch starts closed and the timer opens it two seconds later, so an early tap cannot start a
    // navigation.
    DisableTouch();
    scheduleOnce([this](float) { EnableTouch(); }, 2.0f, "EnableTouch");
    return true;
}

void Level_Screen::maintain_levelscreen() {
    // With another page number the nodes keep the look they have.
    if (levelNo != 1 && levelNo != 2) return;
    const bool first = levelNo == 1;
    // Opacity is also the arrows' on/off state: onTouchesBegan accepts an arrow at exactly 255.
    // Changing the bright value here would leave the arrow dead unless the test changes too.
    m_nodes.prev->setOpacity(first ? 150 : 255);
    m_nodes.next->setOpacity(first ? 255 : 150);
    // Tiles 1 to 5 belong to page 1 and 6 to 8 to page 2. On page 2, tile 6 compares false with
    // false and gets scale 1, while tile 3 compares true with false and shrinks to 0.
    for (int i = 1; i <= 8; ++i) m_nodes.tiles[i]->setScale((i <= 5) == first ? 1.0f : 0.0f);
}

bool Level_Screen::onTouchesBegan(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);

    for (int i = 1; i <= 8; ++i) {
        if (!hits(m_nodes.tiles[i], location)) continue;
        m_state.hitIndex = i;
        demoClass::ZentPromotion_HideMoreButton();
        DisableTouch();
        DisableKeyBack();
        // Must come before the sequence started below on the same layer, or it would stop that one
        // too and the activity would not open.
        stopAllActions();
        Director::shared().audio().playEffect("Sparkle 2.mp3", false, 1.0f, 0.0f, 1.0f);
        // The pending EnableTouch / EnableKeyBack must not switch input back on.
        unscheduleAllCallbacks();
        m_nodes.particle->ResetParticle(false, m_nodes.tiles[i]->position(), 0.0f);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.7f),
            engine::CallFunc::create([this] { navigation_Method(m_state.hitIndex); })));
        // The lowest tile index hit wins. This leaves the loop, not the method, so the home and
        // arrow tests still look at the same touch.
        break;
    }

    if (hits(m_nodes.home, location)) {
        TapSound();
        DisableTouch();
        DisableKeyBack();
        m_nodes.home->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 0.8f * base()), engine::ScaleTo::create(0.2f, base())));
        demoClass::ZentPromotion_HideMoreButton();
        Director::shared().replaceScene(
            engine::TransitionFade::create(1.0f, Main_Scren::createScene()));
    } else if (hits(m_nodes.prev, location) && m_nodes.prev->opacity() == 255) {
        // Reached from page 2, as on page 1 this arrow is dimmed to 150 and fails the opacity
        // test.
        levelNo = 1;
        TapSound();
        maintain_levelscreen();
    } else if (hits(m_nodes.next, location) && m_nodes.next->opacity() == 255) {
        levelNo = 2;
        TapSound();
        maintain_levelscreen();
    }
    return true;
}

void Level_Screen::onTouchesMoved(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

void Level_Screen::onTouchesEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

void Level_Screen::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    // Input closes before the fade begins, so a second press during that second does not start
    // another transition.
    DisableTouch();
    DisableKeyBack();
    Director::shared().audio().stopAllEffects();
    Director::shared().replaceScene(
        engine::TransitionFade::create(1.0f, Main_Scren::createScene()));
}

void Level_Screen::navigation_Method(int index) {
    if (index < 1 || index > 8) {
        engine::logDebug("Level_Screen", "navigation_Method: no activity for index %d", index);
        return;
    }
    // Only the chosen scene is built. The last branch stands for index 1 because the range check
    // has ruled out the rest; a new activity needs a wider check and its own branch, or it would
    // open the spa.
    engine::Scene* activity = index == 2   ? HandMehndi::createScene()
                              : index == 4 ? LegMehendi::createScene()
                              : index == 3 ? HandOrnaments::createScene()
                              : index == 5 ? LegOranaments::createScene()
                              : index == 8 ? cameraView::createScene()
                              : index == 7 ? SimpleCharacterDressUp::createScene()
                              : index == 6 ? SimpleCharacterMakeUp::createScene()
                                           : SimpleCharacterSpa::createScene();
    Director::shared().replaceScene(engine::TransitionFade::create(1.0f, activity));
}
