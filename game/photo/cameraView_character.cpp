// The photo shoot's character, built from the appearance state. Never-chosen items (-1) are
// filled in with the first item, some before and some after their picture is chosen, so that
// a never-chosen eyeshadow or blusher shows nothing.

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Random.h"
#include "face/AppearanceState.h"
#include "photo/cameraView.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;
using engine::Vec2;

namespace {

constexpr const char* kSparkle = "DV_Star_particle.png";

/// Gives `sprite` the picture `name`, or no picture at all when there is no such file (a
/// plain texture change would keep the old picture).
void showPicture(engine::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    if (Director::shared().textureCache().addImage(name)) {
        sprite->setTexture(name);
    } else {
        sprite->setTexture(static_cast<engine::Texture*>(nullptr));
    }
}

/// Forever: a whole 1–3 s pause (drawn once), a 2 s fade-in, a 2 s fade-out.
void twinkle(engine::Sprite* sparkle) {
    if (!sparkle) return;
    const float pause = float(engine::Random::shared().nextU32() % 3 + 1);
    sparkle->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(pause), engine::FadeIn::create(2.0f),
                                 engine::FadeOut::create(2.0f))));
}

}  // namespace

void cameraView::setCharacter() {
    const float fx = designScaleX(), fy = designScaleY();
    characterLayer = engine::Layer::create();
    addChild(characterLayer, 10);

    // A picture-less sprite stands in for a missing file, so the scene keeps its shape.
    const auto sprite = [&](const std::string& name, Vec2 at, int z) {
        engine::Sprite* s = engine::Sprite::create(name);
        s->setPosition(at.x * fx, at.y * fy);
        s->setScale(fx, fy);
        characterLayer->addChild(s, z);
        return s;
    };
    // Empty when the starting picture is missing: the chosen item still shows on it.
    const auto hueSprite = [&](const std::string& name, Vec2 at, int z) {
        SpriteWithHue* s = createHueLayer(name);
        s->setPosition(at.x * fx, at.y * fy);
        s->setScale(fx, fy);
        characterLayer->addChild(s, z);
        return s;
    };
    const auto hide = [](engine::Sprite* s) {
        if (s) s->setScale(0);
    };
    const auto showScaled = [&](engine::Sprite* s) {
        if (s) s->setScale(fx, fy);
    };
    const auto firstItemIfUnset = [](int& choice) {
        if (choice == -1) choice = 1;
    };

    face = sprite("dressup_Face.png", {443, 564}, 3);
    face->setScale(1.0f);
    eyeWhites = sprite("dressup_Eyewhite_Part.png", {387, 890}, 2);

    eyeshadow = sprite(getFormatedString("MakeDress_Eyeshadow_Use_%d.png", character_eyeshadow),
                       {386, 893}, 3);
    eyeshadow->setScale(0.915f * fx, 0.9f * fy);
    firstItemIfUnset(character_eyelance);
    eyeLenses = sprite(getFormatedString("MakeDress_Eye_Lance_Use_%d.png", character_eyelance),
                       {387, 890}, 2);
    firstItemIfUnset(character_eyelash);
    eyelashes =
        sprite(getFormatedString("MakeDress_Eyelash_Use_%d.png", character_eyelash), {387, 890}, 3);
    eyelashes->setScale(fx - 0.05f, fy - 0.15f);
    firstItemIfUnset(character_eyeshadow);

    eyeliner = sprite("dressup_Eyeliner.png", {387, 890}, 3);
    eyeliner->setVisible(false);

    blusher = character_blushes != -1
                  ? sprite(getFormatedString("MakeDress_Blusher_Use_%d.png", character_blushes),
                           {379, 507}, 3)
                  : nullptr;
    if (!blusher) {
        blusher = engine::Sprite::create();
        characterLayer->addChild(blusher, 3);
    }
    firstItemIfUnset(character_lipstick);
    lipstick = sprite(getFormatedString("MakeDress_Lipstick_Use_%d.png", character_lipstick),
                      {386, 852}, 3);
    firstItemIfUnset(character_eyebro);
    eyebrows = sprite(getFormatedString("MakeDress_Eyebrow_Use_%d.png", character_eyebro),
                      {386, 905.5f}, 3);
    shadow = sprite("Charcter_Shadow.png", {378, 240}, 2);

    bindi = hueSprite("DV_Bindi_Use_2.png", {387, 904}, 4);
    hide(bindi);
    if (character_bindi != -1) {
        showPicture(bindi, getFormatedString("DV_Bindi_Use_%d.png", character_bindi));
        showScaled(bindi);
    }

    dress = hueSprite("Dress_Use_default.png", {445, 535}, 4);
    if (dress_dressGLob != 0)
        showPicture(dress, getFormatedString("Dress_Use_%d.png", dress_dressGLob));

    blusherSecond = sprite("MakeDress_Blusher_Use_1.png", {387, 863}, 3);
    blusherSecond->setScale(0);
    firstItemIfUnset(character_blushes);
    if (character_blushes > 1) {
        showPicture(blusherSecond,
                    getFormatedString("MakeDress_Blusher_Use_%d.png", character_blushes));
        showScaled(blusherSecond);
    }

    necklace = hueSprite("DV_Necklace_Use_2.png", {383, 793}, 4);
    hide(necklace);
    necklaceSparkle = hueSprite(kSparkle, {383, 790}, 5);
    hide(necklaceSparkle);
    twinkle(necklaceSparkle);
    if (character_necklace != -1) {
        showPicture(necklace, getFormatedString("DV_Necklace_Use_%d.png", character_necklace));
        showScaled(necklace);
        showScaled(necklaceSparkle);
    }

    hair = hueSprite(character_hair == -1 || character_hair == 1
                         ? std::string("MakeDress_Hair_Use_default.png")
                         : getFormatedString("MakeDress_Hair_Use_%d.png", character_hair),
                     {393, 817}, 4);
    if (hair) hair->setHue(makeup_hairHue);

    tikka = hueSprite("DV_Tikko_Use_2.png", {384, 944}, 4);
    hide(tikka);
    tikkaSparkle = hueSprite(kSparkle, {384, 929}, 5);
    hide(tikkaSparkle);
    twinkle(tikkaSparkle);
    if (character_tikka != -1) {
        showPicture(tikka, getFormatedString("DV_Tikko_Use_%d.png", character_tikka));
        showScaled(tikka);
        showScaled(tikkaSparkle);
    }

    earrings = hueSprite("dressup_Earring_Use_2.png", {387, 845}, 4);
    hide(earrings);
    if (earrings) earrings->setHue(makeup_earingHue);
    const Vec2 sparkleAt[2] = {{344, 847}, {424, 847}};
    for (int i = 0; i < 2; ++i) {
        earringSparkles[i] = hueSprite(kSparkle, sparkleAt[i], 5);
        hide(earringSparkles[i]);
        twinkle(earringSparkles[i]);
    }
    if (character_earings != -1 && character_earings != 1) {
        showPicture(earrings, getFormatedString("dressup_Earring_Use_%d.png", character_earings));
        for (SpriteWithHue* s : {earrings, earringSparkles[0], earringSparkles[1]}) {
            if (s) s->setScale(fx - 0.06f, fy);
        }
    }

    thumbHair = getFormatedString("dressup_Hair_Thumb_%d.png", character_hair);
}
