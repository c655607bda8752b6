/*
 * Describes the leg to the shared ornaments scene: a constant table joins the pictures, positions
 * and item counts with the sparkle points for anklets and toe rings. The constructor passes the
 * table to OrnamentsScene, and createScene hands the new layer to sceneHolding. The table has
 * static storage, so it stays valid for as long as a scene needs it.
 */
#include "bodyart/LegOranaments.h"

#include "toolkit/SceneToolkit.h"

namespace {

// Sparkles S1–S5 by anklet 1–10.
constexpr AnkletSparkles kAnkletSparkles[10] = {
    {{{302, 558}, {365, 472}, {300, 350}, {389, 102}, {260, 33}}},
    {{{341, 529}, {349, 369}, {345, 471}, {286, 29}, {425, 17}}},
    {{{276, 588}, {368, 560}, {268, 336}, {260, 58}, {325, 64}}},
    {{{307, 528}, {376, 327}, {218, 51}, {322, 33}, {415, 101}}},
    {{{325, 612}, {355, 469}, {355, 355}, {397, 73}, {355, 92}}},
    {{{334, 618}, {326, 531}, {335, 323}, {287, 11}, {326, 95}}},
    {{{330, 594}, {533, 568}, {340, 292}, {455, 323}, {338, 16}}},
    {{{325, 628}, {327, 520}, {321, 294}, {330, 15}, {262, 286}}},
    {{{336, 629}, {308, 436}, {366, 384}, {340, 15}, {315, 88}}},
    {{{341, 614}, {330, 452}, {256, 64}, {439, 46}, {370, 358}}},
};

// Sparkles R1, R2 by toe ring 1–10; toe rings 8 and 9 have room for one only.
constexpr RingSparkles kRingSparkles[10] = {
    {{{458, 623}, {424, 603}}}, {{{454, 640}, {436, 600}}}, {{{443, 647}, {444, 581}}},
    {{{417, 622}, {460, 616}}}, {{{423, 615}, {468, 619}}}, {{{455, 625}, {436, 620}}},
    {{{433, 633}, {459, 608}}}, {{{446, 618}, kParked}},    {{{443, 618}, kParked}},
    {{{432, 648}, {436, 593}}},
};

const OrnamentsVariant kLeg{
    .screenName = "Lumisette : LegOrnaments",
    .phase = 9,
    .startVoice = "She is confused in selecting ornaments2.mp3",
    .limb = "LMleg.png",
    .limbPosition = {399, 466},
    .paintDefault = "LegPaintdefult.png",
    .paintDefaultPosition = {399, 466},
    .stickerPosition = {488, 380},
    .stickerBelowI = true,
    .anklePosition = {354, 214},
    .anklePattern = "LOankel%d.png",
    .ringPosition = {443, 620},
    .ringPattern = "LORing%d.png",
    .ringPlace = nullptr,  // every toe ring shares the first one's place
    .thumbNames = thumbName1,
    .items1 = 10,
    .items2 = 10,
    .bottomPattern = "LObottomThumb%d.png",
    .popsAndChecksOnChoice = false,
    .ankletSparkles = kAnkletSparkles,
    .ringSparkles = kRingSparkles,
};

}  // namespace

const OrnamentsVariant& LegOranaments::variantTable() {
    return kLeg;
}

LegOranaments::LegOranaments() : OrnamentsScene(kLeg) {}

engine::Scene* LegOranaments::createScene() {
    return sceneHolding(new LegOranaments());
}
