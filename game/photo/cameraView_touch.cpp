// The photo shoot's touch flow: backgrounds, effects, panel folding, the photo and home.

#include <algorithm>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "nodes/ParticleSystem.h"
#include "nodes/RenderTexture.h"
#include "photo/cameraView.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/LeaveForSelectionScreen.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

namespace {

constexpr const char* kTag = "cameraView";
constexpr const char* kPhotoFile = "Image_Save.png";

// By `arc4random()` modulo 9; 1 and 7 share a voice.
constexpr const char* kAppreciation[9] = {
    "GREAT .mp3", "FANTASTIC .mp3",   "PERFECT .mp3",   "VERY NICE .mp3", "SPLENDED .mp3",
    "COOL .mp3",  "I LOVE THIS .mp3", "FANTASTIC .mp3", "WOW .mp3",
};

}  // namespace

bool cameraView::hitsInPanel(engine::Node* panel, engine::Node* thumb, engine::Vec2 point) const {
    // Through the panel's own transform rather than its inverse: a folded panel has scale 0.
    return panel->nodeToParentTransform().applyToRect(thumb->boundingBox()).containsPoint(point);
}

void cameraView::onTouchesMoved(const engine::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
}

void cameraView::onTouchesEnded(const engine::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
    homeButton->setVisible(true);
}

bool cameraView::onTouchesBegan(const engine::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
    if (photoBackground->numberOfRunningActions() != 0) return true;

    if (photoPopup->scaleX() != 0 || photoPopup->scaleY() != 0) {
        const engine::Vec2 inPopup = photoPopup->convertToNodeSpace(touch.location);
        if (hits(popupCloseButton, inPopup) && photoPopup->numberOfRunningActions() == 0 &&
            photoPopup->scaleX() >= 0.5f && photoPopup->scaleY() >= 0.5f) {
            Tap_Sound();
            ScaleInOutEffectOnce(popupCloseButton);
            photoPopup->setScale(0);
        }
        return true;
    }
    if (!panelsFolded) {
        for (int n = 1; n <= kBackgrounds; ++n) {
            if (!hitsInPanel(galleryPanel, galleryThumbs[n], touchPoint)) continue;
            chooseBackground(n);
            return true;
        }
        for (int n = 1; n <= kEffects; ++n) {
            if (!hitsInPanel(particlePanel, particleThumbs[n], touchPoint)) continue;
            chooseEffect(n);
            return true;
        }
    }
    if (hits(cameraButton, touchPoint) && cameraButton->numberOfRunningActions() == 0) {
        playOnce("camera click.mp3");
        ScaleInOutEffectOnce(cameraButton);
        take_Photo();
    } else if ((hits(galleryButton, touchPoint) || hits(particleButton, touchPoint)) &&
               cameraButton->numberOfRunningActions() == 0) {
        Tap_Sound();
        btnTapAction();
    } else if (hits(homeButton, touchPoint)) {
        TapSound();
        ScaleInOutEffectOnce(homeButton);
        DisableTouch();
        scheduleOnce([this](float) { LevelRedirect(); }, 0.5f, "LevelRedirect");
    }
    return true;
}

void cameraView::chooseBackground(int n) {
    const engine::Size win = Director::shared().winSize();
    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, 100);
    burst->ResetParticle(false, {win.width / 2, win.height / 2 + 100}, 0);
    Tap_Sound();
    appreciation();
    ScaleInOutEffectOnce(galleryThumbs[n]);
    photoBackground->setTexture(getFormatedString("camera_bg%d.png", n));

    treeEffect->stopSystem();
    for (int i = 1; i <= 4; ++i) glitterSprites[i]->setVisible(false);
    for (int i = 1; i <= 5; ++i) starSprites[i]->setVisible(false);
    if (n == 1) {
        treeEffect->resetSystem();
        for (int i = 1; i <= 4; ++i) glitterSprites[i]->setVisible(true);
    } else if (n == 3) {
        for (int i = 1; i <= 5; ++i) starSprites[i]->setVisible(true);
    }
    photoBackground->runAction(engine::DelayTime::create(0.4f));
}

void cameraView::chooseEffect(int n) {
    playOnce(getFormatedString("Sparkle %d.mp3", int(gameRandom() % 4) + 1));
    appreciation();
    ScaleInOutEffectOnce(particleThumbs[n]);
    effectSelected[n] = !effectSelected[n];
    currentEffect = n;
    generateParticle();
    photoBackground->runAction(engine::DelayTime::create(0.4f));
}

void cameraView::generateParticle() {
    const int n = currentEffect;
    if (n < 1 || n > kEffects) {
        engine::logDebug(kTag, "no effect %d to switch", n);
        return;
    }
    const std::vector<engine::ParticleSystem*> emitters =
        n == 6 ? std::vector<engine::ParticleSystem*>(effect6Group.begin(), effect6Group.end())
               : std::vector<engine::ParticleSystem*>{effectEmitters[n]};
    if (effectSelected[n]) {
        particleThumbs[n]->setTexture(getFormatedString("camera_particleThumbselected%d.png", n));
        for (engine::ParticleSystem* e : emitters) e->resetSystem();
    } else {
        particleThumbs[n]->setTexture(getFormatedString("camera_particleThumb%d.png", n));
        // Particles already out fade away by themselves.
        for (engine::ParticleSystem* e : emitters) e->stopSystem();
    }
}

void cameraView::btnTapAction() {
    const float fx = designScaleX(), fy = designScaleY();
    engine::Node* buttons[] = {galleryButton, particleButton, cameraButton};
    engine::Layer* panels[] = {galleryPanel, particlePanel};
    if (!panelsFolded) {
        panelsFolded = true;
        for (engine::Layer* panel : panels) {
            panel->runAction(engine::ScaleTo::create(0.4f, 0, fy));
            panel->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Hide::create(),
                                         engine::DelayTime::create(0.5f), engine::Show::create()));
        }
        for (engine::Node* b : buttons) b->runAction(engine::RotateBy::create(0.4f, 360));
    } else {
        for (engine::Layer* panel : panels) {
            panel->runAction(engine::Sequence::create(
                engine::Hide::create(), engine::DelayTime::create(0.2f), engine::Show::create()));
            panel->runAction(engine::ScaleTo::create(0.4f, fx, fy));
        }
        panelsFolded = false;
        for (engine::Node* b : buttons) b->runAction(engine::RotateBy::create(0.4f, -360));
    }
    for (int n = 1; n <= kBackgrounds; ++n) {
        galleryThumbs[n]->runAction(engine::RotateBy::create(0.4f, 360));
    }
    for (int n = 1; n <= kEffects; ++n) {
        particleThumbs[n]->runAction(engine::RotateBy::create(0.4f, 360));
    }
}

void cameraView::take_Photo() {
    Director& director = Director::shared();
    // An earlier photo cached under the same name would otherwise come back instead of the
    // new file; the other pictures stay cached.
    const std::string path = director.fileUtils().writablePath() + kPhotoFile;
    director.textureCache().removeTexture(path);

    engine::RenderTexture* canvas = engine::RenderTexture::create(768, 1024);
    if (!canvas) {
        engine::logDebug(kTag, "no canvas for the photo");
        return;
    }
    canvas->setPosition(384, 512);

    engine::Node* controls[] = {cameraButton, particleButton, galleryButton,
                                galleryPanel, particlePanel,  homeButton};
    for (engine::Node* n : controls) n->setVisible(false);

    engine::Scene* running = director.runningScene();
    const float sceneScaleY = running ? running->scaleY() : 1.0f;
    if (running) running->setScaleY(1.0f);
    canvas->begin();
    visit(director.renderer(), engine::AffineTransform::identity(), 255);
    canvas->end();

    for (engine::Node* n : controls) n->setVisible(true);

    if (running) running->setScaleY(sceneScaleY);
    // The popup shows the canvas itself; the PNG is encoded and written in the background.
    // The file keeps an older photo, if any, when the write fails.
    canvas->saveToFileInBackground(path, false, [path] {
        engine::logDebug(kTag, "the photo could not be written to %s", path.c_str());
    });
    engine::Texture* photo = canvas->texture();
    if (photo) {
        photoPreview->setTexture(photo);
        fitPreviewInFrame();
    } else {
        engine::logDebug(kTag, "no photo to show from %s", path.c_str());
    }

    photoPopup->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::EaseBackOut::create(engine::ScaleTo::create(
                                             0.5f, designScaleX(), designScaleY()))));
}

void cameraView::fitPreviewInFrame() {
    // The whole photo, undistorted, in 0.95 x 0.91 of the frame picture; the frame's border
    // covers the photo's edges.
    const engine::Size photo = photoPreview->contentSize();
    const engine::Size frame = photoFrame->contentSize();
    if (photo.empty() || frame.empty()) return;
    const float fit =
        std::min(0.95f * frame.width / photo.width, 0.91f * frame.height / photo.height);
    photoPreview->setScale(fit * designScaleX(), fit * designScaleY());
}

void cameraView::appreciation() {
    if (voiceBusy) return;
    voiceBusy = true;
    scheduleOnce([this](float) { funSoundON(); }, 2.5f, "funSoundON");
    playOnce(kAppreciation[gameRandom() % 9]);
}

void cameraView::LevelRedirect() {
    leaveForSelectionScreen(this);
}
