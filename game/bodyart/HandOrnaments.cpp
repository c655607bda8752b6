/*
 * Describes the hand to the shared ornaments scene: one constant table gathers the pictures,
 * positions, item counts, sparkle points and a function that places each ring. The constructor
 * passes that table to OrnamentsScene, and createScene hands the new layer to sceneHolding.
 * Nothing here changes at run time, so a new ornament means new table entries.
 */
#include "bodyart/HandOrnaments.h"

#include "toolkit/SceneToolkit.h"

namespace {

// The hand's rings are drawn for slightly different placements.
engine::Vec2 handRingPlace(int n) {
    // Keyed by the ring's number, counted from 1: ring 10 gives {315, 642}, ring 2 falls to the
    // default {318, 626}. None of the results equals the table's ringPosition.
    switch (n) {
        case 10:
            return {315, 642};
        case 1:
            return {323, 629};
        case 3:
            return {318, 643};
        default:
            return {318, 626};
    }
}

// Sparkles S1–S5 by anklet 1–8.
constexpr AnkletSparkles kAnkletSparkles[8] = {
    {{{402, 599}, {391, 477}, {399, 390}, {389, 281}, {399, 109}}},
    {{{383, 519}, {385, 449}, {379, 334}, {389, 336}, {373, 273}}},
    {{{400, 601}, {402, 485}, {372, 422}, {422, 368}, {401, 274}}},
    {{{393, 578}, {390, 492}, {393, 386}, {355, 332}, {393, 282}}},
    {{{396, 615}, {355, 469}, {443, 355}, {397, 73}, {470, 92}}},
    {{{388, 615}, {394, 471}, {406, 323}, {409, 37}, {344, 29}}},
    {{{390, 629}, {445, 359}, {335, 338}, {402, 78}, {303, 118}}},
    {{{387, 613}, {425, 410}, {308, 47}, {497, 82}, {378, 335}}},
};

// Sparkles R1, R2 by ring 1–10.
constexpr RingSparkles kRingSparkles[10] = {
    {{{319, 666}, {294, 618}}}, {{{291, 627}, {326, 620}}}, {{{309, 637}, {304, 603}}},
    {{{294, 664}, {327, 621}}}, {{{317, 672}, {305, 604}}}, {{{319, 663}, {302, 623}}},
    {{{319, 666}, {295, 606}}}, {{{314, 661}, {309, 603}}}, {{{301, 631}, {307, 597}}},
    {{{288, 630}, {310, 613}}},
};

// The item counts and the sparkle tables belong together: items1 = 8 matches the eight anklet rows
// and items2 = 10 the ten ring rows. Raising a count without adding a row would leave the last
// item without sparkle points.
const OrnamentsVariant kHand{
    .screenName = "Lumisette : HandOrnaments",
    .phase = 8,
    .startVoice = "Wearing ornaments on the special occasion is a trend2.mp3",
    .limb = "HOhand.png",
    .limbPosition = {399, 466},
    .paintDefault = "HandPaintdefult.png",
    .paintDefaultPosition = {399, 465},
    .stickerPosition = {488, 380},
    .stickerBelowI = false,
    .anklePosition = {411, 336},
    .anklePattern = "HOankel%d.png",
    .ringPosition = {325, 642},
    .ringPattern = "HORing%d.png",
    .ringPlace = handRingPlace,
    .thumbNames = thumbName,
    .items1 = 8,
    .items2 = 10,
    .bottomPattern = "HObottomThumb%d.png",
    .popsAndChecksOnChoice = true,
    .ankletSparkles = kAnkletSparkles,
    .ringSparkles = kRingSparkles,
};

}  // namespace

const OrnamentsVariant& HandOrnaments::variantTable() {
    return kHand;
}

HandOrnaments::HandOrnaments() : OrnamentsScene(kHand) {}

engine::Scene* HandOrnaments::createScene() {
    return sceneHolding(new HandOrnaments());
}
