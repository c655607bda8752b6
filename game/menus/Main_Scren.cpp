// The main screen's set-up, timed entry and sparkles; input is in Main_Scren_touch.cpp.

#include "menus/Main_Scren.h"

#include <string>
#include <vector>

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "face/AppearanceState.h"
#include "input/EventListener.h"
#include "menus/MoreAppBTNCommon.h"
#include "nodes/Label.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

namespace {
// Mean of the two design scales, for sizes that must not distort: 1.0 and 1.2 give 1.1.
float base() {
    return (designScaleX() + designScaleY()) / 2;
}
}  // namespace

engine::Scene* Main_Scren::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

Main_Scren* Main_Scren::create() {
    auto* layer = new Main_Scren();
    layer->autorelease();
    layer->init();
    return layer;
}

// Shared resting height of the gear and its two switches, which keeps the closed switches exactly
// behind it. With I5_Height at 44 it is 955 + 132 = 1087 design points, before the layer is
// squashed.
float Main_Scren::settingY() const {
    return (955 + 3 * I5_Height) * designScaleY();
}

bool Main_Scren::init() {
    if (!Layer::init()) return false;
    Director& director = Director::shared();
    engine::AudioEngine& audio = director.audio();
    const engine::Size win = director.winSize();
    const float fx = designScaleX(), fy = designScaleY();

    // Set ahead of the placements that read it: at 44 the play button moves from 292 down to 248
    // and the title from 715 to 671.
    if (isIphone5) I5_Height = 44;
    m_nodes.moreApp = MoreAppBTNCommon::create();
    addChild(m_nodes.moreApp, 100);
    m_nodes.moreApp->button()->setPosition(win.width - 60, win.height - 20);

    // A new game: the face activities start from a fresh character.
    MainScreenAppearanceReset();

    m_nodes.privacyPolicy = engine::Label::create("Privacy Policy", "Arial Rounded MT Bold", 40);
    m_nodes.privacyPolicy->setColor(engine::colors::black);
    m_nodes.privacyPolicy->setPosition(150 * fx, 90 * fy);
    addChild(m_nodes.privacyPolicy, 20);
    GoogleAnalytics::sendScreen("Lumisette : Main_Scren");
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentPromotion_HideMoreButton();

    engine::EventDispatcher& dispatcher = director.eventDispatcher();
    input.listen(this, 1.0f);

    m_nodes.particle = ParticleSetup::create();
    addChild(m_nodes.particle, 100);
    m_nodes.bg = createSprite(this, "MainScreen_BG.png", win.width * 0.5f, win.height * 0.5f, 0);
    // The loop variable is a reference to the array slot, so the assignment fills m_nodes. The
    // pulse runs on while a sparkle is hidden; bg_Paritlc changes just visibility and position.
    for (engine::Sprite*& sparkle : m_nodes.sparkles) {
        sparkle = createSprite(this, "Particlal_Siing.png", 0, 0, 0);
        sparkle->setVisible(false);
        sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.0f))));
    }
    // Must follow the loop above, because it picks a sprite from the array and uses it at once.
    bg_Paritlc();

    const float gearX = 68 * fx;
    m_nodes.setting = createSprite(this, "Setting.png", gearX, settingY(), 5);
    m_nodes.musicBtn =
        createSprite(this, music == 0 ? "MainScreen_soundof.png" : "MainScreen_soundon.png", gearX,
                     settingY(), 4);
    // Silences the channel when the setting is off; otherwise the volume is left alone here, and
    // showCustomPopup raises it later if music is 1.
    if (music == 0) audio.setBackgroundMusicVolume(0);
    m_nodes.effectsBtn = createSprite(
        this, effects == 0 ? "MainScreen_micof.png" : "MainScreen_micon.png", gearX, settingY(), 4);
    if (effects == 0) audio.setEffectsVolume(0);
    // Closed switches are folded away under the gear; opening scales them up.
    m_nodes.musicBtn->setScale(0);
    m_nodes.effectsBtn->setScale(0);
    m_nodes.setting->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseIn::create(engine::RotateTo::create(0.5f, -5), 0.5f),
        engine::EaseOut::create(engine::RotateTo::create(0.5f, 5), 0.5f))));

    m_nodes.play = createSprite(this, "Img_Play.png", 269 * fx, (292 - I5_Height) * fy, 0);
    // Starts invisible, waits a second, overshoots to 1.1 and settles at 1.0, which ends 1.8
    // seconds after the start. The title does the same in 1.9.
    m_nodes.play->setScale(0);
    m_nodes.play->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.3f, 1.1f),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f))));
    m_nodes.charShadow = createSprite(this, "Charcter_Shadow.png", 582 * fx, 198 * fy, 2);
    m_nodes.character = createSprite(this, "Char1.png", 650 * fx, 501 * fy, 10);
    charBlink = engine::RepeatForever::create(engine::Animate::create(
        {"Char1.png", "Char1_Eb.png", "Char1.png", "Char1.png", "Char1.png", "Char1.png"}, 0.5f));
    m_nodes.character->runAction(charBlink.get());
    m_nodes.title = createSprite(this, "titleShadow.png", 259 * fx, (715 - I5_Height) * fy, 20);
    m_nodes.title->setScale(0);
    m_nodes.title->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.4f, 1.1f),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f))));

    // Nothing reaches any scene until the title has spoken; opacity 254 marks the intro.
    dispatcher.setEnabled(false);
    m_nodes.title->setOpacity(254);
    // This sequence is what reopens input, 1.5 + 3.3 = 4.8 seconds after it starts. The switch is
    // global, so anything that stops the title's actions or removes the title earlier has to
    // enable the dispatcher itself, or the next scene gets no input either.
    m_nodes.title->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::CallFunc::create([] {
            Director::shared().audio().playEffect("lumisette.mp3", false, 1.0f, 0.0f, 1.0f);
        }),
        engine::DelayTime::create(3.3f), engine::CallFunc::create([this] {
            Director::shared().eventDispatcher().setEnabled(true);
            m_nodes.title->setOpacity(255);
        })));

    // LanguageSelection raises isLevelScreen when a language is chosen on the main screen; the
    // flags return here to their main screen values.
    if (isLevelScreen) {
        isLevelScreen = false;
        isMainScreen = true;
    }

    scheduleOnce([this](float) { showCustomPopup(); }, 1.5f, "showCustomPopup");
    if (isIphone5) {
        setScaleY(0.8f);
        // Cancels the layer's squash for the background, as 0.8 times 1.25 is 1.
        m_nodes.bg->setScaleY(1.25f);
    }
    // Drives the isBusy watch in update, which would otherwise not run.
    scheduleUpdate();
    return true;
}

std::vector<std::string> Main_Scren::entryPictures() {
    // Repeats the picture names used in init, including the choice by the music and effects
    // settings, so a change to one list belongs in the other.
    return {"MainScreen_BG.png",
            "Particlal_Siing.png",
            "Setting.png",
            music == 0 ? "MainScreen_soundof.png" : "MainScreen_soundon.png",
            effects == 0 ? "MainScreen_micof.png" : "MainScreen_micon.png",
            "Img_Play.png",
            "Charcter_Shadow.png",
            "Char1.png",
            "Char1_Eb.png",
            "titleShadow.png"};
}

void Main_Scren::showCustomPopup() {
    demoClass::ZentPromotion_ShowMoreButton();
    isLevelScreen = false;
    demoClass::ZentPromotion_ShowHomeScreenPopup(true);
    engine::AudioEngine& audio = Director::shared().audio();
    // Stopping first makes the track begin anew. With music at 0 it still plays, at the zero
    // volume set in init.
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("1 main music.mp3", true);
    if (music == 1) audio.setBackgroundMusicVolume(1.0f);
}

// Keeps itself going: one sparkle shows for a second, then after a pause of 1 or 2 seconds the
// last step calls the method again, so a round takes 2 or 3 seconds. A second outside call would
// start a parallel chain. The chain runs on the layer, and stopping the layer's actions ends it.
void Main_Scren::bg_Paritlc() {
    engine::Sprite* sparkle = m_nodes.sparkles[gameRandom() % m_nodes.sparkles.size()];
    const float a = float(gameRandom() % 701);
    const float b = float(gameRandom() % 1101);
    sparkle->setVisible(true);
    // The remainders give x from 100 to 800 and y from 100 to 1200, in layer points without design
    // scaling. A draw of 1500 for x leaves 98 and so gives 198.
    sparkle->setPosition(100 + a, 100 + b);
    const float pause = float(1 + gameRandom() % 2);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([sparkle] { sparkle->setVisible(false); }),
        engine::DelayTime::create(pause), engine::CallFunc::create([this] { bg_Paritlc(); })));
}

// Wobbles by stretching the axes in turn, over five steps after the delay: a step of 0.1 and no
// delay take 0.5 seconds. It ends at base(), not at the scale the sprite had before, so a sprite
// that rests at another size comes out changed.
void Main_Scren::ShakingJelly(engine::Node* sprite, float step, float delay) {
    const float fx = designScaleX(), fy = designScaleY();
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::ScaleTo::create(step, 1.2f * base()),
        engine::ScaleTo::create(step, fx, 1.2f * fy), engine::ScaleTo::create(step, 1.2f * fx, fy),
        engine::ScaleTo::create(step, fx, 1.2f * fy), engine::ScaleTo::create(step, base())));
}

void Main_Scren::setRotateEffect(engine::Node* node) {
    // Levels the node first so the swing starts from the middle. It then repeats every 0.8 seconds
    // until the node's actions are stopped.
    node->setRotation(0);
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, 5), engine::RotateTo::create(0.4f, -5))));
}

void Main_Scren::delay() {
    m_state.isSettingOpen = 1;
}

// Releases isBusy about a second after it is noticed. The per-frame check pauses meanwhile, so one
// timer is started per busy spell, and setting the flag again during the wait does not prolong it.
void Main_Scren::update(float) {
    if (!m_state.isBusy) return;
    unscheduleUpdate();
    scheduleOnce(
        [this](float) {
            m_state.isBusy = false;
            // Without this the watch would work once and a later isBusy would stay set.
            scheduleUpdate();
        },
        1.0f, "busyWatcher");
}
