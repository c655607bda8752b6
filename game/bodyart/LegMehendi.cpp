/*
 * Supplies the leg's pictures, positions and sounds to the shared mehndi scene, through one
 * constant table that the base class holds by reference.
 */
#include "bodyart/LegMehendi.h"

#include "toolkit/SceneToolkit.h"

namespace {

// Unlike the hand, the leg has no thumbnail drop, starts the hue slider at 0 and names an extra
// sound for a newly chosen design.
const MehndiVariant kLeg{
    .screenName = "Lumisette : LegMehendi",
    .limb = "LMleg.png",
    .limbPosition = {379, 466},
    .firstDesign = "LMleg1.png",
    .firstDesignPosition = {378, 326},
    .nail = "LMnail.png",
    .nailPosition = {386, 785},
    .paintDefault = "LegPaintdefult.png",
    .paintDefaultPosition = {381, 470},
    .thumbPattern = "LMthumb%d.png",
    .thumbDrop = 0,
    .designPattern = "LMleg%d.png",
    .designPosition = nullptr,  // every leg design shares the first one's place
    .togglePosition = {54, 328},
    .startVoice = "Today is very special day for her2.mp3",
    .sliderStart = 0,
    .extraSound = "particle 2.mp3",
};

}  // namespace

const MehndiVariant& LegMehendi::variantTable() {
    return kLeg;
}

LegMehendi::LegMehendi() : MehndiScene(kLeg) {}

engine::Scene* LegMehendi::createScene() {
    return sceneHolding(new LegMehendi());
}
