/*
 * Maps class names to functions that build the matching scene, so a run can open at a chosen
 * screen. The table in startScenes() feeds both the lookup and the list of names, so an entry
 * added there appears in both.
 */
#include "StartScene.h"

#include "bodyart/HandMehndi.h"
#include "bodyart/HandOrnaments.h"
#include "bodyart/LegMehendi.h"
#include "bodyart/LegOranaments.h"
#include "face/SimpleCharacterDressUp.h"
#include "face/SimpleCharacterMakeUp.h"
#include "face/SimpleCharacterSpa.h"
#include "menus/LanguageSelection.h"
#include "menus/Level_Screen.h"
#include "menus/Main_Scren.h"
#include "photo/cameraView.h"
#include "scene/Scene.h"

namespace lumisette {
namespace {

// The popup has no scene of its own in the game: it opens over a fresh main screen, where
// it sits under the tag the main screen's back key looks for.
engine::Scene* languagePopupOnMainScreen() {
    engine::Scene* scene = engine::Scene::create();
    Main_Scren* main = Main_Scren::create();
    scene->addChild(main);
    // Added to the main screen rather than to the scene, so a tag lookup among the main screen's
    // children finds it.
    main->addChild(LanguageSelection::create(), 1000, kLanguagePopupTag);
    return scene;
}

}  // namespace

const std::vector<StartScene>& startScenes() {
    // Built on the first call and const afterwards, so the pointers findStartScene hands out stay
    // valid between calls.
    static const std::vector<StartScene> scenes{
        {"Main_Scren", &Main_Scren::createScene},
        {"LanguageSelection", &languagePopupOnMainScreen},
        {"Level_Screen", &Level_Screen::createScene},
        {"HandMehndi", &HandMehndi::createScene},
        {"HandOrnaments", &HandOrnaments::createScene},
        {"LegMehendi", &LegMehendi::createScene},
        {"LegOranaments", &LegOranaments::createScene},
        {"SimpleCharacterMakeUp", &SimpleCharacterMakeUp::createScene},
        {"SimpleCharacterDressUp", &SimpleCharacterDressUp::createScene},
        {"cameraView", &cameraView::createScene},
        {"SimpleCharacterSpa", &SimpleCharacterSpa::createScene},
    };
    return scenes;
}

const StartScene* findStartScene(const std::string& name) {
    for (const StartScene& scene : startScenes()) {
        // The match is exact, case included: "level_screen" finds nothing and gives null.
        if (scene.name == name) return &scene;
    }
    return nullptr;
}

std::string startSceneNames() {
    std::string names;
    for (const StartScene& scene : startScenes()) {
        if (!names.empty()) names += ", ";
        names += scene.name;
    }
    return names;
}

}  // namespace lumisette
