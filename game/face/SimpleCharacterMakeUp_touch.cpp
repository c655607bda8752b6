// The make-up scene's touch flow: the controls in their fixed order, opening a category,
// paging, picking an item into the appearance state, the voices and the celebration.

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "face/AppearanceState.h"
#include "face/SimpleCharacterMakeUp.h"
#include "input/EventDispatcher.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Slider.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/LeaveForSelectionScreen.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;

namespace {

// Turns touches into changes of category, page and worn item. onTouchesBegan() tries the controls
// in a fixed order; opening a category or paging updates the shared globals, refills the side
// panel, then marks the remembered item and sets up the slider. A pick goes through pick() to
// applyItem(), which changes the layer, the appearance state and the category's memory. Running
// actions serve as locks: a control or the background with an action on it counts as busy. The
// layers' tags record real picks, and completionCheck() reads them after a touch to start the
// celebration.
constexpr const char* kTag = "SimpleCharacterMakeUp";

// The make-up memory of category k = 1 … 11, at index k - 1.
int* const kCounter[SimpleCharacterMakeUp::kCategories] = {
    &counter1, &counter2, &counter3, &counter4,  &counter5, &counter6,
    &counter7, &counter8, &counter9, &counter10, &counter11};
// The item last picked in a category. The value 1 stands for the plain item and is treated as
// nothing to mark.
int* const kSubtag[SimpleCharacterMakeUp::kCategories] = {&subtag1, &subtag2,  &subtag3, &subtag4,
                                                          &subtag5, &subtag6,  &subtag7, &subtag8,
                                                          &subtag9, &subtag10, &subtag11};
// The tool slot, 0 or 1, from which the item was picked.
int* const kMaintag[SimpleCharacterMakeUp::kCategories] = {
    &maintag1, &maintag2, &maintag3, &maintag4,  &maintag5, &maintag6,
    &maintag7, &maintag8, &maintag9, &maintag10, &maintag11};
// The appearance state itself. It is written for plain picks too, whereas applyItem() writes the
// three memory tables above only for real items.
int* const kChoice[SimpleCharacterMakeUp::kCategories] = {
    &character_hair,    &character_eyelance, &character_eyebro,   &character_eyeshadow,
    &character_eyelash, &character_blushes,  &character_lipstick, &character_earings,
    &character_tikka,   &character_bindi,    &character_necklace};
// The %d takes the item number: category 3 with item 5 gives "Eyeshadow_Use_5.png".
constexpr const char* kUsePattern[SimpleCharacterMakeUp::kCategories] = {
    "Hair_Use_%d.png",    "Eye_Lance_Use_%d.png", "Eyebrow_Use_%d.png",  "Eyeshadow_Use_%d.png",
    "Eyelash_Use_%d.png", "Blusher_Use_%d.png",   "Lipstick_Use_%d.png", "Earring_Use_%d.png",
    "Tikka_Use_%d.png",   "Bindi_Use_%d.png",     "Necklace_Use_%d.png"};

int playOnce(const char* file) {
    return Director::shared().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void stopAllEffects() {
    Director::shared().audio().stopAllEffects();
}

// Eyebrows, eyelashes and lipstick: the categories that send the slider away.
bool hidesSlider(int c) {
    return c == 2 || c == 4 || c == 6;
}

}  // namespace

// Returns nodes made by setCharacter(), so it is of use only after that has run. completionCheck()
// dereferences the result for 0 to 10 without a test, so a new category needs a case here.
engine::Sprite* SimpleCharacterMakeUp::layerFor(int c) const {
    switch (c) {
        case 0:
            return m_character.hair;
        case 1:
            return m_character.eyeLenses;
        case 2:
            return m_character.eyebrows;
        case 3:
            return m_character.eyeshadow;
        case 4:
            return m_character.eyelashes;
        case 5:
            return m_character.lowerBlusher;
        case 6:
            return m_character.lipstick;
        case 7:
            return m_character.earrings;
        case 8:
            return m_character.tikka;
        case 9:
            return m_character.bindi;
        case 10:
            return m_character.necklace;
        default:
            return nullptr;
    }
}

// The base of the locks in this scene. A DelayTime changes nothing on screen but counts as
// running, so a 2 second delay keeps its node busy for 2 seconds.
bool SimpleCharacterMakeUp::isIdle(const engine::Node* node) const {
    return node->numberOfRunningActions() == 0;
}

// Hides by depth rather than visibility: the background is at 1, so order 0 puts the slider behind
// it and 7 brings it back in front.
void SimpleCharacterMakeUp::showSlider(bool shown) {
    m_controls.slider->setLocalZOrder(shown ? 7 : 0);
}

// Besides ending a wiggle, this drops the shrink and grow that setSidePenal() has just queued. The
// thumbnails then keep the 0.9 scale set there and are idle, ready to be picked.
void SimpleCharacterMakeUp::stopThumbs() {
    for (engine::Sprite* thumb : m_thumbnails.thumbs) {
        thumb->stopAllActions();
        thumb->setRotation(0);
    }
}

// The tests are mostly independent, so one touch may act on several controls; only the home button
// returns early. The point is converted to layer space first because the layer itself may be
// scaled.
bool SimpleCharacterMakeUp::onTouchesBegan(const engine::Touch& touch) {
    m_progress.location = convertToNodeSpace(touch.location);

    if (hits(m_controls.panelToggle, m_progress.location)) {
        playOnce("Other button.mp3");
        panel_hide();
    }

    // Tests the background, so home is refused while a voice or a page change is marked as
    // running. The 2 second delay then blocks a second tap.
    if (hits(m_controls.homeButton, m_progress.location) && isIdle(m_controls.background)) {
        m_controls.background->runAction(engine::DelayTime::create(2.0f));
        stopAllEffects();
        // Puts the slider's target back to hair, the category that init() opens.
        getCPictool = 1;
        m_controls.homeButton->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.5f), engine::ScaleTo::create(0.1f, 1.0f),
            engine::DelayTime::create(10.0f)));
        playOnce("Other button.mp3");
        leaveForSelectionScreen(this);
        return true;
    }

    if (hits(m_controls.nextArrow, m_progress.location) && m_controls.nextArrow->opacity() == 255 &&
        isIdle(m_controls.nextArrow))
        pageToolBar(true);
    else if (hits(m_controls.prevArrow, m_progress.location) &&
             m_controls.prevArrow->opacity() == 255 && isIdle(m_controls.prevArrow))
        pageToolBar(false);

    // The open tool wiggles and is therefore never idle, so tapping it again does nothing.
    if (hits(m_tools.tool1, m_progress.location) && isIdle(m_tools.tool1))
        openCategoryOf(m_tools.tool1, 0);
    if (hits(m_tools.tool2, m_progress.location) && isIdle(m_tools.tool2))
        openCategoryOf(m_tools.tool2, 1);

    if (hits(m_thumbnails.upArrow, m_progress.location) && m_thumbnails.upArrow->opacity() == 255 &&
        isIdle(m_thumbnails.upArrow))
        pageSidePanel(false);
    else if (hits(m_thumbnails.downArrow, m_progress.location) &&
             m_thumbnails.downArrow->opacity() == 255 && isIdle(m_thumbnails.downArrow))
        pageSidePanel(true);

    // Runs after the paging above and so sees the tags and pictures as they now are.
    pick(m_progress.location);
    completionCheck();
    return true;
}

void SimpleCharacterMakeUp::onTouchesMoved(const engine::Touch& touch) {
    m_progress.location = convertToNodeSpace(touch.location);
    Eye_Rotate(m_progress.location);
}

// Takes back the shift from Eye_Rotate(), so the lenses return to the position recorded when the
// character was built.
void SimpleCharacterMakeUp::onTouchesEnded(const engine::Touch& touch) {
    m_progress.location = convertToNodeSpace(touch.location);
    m_character.eyeLenses->setPosition(m_progress.lensRest);
    m_character.eyeLenses->setPosition(epoint);
    engine::logDebug(kTag, "posx*%0.f,posy*%0.f", m_progress.location.x, m_progress.location.y);
}

// Moves counter within 1 to 6 and redraws the tools. The open category does not change; only its
// wiggle may disappear from view.
void SimpleCharacterMakeUp::pageToolBar(bool next) {
    // The same two sprites show the next page's categories, so a wiggle left running would mark
    // the wrong tool.
    for (engine::Sprite* tool : {m_tools.tool1, m_tools.tool2}) {
        tool->stopAllActions();
        tool->setRotation(0);
    }
    playOnce("Other button.mp3");
    engine::Sprite* arrow = next ? m_controls.nextArrow : m_controls.prevArrow;
    arrow->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, m_layout.ratioX / 2, m_layout.ratioY / 2),
        engine::ScaleTo::create(0.1f, m_layout.ratioX, m_layout.ratioY)));
    playOnce("Panel Entry.mp3");
    m_controls.background->runAction(engine::DelayTime::create(0.42f));
    if (next) {
        // From page 5 or 6 the result is 6 and the next arrow turns grey. The back arrow needs no
        // change there, because the steps up to page 5 have already lit it.
        if (counter < 5) {
            ++counter;
            m_controls.prevArrow->setOpacity(255);
        } else {
            counter = 6;
            m_controls.nextArrow->setOpacity(150);
        }
    } else {
        // From page 1 or 2 the result is 1 and the back arrow turns grey; from a higher page the
        // next arrow is lit again.
        if (counter < 3) {
            counter = 1;
            m_controls.prevArrow->setOpacity(150);
        } else {
            --counter;
            m_controls.nextArrow->setOpacity(255);
        }
        engine::logDebug(kTag, "%d", int(counter));
    }
    setTools();
    // Restores the mark only on the page where the category was opened. With tool 2 opened on page
    // 2, page 3 shows no wiggle, and returning to page 2 gives it back to tool 2.
    if (getToolcount == counter) rotateSelected(getToolTag == 0 ? m_tools.tool1 : m_tools.tool2);
}

// Opens the category in the tool's tag; slot is 0 for tool 1 and 1 for tool 2. The globals are set
// first, then the panel is filled, then the old wiggles are stopped, and only then are the
// remembered item and the slider dealt with.
void SimpleCharacterMakeUp::openCategoryOf(engine::Sprite* tool, int slot) {
    const int c = tool->tag();
    // The empty slot on page 6 carries tag 11 and ends here, before anything is changed.
    if (c < 0 || c >= kCategories) {
        engine::logDebug(kTag, "tool %d names no category", c);
        return;
    }
    m_thumbnails.sidePanel->setScale(m_layout.ratioX, m_layout.ratioY);
    for (engine::Sprite* node :
         {m_thumbnails.upArrow, m_thumbnails.downArrow, m_thumbnails.thumbs[0],
          m_thumbnails.thumbs[1], m_thumbnails.thumbs[2]})
        node->setScale(0.9f * m_layout.ratioX, 0.9f * m_layout.ratioY);
    m_thumbnails.upArrow->setOpacity(150);

    // pick() reads openCategory while side-panel paging reads whattomove, so both must end up as
    // c.
    m_progress.openCategory = c;
    engine::Sprite* other = slot == 0 ? m_tools.tool2 : m_tools.tool1;
    other->stopAllActions();
    other->setRotation(0);
    rotateSelected(tool);

    if (slot == 0) {
        whattomove = c;
        if (hidesSlider(c)) showSlider(false);
    } else {
        // Here whattomove still names the category that was open before, so its new value must be
        // assigned only after this test.
        if (hidesSlider(whattomove)) showSlider(false);
        playOnce("Other button.mp3");
        playOnce("Tool Entry & Exit 1.mp3");
        whattomove = c;
    }

    // Page and slot together identify the open tool. pageToolBar(), markRemembered() and
    // applyItem() use them.
    getToolcount = counter;
    getToolTag = slot;
    // Must come before setSidePenal(), which picks the items to show from subcount.
    subcount = 1;
    m_thumbnails.downArrow->setOpacity(255);
    m_thumbnails.upArrow->setOpacity(150);
    setSidePenal(c);

    // Has to come after the panel is filled and before markRemembered(), whose wiggle it would
    // otherwise stop.
    stopThumbs();
    if (slot == 0) {
        playOnce("Tool Entry & Exit 1.mp3");
        playOnce("Other button.mp3");
    } else if (counter == 1 && counter2 == counter) {
        // counter2 becomes 1 once a real lens item has been picked, so coming back to the lenses
        // cuts the sounds started above, the prompt included.
        stopAllEffects();
    }

    markRemembered(c, slot);
    // Sets getCPictool, which Fist_time_tap() below uses to find the category.
    colourRule(c, true);
    tapNone = 0;
    Fist_time_tap();
}

// Changes subcount first and then refills the panel. The refill gives the thumbnails new tags, so
// the remembered item is looked for again at the end.
void SimpleCharacterMakeUp::pageSidePanel(bool down) {
    engine::Sprite* arrow = down ? m_thumbnails.downArrow : m_thumbnails.upArrow;
    arrow->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, m_layout.ratioX / 2, m_layout.ratioY / 2),
        engine::ScaleTo::create(0.1f, m_layout.ratioX, m_layout.ratioY)));
    playOnce("Panel Entry.mp3");
    playOnce("Other button.mp3");
    if (down) {
        m_controls.background->runAction(engine::DelayTime::create(0.2f));
        if (subcount < 4) {
            ++subcount;
            // Hair ends at page 3 and the other categories at page 4, so the down arrow turns grey
            // on the page just reached.
            if ((whattomove == 0 && subcount == 3) || subcount == 4)
                m_thumbnails.downArrow->setOpacity(150);
            m_thumbnails.upArrow->setOpacity(255);
            setSidePenal(whattomove);
        }
    } else {
        m_controls.background->runAction(engine::DelayTime::create(0.42f));
        if (subcount > 1) {
            --subcount;
            if (subcount == 1) m_thumbnails.upArrow->setOpacity(150);
            m_thumbnails.downArrow->setOpacity(255);
            setSidePenal(whattomove);
        }
    }
    stopThumbs();
    markRemembered(m_progress.openCategory, getToolTag);
    colourRule(m_progress.openCategory, false);
}

// Wiggles the remembered item only if it was picked from the page and slot in use now and is on
// the visible side-panel page. Lipstick item 5, picked on tool-bar page 4 with tool 1, is marked
// when side-panel page 2 shows items 4 to 6.
void SimpleCharacterMakeUp::markRemembered(int c, int slot) {
    if (c < 0 || c >= kCategories) return;
    const int remembered = *kSubtag[c];
    if (*kCounter[c] != counter || *kMaintag[c] != slot || remembered == 1) return;
    for (engine::Sprite* thumb : m_thumbnails.thumbs) {
        if (thumb->tag() == remembered) rotateSelected(thumb);
    }
}

// Decides what the slider recolours and whether it is in front. byTool is true when a tool opens
// the category and false when its side panel is paged; some categories treat the two cases
// differently.
void SimpleCharacterMakeUp::colourRule(int c, bool byTool) {
    // Takes the category number from 1, so remembered(8) asks about the earrings at index 7. A
    // value of 2 or more means a real item.
    const auto remembered = [](int k) { return *kSubtag[k - 1] >= 2; };
    // The colour tool first: the value then re-applies the opened item's own colour.
    const auto showWith = [this](int tool, float hue) {
        getCPictool = tool;
        showSlider(true);
        m_controls.slider->setValue(hue);
    };
    switch (c) {
        case 0:
            showWith(1, makeup_hairHue);
            break;
        case 1:
        case 3:
        case 5:
            // 55 matches no case in valueChanged(), so a slider movement recolours nothing.
            getCPictool = 55;
            if (!byTool) showSlider(false);
            break;
        case 2:
        case 4:
        case 6:
            getCPictool = 55;
            showSlider(false);
            break;
        case 7:
            // Set even when the slider goes away, because Fist_time_tap() still needs to know
            // which jewellery is open.
            getCPictool = 2;
            if (remembered(8))
                showWith(2, makeup_earingHue);
            else
                showSlider(false);
            break;
        case 8:
            getCPictool = 3;
            // Opening by tool goes by the remembered item, while paging goes by whether the tikka
            // layer is visible.
            if (byTool ? remembered(9) : m_character.tikka->isVisible())
                showWith(3, makeup_TikkoHue);
            else if (byTool)
                showSlider(false);
            break;
        case 9:
            getCPictool = 4;
            if (remembered(10))
                showWith(4, makeup_BindiHue);
            else if (byTool)
                showSlider(false);
            break;
        case 10:
            getCPictool = 5;
            // Paging always brings the slider forward for the necklace; opening by tool does so
            // only for a remembered real item.
            if (!byTool || remembered(11))
                showWith(5, makeup_necaleshHue);
            else
                showSlider(false);
            break;
        default:
            break;
    }
}

// Settles which thumbnail was hit, updates the wiggles and sounds, then hands the item to
// applyItem(). A hit on a busy thumbnail still stops the sounds but picks nothing.
void SimpleCharacterMakeUp::pick(engine::Vec2 point) {
    if (!hits(m_thumbnails.thumbs[0], point) && !hits(m_thumbnails.thumbs[1], point) &&
        !hits(m_thumbnails.thumbs[2], point))
        return;
    stopAllEffects();
    if (getCPictool != 3) m_controls.slider->setValue(0.2f);

    int slot = -1;
    // The middle thumbnail is tried first and the top one last, which settles a touch that lies in
    // two boxes. The selected item wiggles and is not idle, so it cannot be picked again.
    for (int s : {1, 2, 0}) {
        if (hits(m_thumbnails.thumbs[s], point) && isIdle(m_thumbnails.thumbs[s])) {
            slot = s;
            break;
        }
    }
    if (slot < 0) return;

    const int n = m_thumbnails.thumbs[slot]->tag();
    for (int s = 0; s < 3; ++s) {
        if (s == slot) continue;
        m_thumbnails.thumbs[s]->stopAllActions();
        m_thumbnails.thumbs[s]->setRotation(0);
    }
    m_progress.lastSlot = n == 1 ? -2 : slot;
    m_controls.slider->setValue(0.2f);

    const int c = m_progress.openCategory;
    // Item 1 only ever stands in slot 0, on the first page. Slots 1 and 2 therefore hold real
    // items and can be marked without looking at n.
    if (slot > 0) {
        rotateSelected(m_thumbnails.thumbs[slot]);
    } else if (n == 1 && tapNone == 0 && m_progress.currentItem[c] >= 2) {
        // Back to the plain item over a real one: the memories of the first eight start over.
        m_thumbnails.thumbs[0]->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.3f, m_layout.ratioX / 2, m_layout.ratioY / 2),
            engine::ScaleTo::create(0.5f, m_layout.ratioX, m_layout.ratioY)));
        playOnce("Panel Entry.mp3");
        // Keeps this branch from running again until a real item is picked or a category is
        // opened.
        tapNone = 1;
        // Indexes 0 to 7 are hair to earrings; tikka, bindi and necklace keep their memory. With
        // the value 1, markRemembered() marks nothing, and colourRule() hides the slider when the
        // earrings are opened.
        for (int k = 0; k < 8; ++k) *kSubtag[k] = 1;
    } else if (n != 1) {
        rotateSelected(m_thumbnails.thumbs[0]);
    }

    // The side panel gives out items 1 to 11, so in practice the first half of the test decides.
    if (n != 1 && n <= 19) {
        playOnce("Tool Complete 2.mp3");
        if (m_effects.itemBurst) {
            m_effects.itemBurst->resetSystem();
            m_effects.itemBurst->setScale(m_layout.ratioX, m_layout.ratioY);
        }
        appreciation();
    }
    if (n != 1) tapNone = 0;
    applyItem(c, n);
}

void SimpleCharacterMakeUp::askForPageItems(int c) {
    std::vector<std::string> items;
    for (const engine::Sprite* thumb : m_thumbnails.thumbs) {
        // On page 4 the third thumbnail has scale 0 and no action, but still carries the tag of
        // item 9. This test leaves it out of the list.
        if (thumb->scaleX() != 0 || thumb->numberOfRunningActions() > 0) {
            items.push_back(getFormatedString(kUsePattern[c], thumb->tag()));
        }
    }
    // Replacing the vector drops this scene's references to the previous page's pictures.
    pageItems = askForPictures(items);
}

// Writes the choice first, then moves and redraws the layer. The plain item stops there; a real
// item also sets up the slider, the burst, the layer's tag and the category's memory.
void SimpleCharacterMakeUp::applyItem(int c, int n) {
    engine::Sprite* layer = layerFor(c);
    if (!layer) return;
    m_progress.currentItem[c] = n;
    *kChoice[c] = n;
    const std::string picture = getFormatedString(kUsePattern[c], n);

    switch (c) {
        case 2:
            engine::logDebug(kTag, "%s %d", kUsePattern[c], n);
            break;
        case 4:
            m_character.eyelashes->setPosition(at(401, 646));
            break;
        case 10: {
            constexpr engine::Vec2 kNecklaceAt[6] = {{399, 297}, {399, 297}, {400, 306},
                                                     {399, 304}, {399, 297}, {399, 290}};
            // The table is indexed by the item itself, so entry 0 is never read. Item 2 goes to
            // (400, 306), and from item 6 on the default (399, 297) applies.
            const engine::Vec2 p = n >= 1 && n <= 5 ? kNecklaceAt[n] : engine::Vec2{399, 297};
            m_character.necklace->setPosition(at(p.x, p.y));
            break;
        }
        default:
            break;
    }
    // Item 1 means nothing worn for eyeshadow, earrings, tikka, bindi and necklace. In the other
    // categories it is a picture of its own: lipstick item 1 shows "Lipstick_Use_1.png".
    const bool nothingWorn = n == 1 && (c == 3 || c >= 7);
    setMakeUpPicture(layer, nothingWorn ? "" : picture);
    if (n == 1) {
        // With the jewellery taken off there is nothing left to recolour.
        if (c >= 7) showSlider(false);
        return;
    }

    switch (c) {
        case 0:
            m_controls.slider->setVisible(true);
            showSlider(true);
            break;
        case 7:
            m_character.earrings->setVisible(true);
            showSlider(true);
            // A newly picked pair starts from the "not recoloured" hue instead of taking over the
            // last pair's colour.
            makeup_earingHue = 0.2f;
            m_controls.slider->setValue(0.1f);
            break;
        case 8:
            showSlider(true);
            m_controls.slider->setValue(0.1f);
            m_character.tikka->setVisible(true);
            break;
        case 9:
        case 10:
            showSlider(true);
            m_controls.slider->setValue(0.1f);
            break;
        default:
            break;
    }

    appreciation();  // every real pick counts twice towards the voice
    if (m_effects.itemBurst) {
        if (c == 0) {
            // For hair the burst is placed from the picture's size, not from the layer's position:
            // a 768 by 1024 picture gives (184, 662).
            const engine::Size box = m_character.hair->contentSize();
            m_effects.itemBurst->setPosition(box.width / 2 - 200, box.height / 2 + 150);
        } else {
            m_effects.itemBurst->setPosition(layer->position());
        }
    }
    // A celebrated layer keeps its tag, so later picks cannot make completionCheck() succeed a
    // second time. The memory written below is the page, item and slot that markRemembered()
    // compares.
    if (layer->tag() != kCelebratedTag) layer->setTag(kDoneTag);
    engine::logDebug(kTag, "%d", layer->tag());
    *kCounter[c] = counter;
    *kSubtag[c] = n;
    *kMaintag[c] = getToolTag;
}

// Runs at the end of a touch and gives up at the first layer without a real pick, so the
// celebration needs a real item in each of the eleven categories.
void SimpleCharacterMakeUp::completionCheck() {
    for (int c = 0; c < kCategories; ++c) {
        if (layerFor(c)->tag() != kDoneTag) return;
    }
    // Only these eight layers are retagged; tikka, bindi and necklace stay at done. A single
    // celebrated layer is enough to fail the test above from now on.
    for (engine::Sprite* layer :
         {static_cast<engine::Sprite*>(m_character.hair), m_character.eyeLenses,
          m_character.eyebrows, m_character.eyeshadow, m_character.lowerBlusher,
          static_cast<engine::Sprite*>(m_character.earrings), m_character.eyelashes,
          m_character.lipstick})
        layer->setTag(kCelebratedTag);
    if (engine::ParticleSystem* phase =
            engine::ParticleSystem::create("PhaseCompleteParticle.plist"))
        addChild(phase, 10);
    else
        engine::logDebug(kTag, "no phase-complete emitter");
    // The endless pulse draws the eye to the home button. It does not lock the button, because the
    // home test looks at the background's actions.
    m_controls.homeButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 0.9f * m_layout.ratioX, 0.9f * m_layout.ratioY),
        engine::ScaleTo::create(0.5f, 1.1f * m_layout.ratioX, 1.1f * m_layout.ratioY))));
    playOnce("particle.mp3");
    playOnce("I am looking so beautiful.mp3");
}

void SimpleCharacterMakeUp::appreciation() {
    // Calls made while a voice or delay is marked on the background are not counted at all.
    if (!isIdle(m_controls.background)) return;
    // Speaks on the fourth counted call. A real pick calls this twice, once from pick() and once
    // from applyItem(), so from zero the voice comes with the second pick if the background stays
    // idle.
    if (++ccout != 4) return;
    // length is the time in seconds for which the background is marked busy, so it should match
    // the recording when a voice is replaced.
    struct Voice {
        const char* intro;
        const char* voice;
        float length;
    };
    constexpr Voice kVoices[6] = {{"Tool Entry & Exit 1.mp3", "AMAZING .mp3", 1.49f},
                                  {nullptr, "BEAUTIFUL .mp3", 1.17f},
                                  {nullptr, "NICE 1.mp3", 1.3f},
                                  {nullptr, "PERFECT.mp3", 0.89f},
                                  {nullptr, "WOW .mp3", 1.09f},
                                  {nullptr, "WONDERFUL .mp3", 1.22f}};
    const Voice& v = kVoices[gameRandom() % 6];
    if (v.intro) playOnce(v.intro);
    soundCou = unsigned(playOnce(v.voice));
    // Holds off further counting, the home button and the lens prompt until the voice's time is
    // over.
    m_controls.background->runAction(engine::DelayTime::create(v.length));
    ccout = 0;
}
