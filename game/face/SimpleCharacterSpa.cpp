// The spa scene's structure: entry, the layered character, the invisible hit boxes and
// markers, the water drops, the effects, the panel tools, the blink and the small operations
// the treatment calls (canvas, drops, feedback, voices).

#include "face/SimpleCharacterSpa.h"
#include "face/SimpleCharacterSpa_helpers.h"

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "face/AppearanceState.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "menus/BlackStrip.h"
#include "nodes/ParticleSystem.h"
#include "nodes/RenderTexture.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "render/BlendFunc.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;
using spa::playOnce;

namespace {

constexpr const char* kDummy = "pimplyeDumy.png";
/// The face copy's z-order, which the dirt and the pimples share (they come after it).
constexpr int kOnFace = 4;
// A missing picture still needs a box a finger can find, so its stage stays playable.
constexpr engine::Size kFingertip{60, 60};

struct Point {
    float x, y;
};
constexpr Point kPimpleSpots[11] = {{315, 738}, {397, 743}, {453, 736}, {280, 587},
                                    {302, 523}, {398, 442}, {483, 493}, {519, 575},
                                    {449, 570}, {402, 653}, {354, 583}};

struct DropLoop {
    Point start, end;
    float fall, pause;
};
// Drop 1 runs two loops at once; the others start their first loop from the layer origin.
constexpr DropLoop kDrops[8] = {
    {{346, 746}, {346, 700}, 4.0f, 0.5f}, {{346, 710}, {346, 700}, 7.0f, 0.5f},
    {{430, 749}, {430, 700}, 7.0f, 0.4f}, {{314, 590}, {314, 530}, 5.0f, 0.3f},
    {{340, 552}, {340, 520}, 7.0f, 0.6f}, {{397, 662}, {397, 610}, 7.0f, 0.5f},
    {{500, 570}, {500, 520}, 7.0f, 0.4f}, {{480, 545}, {480, 500}, 7.0f, 0.2f},
};

struct Voice {
    const char* file;
    float seconds;
};
constexpr Voice kAppreciation[6] = {{"AMAZING .mp3", 1.49f}, {"BEAUTIFUL .mp3", 1.17f},
                                    {"NICE 1.mp3", 1.3f},    {"PERFECT.mp3", 0.89f},
                                    {"WOW .mp3", 1.09f},     {"WONDERFUL .mp3", 1.22f}};

}  // namespace

SimpleCharacterSpa::SimpleCharacterSpa()
    : panelPictures{"mask_penal_1.png",  "towel_penal.png",   "shower_penal.png",
                    "mask_penal_2.png",  "Steamer_penal.png", "pimple_remover_penal.png",
                    "twezzer_penal.png", "mask_penal_3.png",  "dish.png",
                    "bottle_1.png",      "bottle_2.png"} {}

SimpleCharacterSpa::~SimpleCharacterSpa() = default;

SimpleCharacterSpa* SimpleCharacterSpa::create() {
    auto* layer = new SimpleCharacterSpa();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* SimpleCharacterSpa::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SimpleCharacterSpa* layer = create()) scene->addChild(layer);
    return scene;
}

engine::Vec2 SimpleCharacterSpa::at(float x, float y) const {
    return {x * sx, y * sy};
}

engine::Vec2 SimpleCharacterSpa::onCharacter(float x, float y) const {
    return {x * sx, y * sy - 2 * float(I5_Height)};
}

engine::Vec2 SimpleCharacterSpa::onPanel(float x, float y) const {
    return {x * sx, y * sy + panelLift - 3 * float(I5_Height)};
}

engine::Sprite* SimpleCharacterSpa::part(const std::string& name, engine::Vec2 position, int z) {
    engine::Sprite* sprite = createSprite(this, name, position, z);
    if (!sprite->texture()) sprite->setContentSize(kFingertip);  // the cache has logged it
    return sprite;
}

engine::ParticleSystem* SimpleCharacterSpa::effect(const std::string& file, engine::Vec2 position,
                                                   int z) {
    // A missing description gives an empty emitter (logged by the engine): the node still
    // carries the markers the treatment reads.
    engine::ParticleSystem* system = engine::ParticleSystem::create(file);
    system->setPosition(position);
    system->setScale(0);
    addChild(system, z);
    return system;
}

bool SimpleCharacterSpa::isIdle(const engine::Node* node) {
    return node->numberOfRunningActions() == 0;
}

bool SimpleCharacterSpa::init() {
    if (!Layer::init()) return false;
    if (isIphone5) I5_Height = 44;
    steamCelebrated = false;
    cucumberLeftPlaced = cucumberRightPlaced = false;

    busyTimer = engine::Sprite::create();
    addChild(busyTimer);
    pluckTimer = engine::Sprite::create();
    addChild(pluckTimer);
    addChild(BlackStrip::create(), 10000);

    GoogleAnalytics::sendScreen("Lumisette : SimpleCharacterSpa");
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentPromotion_HideMoreButton();

    panelLift = 20;
    FullAppearanceReset();

    winSize = Director::shared().winSize();
    sx = winSize.width / 768;
    sy = winSize.height / 1024;
    for (int32_t* global : {&whatToMove, &iscorrect, &getOrder, &cou, &mcount, &extracount, &dust1,
                            &dust2, &dust3, &sccout, &timer, &pimpcount, &cucumOnce}) {
        *global = 0;
    }
    sid = 0;
    maskdone = shawardone = toweldone = 0;
    cucumCheck1 = cucumCheck2 = false;

    background = createSprite(this, "bg_i-pad.png", at(384, 512), 1);
    voiceTimer = background;
    setCharacter();
    setTools();
    counter = 1;

    engine::EventDispatcher& dispatcher = Director::shared().eventDispatcher();
    touchListener = engine::TouchOneByOneListener::create();
    touchListener->onTouchBegan = [this](const engine::Touch& t) { return onTouchesBegan(t); };
    touchListener->onTouchMoved = [this](const engine::Touch& t) { onTouchesMoved(t); };
    touchListener->onTouchEnded = [this](const engine::Touch& t) { onTouchesEnded(t); };
    touchListener->onTouchCancelled = [this](const engine::Touch& t) { onTouchesEnded(t); };
    dispatcher.addListenerWithSceneGraphPriority(touchListener.get(), this);
    showTolls();
    TouchDisable();

    input.listenForKeys(this);
    DisableKeyBack();

    scheduleOnce([this](float) { EnableKeyBack(); }, 1.0f, "EnableKeyBack");
    scheduleOnce([this](float) { StartVocal(); }, 1.0f, "StartVocal");
    scheduleOnce([this](float) { TouchEnable(); }, 4.0f, "TouchEnable");

    if (isIphone5) {
        setScaleY(0.8f);
        background->setScale(sx, 1.3f * sy);
    }
    buildHome();

    // The entry's reset once more, as the scene has always done it after building.
    for (int* choice :
         {&dress_tikkaGlob, &dress_dressGLob, &dress_bindiGlob, &dress_hairGlob, &dress_earingGlob,
          &dress_necklesGlob, &dress_braceletGlob, &dress_hanobjectGlob})
        *choice = 0;
    for (int* choice :
         {&character_earings, &character_lipstick, &character_blushes, &character_eyelance,
          &character_eyeshadow, &character_eyebro, &character_hair, &character_eyelash})
        *choice = -1;
    for (float* hue : {&makeup_earingHue, &makeup_dressHue, &makeup_hairHue, &makeup_shoesHue,
                       &makeup_TikkoHue, &makeup_necaleshHue})
        *hue = 0.2f;

    // The eyebrow and pimple done markers start set.
    eyebrowHairsRight[0]->setTag(kDoneTag);
    pimpleSpots[0]->setTag(kDoneTag);
    return true;
}

void SimpleCharacterSpa::buildHome() {
    sceneNextArrow = part("Mnext.png", {100000, 100000}, 10);
    homeButton = part("menu.png", {65, 930 * sy + 2 * float(I5_Height)}, 10);
}

void SimpleCharacterSpa::setCharacter() {
    buildCharacter();
    buildMarkers();
    buildDrops();
    maskBrush = part("mask_pbrush_1.png", onPanel(210, 150), 8);
    maskBrush->setAnchorPoint({0.5f, 0});
    maskBrush->setTag(23);
    eraserStamp = part("brush_back12.png", {0, 0}, 0);
    eraserStamp->setScale(1.3f * sx, 1.3f * sy);
    eraserStamp->setTag(19);
    eraserStamp->setBlendFunc(engine::blend::erase);
    buildEffects();

    if (faceCanvas) {
        faceCanvas->begin();
        faceCanvas->drawNode(*bodyPicture);
        faceCanvas->end();
    }
    schedule([this](float) { eyeAnimation(); }, 3.0f, "eyeAnimation");
}

void SimpleCharacterSpa::buildCharacter() {
    eyeWhite = part("Eyewhite_Part.png", onCharacter(400, 641), 3);
    bodyPicture = part("Body.png", onCharacter(403, 481), 3);
    facePicture = part("onlyFace.png", onCharacter(403, 625), 3);
    hairTowelBox = part("Towel_USed.png", onCharacter(404, 758), 0);
    maskSprite = part("mask1.png", onCharacter(399, 602), 3);
    faceCanvas = engine::RenderTexture::create(int(winSize.width), int(winSize.height));
    if (faceCanvas) {
        faceCanvas->setPosition(at(384, 512));
        addChild(faceCanvas, 4);
    }
    hairTowel = part("Towel_USed.png", onCharacter(404, 758), 6);
    eyeBallA = part("Eye_Ball.png", onCharacter(400, 641), 2);
    eyeBallB = part("Eye_Ball.png", onCharacter(400, 641), 2);
    pouchMaskLeft = part("pouch_mask_l.png", onCharacter(330, 630), 5);
    pouchMaskRight = part("pouch_mask_r.png", onCharacter(470, 630), 5);
    eyeBallC = part("Eye_Ball.png", onCharacter(400, 641), 3);
    blinkSprite = part("Eye_Ball.png", onCharacter(400, 641), 5);
    eyebrows = part("EyebrowSpa.png", onCharacter(400, 699), 5);
    eyeliner = part("EyelinerSpa.png", onCharacter(403, 643), 5);
    eyelashes = part("Eyelash.png", onCharacter(401, 646), 5);
    lips = part("Lips.png", onCharacter(401, 503), 5);
    // Dirt and pimples lie on the face copy (z 4, added before them), below the eyes and lips:
    // a mask brushed to the end comes up to z 4 after them and covers them while it is on.
    dirtDust = part("dust.png", onCharacter(398, 610), kOnFace);
    dirtStain = part("stain.png", onCharacter(398, 610), kOnFace);
    // The third mask stage has no dirt picture of its own.
    dirtThird = engine::Sprite::create();
    dirtThird->setPosition(onCharacter(395, 615));
    dirtThird->setScale(sx, sy);
    addChild(dirtThird, kOnFace);
    for (engine::Sprite* dirt : {dirtDust, dirtStain, dirtThird}) dirt->setTag(0);

    toolPanel = part("panel.png", {383 * sx, 130 * sy + panelLift - 3 * float(I5_Height)}, 5);
    cucumberLeft = part("cucumber_l.png", onCharacter(323, 581), 8);
    cucumberRight = part("cucumber_r.png", onCharacter(482, 581), 8);
    for (engine::Sprite* cucumber : {cucumberLeft, cucumberRight}) {
        cucumber->setAnchorPoint({0.5f, 0});
        cucumber->setVisible(false);
    }
    const float arrowY = 310 * sy - 80 - 3 * float(I5_Height);
    prevArrow = part(isIphone5 ? "back1.png" : "back.png", {60 * sx - 15, arrowY}, 5);
    nextArrow = part(isIphone5 ? "next1.png" : "next.png", {710 * sx + 15, arrowY}, 5);
}

void SimpleCharacterSpa::buildMarkers() {
    for (int i = 0; i < 11; ++i) {
        pimplePulses[i] =
            part("round-indication.png", onCharacter(kPimpleSpots[i].x, kPimpleSpots[i].y), 9);
        pimplePulses[i]->setVisible(false);
        pimplePulses[i]->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.2f * sx, 0.2f * sy),
                                     engine::ScaleTo::create(0.5f, 0.5f * sx, 0.5f * sy))));
    }
    // The stray hairs' pictures carry their own place on the brows.
    for (int i = 0; i < 5; ++i) {
        for (bool left : {true, false}) {
            const std::string name = getFormatedString(left ? "left%d.png" : "right%d.png", i + 1);
            engine::Sprite* hair = createSprite(this, name, 0.0f, 0.0f, 5);
            // Without its picture there is nothing to pluck: it counts as plucked.
            if (!hair->texture()) hair->setTag(i + 1);
            (left ? eyebrowHairsLeft : eyebrowHairsRight)[i] = hair;
        }
    }
    // The spots show a pimple of their own, a fingertip wide, so they can be seen and hit.
    for (int i = 0; i < 11; ++i) {
        pimpleSpots[i] = part(kDummy, onCharacter(kPimpleSpots[i].x, kPimpleSpots[i].y), kOnFace);
    }
    toolTip = part(kDummy, {0, 0}, 9);
    towelTip = part(kDummy, {0, 0}, 0);
    for (engine::Sprite* tip : {toolTip, towelTip}) {
        tip->setAnchorPoint({0, 0.9f});
        tip->setScale(0.5f);
    }
    eyeTargetLeft = part(kDummy, onCharacter(337, 650), 0);
    eyeTargetRight = part(kDummy, onCharacter(486, 650), 0);
    for (engine::Sprite* target : {eyeTargetLeft, eyeTargetRight})
        target->setScale(1.5f * sx, 1.5f * sy);
    eyeBand = part(kDummy, {337 * sx + 75, 650 * sy + 50 - 2 * float(I5_Height)}, 0);
    eyeBand->setScale(10 * sx, 2 * sy);
    for (int i = 0; i < 11; ++i) {
        maskMarkers[i] = part(kDummy, onCharacter(kPimpleSpots[i].x, kPimpleSpots[i].y), 0);
        maskMarkers[i]->setScale(0.5f * sx, 0.5f * sy);
        maskMarkers[i]->setTag(kDoneTag);
    }
}

void SimpleCharacterSpa::buildDrops() {
    auto loop = [this](const DropLoop& d) {
        return engine::RepeatForever::create(engine::Sequence::create(
            {engine::Show::create(), engine::MoveTo::create(d.fall, onCharacter(d.end.x, d.end.y)),
             engine::Hide::create(), engine::DelayTime::create(d.pause),
             engine::MoveTo::create(0.001f, onCharacter(d.start.x, d.start.y))}));
    };
    for (int i = 0; i < 7; ++i) {
        waterDrops[i] = part("Water_Drop.png", {0, 0}, 0);
        waterDrops[i]->setScale(sx, sy);
    }
    waterDrops[0]->setPosition(onCharacter(kDrops[0].start.x, kDrops[0].start.y));
    waterDrops[0]->runAction(loop(kDrops[0]));
    waterDrops[0]->runAction(loop(kDrops[1]));
    for (int i = 1; i < 7; ++i) waterDrops[i]->runAction(loop(kDrops[i + 1]));

    eyeMarkerLeft = part("round-indication.png", eyeBallA->position(), 8);
    eyeMarkerRight = part("round-indication.png", eyeBallB->position(), 8);
    for (engine::Sprite* marker : {eyeMarkerLeft, eyeMarkerRight}) marker->setVisible(false);
}

void SimpleCharacterSpa::buildEffects() {
    showerSpray = effect("shower_view1_particle.plist", {600 * sx, 285 * sy - 135}, 7);
    showerSpray->setAnchorPoint({0.5f, 0.8f});
    steamEffect = effect("steamParticle.plist", {229 * sx, sy - 500}, 9);
    toolCompleteEffect =
        effect("ToolCompleteParticle.plist", {100, -100 - 2 * float(I5_Height)}, 9);
    pimpleEffect = effect("New_pimple.plist", {sx, sy}, 9);
    sparkleEffect = effect("talkemsp.plist", {sx, sy}, 9);
    glowEffect = effect("Z_doorGlow.plist", onCharacter(241, 116), 9);
}

void SimpleCharacterSpa::setTools() {
    toolLeft = part(panelPictures[0], {0, 0}, 7);
    toolLeft->setTag(0);
    toolMiddle = part(panelPictures[1], {0, 0}, 7);
    toolMiddle->setTag(1);
    toolMiddle->setOpacity(kDimmed);
    toolRight = part(panelPictures[2], {0, 0}, 7);
    toolRight->setTag(2);
    toolRight->setAnchorPoint({0.5f, 0.8f});
    shinerSponge1 =
        part("bottle_1_sponge.png", {243 * sx, 90 * sy + 80 + 20 - 3 * float(I5_Height)}, 8);
    shinerSponge2 =
        part("bottle_2_sponge.png", {613 * sx, 90 * sy + 75 + 20 - 3 * float(I5_Height)}, 8);
    for (engine::Sprite* sponge : {shinerSponge1, shinerSponge2}) {
        sponge->setAnchorPoint({0.5f, 0});
        sponge->setVisible(false);
    }
    sliceLeft = part("C_L - Trim.png", {260 * sx, 145 * sy + 80 + 20 - 3 * float(I5_Height)}, 10);
    sliceRight = part("C_R - Trim.png", {319 * sx, 145 * sy + 80 + 20 - 3 * float(I5_Height)}, 10);
}

void SimpleCharacterSpa::setCanvasBack() {
    if (!faceCanvas) return;
    engine::Scene* running = Director::shared().runningScene();
    const float scaleY = running ? running->scaleY() : 1;
    if (running) running->setScaleY(1);
    faceCanvas->begin();
    faceCanvas->drawNode(*facePicture);
    faceCanvas->end();
    if (running) running->setScaleY(scaleY);
}

void SimpleCharacterSpa::giveDropOrder(int z) {
    for (engine::Sprite* drop : waterDrops) drop->setLocalZOrder(z);
}

void SimpleCharacterSpa::eyeAnimation() {
    blinkSprite->runAction(
        engine::Animate::create({"blank.png", "EBAni_2.png", "blank.png"}, 0.2f));
    blinkSprite->setScale(sx, sy);
    for (engine::Sprite* line : {eyelashes, eyeliner}) {
        line->runAction(engine::Sequence::create(
            {engine::Show::create(), engine::DelayTime::create(0.2f), engine::Hide::create(),
             engine::DelayTime::create(0.2f), engine::Show::create()}));
    }
}

void SimpleCharacterSpa::StartVocal() {
    playOnce("IT'S TIME FOR THE SPA TREATMENT.mp3");
}

void SimpleCharacterSpa::completepart() {
    playOnce("Tool Complete 2.mp3");
    toolCompleteEffect->resetSystem();
    toolCompleteEffect->setScale(1);
    toolCompleteEffect->setPosition(maskSprite->position());
}

void SimpleCharacterSpa::playAppreciationDraw() {
    const int draw = int(gameRandom() % 6);
    if (draw == 0) playOnce("Tool Entry & Exit 1.mp3");
    playOnce(kAppreciation[draw].file);
    voiceTimer->runAction(engine::DelayTime::create(kAppreciation[draw].seconds));
}

void SimpleCharacterSpa::appreciation() {
    if (!isIdle(voiceTimer) || sccout != 0) return;
    sccout = 1;
    playAppreciationDraw();
    sccout = 0;
}

void SimpleCharacterSpa::maskDelay() {
    mcount = 0;
}

void SimpleCharacterSpa::TouchEnable() {
    Director::shared().eventDispatcher().setEnabled(true);
}

void SimpleCharacterSpa::TouchDisable() {
    Director::shared().eventDispatcher().setEnabled(false);
}

void SimpleCharacterSpa::EnableKeyBack() {
    input.enableKeyBack();
}

void SimpleCharacterSpa::DisableKeyBack() {
    input.disableKeyBack();
}

void SimpleCharacterSpa::onKeyReleased(engine::KeyCode) {}

bool SimpleCharacterSpa::isTreatmentComplete() const {
    return treatmentCelebrated;
}
