/*
 * Holds the one copy of the character's look that the scenes share, and the code that clears it or
 * carries it from one scene to the next. The appearance globals are also listed in a table of
 * name, address, range and reset values; both table resets walk it through resetTo, so a new field
 * needs a row there to take part. The make-up page counters and the scenes' working state stay out
 * of the table. The last two functions copy dress-up picks and character choices into the make-up
 * memory; both can write subtag8 to subtag11, and where both apply the later call wins.
 */
#include "face/AppearanceState.h"

#include "app/AppGlobals.h"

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

// File names, compared as plain text to find the thumbnail to mark. Neither table reset touches
// them; the dress-up scene's init empties them when the seven picks it checks are all 0.
std::string thumbHair;
std::string thumbNecklace;
std::string thumbEaring;
std::string thumbDress;
std::string thumbBindi;
std::string thumbTikko;
std::string thumbHand_object;

int subtag1 = 1, subtag2 = 1, subtag3 = 1, subtag4 = 1, subtag5 = 1, subtag6 = 1, subtag7 = 1,
    subtag8 = 1, subtag9 = 1, subtag10 = 1, subtag11 = 1;
int maintag1 = 0, maintag2 = 0, maintag3 = 0, maintag4 = 0, maintag5 = 0, maintag6 = 0,
    maintag7 = 0, maintag8 = 0, maintag9 = 0, maintag10 = 0, maintag11 = 0;

// From here on nothing is in the table, so values carry over from one scene visit to the next
// unless a scene sets them itself.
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

// The category the hue slider colours; maintag below is the one whose stored thumbnail
// checkSelected looks up. Both count 1 hair, 2 necklace, 3 earrings, 4 dress, 5 bindi, 6 tikka.
int getCPictoolDress = 1;
int maintag = 0;
int dsubcount = 1;
int dccout = 0;
int dcoment = 0;

namespace {

// Hue angles within the sliders' bounds.
constexpr float kHueLow = 0.0f, kHueHigh = 6.8f;
// Must equal the start value of the hue globals above, so that a reset gives the same colours as a
// fresh start.
constexpr float kHueStart = 0.2f;
constexpr std::nullopt_t kKept = std::nullopt;

AppearanceField choice(const char* name, int* value) {
    return {name, value, -1, 11, -1, -1};
}
// Each flag decides for one reset whether the hue returns to 0.2 or is kept. The float widens to
// double in the table and is cast back in resetTo, which loses nothing, so the global ends at
// exactly 0.2f.
AppearanceField hue(const char* name, float* value, bool fullReset, bool mainReset) {
    return {name,
            value,
            kHueLow,
            kHueHigh,
            fullReset ? std::optional<double>(kHueStart) : kKept,
            mainReset ? std::optional<double>(kHueStart) : kKept};
}
// The lowest value is 0, not -1, and means no pick.
AppearanceField dressPick(const char* name, int* value, bool mainReset) {
    return {name, value, 0, 11, 0, mainReset ? std::optional<double>(0) : kKept};
}
AppearanceField thumbnail(const char* name, std::string* value) {
    return {name, value, 0, 0, kKept, kKept};
}
// Make-up memory of category k: the item (the full reset clears the first eight), the slot.
AppearanceField item(const char* name, int* value, int k) {
    // Category 8 gets 0 from the full reset while category 9 keeps its item; the main-screen value
    // is 0 for both.
    return {name, value, -1, 11, k <= 8 ? std::optional<double>(0) : kKept, 0};
}
AppearanceField slot(const char* name, int* value) {
    return {name, value, 0, 1, kKept, kKept};
}

// The member pointer picks which of the two reset columns to apply, so one loop serves both.
void resetTo(std::optional<double> AppearanceField::*reset) {
    for (const AppearanceField& field : appearanceFields()) {
        const std::optional<double>& to = field.*reset;
        if (!to) continue;
        // At most one of the two tests matches, as the variant holds one pointer type. Text fields
        // match neither, so a reset value given to one would have no effect.
        if (int* const* i = std::get_if<int*>(&field.value)) **i = int(*to);
        if (float* const* f = std::get_if<float*>(&field.value)) **f = float(*to);
    }
}

}  // namespace

const std::vector<AppearanceField>& appearanceFields() {
    // Built on the first call and then reused. It stores addresses of globals, which last as long
    // as the process, so a reader sees the current values and may keep the reference.
    static const std::vector<AppearanceField> fields = {
        choice("character_hair", &character_hair),
        choice("character_eyelance", &character_eyelance),
        choice("character_eyebro", &character_eyebro),
        choice("character_eyeshadow", &character_eyeshadow),
        choice("character_eyelash", &character_eyelash),
        choice("character_blushes", &character_blushes),
        choice("character_lipstick", &character_lipstick),
        choice("character_earings", &character_earings),
        choice("character_tikka", &character_tikka),
        choice("character_bindi", &character_bindi),
        choice("character_necklace", &character_necklace),
        // The bindi's hue survives every reset; the main screen keeps tikka and hand object too.
        hue("makeup_hairHue", &makeup_hairHue, true, true),
        hue("makeup_earingHue", &makeup_earingHue, true, true),
        hue("makeup_TikkoHue", &makeup_TikkoHue, true, false),
        hue("makeup_BindiHue", &makeup_BindiHue, false, false),
        hue("makeup_necaleshHue", &makeup_necaleshHue, true, true),
        hue("makeup_dressHue", &makeup_dressHue, true, true),
        hue("makeup_shoesHue", &makeup_shoesHue, true, true),
        hue("makeup_handobjectHue", &makeup_handobjectHue, true, false),
        hue("makeup_crownHue", &makeup_crownHue, true, true),
        hue("makeup_braceletHue", &makeup_braceletHue, true, true),
        // The main screen keeps the tikka and bindi picks.
        dressPick("dress_hairGlob", &dress_hairGlob, true),
        dressPick("dress_necklesGlob", &dress_necklesGlob, true),
        dressPick("dress_earingGlob", &dress_earingGlob, true),
        dressPick("dress_dressGLob", &dress_dressGLob, true),
        dressPick("dress_bindiGlob", &dress_bindiGlob, false),
        dressPick("dress_tikkaGlob", &dress_tikkaGlob, false),
        dressPick("dress_braceletGlob", &dress_braceletGlob, true),
        dressPick("dress_crownGlob", &dress_crownGlob, true),
        dressPick("dress_hanobjectGlob", &dress_hanobjectGlob, true),
        thumbnail("thumbHair", &thumbHair),
        thumbnail("thumbNecklace", &thumbNecklace),
        thumbnail("thumbEaring", &thumbEaring),
        thumbnail("thumbDress", &thumbDress),
        thumbnail("thumbBindi", &thumbBindi),
        thumbnail("thumbTikko", &thumbTikko),
        thumbnail("thumbHand_object", &thumbHand_object),
        item("subtag1", &subtag1, 1),
        item("subtag2", &subtag2, 2),
        item("subtag3", &subtag3, 3),
        item("subtag4", &subtag4, 4),
        item("subtag5", &subtag5, 5),
        item("subtag6", &subtag6, 6),
        item("subtag7", &subtag7, 7),
        item("subtag8", &subtag8, 8),
        item("subtag9", &subtag9, 9),
        item("subtag10", &subtag10, 10),
        item("subtag11", &subtag11, 11),
        slot("maintag1", &maintag1),
        slot("maintag2", &maintag2),
        slot("maintag3", &maintag3),
        slot("maintag4", &maintag4),
        slot("maintag5", &maintag5),
        slot("maintag6", &maintag6),
        slot("maintag7", &maintag7),
        slot("maintag8", &maintag8),
        slot("maintag9", &maintag9),
        slot("maintag10", &maintag10),
        slot("maintag11", &maintag11),
    };
    return fields;
}

void FullAppearanceReset() {
    resetTo(&AppearanceField::full);
}

void MainScreenAppearanceReset() {
    resetTo(&AppearanceField::mainScreen);
}

void LevelScreenAppearanceReset() {
    for (int* page : {&counter1, &counter2, &counter3, &counter4, &counter5, &counter6, &counter7,
                      &counter8, &counter9, &counter10, &counter11}) {
        *page = 0;
    }
}

// A pick of 0 leaves both page and item as they were. With dress_necklesGlob at 5, counter11
// becomes 6 and subtag11 becomes 5.
void DressUpToMakeUpHandOver() {
    // The page is the category's tool-bar page: earrings 4, tikka and bindi 5, necklace 6.
    if (dress_earingGlob != 0) counter8 = 4, subtag8 = dress_earingGlob;
    if (dress_tikkaGlob != 0) counter9 = 5, subtag9 = dress_tikkaGlob;
    if (dress_bindiGlob != 0) counter10 = 5, subtag10 = dress_bindiGlob;
    if (dress_necklesGlob != 0) counter11 = 6, subtag11 = dress_necklesGlob;
}

void RestoreMakeUpMemory() {
    // Slot 1 or 0 of the category's page; hair changes only through picks.
    struct Entry {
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
        // -1 (never chosen) and 1 (the plain item) leave slot and item untouched. With
        // character_blushes at 4, maintag6 becomes 1 and subtag6 becomes 4.
        if (e.choice > 1) {
            e.slot = e.slotValue;
            e.item = e.choice;
        }
    }
}
