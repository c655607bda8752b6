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

// Sparkles 0 to 4 belong to the anklet and 5 and 6 to the ring. Each group follows its own
// selection: 0 parks it, a valid item places it, and a number beyond the variant's items leaves it
// where it was. Call it after the selection changes.
void OrnamentsScene::GliterPosition() {
    const float fx = designScaleX(), fy = designScaleY();
    const float I = float(I5_Height);
    const auto place = [&](engine::SkeletonNode* sparkle, engine::Vec2 p) {
        // Checked before scaling, so that a parked sparkle sits at exactly kParked on every screen
        // size.
        if (p == kParked) {
            sparkle->setPosition(kParked);
        } else {
            sparkle->setPosition(p.x * fx, (p.y - I) * fy);
        }
    };
    if (selectedAnklet == 0) {
        for (int i = 0; i < 5; ++i) sparkles[i]->setPosition(kParked);
    } else if (selectedAnklet >= 1 && selectedAnklet <= m_variant.items1) {
        // Items count from 1 and table rows from 0, so item 3 reads row 2.
        for (int i = 0; i < 5; ++i)
            place(sparkles[i], m_variant.ankletSparkles[selectedAnklet - 1][i]);
    }
    if (selectedRing == 0) {
        for (int i = 5; i < 7; ++i) sparkles[i]->setPosition(kParked);
    } else if (selectedRing >= 1 && selectedRing <= m_variant.items2) {
        for (int i = 0; i < 2; ++i)
            place(sparkles[5 + i], m_variant.ringSparkles[selectedRing - 1][i]);
    }
}

// Keep this list in step with popup(): it names the backdrop, the title, the close button and the
// ten tattoo pictures loaded there.
void OrnamentsScene::askForPopupPictures() {
    askForPictures({"SVbg.png", "LOsaturation.png", "LOclose.png", "LOSeelctTatto1.png",
                    "LOSeelctTatto2.png", "LOSeelctTatto3.png", "LOSeelctTatto4.png",
                    "LOSeelctTatto5.png", "LOSeelctTatto6.png", "LOSeelctTatto7.png",
                    "LOSeelctTatto8.png", "LOSeelctTatto9.png", "LOSeelctTatto10.png"});
}

void OrnamentsScene::popup() {
    isPopupOpen = true;
    // Requested already here because a tap on a tattoo goes straight on to creating the sticker
    // layer.
    StickerView::askForEntryPictures();
    // Only visibility changes, the scale stays, so closing the popup can bring back a slider that
    // was in use and leave an unused one alone.
    if (slider->scaleX() == 1.0f && slider->scaleY() == 1.0f) slider->setVisible(false);
    Director::shared().audio().stopEffect(int(voiceId));
    voiceId = unsigned(
        Director::shared().audio().playEffect("Choose your tattoo.mp3", false, 1.0f, 0.0f, 1.0f));

    const float fx = designScaleX(), fy = designScaleY();
    const engine::Vec2 centre{384 * fx, 512 * fy};
    const auto handler = [this](engine::MenuItemImage* b) { onClick(b); };
    popupLayer = engine::Layer::create();
    addChild(popupLayer, kPopupZ);

    // The backdrop takes every touch that misses the buttons above it.
    engine::MenuItemImage* backdrop = engine::MenuItemImage::create("SVbg.png", "SVbg.png");
    // The extra 1.3 makes up for the layer's 0.8 vertical squeeze, as for the scene's background.
    backdrop->setScale(fx, fy * (isIphone5 ? 1.3f : 1.0f));
    engine::Menu* backdropMenu = engine::Menu::createWithItem(backdrop);
    backdropMenu->setPosition(centre);
    popupLayer->addChild(backdropMenu);

    engine::Sprite* title = createSprite(popupLayer, "LOsaturation.png", 387 * fx, 503 * fy);
    title->setScale(fx);

    engine::Menu* tattoos = engine::Menu::create();
    tattoos->setPosition(centre);
    for (int n = 1; n <= 10; ++n) {
        const std::string picture = getFormatedString("LOSeelctTatto%d.png", n);
        engine::MenuItemImage* b = engine::MenuItemImage::create(picture, picture, {}, handler);
        // The tag carries the tattoo number to onClick(), which stores it in setStickerNo.
        b->setTag(n);
        // Offsets count from the menu's own position at the centre: tattoo 1 at (-223, 182)
        // appears at design point (161, 694).
        b->setPosition(kTattooOffsets[n].x * fx, kTattooOffsets[n].y * fy);
        b->setScale(fx, fy);
        tattoos->addItem(b);
    }
    popupLayer->addChild(tattoos);

    engine::MenuItemImage* close =
        engine::MenuItemImage::create("LOclose.png", "LOclose.png", {}, handler);
    close->setTag(kCloseTag);
    close->setScale(fx, fy);
    engine::Menu* closeMenu = engine::Menu::createWithItem(close);
    closeMenu->setPosition(685 * fx, 912 * fy);
    popupLayer->addChild(closeMenu, 20);
}

// One handler serves all buttons and branches on the tag. A null sender counts as tag 0, which
// just logs.
void OrnamentsScene::onClick(engine::MenuItemImage* sender) {
    tapButton();
    const int tag = sender ? sender->tag() : 0;
    if (tag == kHomeTag) {
        // Drops this layer's waiting callbacks and actions, so a delayed popup() or voice-over
        // cannot start during the exit.
        unscheduleAllCallbacks();
        stopAllActions();
        engine::AudioEngine& audio = Director::shared().audio();
        audio.stopAllEffects();
        audio.stopEffect(int(voiceId));
        // Played again because stopAllEffects() has just cut off the tap sound from the top of the
        // method.
        tapButton();
        leaveForSelectionScreen(this);
    } else if (tag == kCloseTag) {
        // chooseCategory(3) hid the sticker before the popup opened. Closing without a choice
        // restores it, provided one was applied earlier.
        if (isStickerApplied) appliedSticker->setVisible(true);
        if (slider->scaleX() == 1.0f && slider->scaleY() == 1.0f) slider->setVisible(true);
        isPopupOpen = false;
        if (popupLayer) popupLayer->removeFromParent(true);
        popupLayer = nullptr;
    } else if (tag >= 1 && tag <= 10) {
        // The anklet sparkles would otherwise remain in place under the sticker layer. sticker()
        // calls GliterPosition(), which puts them back.
        for (int i = 0; i < 5; ++i) sparkles[i]->setPosition(kParked);
        isPopupOpen = false;
        setStickerNo = tag;
        if (popupLayer) popupLayer->removeFromParent(true);
        popupLayer = nullptr;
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

// setStickerNo and whichSticker must be set beforehand: number 6 with whichSticker 1 gives
// "stickerGold6.png", and with 2 the silver picture. Other values of whichSticker keep the current
// texture. Position is reset, while rotation and scale from an earlier turn or pinch remain.
void OrnamentsScene::sticker() {
    isStickerApplied = true;
    done3 = true;
    if (whichSticker == 2) {
        appliedSticker->setTexture(getFormatedString("stickerSilver%d.png", setStickerNo));
    } else if (whichSticker == 1) {
        appliedSticker->setTexture(getFormatedString("stickerGold%d.png", setStickerNo));
    }
    if (slider->scaleX() == 1.0f && slider->scaleY() == 1.0f) slider->setVisible(true);
    appliedSticker->setPosition(488 * designScaleX(), 380 * designScaleY());
    appliedSticker->setVisible(true);
    GliterPosition();
    // Runs after done3 is set, so this sticker counts towards the celebration.
    phaseDone();
}
