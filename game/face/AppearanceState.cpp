/*
 * Keeps the character's look in globals, so that picks made in one scene are still there when
 * another is built. The two appearance resets share the clearing of the character choices but
 * differ in which hues, dress-up choices and items they touch, so one cannot stand in for the
 * other. For make-up entry, one function copies dress-up jewellery into the make-up memory and
 * another rebuilds that memory from the character choices. Both write the items of categories 8 to
 * 11, so where both apply, the later call decides.
 */
#include "face/AppearanceState.h"

#include "app/AppGlobals.h"

// The dress-up scene's setCharacter replaces -1 by 1 for lenses, eyebrows, eyeshadow, eyelashes,
// blusher and lipstick; hair and jewellery keep -1 there.
int character_hair = -1;
int character_eyelance = -1;
int character_eyebro = -1;
int character_eyeshadow = -1;
int character_eyelash = -1;
int character_blushes = -1;
int character_lipstick = -1;
int character_earings = -1;
int character_tikka = -1;
int character_bindi = -1;
int character_necklace = -1;

// 0.2 is also the lowest value the dress-up slider allows, so a reset hue lies at the slider's
// lower stop.
float makeup_hairHue = 0.2f;
float makeup_earingHue = 0.2f;
float makeup_TikkoHue = 0.2f;
float makeup_BindiHue = 0.2f;
float makeup_necaleshHue = 0.2f;
float makeup_dressHue = 0.2f;
float makeup_shoesHue = 0.2f;
float makeup_handobjectHue = 0.2f;
float makeup_crownHue = 0.2f;
float makeup_braceletHue = 0.2f;

int dress_hairGlob = 0;
int dress_necklesGlob = 0;
int dress_earingGlob = 0;
int dress_dressGLob = 0;
int dress_bindiGlob = 0;
int dress_tikkaGlob = 0;
int dress_braceletGlob = 0;
int dress_crownGlob = 0;
int dress_hanobjectGlob = 0;

std::string thumbHair;
std::string thumbNecklace;
std::string thumbEaring;
std::string thumbDress;
std::string thumbBindi;
std::string thumbTikko;
std::string thumbHand_object;

// Items start at 1, but the resets below write 0, so code reading them has to cope with both.
int subtag1 = 1, subtag2 = 1, subtag3 = 1, subtag4 = 1, subtag5 = 1, subtag6 = 1, subtag7 = 1,
    subtag8 = 1, subtag9 = 1, subtag10 = 1, subtag11 = 1;
int maintag1 = 0, maintag2 = 0, maintag3 = 0, maintag4 = 0, maintag5 = 0, maintag6 = 0,
    maintag7 = 0, maintag8 = 0, maintag9 = 0, maintag10 = 0, maintag11 = 0;

int subcount = 1;
int whattomove = 0;
int getCPictool = 1;
int getToolTag = 0;
int getToolcount = 0;
bool isnew1 = true;
bool isnew2 = true;
int tapNone = 0;
int ccout = 0;
unsigned int soundCou = 0;
std::string subtoolName;
engine::Vec2 epoint{0, 0};

int getCPictoolDress = 1;
int maintag = 0;
int dsubcount = 1;
int dccout = 0;
int dcoment = 0;

namespace {

void clearCharacterChoices() {
    // The loop runs over addresses, so a new choice has to be added to this list to be cleared by
    // both resets.
    for (int* choice :
         {&character_hair, &character_eyelance, &character_eyebro, &character_eyeshadow,
          &character_eyelash, &character_blushes, &character_lipstick, &character_earings,
          &character_tikka, &character_bindi, &character_necklace}) {
        *choice = -1;
    }
}

}  // namespace

// The thumbnail texts are left alone here; the dress-up scene clears them itself when it opens
// with none of its picks set.
void FullAppearanceReset() {
    clearCharacterChoices();
    for (float* hue : {&makeup_hairHue, &makeup_earingHue, &makeup_necaleshHue, &makeup_dressHue,
                       &makeup_TikkoHue, &makeup_handobjectHue, &makeup_shoesHue, &makeup_crownHue,
                       &makeup_braceletHue}) {
        *hue = 0.2f;
    }
    for (int* choice : {&dress_hairGlob, &dress_necklesGlob, &dress_earingGlob, &dress_dressGLob,
                        &dress_bindiGlob, &dress_tikkaGlob, &dress_braceletGlob, &dress_crownGlob,
                        &dress_hanobjectGlob}) {
        *choice = 0;
    }
    // Items 9 to 11, for tikka, bindi and necklace, keep their values here, unlike in the
    // main-screen reset.
    for (int* item :
         {&subtag1, &subtag2, &subtag3, &subtag4, &subtag5, &subtag6, &subtag7, &subtag8}) {
        *item = 0;
    }
}

void MainScreenAppearanceReset() {
    clearCharacterChoices();
    for (int* item : {&subtag1, &subtag2, &subtag3, &subtag4, &subtag5, &subtag6, &subtag7,
                      &subtag8, &subtag9, &subtag10, &subtag11}) {
        *item = 0;
    }
    for (int* choice : {&dress_hairGlob, &dress_crownGlob, &dress_dressGLob, &dress_earingGlob,
                        &dress_necklesGlob, &dress_braceletGlob, &dress_hanobjectGlob}) {
        *choice = 0;
    }
    for (float* hue : {&makeup_earingHue, &makeup_dressHue, &makeup_hairHue, &makeup_shoesHue,
                       &makeup_crownHue, &makeup_braceletHue, &makeup_necaleshHue}) {
        *hue = 0.2f;
    }
}

void LevelScreenAppearanceReset() {
    for (int* page : {&counter1, &counter2, &counter3, &counter4, &counter5, &counter6, &counter7,
                      &counter8, &counter9, &counter10, &counter11}) {
        *page = 0;
    }
}

void DressUpToMakeUpHandOver() {
    // The page is the category's tool-bar page: earrings 4, tikka and bindi 5, necklace 6.
    if (dress_earingGlob != 0) counter8 = 4, subtag8 = dress_earingGlob;
    // The comma puts both assignments under the condition. A tikka pick of 3 gives counter9 = 5
    // and subtag9 = 3, while 0 leaves the remembered page and item untouched.
    if (dress_tikkaGlob != 0) counter9 = 5, subtag9 = dress_tikkaGlob;
    if (dress_bindiGlob != 0) counter10 = 5, subtag10 = dress_bindiGlob;
    if (dress_necklesGlob != 0) counter11 = 6, subtag11 = dress_necklesGlob;
}

void RestoreMakeUpMemory() {
    // Slot 1 or 0 of the category's page; hair changes only through picks.
    struct Entry {
        // The choice is read-only and the two targets are references, so writing through an entry
        // changes the globals themselves.
        const int& choice;
        int& slot;
        int slotValue;
        int& item;
    };
    const Entry entries[] = {
        {character_eyelance, maintag2, 1, subtag2},  {character_eyebro, maintag3, 0, subtag3},
        {character_eyeshadow, maintag4, 1, subtag4}, {character_eyelash, maintag5, 0, subtag5},
        {character_blushes, maintag6, 1, subtag6},   {character_lipstick, maintag7, 0, subtag7},
        {character_earings, maintag8, 1, subtag8},   {character_tikka, maintag9, 0, subtag9},
        {character_bindi, maintag10, 1, subtag10},   {character_necklace, maintag11, 0, subtag11},
    };
    for (const Entry& e : entries) {
        // Skips -1 and the plain item 1, leaving their memory as it was. A lipstick choice of 4
        // sets maintag7 to 0 and subtag7 to 4.
        if (e.choice > 1) {
            e.slot = e.slotValue;
            e.item = e.choice;
        }
    }
}
