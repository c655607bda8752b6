#pragma once

// The character's appearance, shared by the make-up, dress-up and photo-shoot scenes: plain
// process-wide globals, kept in memory only. Item numbers: -1 never chosen since the last
// reset, 1 the first (plain) item. Colour values are hue angles; 0.2 is the neutral start.
// The make-up page counters `counter`, `counter1` … `counter11` live with the app globals.

#include <string>

#include "base/Vec2.h"
#include "face/AppearanceFields.h"

// Character choices, -1 at start.
extern int character_hair;
extern int character_eyelance;
extern int character_eyebro;
extern int character_eyeshadow;
extern int character_eyelash;
extern int character_blushes;
extern int character_lipstick;
extern int character_earings;
extern int character_tikka;
extern int character_bindi;
extern int character_necklace;

// Colour values, 0.2 at start. `makeup_BindiHue` survives every reset.
extern float makeup_hairHue;
extern float makeup_earingHue;
extern float makeup_TikkoHue;
extern float makeup_BindiHue;
extern float makeup_necaleshHue;
extern float makeup_dressHue;
extern float makeup_shoesHue;
extern float makeup_handobjectHue;
extern float makeup_crownHue;
extern float makeup_braceletHue;

// Dress-up choices, 0 (nothing chosen there) at start.
extern int dress_hairGlob;
extern int dress_necklesGlob;
extern int dress_earingGlob;
extern int dress_dressGLob;
extern int dress_bindiGlob;
extern int dress_tikkaGlob;
extern int dress_braceletGlob;
extern int dress_crownGlob;
extern int dress_hanobjectGlob;

// Identity texts of the dress-up thumbnails last picked per category; empty at start.
extern std::string thumbHair;
extern std::string thumbNecklace;
extern std::string thumbEaring;
extern std::string thumbDress;
extern std::string thumbBindi;
extern std::string thumbTikko;
extern std::string thumbHand_object;

// Make-up memory per category k = 1 … 11: the item (1 at start), the tool slot (0 at start).
extern int subtag1, subtag2, subtag3, subtag4, subtag5, subtag6, subtag7, subtag8, subtag9,
    subtag10, subtag11;
extern int maintag1, maintag2, maintag3, maintag4, maintag5, maintag6, maintag7, maintag8, maintag9,
    maintag10, maintag11;

// Working state of the make-up scene.
extern int subcount;
extern int whattomove;
extern int getCPictool;
extern int getToolTag;
extern int getToolcount;
extern bool isnew1;
extern bool isnew2;
extern int tapNone;
extern int ccout;
extern unsigned int soundCou;
extern std::string subtoolName;
extern engine::Vec2 epoint;

// Working state of the dress-up scene.
extern int getCPictoolDress;
extern int maintag;
extern int dsubcount;
extern int dccout;
extern int dcoment;

/// Body-art and spa entry: every character choice to -1, the hues but the bindi's to 0.2,
/// every dress-up choice to 0, `subtag1` … `subtag8` to 0.
void FullAppearanceReset();
/// Main-screen entry: character choices to -1, `subtag1` … `subtag11` to 0, the dress-up
/// choices but tikka and bindi to 0, the hues but tikka, hand object and bindi to 0.2.
void MainScreenAppearanceReset();
/// Selection-screen entry: `counter1` … `counter11` to 0.
void LevelScreenAppearanceReset();
/// Make-up entry: the dress-up jewellery picks become the make-up memory of their categories.
void DressUpToMakeUpHandOver();
/// Make-up entry, after the tool bar: remembered items rebuilt from the character choices
/// greater than 1 (hair excepted).
void RestoreMakeUpMemory();
