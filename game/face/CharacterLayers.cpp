/*
 * Draws the character as sprites on a layer, either as the whole figure or as the make-up
 * close-up. Both builders read the appearance globals for item numbers, place the parts through a
 * Placer that scales design coordinates to the window, and keep the pointers for later changes.
 * They also write state: never-chosen face items turn from -1 into 1 while building, so whether
 * that happens before or after a picture is asked for decides what is seen. In the whole figure,
 * jewellery is hidden by scale 0 and shown by setting the scale again.
 */
#include "face/CharacterLayers.h"

#include <string>

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "face/AppearanceState.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

namespace {

constexpr const char* kSparkle = "DV_Star_particle.png";

// Changes the global itself, so later readers also see item 1 as chosen. Only -1 is replaced; 0
// passes through.
void firstItemIfUnset(int& choice) {
    if (choice == -1) choice = 1;
}

void hide(engine::Node* n) {
    if (n) n->setScale(0);
}

/// Forever: a whole 1–3 s pause (drawn once), a 2 s fade-in, a 2 s fade-out.
void twinkle(engine::Sprite* sparkle) {
    if (!sparkle) return;
    const float pause = float(gameRandom() % 3 + 1);
    sparkle->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(pause), engine::FadeIn::create(2.0f),
                                 engine::FadeOut::create(2.0f))));
}

struct Placer {
    engine::Node* layer;
    float rx, ry;

    engine::Sprite* picture(const std::string& file, float x, float y, int z) const {
        engine::Sprite* s = createSprite(layer, file, {x * rx, y * ry}, z);
        s->setScale(rx, ry);
        return s;
    }
    // Made without a picture, then given `file` (none when it is missing).
    engine::Sprite* later(const std::string& file, float x, float y, int z) const {
        engine::Sprite* s = engine::Sprite::create();
        s->setPosition(x * rx, y * ry);
        s->setScale(rx, ry);
        layer->addChild(s, z);
        showAs(s, file);
        return s;
    }
    // Without its picture it starts empty, and later picks still draw on it.
    SpriteWithHue* hueLayer(const std::string& file, float x, float y, int z) const {
        SpriteWithHue* s = createHueLayer(file);
        s->setPosition(x * rx, y * ry);
        s->setScale(rx, ry);
        layer->addChild(s, z);
        return s;
    }
    // Hidden by scale but faded by opacity, so the twinkle runs on while the sparkle is hidden and
    // needs no restart when showScaled brings it back.
    SpriteWithHue* sparkle(float x, float y) const {
        SpriteWithHue* s = hueLayer(kSparkle, x, y, 5);
        hide(s);
        twinkle(s);
        return s;
    }
    // A plain texture change would keep the old picture when the file is missing.
    void showAs(engine::Sprite* s, const std::string& file) const {
        if (!s) return;
        if (engine::Director::shared().textureLoader().addImage(file)) {
            s->setTexture(file);
        } else {
            s->setTexture(static_cast<engine::Texture*>(nullptr));
        }
        // Also brings back a layer that hide had shrunk to 0. Callers that want another size must
        // set it after this call.
        s->setScale(rx, ry);
    }
    void showScaled(engine::Node* s) const {
        if (s) s->setScale(rx, ry);
    }
};

}  // namespace

void CharacterLayers::buildCharacter(engine::Node* layer, float rx, float ry,
                                     const CharacterStyle& style) {
    const Placer p{layer, rx, ry};
    face = p.picture("dressup_Face.png", 443, 564, 3);
    if (!style.faceAtWindowScale) face->setScale(1.0f);
    eyeWhites = p.picture("dressup_Eyewhite_Part.png", 387, 890, 2);
    // Asked for while the choice may still be -1: the name then ends in _-1.png, and only further
    // down does the choice become 1. Setting it first would put on item 1's eyeshadow instead.
    eyeshadow = p.picture(getFormatedString("MakeDress_Eyeshadow_Use_%d.png", character_eyeshadow),
                          386, 893, 3);
    eyeshadow->setScale(0.915f * rx, 0.9f * ry);
    firstItemIfUnset(character_eyelance);
    eyeLenses = p.picture(getFormatedString("MakeDress_Eye_Lance_Use_%d.png", character_eyelance),
                          387, 890, 2);
    firstItemIfUnset(character_eyelash);
    eyelashes = p.picture(getFormatedString("MakeDress_Eyelash_Use_%d.png", character_eyelash), 387,
                          890, 3);
    // A fixed amount is taken off, not a share: ratios of 1 give 0.95 by 0.85, ratios of 0.5 give
    // 0.45 by 0.35.
    eyelashes->setScale(rx - 0.05f, ry - 0.15f);
    firstItemIfUnset(character_eyeshadow);
    if (style.eyeliner) {
        eyeliner = p.picture("dressup_Eyeliner.png", 387, 890, 3);
        eyeliner->setVisible(false);
    }

    // Made and added even without a choice, so the pointer is usable afterwards. Only a real
    // choice gives it a texture, which is why a never-chosen character_blushes must still be -1
    // here.
    lowerBlusher = engine::Sprite::create();
    if (character_blushes != -1 || style.placeUnchosenBlusher) {
        lowerBlusher->setPosition(379 * rx, 507 * ry);
        lowerBlusher->setScale(rx, ry);
    }
    layer->addChild(lowerBlusher, 3);
    if (character_blushes != -1) {
        lowerBlusher->setTexture(
            getFormatedString("MakeDress_Blusher_Use_%d.png", character_blushes));
    }
    firstItemIfUnset(character_lipstick);
    lipstick = p.picture(getFormatedString("MakeDress_Lipstick_Use_%d.png", character_lipstick),
                         386, 852, 3);
    firstItemIfUnset(character_eyebro);
    eyebrows = p.picture(getFormatedString("MakeDress_Eyebrow_Use_%d.png", character_eyebro), 386,
                         905.5f, 3);
    shadow = p.picture("Charcter_Shadow.png", 378, 240, 2);

    // Starts with item 2's picture but hidden; showAs then swaps the picture and restores the
    // scale in one step. The necklace, tikka and earrings below follow the same pattern.
    bindi = p.hueLayer("DV_Bindi_Use_2.png", 387, 904, 4);
    hide(bindi);
    if (character_bindi != -1)
        p.showAs(bindi, getFormatedString("DV_Bindi_Use_%d.png", character_bindi));
    dress = p.hueLayer("Dress_Use_default.png", 445, 535, 4);
    if (dress_dressGLob != 0)
        p.showAs(dress, getFormatedString("Dress_Use_%d.png", dress_dressGLob));

    // Only now, after the lower blusher has tested for -1. Item 1 then leaves the cheek blusher
    // hidden, as it shows from item 2 on.
    firstItemIfUnset(character_blushes);
    cheekBlusher = p.picture("MakeDress_Blusher_Use_1.png", 387, 863, 3);
    cheekBlusher->setScale(0);
    if (character_blushes >= 2) {
        const std::string cheek =
            getFormatedString("MakeDress_Blusher_Use_%d.png", character_blushes);
        if (style.cheekKeepsFirstPicture) {
            cheekBlusher->setTexture(cheek);
            p.showScaled(cheekBlusher);
        } else {
            p.showAs(cheekBlusher, cheek);
        }
    }

    necklace = p.hueLayer("DV_Necklace_Use_2.png", 383, 793, 4);
    hide(necklace);
    necklaceSparkle = p.sparkle(383, 790);
    if (character_necklace != -1) {
        p.showAs(necklace, getFormatedString("DV_Necklace_Use_%d.png", character_necklace));
        p.showScaled(necklaceSparkle);
    }

    // character_hair is not defaulted here: -1 and 1 both give the default hair, and -1 stays in
    // the global.
    hair = p.hueLayer(character_hair == -1 || character_hair == 1
                          ? std::string("MakeDress_Hair_Use_default.png")
                          : getFormatedString("MakeDress_Hair_Use_%d.png", character_hair),
                      393, 817, 4);
    if (hair) hair->setHue(makeup_hairHue);

    tikka = p.hueLayer("DV_Tikko_Use_2.png", 384, 944, 4);
    hide(tikka);
    tikkaSparkle = p.sparkle(384, 929);
    if (character_tikka != -1) {
        p.showAs(tikka, getFormatedString("DV_Tikko_Use_%d.png", character_tikka));
        p.showScaled(tikkaSparkle);
    }

    earrings = p.hueLayer("dressup_Earring_Use_2.png", 387, 845, 4);
    if (earrings) earrings->setHue(makeup_earingHue);
    hide(earrings);
    earringSparkles = {p.sparkle(344, 847), p.sparkle(424, 847)};
    if (character_earings != -1 && character_earings != 1) {
        p.showAs(earrings, getFormatedString("dressup_Earring_Use_%d.png", character_earings));
        // Replaces the scale showAs has just set and, for the two sparkles, the 0 that hid them.
        // At rx 1 the width becomes 0.94, the height stays ry.
        for (SpriteWithHue* s : {earrings, earringSparkles[0], earringSparkles[1]}) {
            if (s) s->setScale(rx - 0.06f, ry);
        }
    }
}

void CharacterLayers::buildCloseUp(engine::Node* layer, float rx, float ry) {
    const Placer p{layer, rx, ry};
    const auto use = [](const char* pattern, int item) { return getFormatedString(pattern, item); };
    eyeWhites = p.picture("Eyewhite_Part.png", 400, 641, 2);
    firstItemIfUnset(character_eyelance);
    eyeLenses = p.picture(use("Eye_Lance_Use_%d.png", character_eyelance), 401, 641, 2);
    face = p.picture("Body_Makeup.png", 403, 481, 3);
    // With I5_Height at 44 the y is 4 design units in place of 48, so the base sits lower.
    characterBase = p.picture("chracer_dummy.png", 414, 48 - float(I5_Height), 3);
    if (isIphone5) characterBase->setScale(rx, ry * 1.2f);

    // Unlike buildCharacter, this sets eyeshadow and blusher to 1 before their pictures are
    // chosen, so both ask for item 1. Necklace, bindi and tikka are left at -1.
    for (int* choice :
         {&character_blushes, &character_lipstick, &character_eyeshadow, &character_eyelash,
          &character_eyelance, &character_hair, &character_earings, &character_eyebro}) {
        firstItemIfUnset(*choice);
    }
    eyebrows = p.picture(use("Eyebrow_Use_%d.png", character_eyebro), 400, 699, 3);
    eyeshadow = p.later(use("Eyeshadow_Use_%d.png", character_eyeshadow), 406, 658, 3);
    eyeliner = p.picture("EyelinerSpa.png", 403, 643, 3);
    eyelashes = p.picture(use("Eyelash_Use_%d.png", character_eyelash), 401,
                          character_eyelash == 1 ? 645 : 646, 3);
    lowerBlusher = p.later(use("Blusher_Use_%d.png", character_blushes), 403, 528, 3);
    lowerBlusher->setScale(1.06f * rx, 1.31f * ry);

    // Writes page counters and make-up memory only; the jewellery pictures below follow the
    // character_ choices.
    DressUpToMakeUpHandOver();
    necklace = p.hueLayer("Necklace_Use_2.png", 401, 303, 4);
    // Nothing here is hidden by scale: at -1 the name ends in _-1.png, and showAs empties the
    // layer if that file does not load. Bindi and tikka work alike.
    p.showAs(necklace, use("Necklace_Use_%d.png", character_necklace));
    hair = p.hueLayer("Hair_Use_1.png", 415, 373, 4);
    if (character_hair > 1) p.showAs(hair, use("Hair_Use_%d.png", character_hair));
    bindi = p.hueLayer("Bindi_Use_2.png", 403, 702, 3);
    p.showAs(bindi, use("Bindi_Use_%d.png", character_bindi));
    earrings = p.hueLayer("Earring_Use_2.png", 399, 497, 4);
    p.showAs(earrings, use("Earring_Use_%d.png", character_earings));
    tikka = p.hueLayer("Tikka_Use_2.png", 399, 807, 5);
    p.showAs(tikka, use("Tikka_Use_%d.png", character_tikka));
    lipstick = p.later(use("Lipstick_Use_%d.png", character_lipstick), 401, 503, 3);
}
