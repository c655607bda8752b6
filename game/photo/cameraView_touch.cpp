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
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/LeaveForSelectionScreen.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

namespace {

constexpr const char* kTag = "cameraView";
// One fixed name under the writable path, so each photo replaces the last one; take_Photo has to
// drop the texture cached under it first.
constexpr const char* kPhotoFile = "Image_Save.png";

// By `arc4random()` modulo 9; 1 and 7 share a voice.
constexpr const char* kAppreciation[9] = {
    "GREAT .mp3", "FANTASTIC .mp3",   "PERFECT .mp3",   "VERY NICE .mp3", "SPLENDED .mp3",
    "COOL .mp3",  "I LOVE THIS .mp3", "FANTASTIC .mp3", "WOW .mp3",
};

}  // namespace

// The thumb's box lies in the panel's space and the transform lifts it into the space of the
// panel's parent, so `point` must be given in that space too. Callers pass
// `m_progress.touchPoint`, which is in this view's space.
bool cameraView::hitsInPanel(engine::Node* panel, engine::Node* thumb, engine::Vec2 point) const {
    // Through the panel's own transform rather than its inverse: a folded panel has scale 0.
    return panel->nodeToParentTransform().applyToRect(thumb->boundingBox()).containsPoint(point);
}

void cameraView::onTouchesMoved(const engine::Touch& touch) {
    m_progress.touchPoint = convertToNodeSpace(touch.location);
}

void cameraView::onTouchesEnded(const engine::Touch& touch) {
    m_progress.touchPoint = convertToNodeSpace(touch.location);
    m_controls.homeButton->setVisible(true);
}

// Tests in order of precedence: the lock on the background, the open popup, the thumbs of unfolded
// panels, then the buttons. The first match takes the touch, and every path returns true.
bool cameraView::onTouchesBegan(const engine::Touch& touch) {
    m_progress.touchPoint = convertToNodeSpace(touch.location);
    // Choosing a background or effect leaves a 0.4 s delay running on the background picture;
    // touches that begin during it are swallowed here.
    if (m_scenery.photoBackground->numberOfRunningActions() != 0) return true;

    // A popup with any scale at all counts as open and keeps every touch from the controls beneath
    // it, even one that misses the close button.
    if (m_popup.photoPopup->scaleX() != 0 || m_popup.photoPopup->scaleY() != 0) {
        const engine::Vec2 inPopup = m_popup.photoPopup->convertToNodeSpace(touch.location);
        // The close button works only once the opening animation has ended, so a tap cannot set
        // the scale to 0 while a running action goes on changing it.
        if (hits(m_popup.popupCloseButton, inPopup) &&
            m_popup.photoPopup->numberOfRunningActions() == 0 &&
            m_popup.photoPopup->scaleX() >= 0.5f && m_popup.photoPopup->scaleY() >= 0.5f) {
            Tap_Sound();
            ScaleInOutEffectOnce(m_popup.popupCloseButton);
            // Zero scale is the closed state that the test above looks for; there is no separate
            // flag.
            m_popup.photoPopup->setScale(0);
        }
        return true;
    }
    // Thumb arrays are used from index 1, so `n` is also the number in the picture names. Folded
    // panels are skipped altogether.
    if (!m_progress.panelsFolded) {
        for (int n = 1; n <= kBackgrounds; ++n) {
            if (!hitsInPanel(m_controls.galleryPanel, m_controls.galleryThumbs[n],
                             m_progress.touchPoint))
                continue;
            chooseBackground(n);
            return true;
        }
        for (int n = 1; n <= kEffects; ++n) {
            if (!hitsInPanel(m_controls.particlePanel, m_controls.particleThumbs[n],
                             m_progress.touchPoint))
                continue;
            chooseEffect(n);
            return true;
        }
    }
    // An action on the camera button blocks both the photo and the panel toggle below.
    // btnTapAction spins this button for 0.4 s, so the panels cannot be toggled again in mid-turn.
    if (hits(m_controls.cameraButton, m_progress.touchPoint) &&
        m_controls.cameraButton->numberOfRunningActions() == 0) {
        playOnce("camera click.mp3");
        ScaleInOutEffectOnce(m_controls.cameraButton);
        take_Photo();
    } else if ((hits(m_controls.galleryButton, m_progress.touchPoint) ||
                hits(m_controls.particleButton, m_progress.touchPoint)) &&
               m_controls.cameraButton->numberOfRunningActions() == 0) {
        Tap_Sound();
        btnTapAction();
    } else if (hits(m_controls.homeButton, m_progress.touchPoint)) {
        TapSound();
        ScaleInOutEffectOnce(m_controls.homeButton);
        DisableTouch();
        scheduleOnce([this](float) { LevelRedirect(); }, 0.5f, "LevelRedirect");
    }
    return true;
}

// `n` must be in 1..kBackgrounds, as it picks both the thumb and the picture file. The voice may
// stay silent, since appreciation() drops calls while it is busy.
void cameraView::chooseBackground(int n) {
    const engine::Size win = Director::shared().winSize();
    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, 100);
    burst->ResetParticle(false, {win.width / 2, win.height / 2 + 100}, 0);
    Tap_Sound();
    appreciation();
    ScaleInOutEffectOnce(m_controls.galleryThumbs[n]);
    m_scenery.photoBackground->setTexture(getFormatedString("camera_bg%d.png", n));

    // Every decoration goes off first, so only those of the new background remain: the tree effect
    // and four glitters for 1, five stars for 3, none for the others. Choosing 1 again restarts
    // its tree effect.
    m_scenery.treeEffect->stopSystem();
    for (int i = 1; i <= 4; ++i) m_scenery.glitterSprites[i]->setVisible(false);
    for (int i = 1; i <= 5; ++i) m_scenery.starSprites[i]->setVisible(false);
    if (n == 1) {
        m_scenery.treeEffect->resetSystem();
        for (int i = 1; i <= 4; ++i) m_scenery.glitterSprites[i]->setVisible(true);
    } else if (n == 3) {
        for (int i = 1; i <= 5; ++i) m_scenery.starSprites[i]->setVisible(true);
    }
    // The delay changes nothing on screen; its presence on this node is the lock that
    // onTouchesBegan checks.
    m_scenery.photoBackground->runAction(engine::DelayTime::create(0.4f));
}

// Effects are independent switches: a tap flips only its own flag, so several can run at once. The
// flag and `currentEffect` must be set before generateParticle(), which takes its input from them.
void cameraView::chooseEffect(int n) {
    // The remainder 0..3 plus 1 gives files 1 to 4; a random value of 7 gives 3 + 1, "Sparkle
    // 4.mp3".
    playOnce(getFormatedString("Sparkle %d.mp3", int(gameRandom() % 4) + 1));
    appreciation();
    ScaleInOutEffectOnce(m_controls.particleThumbs[n]);
    m_progress.effectSelected[n] = !m_progress.effectSelected[n];
    m_progress.currentEffect = n;
    generateParticle();
    m_scenery.photoBackground->runAction(engine::DelayTime::create(0.4f));
}

// Brings the thumb picture and the emitters in line with the flag of the current effect. It does
// not flip the flag itself, so calling it again without a change restarts an effect that is on.
void cameraView::generateParticle() {
    const int n = m_progress.currentEffect;
    if (n < 1 || n > kEffects) {
        engine::logDebug(kTag, "no effect %d to switch", n);
        return;
    }
    // Effect 6 is made of several emitters, the others of one. Gathering the pointers in one list
    // lets the same loops below start or stop either kind.
    const std::vector<engine::ParticleSystem*> emitters =
        n == 6 ? std::vector<engine::ParticleSystem*>(m_effects.effect6Group.begin(),
                                                      m_effects.effect6Group.end())
               : std::vector<engine::ParticleSystem*>{m_effects.effectEmitters[n]};
    if (m_progress.effectSelected[n]) {
        m_controls.particleThumbs[n]->setTexture(
            getFormatedString("camera_particleThumbselected%d.png", n));
        for (engine::ParticleSystem* e : emitters) e->resetSystem();
    } else {
        m_controls.particleThumbs[n]->setTexture(
            getFormatedString("camera_particleThumb%d.png", n));
        // Particles already out fade away by themselves.
        for (engine::ParticleSystem* e : emitters) e->stopSystem();
    }
}

// Folds or unfolds both panels together, whichever of the two panel buttons was tapped.
void cameraView::btnTapAction() {
    const float fx = designScaleX(), fy = designScaleY();
    engine::Node* buttons[] = {m_controls.galleryButton, m_controls.particleButton,
                               m_controls.cameraButton};
    engine::Layer* panels[] = {m_controls.galleryPanel, m_controls.particlePanel};
    if (!m_progress.panelsFolded) {
        // Set as the animation starts, so the shrinking thumbs stop taking touches at once.
        m_progress.panelsFolded = true;
        for (engine::Layer* panel : panels) {
            // Two actions run side by side on each panel. The width reaches 0 at 0.4 s while the
            // height stays at `fy`; the panel hides at 0.2 s and shows again at 0.7 s, when it is
            // already flat. It therefore ends visible but with no width, and unfolding only has to
            // scale it.
            panel->runAction(engine::ScaleTo::create(0.4f, 0, fy));
            panel->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Hide::create(),
                                         engine::DelayTime::create(0.5f), engine::Show::create()));
        }
        for (engine::Node* b : buttons) b->runAction(engine::RotateBy::create(0.4f, 360));
    } else {
        // The panel stays hidden for the first 0.2 s of the 0.4 s growth and appears about half
        // open.
        for (engine::Layer* panel : panels) {
            panel->runAction(engine::Sequence::create(
                engine::Hide::create(), engine::DelayTime::create(0.2f), engine::Show::create()));
            panel->runAction(engine::ScaleTo::create(0.4f, fx, fy));
        }
        m_progress.panelsFolded = false;
        for (engine::Node* b : buttons) b->runAction(engine::RotateBy::create(0.4f, -360));
    }
    // A full turn in either direction brings the thumbs back to the angle they had.
    for (int n = 1; n <= kBackgrounds; ++n) {
        m_controls.galleryThumbs[n]->runAction(engine::RotateBy::create(0.4f, 360));
    }
    for (int n = 1; n <= kEffects; ++n) {
        m_controls.particleThumbs[n]->runAction(engine::RotateBy::create(0.4f, 360));
    }
}

// Draws this view without its controls into a canvas, starts saving that as a PNG and opens the
// popup with the same picture. The drawing is done within this call, so the controls are back
// before the next frame.
void cameraView::take_Photo() {
    Director& director = Director::shared();
    // An earlier photo cached under the same name would otherwise come back instead of the
    // new file; the other pictures stay cached.
    const std::string path = director.fileUtils().writablePath() + kPhotoFile;
    director.textureLoader().removeTexture(path);

    engine::RenderTexture* canvas = engine::RenderTexture::create(768, 1024);
    if (!canvas) {
        engine::logDebug(kTag, "no canvas for the photo");
        return;
    }
    // The middle of the 768 x 1024 canvas.
    canvas->setPosition(384, 512);

    engine::Node* controls[] = {m_controls.cameraButton,  m_controls.particleButton,
                                m_controls.galleryButton, m_controls.galleryPanel,
                                m_controls.particlePanel, m_controls.homeButton};
    // The loop after the drawing sets these to visible rather than restoring what they were, so a
    // control added to the list must be one that normally shows.
    for (engine::Node* n : controls) n->setVisible(false);

    engine::Scene* running = director.runningScene();
    const float sceneScaleY = running ? running->scaleY() : 1.0f;
    // The scene's vertical scale is 1 only during the capture and is put back below.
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
        // The texture has to be set before the fit, which reads the preview's size.
        m_popup.photoPreview->setTexture(photo);
        fitPreviewInFrame();
    } else {
        engine::logDebug(kTag, "no photo to show from %s", path.c_str());
    }

    // Opening takes 0.7 s in all, 0.2 s of waiting and 0.5 s of growth, and the close button
    // ignores taps until it is over.
    m_popup.photoPopup->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::EaseBackOut::create(engine::ScaleTo::create(
                                             0.5f, designScaleX(), designScaleY()))));
}

void cameraView::fitPreviewInFrame() {
    // The whole photo, undistorted, in 0.95 x 0.91 of the frame picture; the frame's border
    // covers the photo's edges.
    const engine::Size photo = m_popup.photoPreview->contentSize();
    const engine::Size frame = m_popup.photoFrame->contentSize();
    // An empty photo would make the fit divide by zero; the preview then keeps its former scale.
    if (photo.empty() || frame.empty()) return;
    // The smaller ratio wins, so neither side overflows. A 768 x 1024 photo in a 400 x 500 frame
    // gives 380 / 768 = 0.495 and 455 / 1024 = 0.444; 0.444 is used and the photo becomes about
    // 341 x 455.
    const float fit =
        std::min(0.95f * frame.width / photo.width, 0.91f * frame.height / photo.height);
    m_popup.photoPreview->setScale(fit * designScaleX(), fit * designScaleY());
}

// The flag is raised before the voice starts, so calls made while it is set return silently
// instead of overlapping voices. funSoundON is scheduled for 2.5 s later.
void cameraView::appreciation() {
    if (m_progress.voiceBusy) return;
    m_progress.voiceBusy = true;
    scheduleOnce([this](float) { funSoundON(); }, 2.5f, "funSoundON");
    // The divisor must equal the length of kAppreciation, or the index could run past its end.
    playOnce(kAppreciation[gameRandom() % 9]);
}

void cameraView::LevelRedirect() {
    leaveForSelectionScreen(this);
}
