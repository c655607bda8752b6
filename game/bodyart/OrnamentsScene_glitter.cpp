// The ornaments scene's glitter and sticker side: the sparkle places, the tattoo popup, its
// buttons and the home button, and the finished sticker coming back from the sticker layer.

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bodyart/OrnamentsScene.h"
#include "bodyart/StickerView.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemImage.h"
#include "nodes/SkeletonNode.h"
#include "nodes/Slider.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/LeaveForSelectionScreen.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

namespace {

// Tattoo buttons by number, offsets from the window centre.
constexpr engine::Vec2 kTattooOffsets[11] = {
    {0, 0},     {-223, 182},  {-44, 182},  {176, 182}, {-202, -39}, {4, -39},
    {183, -39}, {-231, -264}, {-98, -264}, {37, -264}, {193, -264},
};

}  // namespace

// Anklet and ring are handled apart: slots 0–4 follow the anklet, slots 5 and 6 the ring.
// Selection 0 parks a group, and a number above the variant's item count leaves it where it is.
// Positions are absolute, so calling it again does no harm.
void OrnamentsScene::GliterPosition() {
    const float fx = designScaleX(), fy = designScaleY();
    const float I = float(I5_Height);
    const auto place = [&](engine::SkeletonNode* sparkle, engine::Vec2 p) {
        // Tested before scaling, because `kParked` is a marker and not a design point; scaled and
        // lowered it would no longer equal the marker.
        if (p == kParked) {
            sparkle->setPosition(kParked);
        } else {
            sparkle->setPosition(p.x * fx, (p.y - I) * fy);
        }
    };
    if (m_progress.selectedAnklet == 0) {
        for (int i = 0; i < 5; ++i) m_nodes.sparkles[i]->setPosition(kParked);
    } else if (m_progress.selectedAnklet >= 1 && m_progress.selectedAnklet <= m_variant.items1) {
        // Items count from 1 and table rows from 0, so anklet 3 reads row 2.
        for (int i = 0; i < 5; ++i)
            place(m_nodes.sparkles[i], m_variant.ankletSparkles[m_progress.selectedAnklet - 1][i]);
    }
    if (m_progress.selectedRing == 0) {
        for (int i = 5; i < 7; ++i) m_nodes.sparkles[i]->setPosition(kParked);
    } else if (m_progress.selectedRing >= 1 && m_progress.selectedRing <= m_variant.items2) {
        for (int i = 0; i < 2; ++i)
            place(m_nodes.sparkles[5 + i], m_variant.ringSparkles[m_progress.selectedRing - 1][i]);
    }
}

void OrnamentsScene::askForPopupPictures() {
    // Keep this list in step with the files that `popup` loads: backdrop, title, close button and
    // the ten tattoos.
    askForPictures({"SVbg.png", "LOsaturation.png", "LOclose.png", "LOSeelctTatto1.png",
                    "LOSeelctTatto2.png", "LOSeelctTatto3.png", "LOSeelctTatto4.png",
                    "LOSeelctTatto5.png", "LOSeelctTatto6.png", "LOSeelctTatto7.png",
                    "LOSeelctTatto8.png", "LOSeelctTatto9.png", "LOSeelctTatto10.png"});
}

void OrnamentsScene::popup() {
    // Stays set until the close button or a tattoo choice clears it in `onClick`.
    m_progress.isPopupOpen = true;
    StickerView::askForEntryPictures();
    // Hides the slider by visibility and leaves its scale alone. Scale 1 then remains as the sign
    // that it was showing, which the close button and `sticker` test before bringing it back.
    if (m_nodes.slider->scaleX() == 1.0f && m_nodes.slider->scaleY() == 1.0f)
        m_nodes.slider->setVisible(false);
    Director::shared().audio().stopEffect(int(m_progress.voiceId));
    m_progress.voiceId = unsigned(
        Director::shared().audio().playEffect("Choose your tattoo.mp3", false, 1.0f, 0.0f, 1.0f));

    const float fx = designScaleX(), fy = designScaleY();
    const engine::Vec2 centre{384 * fx, 512 * fy};
    const auto handler = [this](engine::MenuItemImage* b) { onClick(b); };
    m_nodes.popupLayer = engine::Layer::create();
    // `kPopupZ` lies above the home menu's 100000, so the popup covers the home button as well.
    addChild(m_nodes.popupLayer, kPopupZ);

    // The backdrop takes every touch that misses the buttons above it.
    engine::MenuItemImage* backdrop = engine::MenuItemImage::create("SVbg.png", "SVbg.png");
    // The extra 1.3 offsets the 0.8 squeeze that `init` gives the layer on tall screens.
    backdrop->setScale(fx, fy * (isIphone5 ? 1.3f : 1.0f));
    engine::Menu* backdropMenu = engine::Menu::createWithItem(backdrop);
    backdropMenu->setPosition(centre);
    m_nodes.popupLayer->addChild(backdropMenu);

    engine::Sprite* title =
        createSprite(m_nodes.popupLayer, "LOsaturation.png", 387 * fx, 503 * fy);
    title->setScale(fx);

    engine::Menu* tattoos = engine::Menu::create();
    // The menu sits at the window centre, so the item positions below are offsets from there.
    tattoos->setPosition(centre);
    for (int n = 1; n <= 10; ++n) {
        const std::string picture = getFormatedString("LOSeelctTatto%d.png", n);
        engine::MenuItemImage* b = engine::MenuItemImage::create(picture, picture, {}, handler);
        // The tag carries the tattoo number to `onClick`, which takes 1–10 as a choice. The home
        // and close tags must stay outside that range.
        b->setTag(n);
        b->setPosition(kTattooOffsets[n].x * fx, kTattooOffsets[n].y * fy);
        b->setScale(fx, fy);
        tattoos->addItem(b);
    }
    m_nodes.popupLayer->addChild(tattoos);

    engine::MenuItemImage* close =
        engine::MenuItemImage::create("LOclose.png", "LOclose.png", {}, handler);
    close->setTag(kCloseTag);
    close->setScale(fx, fy);
    engine::Menu* closeMenu = engine::Menu::createWithItem(close);
    closeMenu->setPosition(685 * fx, 912 * fy);
    m_nodes.popupLayer->addChild(closeMenu, 20);
}

// One handler serves all the menu buttons and tells them apart by tag. A null sender counts as tag
// 0, which just plays the tap sound and logs.
void OrnamentsScene::onClick(engine::MenuItemImage* sender) {
    tapButton();
    const int tag = sender ? sender->tag() : 0;
    if (tag == kHomeTag) {
        // Cancels a start voice that is still waiting, so it cannot begin while the scene is being
        // left.
        unscheduleAllCallbacks();
        stopAllActions();
        engine::AudioEngine& audio = Director::shared().audio();
        audio.stopAllEffects();
        audio.stopEffect(int(m_progress.voiceId));
        // `stopAllEffects` has also cut off the tap sound from the top of this method, so it is
        // played again.
        tapButton();
        leaveForSelectionScreen(this);
    } else if (tag == kCloseTag) {
        if (m_progress.isStickerApplied) m_nodes.appliedSticker->setVisible(true);
        if (m_nodes.slider->scaleX() == 1.0f && m_nodes.slider->scaleY() == 1.0f)
            m_nodes.slider->setVisible(true);
        m_progress.isPopupOpen = false;
        if (m_nodes.popupLayer) m_nodes.popupLayer->removeFromParent(true);
        // The tree owns the layer, so the pointer is cleared on removal to avoid pointing at a
        // destroyed node.
        m_nodes.popupLayer = nullptr;
    } else if (tag >= 1 && tag <= 10) {
        // Just the five anklet sparkles are taken away while the sticker layer is up. `sticker`
        // puts them back through `GliterPosition`.
        for (int i = 0; i < 5; ++i) m_nodes.sparkles[i]->setPosition(kParked);
        m_progress.isPopupOpen = false;
        // Remembered in a global because `sticker` builds the picture name from it when the
        // finished sticker comes back.
        setStickerNo = tag;
        if (m_nodes.popupLayer) m_nodes.popupLayer->removeFromParent(true);
        m_nodes.popupLayer = nullptr;
        StickerView* layer = StickerView::create();
        if (layer) {
            addChild(layer, kStickerZ);
        } else {
            engine::logDebug("OrnamentsScene", "no sticker layer for tattoo %d", tag);
        }
    } else {
        engine::logDebug("OrnamentsScene", "onClick: nothing for tag %d", tag);
    }
}

// Puts the finished sticker on the limb and counts category 3 as done. `done3` must be set before
// `phaseDone` looks at the three flags.
void OrnamentsScene::sticker() {
    m_progress.isStickerApplied = true;
    m_progress.done3 = true;
    // 2 means silver and 1 gold: tattoo 4 in silver loads "stickerSilver4.png". With any other
    // value the sticker keeps its present picture.
    if (whichSticker == 2) {
        m_nodes.appliedSticker->setTexture(getFormatedString("stickerSilver%d.png", setStickerNo));
    } else if (whichSticker == 1) {
        m_nodes.appliedSticker->setTexture(getFormatedString("stickerGold%d.png", setStickerNo));
    }
    if (m_nodes.slider->scaleX() == 1.0f && m_nodes.slider->scaleY() == 1.0f)
        m_nodes.slider->setVisible(true);
    // A fixed starting place for both variants; unlike most positions it is not lowered by
    // `I5_Height`.
    m_nodes.appliedSticker->setPosition(488 * designScaleX(), 380 * designScaleY());
    m_nodes.appliedSticker->setVisible(true);
    GliterPosition();
    phaseDone();
}
