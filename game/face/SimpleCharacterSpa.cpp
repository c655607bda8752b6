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

// Shared by the pimple spots, tool tips, eye targets, eye band and mask markers, which differ in
// scale, anchor and z. Those created at z 0 are drawn before the background at z 1 and so lie
// behind it, while still having a position and a box to test against.
constexpr const char* kDummy = "pimplyeDumy.png";
/// The face copy's z-order, which the dirt and the pimples share (they come after it).
constexpr int kOnFace = 4;
// A missing picture still needs a box a finger can find, so its stage stays playable.
constexpr engine::Size kFingertip{60, 60};

// In design units of a 768 x 1024 picture. The values reach the window through onCharacter(), so
// they must not be scaled beforehand.
struct Point {
    float x, y;
};
// The index ties three nodes together: pulse i, spot i and mask marker i are all built from entry
// i. Reordering or removing an entry moves all three, and the loops in buildMarkers() count to 11.
constexpr Point kPimpleSpots[11] = {{315, 738}, {397, 743}, {453, 736}, {280, 587},
                                    {302, 523}, {398, 442}, {483, 493}, {519, 575},
                                    {449, 570}, {402, 653}, {354, 583}};

// Start and end are design points for onCharacter(); fall and pause are in seconds.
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

// The seconds value is what keeps voiceTimer busy after the clip starts. It has to cover the
// clip's length, or appreciation() could start a second voice over the first.
struct Voice {
    const char* file;
    float seconds;
};
// The blanks before the extension are part of the file names. playAppreciationDraw() picks with a
// remainder of 6, so a change in the number of entries needs the same change there.
constexpr Voice kAppreciation[6] = {{"AMAZING .mp3", 1.49f}, {"BEAUTIFUL .mp3", 1.17f},
                                    {"NICE 1.mp3", 1.3f},    {"PERFECT.mp3", 0.89f},
                                    {"WOW .mp3", 1.09f},     {"WONDERFUL .mp3", 1.22f}};

}  // namespace

SimpleCharacterSpa::SimpleCharacterSpa() = default;

SimpleCharacterSpa::~SimpleCharacterSpa() = default;

// If init() fails, release() gives up the reference that new produced and the caller gets null. On
// success the autorelease pool holds that reference, so the caller has to attach the layer to a
// parent to keep it, as createScene() does.
SimpleCharacterSpa* SimpleCharacterSpa::create() {
    auto* layer = new SimpleCharacterSpa();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A layer that fails to build leaves an empty scene rather than a null one.
engine::Scene* SimpleCharacterSpa::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SimpleCharacterSpa* layer = create()) scene->addChild(layer);
    return scene;
}

// Maps a design point to the window. With a 1536 x 2048 window sx and sy are both 2, so at(384,
// 512) gives (768, 1024), the centre. It needs m_layout.sx and sy, which init() fills before the
// first picture is placed.
engine::Vec2 SimpleCharacterSpa::at(float x, float y) const {
    return {x * m_layout.sx, y * m_layout.sy};
}

// The shift comes after scaling and is in window units. With a 640 x 1136 window and I5_Height 44,
// (400, 641) becomes about (333, 711), then drops by 88 to (333, 623).
engine::Vec2 SimpleCharacterSpa::onCharacter(float x, float y) const {
    return {x * m_layout.sx, y * m_layout.sy - 2 * float(I5_Height)};
}

// Like onCharacter(), but raised by panelLift and lowered by three times I5_Height. With sy 1,
// panelLift 20 and I5_Height 0, a y of 150 lands on 170; with I5_Height 44 it lands on 38.
engine::Vec2 SimpleCharacterSpa::onPanel(float x, float y) const {
    return {x * m_layout.sx, y * m_layout.sy + m_layout.panelLift - 3 * float(I5_Height)};
}

engine::Sprite* SimpleCharacterSpa::part(const std::string& name, engine::Vec2 position, int z) {
    engine::Sprite* sprite = createSprite(this, name, position, z);
    if (!sprite->texture()) sprite->setContentSize(kFingertip);  // the cache has logged it
    return sprite;
}

// The emitter joins the layer at scale 0, so it exists but shows nothing until a step scales it
// up, as completepart() does.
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

// Plain nodes serve as timers here: a DelayTime action runs on one, and the wait is over when no
// action is left. A node used this way must not carry a RepeatForever action, or it would stay
// busy.
bool SimpleCharacterSpa::isIdle(const engine::Node* node) {
    return node->numberOfRunningActions() == 0;
}

// The order matters. The I5_Height and m_layout values come first because every position is
// computed from them, the globals are cleared before the scene is built, and the nodes exist
// before touches can reach them.
bool SimpleCharacterSpa::init() {
    if (!Layer::init()) return false;
    if (isIphone5) I5_Height = 44;
    m_progress.steamCelebrated = false;
    m_progress.cucumberLeftPlaced = m_progress.cucumberRightPlaced = false;

    // Empty sprites that draw nothing and exist to run delay actions. They are children of the
    // layer because actions advance on nodes that are part of the running scene.
    m_timers.busyTimer = engine::Sprite::create();
    addChild(m_timers.busyTimer);
    m_timers.pluckTimer = engine::Sprite::create();
    addChild(m_timers.pluckTimer);
    // Far above the z values used for the other nodes here, which stop at 10, so the strip stays
    // on top.
    addChild(BlackStrip::create(), 10000);

    GoogleAnalytics::sendScreen("Lumisette : SimpleCharacterSpa");
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentPromotion_HideMoreButton();

    m_layout.panelLift = 20;
    FullAppearanceReset();

    // The scale factors are window size over design size, separately for each axis, so a window
    // that isn't 3:4 stretches the pictures instead of leaving borders.
    m_layout.winSize = Director::shared().winSize();
    m_layout.sx = m_layout.winSize.width / 768;
    m_layout.sy = m_layout.winSize.height / 1024;
    // These are globals and outlive the layer, so a second visit to the spa would otherwise start
    // with the counts of the first.
    for (int32_t* global : {&whatToMove, &iscorrect, &getOrder, &cou, &mcount, &extracount, &dust1,
                            &dust2, &dust3, &sccout, &timer, &pimpcount, &cucumOnce}) {
        *global = 0;
    }
    sid = 0;
    maskdone = shawardone = toweldone = 0;
    cucumCheck1 = cucumCheck2 = false;

    m_timers.background = createSprite(this, "bg_i-pad.png", at(384, 512), 1);
    // The background doubles as the voice timer. Any other action run on it would make
    // appreciation() believe a voice is still playing and stay silent.
    m_timers.voiceTimer = m_timers.background;
    setCharacter();
    setTools();
    counter = 1;

    engine::EventDispatcher& dispatcher = Director::shared().eventDispatcher();
    // The result of onTouchesBegan decides whether this listener follows the touch further. A
    // cancelled touch takes the same path as a lifted finger, so an interrupted drag gets its
    // normal ending.
    touchListener = engine::TouchOneByOneListener::create();
    touchListener->onTouchBegan = [this](const engine::Touch& t) { return onTouchesBegan(t); };
    touchListener->onTouchMoved = [this](const engine::Touch& t) { onTouchesMoved(t); };
    touchListener->onTouchEnded = [this](const engine::Touch& t) { onTouchesEnded(t); };
    touchListener->onTouchCancelled = [this](const engine::Touch& t) { onTouchesEnded(t); };
    dispatcher.addListenerWithSceneGraphPriority(touchListener.get(), this);
    showTolls();
    // This switches off the dispatcher shared by the whole program, not just this layer's
    // listener. The scheduled TouchEnable() below turns it on again after 4 seconds.
    TouchDisable();

    input.listenForKeys(this);
    DisableKeyBack();

    // The back key and the opening voice come after 1 second and touches after 4, which gives the
    // voice three seconds before the player can start.
    scheduleOnce([this](float) { EnableKeyBack(); }, 1.0f, "EnableKeyBack");
    scheduleOnce([this](float) { StartVocal(); }, 1.0f, "StartVocal");
    scheduleOnce([this](float) { TouchEnable(); }, 4.0f, "TouchEnable");

    // The layer's scale squashes all its children to 0.8 of their height. The background gets 1.3
    // to make up for it: 0.8 x 1.3 = 1.04 times sy, so it ends slightly taller than its normal
    // size. The canvas has already been drawn at full scale by then.
    if (isIphone5) {
        setScaleY(0.8f);
        m_timers.background->setScale(m_layout.sx, 1.3f * m_layout.sy);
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
    m_targets.eyebrowHairsRight[0]->setTag(kDoneTag);
    m_targets.pimpleSpots[0]->setTag(kDoneTag);
    return true;
}

// The arrow is parked at 100000, far outside the window, so it can neither be seen nor touched
// until something moves it in. The home button's x is a fixed 65, and its y rises with I5_Height
// where the character's falls.
void SimpleCharacterSpa::buildHome() {
    m_controls.sceneNextArrow = part("Mnext.png", {100000, 100000}, 10);
    m_controls.homeButton = part("menu.png", {65, 930 * m_layout.sy + 2 * float(I5_Height)}, 10);
}

// buildCharacter() has to run first: the drop code reads the eyeballs' positions, and the pimples
// must be added after the dirt to be drawn over it at the same z.
void SimpleCharacterSpa::setCharacter() {
    buildCharacter();
    buildMarkers();
    buildDrops();
    m_tools.maskBrush = part("mask_pbrush_1.png", onPanel(210, 150), 8);
    m_tools.maskBrush->setAnchorPoint({0.5f, 0});
    m_tools.maskBrush->setTag(23);
    // The erase blend removes what is already drawn beneath the stamp instead of adding colour. At
    // z 0 it comes before the background, which then paints over that place on the layer.
    m_tools.eraserStamp = part("brush_back12.png", {0, 0}, 0);
    m_tools.eraserStamp->setScale(1.3f * m_layout.sx, 1.3f * m_layout.sy);
    m_tools.eraserStamp->setTag(19);
    m_tools.eraserStamp->setBlendFunc(engine::blend::erase);
    buildEffects();

    // The canvas starts with the body picture; setCanvasBack() later draws the face over it.
    // Creating the canvas can fail, so each use checks for null.
    if (m_timers.faceCanvas) {
        m_timers.faceCanvas->begin();
        m_timers.faceCanvas->drawNode(*m_character.bodyPicture);
        m_timers.faceCanvas->end();
    }
    schedule([this](float) { eyeAnimation(); }, 3.0f, "eyeAnimation");
}

// Nodes with equal z are drawn in the order they are added, so the order of these lines is part of
// the picture. For example, eyeBallC shares z 3 with the eye white and the body but comes later,
// and so lies over both.
void SimpleCharacterSpa::buildCharacter() {
    m_character.eyeWhite = part("Eyewhite_Part.png", onCharacter(400, 641), 3);
    m_character.bodyPicture = part("Body.png", onCharacter(403, 481), 3);
    m_character.facePicture = part("onlyFace.png", onCharacter(403, 625), 3);
    // A twin of hairTowel at the same place, but at z 0 behind the background, so moving or hiding
    // the visible towel at z 6 leaves this box where it was.
    m_character.hairTowelBox = part("Towel_USed.png", onCharacter(404, 758), 0);
    m_character.maskSprite = part("mask1.png", onCharacter(399, 602), 3);
    // As large as the window and centred on it, so the canvas covers the same area as the layer it
    // copies.
    m_timers.faceCanvas =
        engine::RenderTexture::create(int(m_layout.winSize.width), int(m_layout.winSize.height));
    if (m_timers.faceCanvas) {
        m_timers.faceCanvas->setPosition(at(384, 512));
        addChild(m_timers.faceCanvas, 4);
    }
    m_character.hairTowel = part("Towel_USed.png", onCharacter(404, 758), 6);
    m_character.eyeBallA = part("Eye_Ball.png", onCharacter(400, 641), 2);
    m_character.eyeBallB = part("Eye_Ball.png", onCharacter(400, 641), 2);
    m_character.pouchMaskLeft = part("pouch_mask_l.png", onCharacter(330, 630), 5);
    m_character.pouchMaskRight = part("pouch_mask_r.png", onCharacter(470, 630), 5);
    m_character.eyeBallC = part("Eye_Ball.png", onCharacter(400, 641), 3);
    m_character.blinkSprite = part("Eye_Ball.png", onCharacter(400, 641), 5);
    m_character.eyebrows = part("EyebrowSpa.png", onCharacter(400, 699), 5);
    m_character.eyeliner = part("EyelinerSpa.png", onCharacter(403, 643), 5);
    m_character.eyelashes = part("Eyelash.png", onCharacter(401, 646), 5);
    m_character.lips = part("Lips.png", onCharacter(401, 503), 5);
    // Dirt and pimples lie on the face copy (z 4, added before them), below the eyes and lips:
    // a mask brushed to the end comes up to z 4 after them and covers them while it is on.
    m_character.dirtDust = part("dust.png", onCharacter(398, 610), kOnFace);
    m_character.dirtStain = part("stain.png", onCharacter(398, 610), kOnFace);
    // The third mask stage has no dirt picture of its own.
    m_character.dirtThird = engine::Sprite::create();
    m_character.dirtThird->setPosition(onCharacter(395, 615));
    m_character.dirtThird->setScale(m_layout.sx, m_layout.sy);
    addChild(m_character.dirtThird, kOnFace);
    for (engine::Sprite* dirt :
         {m_character.dirtDust, m_character.dirtStain, m_character.dirtThird})
        dirt->setTag(0);

    // The position equals onPanel(383, 130) written out; a change to that formula has to be
    // repeated here to keep the panel under its tools.
    m_tools.toolPanel =
        part("panel.png",
             {383 * m_layout.sx, 130 * m_layout.sy + m_layout.panelLift - 3 * float(I5_Height)}, 5);
    m_tools.cucumberLeft = part("cucumber_l.png", onCharacter(323, 581), 8);
    m_tools.cucumberRight = part("cucumber_r.png", onCharacter(482, 581), 8);
    // With the anchor at the bottom centre, the position names the lower edge's middle, and
    // scaling or turning happens around that point.
    for (engine::Sprite* cucumber : {m_tools.cucumberLeft, m_tools.cucumberRight}) {
        cucumber->setAnchorPoint({0.5f, 0});
        cucumber->setVisible(false);
    }
    // Only the 310 is scaled; the 80 is in window units. With sx and sy 1 and I5_Height 0 the
    // arrows stand at y 230, at x 45 and 725.
    const float arrowY = 310 * m_layout.sy - 80 - 3 * float(I5_Height);
    m_controls.prevArrow =
        part(isIphone5 ? "back1.png" : "back.png", {60 * m_layout.sx - 15, arrowY}, 5);
    m_controls.nextArrow =
        part(isIphone5 ? "next1.png" : "next.png", {710 * m_layout.sx + 15, arrowY}, 5);
}

void SimpleCharacterSpa::buildMarkers() {
    for (int i = 0; i < 11; ++i) {
        m_targets.pimplePulses[i] =
            part("round-indication.png", onCharacter(kPimpleSpots[i].x, kPimpleSpots[i].y), 9);
        m_targets.pimplePulses[i]->setVisible(false);
        // The pulse, half a second down to 0.2 and half a second up to 0.5, keeps running while
        // the marker is hidden. Showing one therefore takes just setVisible(true), and isIdle()
        // stays false for it.
        m_targets.pimplePulses[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 0.2f * m_layout.sx, 0.2f * m_layout.sy),
            engine::ScaleTo::create(0.5f, 0.5f * m_layout.sx, 0.5f * m_layout.sy))));
    }
    // The stray hairs' pictures carry their own place on the brows.
    for (int i = 0; i < 5; ++i) {
        // Entry i holds the hair from picture i + 1, so index 0 is left1.png or right1.png. The
        // tag i + 1 is nonzero even for the first hair.
        for (bool left : {true, false}) {
            const std::string name = getFormatedString(left ? "left%d.png" : "right%d.png", i + 1);
            engine::Sprite* hair = createSprite(this, name, 0.0f, 0.0f, 5);
            // Without its picture there is nothing to pluck: it counts as plucked.
            if (!hair->texture()) hair->setTag(i + 1);
            (left ? m_targets.eyebrowHairsLeft : m_targets.eyebrowHairsRight)[i] = hair;
        }
    }
    // The spots show a pimple of their own, a fingertip wide, so they can be seen and hit.
    for (int i = 0; i < 11; ++i) {
        m_targets.pimpleSpots[i] =
            part(kDummy, onCharacter(kPimpleSpots[i].x, kPimpleSpots[i].y), kOnFace);
    }
    // The anchor (0, 0.9) puts the node's position on its left edge near the top, so the box
    // reaches right and mostly downwards from the point it is given.
    m_targets.toolTip = part(kDummy, {0, 0}, 9);
    m_targets.towelTip = part(kDummy, {0, 0}, 0);
    for (engine::Sprite* tip : {m_targets.toolTip, m_targets.towelTip}) {
        tip->setAnchorPoint({0, 0.9f});
        tip->setScale(0.5f);
    }
    m_targets.eyeTargetLeft = part(kDummy, onCharacter(337, 650), 0);
    m_targets.eyeTargetRight = part(kDummy, onCharacter(486, 650), 0);
    for (engine::Sprite* target : {m_targets.eyeTargetLeft, m_targets.eyeTargetRight})
        target->setScale(1.5f * m_layout.sx, 1.5f * m_layout.sy);
    // One wide box across both eyes. With sx and sy 1 and I5_Height 0 it is centred on (412, 700),
    // about midway between the eye targets at x 337 and 486. The 75 and 50 are not scaled.
    m_targets.eyeBand =
        part(kDummy, {337 * m_layout.sx + 75, 650 * m_layout.sy + 50 - 2 * float(I5_Height)}, 0);
    m_targets.eyeBand->setScale(10 * m_layout.sx, 2 * m_layout.sy);
    for (int i = 0; i < 11; ++i) {
        m_targets.maskMarkers[i] =
            part(kDummy, onCharacter(kPimpleSpots[i].x, kPimpleSpots[i].y), 0);
        m_targets.maskMarkers[i]->setScale(0.5f * m_layout.sx, 0.5f * m_layout.sy);
        m_targets.maskMarkers[i]->setTag(kDoneTag);
    }
}

// Eight loops go to seven sprites: sprite 0 takes loops 0 and 1, and sprite i takes loop i + 1, so
// the last one, sprite 6, takes loop 7.
void SimpleCharacterSpa::buildDrops() {
    // Each round shows the drop, lets it fall, hides it, waits, and jumps back to the start while
    // hidden. Entry 3 falls 60 design units in 5 s and stays hidden for 0.3 s before the jump. The
    // return comes last, so the first fall starts wherever the sprite stands.
    auto loop = [this](const DropLoop& d) {
        return engine::RepeatForever::create(engine::Sequence::create(
            {engine::Show::create(), engine::MoveTo::create(d.fall, onCharacter(d.end.x, d.end.y)),
             engine::Hide::create(), engine::DelayTime::create(d.pause),
             engine::MoveTo::create(0.001f, onCharacter(d.start.x, d.start.y))}));
    };
    // At z 0 the drops run behind the background; giveDropOrder() brings them forward.
    for (int i = 0; i < 7; ++i) {
        m_targets.waterDrops[i] = part("Water_Drop.png", {0, 0}, 0);
        m_targets.waterDrops[i]->setScale(m_layout.sx, m_layout.sy);
    }
    m_targets.waterDrops[0]->setPosition(onCharacter(kDrops[0].start.x, kDrops[0].start.y));
    m_targets.waterDrops[0]->runAction(loop(kDrops[0]));
    m_targets.waterDrops[0]->runAction(loop(kDrops[1]));
    for (int i = 1; i < 7; ++i) m_targets.waterDrops[i]->runAction(loop(kDrops[i + 1]));

    // Both eyeballs are built at the same point, so the two markers start on top of each other.
    m_targets.eyeMarkerLeft = part("round-indication.png", m_character.eyeBallA->position(), 8);
    m_targets.eyeMarkerRight = part("round-indication.png", m_character.eyeBallB->position(), 8);
    for (engine::Sprite* marker : {m_targets.eyeMarkerLeft, m_targets.eyeMarkerRight})
        marker->setVisible(false);
}

// Besides having scale 0, several emitters are parked near or below the bottom edge: with sy 1 the
// steam stands at y -499. They have to be placed as well as scaled before they can be seen where
// they belong.
void SimpleCharacterSpa::buildEffects() {
    m_effects.showerSpray =
        effect("shower_view1_particle.plist", {600 * m_layout.sx, 285 * m_layout.sy - 135}, 7);
    m_effects.showerSpray->setAnchorPoint({0.5f, 0.8f});
    m_effects.steamEffect =
        effect("steamParticle.plist", {229 * m_layout.sx, m_layout.sy - 500}, 9);
    m_effects.toolCompleteEffect =
        effect("ToolCompleteParticle.plist", {100, -100 - 2 * float(I5_Height)}, 9);
    m_effects.pimpleEffect = effect("New_pimple.plist", {m_layout.sx, m_layout.sy}, 9);
    m_effects.sparkleEffect = effect("talkemsp.plist", {m_layout.sx, m_layout.sy}, 9);
    m_effects.glowEffect = effect("Z_doorGlow.plist", onCharacter(241, 116), 9);
}

// The tag is the slot's index in panelPictures, whose first three names must be set before init()
// runs. The slots are created at the origin, so their places on the panel have to be given
// afterwards.
void SimpleCharacterSpa::setTools() {
    m_tools.toolLeft = part(m_tools.panelPictures[0], {0, 0}, 7);
    m_tools.toolLeft->setTag(0);
    m_tools.toolMiddle = part(m_tools.panelPictures[1], {0, 0}, 7);
    m_tools.toolMiddle->setTag(1);
    m_tools.toolMiddle->setOpacity(kDimmed);
    m_tools.toolRight = part(m_tools.panelPictures[2], {0, 0}, 7);
    m_tools.toolRight->setTag(2);
    m_tools.toolRight->setAnchorPoint({0.5f, 0.8f});
    // Above the panel: only the first term of y is scaled.
    const auto abovePanel = [this](float x, float y, float rise) {
        return engine::Vec2{x * m_layout.sx, y * m_layout.sy + rise + 20 - 3 * float(I5_Height)};
    };
    // With sx and sy 1 and I5_Height 0 this gives (243, 190), from 90 + 80 + 20. The 20 matches
    // panelLift but is written out in the lambda, so changing panelLift does not move the sponges
    // or slices.
    m_tools.shinerSponge1 = part("bottle_1_sponge.png", abovePanel(243, 90, 80), 8);
    m_tools.shinerSponge2 = part("bottle_2_sponge.png", abovePanel(613, 90, 75), 8);
    for (engine::Sprite* sponge : {m_tools.shinerSponge1, m_tools.shinerSponge2}) {
        sponge->setAnchorPoint({0.5f, 0});
        sponge->setVisible(false);
    }
    m_tools.sliceLeft = part("C_L - Trim.png", abovePanel(260, 145, 80), 10);
    m_tools.sliceRight = part("C_R - Trim.png", abovePanel(319, 145, 80), 10);
}

// Draws the face picture onto what the canvas already holds, since begin() is called without a
// clear. The running scene's vertical scale is set to 1 for the drawing, so that it can't distort
// the copy, and put back after end(). With no running scene there is nothing to save or restore.
void SimpleCharacterSpa::setCanvasBack() {
    if (!m_timers.faceCanvas) return;
    engine::Scene* running = Director::shared().runningScene();
    const float scaleY = running ? running->scaleY() : 1;
    if (running) running->setScaleY(1);
    m_timers.faceCanvas->begin();
    m_timers.faceCanvas->drawNode(*m_character.facePicture);
    m_timers.faceCanvas->end();
    if (running) running->setScaleY(scaleY);
}

// All seven drops share one z. At 0 they are behind the background, which has z 1; a higher value
// brings them out. Their loops are not touched, so they appear in mid-fall.
void SimpleCharacterSpa::giveDropOrder(int z) {
    for (engine::Sprite* drop : m_targets.waterDrops) drop->setLocalZOrder(z);
}

// Runs every 3 seconds. The lashes and liner are hidden from 0.2 s to 0.4 s after the start and
// end visible, well before the next round begins.
void SimpleCharacterSpa::eyeAnimation() {
    m_character.blinkSprite->runAction(
        engine::Animate::create({"blank.png", "EBAni_2.png", "blank.png"}, 0.2f));
    m_character.blinkSprite->setScale(m_layout.sx, m_layout.sy);
    for (engine::Sprite* line : {m_character.eyelashes, m_character.eyeliner}) {
        line->runAction(engine::Sequence::create(
            {engine::Show::create(), engine::DelayTime::create(0.2f), engine::Hide::create(),
             engine::DelayTime::create(0.2f), engine::Show::create()}));
    }
}

void SimpleCharacterSpa::StartVocal() {
    playOnce("IT'S TIME FOR THE SPA TREATMENT.mp3");
}

// The emitter was built at scale 0 and below the window, so restarting it is not enough: it also
// needs its scale and a place, taken from the mask in the middle of the face.
void SimpleCharacterSpa::completepart() {
    playOnce("Tool Complete 2.mp3");
    m_effects.toolCompleteEffect->resetSystem();
    m_effects.toolCompleteEffect->setScale(1);
    m_effects.toolCompleteEffect->setPosition(m_character.maskSprite->position());
}

void SimpleCharacterSpa::playAppreciationDraw() {
    const int draw = int(gameRandom() % 6);
    if (draw == 0) playOnce("Tool Entry & Exit 1.mp3");
    playOnce(kAppreciation[draw].file);
    m_timers.voiceTimer->runAction(engine::DelayTime::create(kAppreciation[draw].seconds));
}

// A request made while a voice is still running is dropped, not queued. sccout is set around the
// draw and cleared after it, so praise is also held back whenever other code has left sccout
// nonzero.
void SimpleCharacterSpa::appreciation() {
    if (!isIdle(m_timers.voiceTimer) || sccout != 0) return;
    sccout = 1;
    playAppreciationDraw();
    sccout = 0;
}

void SimpleCharacterSpa::maskDelay() {
    mcount = 0;
}

// Acts on the shared dispatcher, so it turns touches on for every listener, not just this layer's.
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

// Answers from the celebration flag alone, without looking at tools, tags or counters, so it turns
// true when that flag is set and not when the last step's work is done.
bool SimpleCharacterSpa::isTreatmentComplete() const {
    return m_progress.treatmentCelebrated;
}
