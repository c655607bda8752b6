// The make-up scene's structure: entry, the character built from the appearance state, the
// tool bar, the side panel, the slider, the eye movement and the sparkles.

#include "face/SimpleCharacterMakeUp.h"

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "face/AppearanceState.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "menus/BlackStrip.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Slider.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "render/Texture.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;

namespace {

// Builds the make-up screen and keeps its nodes in step with state held in app globals. init()
// creates the nodes through setCharacter(), then setTools() fills the tool bar from counter and
// setSidePenal() fills the side panel from subcount. That order matters, because setSidePenal()
// reads the tags that setTools() puts on the tools. From then on update() moves the sparkles each
// frame, and valueChanged() recolours whichever layer getCPictool names. The touch handlers change
// those globals first and then call the same fill methods again.
constexpr const char* kTag = "SimpleCharacterMakeUp";

// One tool's place on a tool-bar page, in 768 by 1024 design units. The category is also written
// to the sprite's tag, and the scales are multiplied by the window ratios when shown.
struct ToolSlot {
    int category;
    float x, y;  ///< y before the lifts and -3I
    float sx, sy;
};
// The two tools visible together. The table below is indexed by counter - 1, so page 1 is entry 0.
struct ToolPage {
    ToolSlot tool1, tool2;
};
// Page 6 has no second category: tool 2 shows nothing there (tag 11).
constexpr ToolPage kToolPages[6] = {
    {{0, 215, 100, 0.8f, 0.8f}, {1, 520, 90, 0.8f, 0.8f}},
    {{2, 245, 100, 0.8f, 0.8f}, {3, 548, 100, 0.8f, 0.8f}},
    {{4, 241, 140, 0.6f, 0.7f}, {5, 533, 110, 0.6f, 0.7f}},
    {{6, 239, 140, 0.6f, 0.7f}, {7, 533, 100, 0.9f, 0.9f}},
    {{8, 239, 100, 0.6f, 0.7f}, {9, 533, 90, 0.9f, 0.9f}},
    {{10, 384, 90, 0.6f, 0.7f}, {11, 533, 100, 0, 0}},
};

// Indexed by category; setSidePenal() appends the item number and ".png", so category 7 with item
// 4 gives "Earring_Thumb_4.png".
constexpr const char* kThumbPrefix[SimpleCharacterMakeUp::kCategories] = {
    "Hair_Thumb_",    "Eye_Lance_Thumb_", "Eyebrow_Thumb_",  "Eyeshadow_Thumb_",
    "Eyelash_Thumb_", "Blusher_Thumb_",   "Lipstick_Thumb_", "Earring_Thumb_",
    "Tikka_Thumb_",   "Bindi_Thumb_",     "Necklace_Thumb_"};

int playOnce(const char* file) {
    return Director::shared().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void stopAllEffects() {
    Director::shared().audio().stopAllEffects();
}

}  // namespace

// Loads the picture first to learn whether it exists, then sets it by name. An empty name and a
// picture that fails to load both end in the same cleared state, so callers need no check of their
// own.
void setMakeUpPicture(engine::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    engine::Texture* texture =
        name.empty() ? nullptr : Director::shared().textureLoader().addImage(name);
    if (texture)
        sprite->setTexture(name);
    else
        sprite->setTexture(static_cast<engine::Texture*>(nullptr));
}

SimpleCharacterMakeUp::SimpleCharacterMakeUp() = default;

SimpleCharacterMakeUp::~SimpleCharacterMakeUp() = default;

// Two-step creation: the constructor builds nothing, and a failed init() releases the half-built
// layer and returns null. On success the layer is autoreleased, so the caller has to attach it to
// a parent to keep it alive.
SimpleCharacterMakeUp* SimpleCharacterMakeUp::create() {
    auto* layer = new SimpleCharacterMakeUp();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* SimpleCharacterMakeUp::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the scene is still returned, only without this child.
    if (SimpleCharacterMakeUp* layer = create()) scene->addChild(layer);
    return scene;
}

// Depends on the ratios that init() computes, so it must not be used for placement before them. On
// a 1536 by 2048 window both ratios are 2, and (384, 512) becomes (768, 1024).
engine::Vec2 SimpleCharacterMakeUp::at(float x, float y) const {
    return {x * m_layout.ratioX, y * m_layout.ratioY};
}

// The page is used as an index without a check, so callers first make sure counter is 1 to 6. With
// I5_Height at 44, tool 1 of page 1 gets the design height 100 + 51 + 60 - 132 = 79.
engine::Vec2 SimpleCharacterMakeUp::toolPosition(int page, int tool) const {
    const ToolSlot& slot = tool == 1 ? kToolPages[page - 1].tool1 : kToolPages[page - 1].tool2;
    return at(slot.x, slot.y + m_layout.panelLift + m_layout.toolLift - 3 * float(I5_Height));
}

bool SimpleCharacterMakeUp::init() {
    if (!Layer::init()) return false;
    // Must be set before the first node is placed, because the positions below subtract multiples
    // of it.
    if (isIphone5) I5_Height = 44;
    m_layout.panelLift = 51;
    m_layout.toolLift = 60;

    addChild(BlackStrip::create(), 10000);

    GoogleAnalytics::sendScreen("Lumisette : SimpleCharacterMakeUp");
    for (int twice = 0; twice < 2; ++twice) {
        demoClass::ZentPromotion_ShowHomeScreenPopup(false);
        demoClass::ZentPromotion_HideMoreButton();
    }

    // The ratios turn 768 by 1024 design points into window points. They have to be ready before
    // setCharacter() and setTools(), which place everything through at().
    m_layout.winSize = Director::shared().winSize();
    m_layout.ratioX = m_layout.winSize.width / 768;
    m_layout.ratioY = m_layout.winSize.height / 1024;
    m_controls.background = createSprite(this, "Background_Makeup.png", at(384, 512), 1);

    // Creates the sprites that the rest of init() dereferences, so it has to come before
    // setTools() and the loops over tools and thumbnails.
    setCharacter();
    setTools();

    RestoreMakeUpMemory();
    counter = 1;
    // Ends the wiggle that setCharacter() started on tool 1, and the scale actions from
    // setTools(). The rotation is reset as well, since stopping an action leaves the sprite at the
    // angle it had reached.
    for (engine::Sprite* tool : {m_tools.tool1, m_tools.tool2}) {
        tool->stopAllActions();
        tool->setRotation(0);
    }
    // The remembered hair item is marked only if it was picked on tool-bar page 1 with tool 1 and
    // is not the plain item 1. The thumbnails still carry the tags 1 to 3 from setCharacter(), so
    // only item 2 or 3 can match here.
    if (counter1 == 1 && maintag1 == 0 && subtag1 != 1) {
        for (engine::Sprite* thumb : m_thumbnails.thumbs) {
            if (thumb->tag() == subtag1) rotateSelected(thumb);
        }
    }

    engine::EventDispatcher& dispatcher = Director::shared().eventDispatcher();
    input.listenForTouches(this);
    // The dispatcher is the one shared through the Director, so switching it off blocks more than
    // this layer's own listeners. TouchEnable() switches it on again after 4 seconds.
    dispatcher.setEnabled(false);
    scheduleOnce([this](float) { TouchEnable(); }, 4.0f, "TouchEnable");
    input.listenForKeys(this, 1.0f);

    // Parked below the screen at scale 0 until a pick restarts and enlarges it. The pointer stays
    // null when the description cannot be loaded, so each use has to test it.
    m_effects.itemBurst = engine::ParticleSystem::create("ToolCompleteParticle.plist");
    if (m_effects.itemBurst) {
        m_effects.itemBurst->setPosition(at(100, -100));
        m_effects.itemBurst->setScale(0);
        addChild(m_effects.itemBurst, 9);
    } else {
        engine::logDebug(kTag, "no item-burst emitter");
    }

    // The whole layer is squeezed to 0.8 of its height, so the background is stretched by 1.3 to
    // make up for it: 0.8 * 1.3 = 1.04, slightly more than the full height.
    if (isIphone5) {
        setScaleY(0.8f);
        m_controls.background->setScale(m_layout.ratioX, 1.3f * m_layout.ratioY);
    }

    m_controls.slider =
        engine::Slider::create("hue_slider.png", "hue_slider.png", "hue_slider_scroll_btn_sel.png");
    // The track runs from 0 to 6.8, but the allowed values are narrowed to 0.2 to 6.5. The lower
    // end, 0.2, is also the hue that the code treats as "not recoloured".
    m_controls.slider->setMinimumValue(0);
    m_controls.slider->setMaximumValue(6.8f);
    m_controls.slider->setValue(0.2f);
    m_controls.slider->setMaximumAllowedValue(6.5f);
    m_controls.slider->setMinimumAllowedValue(0.2f);
    m_controls.slider->setPosition(at(100, 600 - 2 * float(I5_Height)));
    m_controls.slider->setAnchorPoint({0.5f, 1.0f});
    m_controls.slider->setRotation(90);
    // The design sides swap with the orientation, so a 768 by 1024 window and a 1024 by 768 window
    // both give a scale of 1.
    const bool landscape = m_layout.winSize.width > m_layout.winSize.height;
    m_controls.slider->setScale(m_layout.winSize.width / (landscape ? 1024.0f : 768.0f),
                                m_layout.winSize.height / (landscape ? 768.0f : 1024.0f));
    // Registered after the starting values above, so those cannot recolour a layer. What a later
    // value recolours depends on getCPictool at that moment.
    m_controls.slider->setValueChangedCallback(
        [this](engine::Slider* sender, float value) { valueChanged(sender, value); });
    addChild(m_controls.slider, 7);
    m_controls.slider->setValue(makeup_hairHue);

    // A stored hue of 0.2 means the item was never recoloured, so setHue() is skipped and the
    // layer stays as it was built.
    if (makeup_earingHue != 0.2f) m_character.earrings->setHue(makeup_earingHue);
    if (makeup_necaleshHue != 0.2f) m_character.necklace->setHue(makeup_necaleshHue);
    if (makeup_TikkoHue != 0.2f) m_character.tikka->setHue(makeup_TikkoHue);
    if (makeup_BindiHue != 0.2f) m_character.bindi->setHue(makeup_BindiHue);

    // Entry starts at hair: side-panel page 1, category 0, tool-bar page 1. These globals must be
    // set before the two calls below, which read them.
    subcount = 1;
    whattomove = 0;
    counter = 1;
    m_tools.tool2->stopAllActions();
    subtoolName = "Hair_Thumb_";
    setTools();
    setSidePenal(0);

    // setSidePenal(0) has just started a hair prompt; it is cut here so that the entry line is
    // heard alone.
    stopAllEffects();
    playOnce("i need to do some  make up to look differnt.mp3");

    // Notes that the open category is on tool-bar page 1, which pageToolBar() compares with
    // counter to decide whether a tool should wiggle.
    getToolcount = 1;
    rotateSelected(m_tools.tool1);

    scheduleUpdate();
    Fist_time_tap();
    return true;
}

// Creates the nodes once; later methods only change their picture, tag, place, scale or opacity.
// Positions and pictures of the tools and thumbnails are starting values that setTools() and
// setSidePenal() replace.
void SimpleCharacterMakeUp::setCharacter() {
    const float I = float(I5_Height);
    const auto sprite = [this](const std::string& name, engine::Vec2 p, int z) {
        if (!name.empty()) return createSprite(this, name, p, z);
        // Pictures that come later start without one.
        engine::Sprite* empty = engine::Sprite::create();
        // The sprite gets its place and scale even without a picture, so one set later appears at
        // the right spot and size.
        empty->setPosition(p);
        empty->setScale(m_layout.ratioX, m_layout.ratioY);
        addChild(empty, z);
        return empty;
    };

    m_controls.homeButton = sprite("menu.png", at(68, 930 + 2 * I), 10);
    m_character.buildCloseUp(this, m_layout.ratioX, m_layout.ratioY);
    // Taken right after the close-up is built, before a touch can shift the lenses. Eye_Rotate()
    // measures from this point and onTouchesEnded() returns to it.
    m_progress.lensRest = m_character.eyeLenses->position();

    m_controls.toolPanel = sprite("panel.png", at(383, 100 + m_layout.panelLift - (3 * I + 10)), 4);
    if (isIphone5) m_controls.toolPanel->setScaleY(1.1f * m_layout.ratioY);
    m_controls.panelToggle = sprite("Eyeon.png", at(60, 330 - 2 * I), 10);
    // One averaged factor for both axes keeps the toggle's proportions when the ratios differ: 1.0
    // and 1.2 give 0.7 * 1.1 = 0.77.
    m_controls.panelToggle->setScale(0.7f * (m_layout.ratioX + m_layout.ratioY) / 2);
    m_controls.nextArrow =
        sprite(isIphone5 ? "next1.png" : "next.png", at(710, 245 - 30 - 3 * I), 4);
    m_controls.prevArrow =
        sprite(isIphone5 ? "back1.png" : "back.png", at(60, 245 - 30 - 3 * I), 4);
    m_tools.tool1 = sprite("", at(215, 100 - I), 10);
    m_tools.tool1->setTag(0);
    m_tools.tool2 = sprite("", at(520, 100 - I), 10);
    m_tools.tool2->setTag(1);
    m_thumbnails.sidePanel = sprite("SIDE_PANEL.png", at(694, 654 - 2 * I), 4);

    constexpr const char* kFirstThumbs[3] = {"Hair_Thumb_1.png", "Earring_Thumbp_2.png",
                                             "Hair_Thumb_3.png"};
    constexpr float kThumbY[3] = {815, 635, 470};
    constexpr int kStarZ[3] = {4, 10, 10};
    for (int s = 0; s < 3; ++s) {
        m_thumbnails.thumbs[s] = sprite(kFirstThumbs[s], at(710, kThumbY[s] - 2 * I), 4);
        // A thumbnail's tag is its item number, counted from 1, and pick() reads the chosen item
        // from it.
        m_thumbnails.thumbs[s]->setTag(s + 1);
        m_thumbnails.thumbs[s]->setScale(0);
        m_thumbnails.thumbStars[s] =
            sprite("DV_Star.png", m_thumbnails.thumbs[s]->position(), kStarZ[s]);
        m_thumbnails.thumbStars[s]->setScale(0);
        // The blinking runs from the start and is never restarted. Stars are shown and hidden
        // through their scale, which the fade does not touch.
        m_thumbnails.thumbStars[s]->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    }
    for (engine::Sprite*& sparkle : m_effects.sparkles) {
        sparkle = sprite("DV_Star.png", at(0, 0), 15);
        sparkle->setScale(0);
    }
    m_thumbnails.downArrow = sprite(isIphone5 ? "Down1.png" : "Down.png", at(712, 361 - 2 * I), 4);
    // Opacity doubles as the enabled state of an arrow: the touch handler accepts it only at 255,
    // and 150 is greyed out. The panel opens on its first page, so up starts grey.
    m_thumbnails.downArrow->setOpacity(255);
    m_thumbnails.upArrow = sprite(isIphone5 ? "UP1.png" : "UP.png", at(712, 960 - 2 * I), 4);
    m_thumbnails.upArrow->setOpacity(150);

    if (makeup_earingHue != 0.2f) m_character.earrings->setHue(makeup_earingHue);
    rotateSelected(m_tools.tool1);
    epoint = m_progress.lensRest;
}

// Sets isnew1 and isnew2 before the range check, so the prompts are armed again even when the page
// itself is left unchanged.
void SimpleCharacterMakeUp::setTools() {
    isnew1 = true;
    isnew2 = true;
    if (counter < 1 || counter > 6) return;
    const ToolPage& page = kToolPages[counter - 1];
    const auto show = [&](engine::Sprite* tool, const ToolSlot& slot, int which) {
        // Category 11 equals kCategories and marks an empty slot. It gets a blank picture and no
        // scale action, and openCategoryOf() later rejects its tag.
        const bool exists = slot.category < kCategories;
        if (exists) {
            // The shrink and grow take 0.3 seconds together. While they run the tool is not idle,
            // so the touch that turned the page cannot also open the new tool.
            tool->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.1f, 0),
                                         engine::ScaleTo::create(0.2f, slot.sx * m_layout.ratioX,
                                                                 slot.sy * m_layout.ratioY)));
        }
        setMakeUpPicture(tool, exists ? m_tools.toolPictures[slot.category] : "");
        tool->setPosition(toolPosition(counter, which));
        tool->setTag(slot.category);
    };
    show(m_tools.tool1, page.tool1, 1);
    show(m_tools.tool2, page.tool2, 2);
    if (counter == 1) m_controls.prevArrow->setOpacity(150);
}

// Works in a fixed order: prompt, then pictures and tags, then the early decoding and the stars.
// The caller must have set subcount and run setTools() before, since subcount and the tools' tags
// are read here.
void SimpleCharacterMakeUp::setSidePenal(int c) {
    engine::logDebug(kTag, "%d", c);
    if (c < 0 || c >= kCategories) return;
    for (engine::Sprite* thumb : m_thumbnails.thumbs) {
        thumb->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 0),
            engine::ScaleTo::create(0.3f, m_layout.ratioX, m_layout.ratioY)));
    }

    subtoolName = kThumbPrefix[c];
    // Speaks at most once per armed flag. Categories 0, 2, 4 and 6 use isnew1 and the others
    // isnew2; a null voice only silences what is playing and clears the flag.
    const auto speak = [](bool& flag, const char* voice) {
        if (!flag) return;
        stopAllEffects();
        if (voice) playOnce(voice);
        flag = false;
    };
    switch (c) {
        case 0:
            speak(isnew1, gameRandom() % 2 + 1 == 1 ? "CHOOSE A NICE HAIR STYLE.mp3"
                                                    : "PICK A NICE HAIR STYLE .mp3");
            break;
        case 1:
            // Unlike the other prompts this one waits for the background to be idle. If a voice is
            // still marked as running, the flag stays set and the prompt can come on a later call.
            // The 1.69 second delay then marks this voice as running.
            if (isnew2 && isIdle(m_controls.background)) {
                playOnce("select the eye lenses.mp3");
                m_controls.background->runAction(engine::DelayTime::create(1.69f));
                isnew2 = false;
            }
            break;
        case 2:
            speak(isnew1, "choose a good eye brows.mp3");
            break;
        case 3:
            speak(isnew2, "select a beautiful eye shadow.mp3");
            break;
        case 4:
            speak(isnew1, "pick the eye lashes.mp3");
            break;
        case 5: {
            constexpr const char* kBlusher[3] = {"select a nice shade of blusher.mp3",
                                                 "APPLY SOME BLUSHER .mp3", "WOW BLUSHER .mp3"};
            speak(isnew2, kBlusher[gameRandom() % 3]);
            break;
        }
        case 6:
            speak(isnew1, "pick a nice lip stick shade.mp3");
            break;
        case 7:
            speak(isnew2, gameRandom() % 2 + 1 == 1 ? "SELECT THE EAR RINGS .mp3"
                                                    : "choose the ear rings.mp3");
            break;
        default:
            speak(isnew2, nullptr);
            break;
    }
    // Once both prompts of a page are used up, both are armed again. Opening hair and then lenses
    // clears isnew1 and then isnew2, so reopening hair speaks again.
    if (!isnew1 && !isnew2) isnew1 = isnew2 = true;

    // Also brings back the third thumbnail, which page 4 leaves at scale 0. askForPageItems()
    // below relies on the scale to tell which thumbnails are in use.
    for (engine::Sprite* thumb : m_thumbnails.thumbs)
        thumb->setScale(0.9f * m_layout.ratioX, 0.9f * m_layout.ratioY);

    if (subcount >= 1 && subcount <= 3) {
        for (int s = 0; s < 3; ++s) {
            // Three items per page, counted from 1: page 2 holds 4, 5 and 6, and page 3 ends at 9.
            const int item = 3 * (subcount - 1) + s + 1;
            setMakeUpPicture(m_thumbnails.thumbs[s], subtoolName + std::to_string(item) + ".png");
            m_thumbnails.thumbs[s]->setTag(item);
        }
    } else if (subcount == 4 && c != 0) {
        // The fourth page holds just items 10 and 11, and hair has no such page.
        for (int s = 0; s < 2; ++s) {
            setMakeUpPicture(m_thumbnails.thumbs[s], subtoolName + std::to_string(10 + s) + ".png");
            m_thumbnails.thumbs[s]->setTag(10 + s);
        }
        // Its grow-back would show the previous page's item again.
        m_thumbnails.thumbs[2]->stopAllActions();
        m_thumbnails.thumbs[2]->setScale(0);
    }
    // Has to follow the tag and scale changes above, because it reads both.
    askForPageItems(c);

    const bool jewellery = c == 7 || c == 8 || c == 10;
    bool shown[3] = {false, false, false};
    if (subcount == 1) {
        // Page 1 starts with the plain item, so thumbnail 0 gets no star there. The tool tags tell
        // which tool-bar page is showing; page 4 also holds lipstick, which the test on c
        // excludes.
        const bool stars = m_tools.tool1->tag() == 10 || m_tools.tool1->tag() == 8 ||
                           (c != 6 && m_tools.tool2->tag() == 7);
        shown[1] = shown[2] = stars;
    } else if (subcount == 2 || subcount == 3) {
        shown[0] = shown[1] = shown[2] = jewellery;
    } else if (subcount == 4) {
        shown[0] = shown[1] = jewellery;
    }
    for (int s = 0; s < 3; ++s) {
        m_thumbnails.thumbStars[s]->setPosition(m_thumbnails.thumbs[s]->position());
        if (shown[s])
            m_thumbnails.thumbStars[s]->setScale(m_layout.ratioX, m_layout.ratioY);
        else
            m_thumbnails.thumbStars[s]->setScale(0);
    }
}

// Swings between 10 and -10 degrees, 0.3 seconds each way. The endless action also makes the
// sprite count as busy, so touches on a selected tool or thumbnail are ignored. To end it, stop
// the actions and reset the rotation; calling this twice adds a second action.
void SimpleCharacterMakeUp::rotateSelected(engine::Sprite* sprite) {
    if (!sprite) return;
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.3f, 10), engine::RotateTo::create(0.3f, -10))));
}

// Toggles the tool bar by moving its nodes below the screen and back, so pictures, tags and
// opacities survive. The way back recomputes the tools' places from counter, because each page has
// its own.
void SimpleCharacterMakeUp::panel_hide() {
    const float I = float(I5_Height);
    if (!m_progress.panelHidden) {
        setMakeUpPicture(m_controls.panelToggle, "eyeoff.png");
        m_tools.tool1->setPosition(at(215, -200 - 2 * I));
        m_tools.tool2->setPosition(at(533, -200 - 2 * I));
        m_controls.toolPanel->setPosition(at(383, -200 - 2 * I));
        m_controls.nextArrow->setPosition(at(710, -200 - 2 * I));
        m_controls.prevArrow->setPosition(at(60, -200 - 2 * I));
        m_progress.panelHidden = true;
    } else {
        setMakeUpPicture(m_controls.panelToggle, "Eyeon.png");
        m_controls.toolPanel->setPosition(at(383, 116 + m_layout.panelLift - 3 * I));
        m_controls.nextArrow->setPosition(at(710, 245 - 30 - 3 * I));
        m_controls.prevArrow->setPosition(at(60, 245 - 30 - 3 * I));
        if (counter >= 1 && counter <= 6) {
            m_tools.tool1->setPosition(toolPosition(counter, 1));
            m_tools.tool2->setPosition(toolPosition(counter, 2));
        }
        m_progress.panelHidden = false;
    }
}

// Takes the category from getCPictool, so colourRule() must have run first when a category opens.
// Item n stands in slot n - 1 only on side-panel page 1: item 3 is thumbs[2]. Values other than 1
// to 5, such as 55, leave the thumbnails alone.
void SimpleCharacterMakeUp::Fist_time_tap() {
    int n = 0;
    switch (getCPictool) {
        case 1:
            n = character_hair;
            break;
        case 2:
            n = character_earings;
            break;
        case 3:
            n = character_tikka;
            break;
        case 4:
            n = character_bindi;
            break;
        case 5:
            n = character_necklace;
            break;
        default:
            return;
    }
    if (n != 2 && n != 3) return;
    stopThumbs();
    engine::logDebug(kTag, "in hair %d", getCPictool);
    rotateSelected(m_thumbnails.thumbs[n - 1]);
}

// The offset is always taken from the rest position, so repeated moves do not add up. With the
// factor 0.0085, a touch 200 points right of the reference shifts the lenses by 1.7.
void SimpleCharacterMakeUp::Eye_Rotate(engine::Vec2 point) {
    const float k = isIphone5 ? 0.0075f : 0.0085f;
    const engine::Vec2 reference = at(312, 770);
    m_character.eyeLenses->setPosition(m_progress.lensRest.x + (point.x - reference.x) * k,
                                       m_progress.lensRest.y + (point.y - reference.y) * k);
}

void SimpleCharacterMakeUp::update(float dt) {
    Up_DAte(dt);
}

// Reads the appearance globals afresh each frame, so a pick shows or hides its sparkles without
// telling this method.
void SimpleCharacterMakeUp::Up_DAte(float) {
    const auto place = [this](engine::Sprite* sparkle, bool shown, engine::Vec2 p) {
        if (shown)
            sparkle->setScale(m_layout.ratioX, m_layout.ratioY);
        else
            sparkle->setScale(0);
        sparkle->setPosition(p);
    };
    // Both -1 and the plain item 1 count as nothing worn.
    const auto worn = [](int n) { return n != -1 && n != 1; };
    // Follows the layer, because applyItem() places the necklace differently per item. The earring
    // sparkles below use fixed points instead.
    place(m_effects.sparkles[0], worn(character_necklace),
          m_character.necklace->position() + at(0, 50));
    place(m_effects.sparkles[1], worn(character_earings), at(216, 453));
    place(m_effects.sparkles[2], worn(character_earings), at(546, 449));
    place(m_effects.sparkles[3], worn(character_tikka), m_character.tikka->position() + at(0, -50));
}

// Stores the hue read back from the layer rather than the slider's value, so the global matches
// what the layer holds. The target is chosen by getCPictool, which has to be set before the slider
// moves.
void SimpleCharacterMakeUp::valueChanged(engine::Slider* sender, float) {
    const float value = sender->value();
    const auto recolour = [value](SpriteWithHue* layer, float& hue) {
        layer->setHue(value);
        hue = layer->getHue();
    };
    switch (getCPictool) {
        case 1:
            recolour(m_character.hair, makeup_hairHue);
            break;
        case 2:
            recolour(m_character.earrings, makeup_earingHue);
            break;
        case 3:
            recolour(m_character.tikka, makeup_TikkoHue);
            break;
        case 4:
            recolour(m_character.bindi, makeup_BindiHue);
            break;
        case 5:
            recolour(m_character.necklace, makeup_necaleshHue);
            break;
        default:
            break;  // 55: the open category has no colour
    }
}

void SimpleCharacterMakeUp::TouchEnable() {
    Director::shared().eventDispatcher().setEnabled(true);
}

void SimpleCharacterMakeUp::EnableKeyBack() {
    input.enableKeyBack();
}

void SimpleCharacterMakeUp::DisableKeyBack() {
    input.disableKeyBack();
}

void SimpleCharacterMakeUp::onKeyReleased(engine::KeyCode) {}
