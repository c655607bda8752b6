/*
 * Supplies the hand's pictures, positions and sounds to the shared mehndi scene, which does the
 * work. createScene builds the layer over one constant table and hands it to sceneHolding. The
 * base class keeps only a reference to that table, so it has static storage and outlives the
 * scene.
 */
#include "bodyart/HandMehndi.h"

#include "toolkit/SceneToolkit.h"

namespace {

// The hand's designs are drawn for three slightly different placements.
engine::Vec2 handDesignPosition(int n) {
    // Design 8 gives {401, 485}; design 1 takes the default, which equals firstDesignPosition.
    switch (n) {
        case 5:
        case 7:
        case 9:
        case 14:
        case 18:
        case 19:
            return {399, 485};
        case 8:
        case 13:
            return {401, 485};
        default:
            return {396, 474};
    }
}

const MehndiVariant kHand{
    .screenName = "Lumisette : HandMehendi",
    .limb = "HMhand.png",
    .limbPosition = {384, 504},
    .firstDesign = "HMhand1.png",
    .firstDesignPosition = {396, 474},
    .nail = "HMnail.png",
    .nailPosition = {384, 504},
    .paintDefault = "HandPaintdefult.png",
    .paintDefaultPosition = {384, 505},
    .thumbPattern = "HMthumb%d.png",
    .thumbDrop = 17,
    .designPattern = "HMhand%d.png",
    .designPosition = handDesignPosition,
    .togglePosition = {70, 367},
    .startVoice = "She likes to do mehndi2.mp3",
    .sliderStart = 0.2f,
    .extraSound = nullptr,
};

}  // namespace

const MehndiVariant& HandMehndi::variantTable() {
    return kHand;
}

HandMehndi::HandMehndi() : MehndiScene(kHand) {}

engine::Scene* HandMehndi::createScene() {
    return sceneHolding(new HandMehndi());
}
