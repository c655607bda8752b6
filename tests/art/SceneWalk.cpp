/*
 * Drives the game through its scenes by taps and lists the tappable controls on screen at the
 * moment of the call. Each walk enters a scene, lets it settle, taps its way from state to state
 * and calls the visitor while that state is still live, so a visitor can run shownControls on the
 * same harness. The first enter creates that harness, and whatever taps or steps needs an enter
 * before it. Taps go to the centre of a node's window box, the same box that shownControls reports
 * for pictures and labels.
 */
#include "SceneWalk.h"

#include <regex>
#include <string>

#include "app/AppGlobals.h"
#include "bodyart/HandMehndi.h"
#include "bodyart/HandOrnaments.h"
#include "bodyart/LegMehendi.h"
#include "bodyart/LegOranaments.h"
#include "bodyart/MehndiScene.h"
#include "bodyart/OrnamentsScene.h"
#include "bodyart/StickerView.h"
#include "face/SimpleCharacterDressUp.h"
#include "face/SimpleCharacterMakeUp.h"
#include "face/SimpleCharacterSpa.h"
#include "menus/LanguageSelection.h"
#include "menus/Level_Screen.h"
#include "menus/Main_Scren.h"
#include "menus/SplashActivity.h"
#include "nodes/Label.h"
#include "nodes/MenuItemImage.h"
#include "nodes/Slider.h"
#include "photo/cameraView.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace lumisette::test {

using engine::Director;
using engine::Rect;

// Climbs from the node to the root, so one hidden or zero-scaled parent is enough for false. A
// null node never enters the loop and counts as shown; callers check for null themselves.
bool shown(const engine::Node* node) {
    for (; node; node = node->parent()) {
        if (!node->isVisible() || node->scaleX() == 0 || node->scaleY() == 0) return false;
    }
    return true;
}

Rect worldBox(const engine::Node* node) {
    // The box starts at 0, 0 in the node's own space and the transform does the rest, so children
    // that reach beyond the content size don't widen it.
    const engine::Size s = node->contentSize();
    return node->nodeToWorldTransform().applyToRect(Rect{0, 0, s.width, s.height});
}

namespace {

/// Pictures that the player taps, in every scene.
const std::regex kControl(
    "(menu|home|Setting|MainScreen_(soundon|soundof|micon|micof)|Img_Play|LV_.*"
    "|HM(pre|next|none|panelShow|panelHide|button|thumb\\d+)|LOButton"
    "|[HL]O(ankleshThumb|ringThumb|bottomThumb)\\d+|LOSeelctTatto\\d+|LOclose"
    "|SVGBcap|stickerWithPapaer\\d+|Setting_done-button|done|next1?|back1?|Mnext|Down1?|UP1?"
    "|hue_slider.*|.*_[Tt]humb_\\d+|Hair|Necklace|Earring|Dress|Bindi|Tikko|.*_panel|Eyeon|eyeoff"
    "|camera_(gallery|particle|camera)button|camera_galleryThumb\\d|camera_particleThumb\\d"
    "|camera_particleThumbselected\\d|PopUp_Close|Language_\\d+|play_portrait"
    // The spa's tools as they rest on its panel.
    "|.*_penal(_\\d)?|mask_pbrush_\\d|bottle_\\d_sponge|C_[LR] - Trim)\\.png");

}  // namespace

std::vector<Control> shownControls(const Harness& h) {
    std::vector<Control> controls;
    for (engine::Node* node : h.allNodes()) {
        // Sliders are settled before the sprite test, and the continue also covers hidden ones, so
        // a slider never falls through to the branches below.
        if (auto* slider = dynamic_cast<engine::Slider*>(node)) {
            // One control: track and thumb take the same touch.
            if (shown(slider) && slider->trackSprite()) {
                // The box comes from touchArea, not from the track picture's size: the area is in
                // the slider's own space and needs its transform.
                controls.push_back(
                    {"slider " + slider->trackSprite()->fileName(),
                     slider->nodeToWorldTransform().applyToRect(slider->touchArea())});
            }
            continue;
        }
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // Direct sprite children of a slider are skipped, or the track and thumb could be listed a
        // second time under their own pictures.
        if (!sprite || !shown(sprite) || dynamic_cast<engine::Slider*>(sprite->parent())) continue;
        // Labels are sprites as well, so they are told apart first. Every shown label is listed;
        // only pictures are filtered by kControl.
        if (auto* label = dynamic_cast<engine::Label*>(sprite)) {
            controls.push_back({"label \"" + label->string() + "\"", worldBox(sprite)});
        } else if (std::regex_match(sprite->fileName(), kControl)) {
            // regex_match needs the whole file name to fit: next.png and next1.png are listed,
            // next2.png is not. Two sprites with the same picture give two entries.
            controls.push_back({sprite->fileName(), worldBox(sprite)});
        }
    }
    return controls;
}

void SceneWalk::enter(engine::Scene* (*createScene)(), double settle) {
    // One game per test: its texture cache keeps the pictures decoded across scenes.
    if (!h) h = makeGameHarness({.launch = true});
    // Nodes of the scene before must not be used after this call; the walks fetch their layer
    // again after each enter.
    Director::shared().replaceScene(createScene());
    h->stepFrames(1);
    h->step(settle);
}

engine::Node* SceneWalk::currentLayer() const {
    // Scenes are expected to hold their layer as first child; front() needs at least one child.
    // layer() casts the result and gives null for another type, which the walks assert against.
    return h->scene()->children().front();
}

void SceneWalk::tap(const engine::Node* node) {
    // A failed assertion leaves only this function: the test is marked failed, but the calling
    // walk goes on to its next line.
    ASSERT_NE(node, nullptr);
    const Rect b = worldBox(node);
    // A box at 100, 200 of 60 × 40 points is tapped at 130, 220. The box is read now, so a node
    // still moving is tapped where it is in this frame.
    h->tap(b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2);
}

void SceneWalk::tapPicture(const std::string& file) {
    tap(h->bySprite(file));
}

void SceneWalk::walkMenus(const Visit& visit) {
    enter(SplashActivity::createScene, 1.0);
    visit("splash with play");
    enter(Main_Scren::createScene, 6.0);
    visit("main screen");
    tapPicture("Setting.png");
    h->step(1.0);
    visit("main screen, switches open");
    // The switches take taps 1.1 s after they open and turn over in half a second; they are
    // turned back on for what follows.
    h->step(0.5);
    // A switch is found by the picture it shows, so the on pictures are looked up here and the off
    // pictures in the loop that turns them back.
    for (const char* on : {"MainScreen_soundon.png", "MainScreen_micon.png"}) {
        tapPicture(on);
        h->step(1.0);
    }
    visit("main screen, sound and voice off");
    for (const char* off : {"MainScreen_soundof.png", "MainScreen_micof.png"}) {
        tapPicture(off);
        h->step(1.0);
    }
    // The language popup, as the runner opens it over the main screen.
    auto* main = layer<Main_Scren>();
    ASSERT_NE(main, nullptr);
    main->addChild(LanguageSelection::create(), 1000, kLanguagePopupTag);
    h->step(1.0);
    visit("main screen, language popup");
    tapPicture("PopUp_Close.png");
    h->step(0.5);
    // Set before the scene is created, so the selection page is built with the same value whatever
    // ran earlier.
    levelNo = 1;
    enter(Level_Screen::createScene, 2.5);
    visit("selection page 1");
    tapPicture("LV_Next.png");
    h->step(1.0);
    visit("selection page 2");
}

void SceneWalk::walkBodyArt(const Visit& visit) {
    for (auto create : {HandMehndi::createScene, LegMehendi::createScene}) {
        enter(create, 1.5);
        auto* m = layer<MehndiScene>();
        ASSERT_NE(m, nullptr);
        for (int page = 1; page <= 5; ++page) {
            visit(std::string(m->variant().screenName) + " page " + std::to_string(page));
            // The arrow is tapped after the fifth page too, so the panel toggle below follows five
            // taps, not four.
            tap(m->nodes().nextButton);
            h->step(1.0);
        }
        tap(m->nodes().panelToggle);
        h->step(1.0);
        visit(std::string(m->variant().screenName) + " panel hidden");
    }
    for (auto create : {HandOrnaments::createScene, LegOranaments::createScene}) {
        enter(create, 2.6);
        auto* o = layer<OrnamentsScene>();
        ASSERT_NE(o, nullptr);
        const std::string name = o->variant().screenName;
        for (int category = 1; category <= 2; ++category) {
            // The array is indexed by the category's own number: 1 and 2 have pages, 3 opens the
            // tattoo popup.
            tap(o->nodes().categoryButtons[category]);
            h->step(0.5);
            for (int page = 1; page <= 3; ++page) {
                visit(name + " category " + std::to_string(category) + " page " +
                      std::to_string(page));
                tap(o->nodes().nextButton);
                h->step(0.5);
            }
        }
        tap(o->nodes().categoryButtons[3]);
        h->step(1.0);
        ASSERT_NE(o->nodes().popupLayer, nullptr);
        visit(name + " tattoo popup");
        // pickFirstTattoo returns a value, and gtest's fatal assertions work only in void
        // functions, so it reports failure as null and the check stands here.
        ASSERT_NE(pickFirstTattoo(*o), nullptr);
        visit(name + " sticker layer");
    }
}

StickerView* SceneWalk::pickFirstTattoo(OrnamentsScene& scene) {
    engine::MenuItemImage* tattoo1 = nullptr;
    for (engine::Node* n : h->allNodes()) {
        auto* item = dynamic_cast<engine::MenuItemImage*>(n);
        // Other kinds of node may carry tag 1, hence the cast. The loop doesn't stop at a match:
        // of several such items the last in allNodes order is tapped.
        if (item && item->tag() == 1) tattoo1 = item;
    }
    if (!tattoo1) return nullptr;
    tap(tattoo1);
    h->step(0.5);
    // The sticker view is looked for among the direct children of the layer only, after the tap
    // has had half a second to take effect.
    for (engine::Node* n : scene.children()) {
        if (auto* v = dynamic_cast<StickerView*>(n)) return v;
    }
    return nullptr;
}

void SceneWalk::walkFaceAndPhoto(const Visit& visit) {
    enter(SimpleCharacterMakeUp::createScene, 4.5);
    auto* m = layer<SimpleCharacterMakeUp>();
    ASSERT_NE(m, nullptr);
    for (int page = 1; page <= 6; ++page) {
        const std::string name = "make-up tool page " + std::to_string(page);
        visit(name);
        // Each tool opens its items on the side panel.
        for (const engine::Sprite* tool : {m->tools().tool1, m->tools().tool2}) {
            tap(tool);
            h->step(1.0);
            // Tells the tools apart by pointer, so tool1 must still be the same sprite after the
            // tap.
            visit(name + (tool == m->tools().tool1 ? ", first tool open" : ", second tool open"));
        }
        tap(m->controls().nextArrow);
        h->step(0.6);
    }
    enter(SimpleCharacterDressUp::createScene, 1.5);
    auto* d = layer<SimpleCharacterDressUp>();
    ASSERT_NE(d, nullptr);
    for (int k = 1; k <= SimpleCharacterDressUp::kCategories; ++k) {
        // The button column is moved down once, before the sixth category's button is tapped. The
        // wait comes first because tap reads the button's position at the call.
        if (k == 6) {
            tap(d->controls().columnDown);
            h->step(1.2);
        }
        tap(d->categoryButton(k));
        h->step(1.5);
        visit("dress-up category " + std::to_string(k));
        tap(d->thumbnails().sideDown);
        h->step(1.2);
        visit("dress-up category " + std::to_string(k) + " side page 2");
    }
    enter(cameraView::createScene, 9.5);
    auto* c = layer<cameraView>();
    ASSERT_NE(c, nullptr);
    visit("photo shoot");
    tap(c->controls().cameraButton);
    h->step(1.5);
    visit("photo shoot popup");
}

void SceneWalk::walkSpa(const Visit& visit) {
    enter(SimpleCharacterSpa::createScene, 5.0);
    auto* s = layer<SimpleCharacterSpa>();
    ASSERT_NE(s, nullptr);
    for (int stage = 1; stage <= 6; ++stage) {
        // Ties the loop to the game's own stage counter: if an arrow tap didn't advance the stage,
        // the walk ends here instead of visiting a state under the wrong name.
        ASSERT_EQ(counter, stage);
        visit("spa stage " + std::to_string(stage));
        // The sixth stage is visited but not left, so five arrow taps make six visits.
        if (stage == 6) break;
        // The arrows wait for the stage's voice line and entry to finish.
        for (const engine::Node* busy : {s->timers().voiceTimer, s->timers().busyTimer}) {
            // Waits at most 600 frames for each timer node. If one is still running then, the
            // arrow is tapped anyway and the counter check of the next round shows whether it
            // worked.
            for (int i = 0; i < 600 && busy->numberOfRunningActions() > 0; ++i) h->stepFrames(1);
        }
        tap(s->controls().nextArrow);
        h->step(0.6);
    }
}

}  // namespace lumisette::test
