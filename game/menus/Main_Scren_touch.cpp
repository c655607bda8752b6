// The main screen's input: privacy link, title, gear and switches, play, back key.

#include <functional>

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "input/EventListener.h"
#include "menus/Level_Screen.h"
#include "menus/Main_Scren.h"
#include "nodes/Label.h"
#include "platform/BridgeGlobals.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

// Checks the nodes in a fixed order. The privacy link and the gear return as soon as they are hit,
// whereas the title, the switches and play let the remaining checks run.
bool Main_Scren::onTouchesBegan(const engine::Touch& touch) {
    // Claimed either way, so that the title replay on touch end still hears it.
    if (m_state.isBusy) return true;
    location = convertToNodeSpace(touch.location);

    if (hits(m_nodes.privacyPolicy, location)) {
        demoClass::OpenPrivacyPolicy();
        return true;
    }

    // Three blinks in 0.7 s, as a mere reaction to the tap. The title speaks only when the touch
    // ends, in onTouchesEnded.
    if (hits(m_nodes.title, location)) m_nodes.title->runAction(engine::Blink::create(0.7f, 3));

    const float y = settingY();
    // The number of actions running on the background serves as a lock: the gear and both switches
    // react only while it is zero. A tap on the gear during the lock falls through to the checks
    // below.
    if (hits(m_nodes.setting, location) && m_nodes.bg->numberOfRunningActions() == 0) {
        TapSound();
        // Blocks the gear and the switches while they travel.
        m_nodes.bg->runAction(engine::DelayTime::create(1.1f));
        if (m_state.isSettingOpen == 0) {
            // Opening takes 0.2 + 0.5 = 0.7 s, and the open flag follows at 1.1 s through delay().
            // Closing clears the flag at once instead, so the flag is 0 during travel in either
            // direction.
            scheduleOnce([this](float) { delay(); }, 1.1f, "delay");
            m_nodes.effectsBtn->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f),
                engine::Spawn::create(engine::MoveTo::create(0.5f, {179 * designScaleX(), y}),
                                      engine::ScaleTo::create(0.2f, 1.0f))));
            m_nodes.musicBtn->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f),
                engine::Spawn::create(engine::MoveTo::create(0.5f, {294 * designScaleX(), y}),
                                      engine::ScaleTo::create(0.2f, 1.0f))));
        } else {
            m_state.isSettingOpen = 0;
            for (engine::Sprite* button : {m_nodes.effectsBtn, m_nodes.musicBtn}) {
                // Both buttons return to the same x and have shrunk to nothing after 0.2 + 0.8 =
                // 1.0 s, just inside the 1.1 s lock.
                button->runAction(engine::Sequence::create(
                    engine::DelayTime::create(0.2f),
                    engine::Spawn::create(engine::MoveTo::create(0.5f, {68 * designScaleX(), y}),
                                          engine::ScaleTo::create(0.8f, 0.0f))));
            }
        }
        return true;
    }

    // Narrows the button to zero width, runs `toggle`, then widens it again. The toggle falls at
    // 0.25 s, when nothing of the button is visible, so the change of picture looks like the other
    // side of a turning card.
    auto flip = [](engine::Sprite* button, std::function<void()> toggle) {
        button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.25f, 0.0f, 1.0f),
                                                   engine::CallFunc::create(std::move(toggle)),
                                                   engine::ScaleTo::create(0.25f, 1.0f, 1.0f)));
    };
    if (hits(m_nodes.effectsBtn, location) && m_nodes.bg->numberOfRunningActions() == 0) {
        flip(m_nodes.effectsBtn, [this] { toggleEffects(); });
    }
    if (hits(m_nodes.musicBtn, location) && m_nodes.bg->numberOfRunningActions() == 0) {
        flip(m_nodes.musicBtn, [this] { toggleMusic(); });
    }

    // Starts the way out: the button pulses, sound and particles play, and goToLevelScreen follows
    // after 2 s. Once `isBusy` is set, onTouchesBegan returns at its first check, so another tap
    // cannot run this block again.
    if (hits(m_nodes.play, location)) {
        levelNo = 1;
        ShakingJelly(m_nodes.play, 0.2f, 0.2f);
        DisableTouch();
        DisableKeyBack();
        // The mean of the two design scales, so that the pulse is uniform. Scales of 1.0 and 1.2
        // give 1.1: the button shrinks to 0.88 and comes back to 1.1.
        const float base = (designScaleX() + designScaleY()) / 2;
        m_nodes.play->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.8f * base),
                                                         engine::ScaleTo::create(0.2f, base)));
        demoClass::ZentPromotion_HideMoreButton();
        m_state.isBusy = true;
        Director::shared().audio().playEffect("Sparkle 2.mp3", false, 1.0f, 0.0f, 1.0f);
        m_nodes.particle->ResetParticle(false, m_nodes.play->position(), 0.2f);
        scheduleOnce([this](float) { goToLevelScreen(); }, 2.0f, "goToLevelScreen");
    }
    return true;
}

// The tap sound is requested before the volume drops to 0 and after it rises to 1, so neither
// request comes while the volume is at 0. Only the value 1 counts as on; anything else leads to
// switching on.
void Main_Scren::toggleEffects() {
    engine::AudioEngine& audio = Director::shared().audio();
    if (effects == 1) {
        effects = 0;
        TapSound();
        m_nodes.effectsBtn->setTexture("MainScreen_micof.png");
        audio.setEffectsVolume(0);
    } else {
        effects = 1;
        m_nodes.effectsBtn->setTexture("MainScreen_micon.png");
        audio.setEffectsVolume(1.0f);
        TapSound();
    }
}

// Changes only the volume and neither stops nor starts the track, so this code does not restart
// the music when it is switched back on.
void Main_Scren::toggleMusic() {
    engine::AudioEngine& audio = Director::shared().audio();
    if (music == 1) {
        music = 0;
        m_nodes.musicBtn->setTexture("MainScreen_soundof.png");
        audio.setBackgroundMusicVolume(0);
    } else {
        music = 1;
        m_nodes.musicBtn->setTexture("MainScreen_soundon.png");
        audio.setBackgroundMusicVolume(1.0f);
    }
    TapSound();
}

// When the flag asks for an advertisement, it is requested before the next scene is built, and the
// fade is cut from 1.0 s to 0.1 s.
void Main_Scren::goToLevelScreen() {
    if (isshowFullAdAtLevelScreenFromService) {
        demoClass::ShowFullScreenAd();
        Director::shared().replaceScene(
            engine::TransitionFade::create(0.1f, Level_Screen::createScene()));
    } else {
        Director::shared().replaceScene(
            engine::TransitionFade::create(1.0f, Level_Screen::createScene()));
    }
}

void Main_Scren::onTouchesMoved(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

// The title's opacity doubles as its state: 255 means idle, 254 means speaking, a difference the
// eye does not notice. The callback after 3 s restores both the opacity and the event dispatcher,
// so it has to run for input to come back.
void Main_Scren::onTouchesEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    if (!hits(m_nodes.title, location) || m_nodes.title->opacity() != 255) return;
    // The title speaks again; input waits until it is done.
    Director::shared().eventDispatcher().setEnabled(false);
    m_nodes.title->setOpacity(254);
    Director::shared().audio().playEffect("lumisette.mp3", false, 1.0f, 0.0f, 1.0f);
    m_nodes.title->runAction(
        engine::Sequence::create(engine::DelayTime::create(3.0f), engine::CallFunc::create([this] {
                                     m_nodes.title->setOpacity(255);
                                     Director::shared().eventDispatcher().setEnabled(true);
                                 })));
}

// Reacts to the back key alone. The popup is looked up by its tag, so whoever adds it must use
// `kLanguagePopupTag`; once it is gone, the promotion popup and the more button are asked for
// again.
void Main_Scren::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    if (engine::Node* popup = getChildByTag(kLanguagePopupTag)) {
        isMultiLanguagePopupOpen = false;
        removeChild(popup);
        demoClass::ZentPromotion_ShowHomeScreenPopup(true);
        demoClass::ZentPromotion_ShowMoreButton();
    } else {
        demoClass::getInstance();
    }
}
