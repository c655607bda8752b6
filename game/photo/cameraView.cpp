// The photo shoot's structure: entry, decorations, panels, effects, the popup and the input
// switches.

#include "photo/cameraView.h"

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "nodes/ParticleSystem.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

namespace {

// Seconds after entry during which input stays off. init uses it for both the background's busy
// marker and the dispatcher, so the two end together.
constexpr float kEntryLock = 9.0f;

/// Uniform in [1.0, 1.5] s from the game's `arc4random()`.
float starDelay() {
    // The remainder runs from 0 to 1000, so both ends can occur: 0 gives 1.0 s, 500 gives 1.25 s
    // and 1000 gives 1.5 s.
    return 1.0f + 0.5f * float(gameRandom() % 1001) / 1000.0f;
}

}  // namespace

// If init fails, the layer is not added and the autorelease pool frees it; the caller still
// receives a scene, but an empty one.
engine::Scene* cameraView::createScene() {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new cameraView();
    layer->autorelease();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

cameraView::~cameraView() = default;

bool cameraView::init() {
    if (!Layer::init()) return false;
    if (isIphone5) I5_Height = 120;
    GoogleAnalytics::sendScreen("Lumisette : cameraView");
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentPromotion_HideMoreButton();

    engine::TextureLoader& cache = Director::shared().textureLoader();
    // Empties the cache before this scene loads anything. Moved further down, it would throw out
    // the entries just made, including the backgrounds requested ahead.
    cache.removeAllTextures();
    cache.removeUnusedTextures();
    demoClass::ZentPromotion_HideMoreButton();

    const engine::Size win = Director::shared().winSize();
    const float fx = designScaleX(), fy = designScaleY();
    m_scenery.photoBackground = engine::Sprite::create("camera_bg1.png");
    m_scenery.photoBackground->setPosition(win.width / 2, win.height / 2);
    m_scenery.photoBackground->setScale(fx, fy);
    addChild(m_scenery.photoBackground, 0);
    // Where pictures are decoded ahead, the gallery's other backgrounds are ready for its taps.
    backgrounds = askForPictures({"camera_bg2.png", "camera_bg3.png"});
    // The delay changes nothing on screen; it only keeps an action running on the background,
    // which marks the scene as busy.
    m_scenery.photoBackground->runAction(engine::DelayTime::create(kEntryLock));
    Director::shared().eventDispatcher().setEnabled(false);
    // The shared dispatcher is switched back on by an action of this layer, so the layer has to
    // keep running for the whole lock.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kEntryLock),
        engine::CallFunc::create([] { Director::shared().eventDispatcher().setEnabled(true); })));

    // Panels, emitters and popup all sit at z 15, where siblings are drawn in the order they were
    // added. The popup therefore comes last, to cover the others.
    createDecorations();
    createPanels();
    createEffects();
    createPopup();

    scheduleOnce([this](float) { Start_Vocal(); }, 0.5f, "Start_Vocal");
    // Set at once, although the voice starts only at 0.5 s, so that no praise voice can cut in
    // first. funSoundON clears it at 3.0 s.
    m_progress.voiceBusy = true;
    scheduleOnce([this](float) { funSoundON(); }, 3.0f, "funSoundON");
    scheduleOnce([this](float) { ShowFirstLabel(); }, 1.0f, "ShowFirstLabel");
    schedule([this](float) { char_Random_Anim(); }, 0, "char_Random_Anim");

    // x scaled, y not: the button keeps its distance from the top edge.
    m_controls.homeButton =
        createSprite(this, "menu.png", 80 * fx, win.height - (isIphone5 ? 10 : 110), 4);
    setCharacter();

    registerListeners();
    scheduleUpdate();

    // The layer is squeezed to 0.85 of its height, so the background is stretched to make up for
    // it: 0.85 x 1.27 is about 1.08, slightly more than full height. This needs the popup's nodes,
    // so it must follow createPopup.
    if (isIphone5) {
        setScaleY(0.85f);
        m_scenery.photoBackground->setScaleY(1.27f);
        // The popup's dimming backdrop must reach the window's edges, as the background does.
        m_popup.popupBackground->setScaleY(1.27f * designScaleY());
    }
    return true;
}

void cameraView::createDecorations() {
    const engine::Vec2 glitterAt[4] = {{744, 579}, {841, 625}, {933, 720}, {737, 693}};
    // Slot 0 of the sprite array stays empty while the positions count from 0, hence `i - 1`.
    for (int i = 1; i <= 4; ++i) {
        m_scenery.glitterSprites[i] =
            createSprite(this, "camera_gliter_1.png", glitterAt[i - 1].x * designScaleX(),
                         glitterAt[i - 1].y * designScaleY(), 0);
        m_scenery.glitterSprites[i]->runAction(
            engine::RepeatForever::create(engine::Sequence::create(
                engine::RotateTo::create(2.0f, 10), engine::RotateTo::create(2.0f, 0))));
    }
    // Stars 1 to 4 share the centre of the 768 x 1024 design; only the fifth has a place of its
    // own.
    for (int i = 1; i <= 5; ++i) {
        const engine::Vec2 at = i < 5 ? engine::Vec2{384, 512} : engine::Vec2{584, 812};
        m_scenery.starSprites[i] =
            createSprite(this, getFormatedString("camera_bg3_Stars%d.png", i),
                         at.x * designScaleX(), at.y * designScaleY(), 0);
        // The fades change opacity, not visibility, so the star runs through its cycle unseen
        // until it is made visible.
        m_scenery.starSprites[i]->setVisible(false);
        // Drawn once per star and reused in every round, which keeps the stars out of step. Delays
        // of 1.2 and 1.4 s make a cycle of 1.2 + 2 + 1.4 + 1 = 5.6 s; the possible range is 5 to 6
        // s.
        const float first = starDelay(), second = starDelay();
        m_scenery.starSprites[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(first), engine::FadeIn::create(2.0f),
            engine::DelayTime::create(second), engine::FadeOut::create(1.0f))));
    }
}

void cameraView::createPanels() {
    const float fx = designScaleX(), fy = designScaleY();
    // Anchored at the right edge, so that folding shrinks them towards it.
    m_controls.galleryPanel = engine::Layer::create();
    m_controls.galleryPanel->setAnchorPoint({1.0f, 0.5f});
    addChild(m_controls.galleryPanel, 15);
    createSprite(m_controls.galleryPanel, "camera_gallerypanel.png", 443 * fx, 455 * fy);
    const float galleryX[kBackgrounds] = {337, 432, 531};
    // The thumbnails are children of the panel, so they fold with it, and their positions are in
    // the panel's space rather than the layer's.
    for (int n = 1; n <= kBackgrounds; ++n) {
        m_controls.galleryThumbs[n] =
            createSprite(m_controls.galleryPanel, getFormatedString("camera_galleryThumb%d.png", n),
                         galleryX[n - 1] * fx, 453 * fy);
    }

    m_controls.particlePanel = engine::Layer::create();
    m_controls.particlePanel->setAnchorPoint({1.0f, 0.5f});
    addChild(m_controls.particlePanel, 15);
    createSprite(m_controls.particlePanel, "camera_particlepanel.png", 377 * fx, 320 * fy);
    const float particleX[kEffects] = {126, 215, 305, 397, 486, 576};
    for (int n = 1; n <= kEffects; ++n) {
        m_controls.particleThumbs[n] = createSprite(
            m_controls.particlePanel, getFormatedString("camera_particleThumb%d.png", n),
            particleX[n - 1] * fx, 321 * fy);
    }

    // The three buttons belong to the layer itself, not to a panel, so folding the panels leaves
    // them in place.
    m_controls.galleryButton =
        createSprite(this, "camera_gallerybutton.png", 697 * fx, 453 * fy, 15);
    m_controls.particleButton =
        createSprite(this, "camera_particlebutton.png", 697 * fx, 319 * fy, 15);
    m_controls.cameraButton = createSprite(this, "camera_camerabutton.png", 697 * fx, 186 * fy, 15);
}

void cameraView::createEffects() {
    const float fx = designScaleX(), fy = designScaleY();
    // Start heights outside the 1024-high design, before scaling. If `I5_Width` were 10, they
    // would be -20 and 1044.
    const float below = -2.0f * float(I5_Width), above = 1024 + 2.0f * float(I5_Width);
    const auto emitter = [&](const std::string& file, engine::Vec2 at) {
        engine::ParticleSystem* system = engine::ParticleSystem::create(file);
        system->setScale(fx, fy);
        system->setPosition(at.x * fx, at.y * fy);
        addChild(system, 15);
        // Stopped straight after being added, so an effect emits nothing until it is switched on.
        system->stopSystem();
        return system;
    };
    for (int n = 1; n <= 5; ++n) {
        // Effects 2 and 5 start above the picture; 1, 3 and 4 start below it.
        const bool fromAbove = n == 2 || n == 5;
        m_effects.effectEmitters[n] = emitter(getFormatedString("camera_particle%d.plist", n),
                                              {384, fromAbove ? above : below});
    }
    // Effect 6 consists of four emitters. The first is reachable through both arrays and is the
    // same node; files 2 to 4 go into group slots 1 to 3 only.
    m_effects.effect6Group[0] = m_effects.effectEmitters[6] =
        emitter("camera_particle6.plist", {0, 0});
    for (int k = 2; k <= 4; ++k) {
        m_effects.effect6Group[k - 1] =
            emitter(getFormatedString("camera_particle6_%d.plist", k), {384, 1024});
    }

    // Unlike the emitters above, this one is not stopped, so it runs from entry on, and at z 0 it
    // stays behind the character's side of the scene.
    m_scenery.treeEffect = engine::ParticleSystem::create("Photo_Prtcl_Tree.plist");
    m_scenery.treeEffect->setScale(fx, fy);
    m_scenery.treeEffect->setPosition(384 * fx, 1024 * fy);
    addChild(m_scenery.treeEffect, 0);
}

void cameraView::createPopup() {
    const float fx = designScaleX(), fy = designScaleY();
    m_popup.photoPopup = engine::Layer::create();
    addChild(m_popup.photoPopup, 15);
    // Scale 0 hides the popup with all its children, while each child keeps its own scale for when
    // it opens.
    m_popup.photoPopup->setScale(0);
    m_popup.popupBackground = createSprite(m_popup.photoPopup, "PopUp_Bg.png", 384 * fx, 512 * fy);
    // Begins with the frame's picture as its content. It is added before `photoFrame`, so the
    // frame is drawn over the photo's edges.
    m_popup.photoPreview =
        createSprite(m_popup.photoPopup, "cameraView_frame.png", 387 * fx, 542 * fy);
    m_popup.photoPreview->setScale(0.95f * fx, 0.91f * fy);
    m_popup.photoFrame =
        createSprite(m_popup.photoPopup, "cameraView_frame.png", 384 * fx, 542 * fy);
    m_popup.popupCloseButton =
        createSprite(m_popup.photoPopup, "Setting_Close.png", 680 * fx, 945 * fy);
}

void cameraView::registerListeners() {
    input.listen(this, 1.0f);
}

void cameraView::update(float) {
    // Repeated each frame, so that if the host shows the button again, it is hidden by the next
    // frame.
    demoClass::ZentPromotion_HideMoreButton();
}

void cameraView::onKeyReleased(engine::KeyCode) {}

void cameraView::Start_Vocal() {
    Director::shared().audio().playEffect("She wants a photoshoot2.mp3", false, 1.0f, 0.0f, 1.0f);
}

void cameraView::funSoundON() {
    m_progress.voiceBusy = false;
}

void cameraView::Tap_Sound() {
    Director::shared().audio().playEffect("Other button.mp3", false, 1.0f, 0.0f, 1.0f);
}

// This and the three methods after it go through the scene's own `input`, unlike the entry lock,
// which turns off the dispatcher shared by all scenes.
void cameraView::EnableKeyBack() {
    input.enableKeyBack();
}

void cameraView::DisableKeyBack() {
    input.disableKeyBack();
}

void cameraView::EnableTouch() {
    input.enableTouch();
}

void cameraView::DisableTouch() {
    input.disableTouch();
}

// init schedules this one and char_Random_Anim, so removing either also means removing its
// schedule call.
void cameraView::ShowFirstLabel() {}
void cameraView::char_Random_Anim() {}
void cameraView::InitMaintain() {}
void cameraView::ShowSecondLabel() {}
void cameraView::BoyAnimation() {}
