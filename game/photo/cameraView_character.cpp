// The photo shoot's character, built from the appearance state as the dress-up scene builds
// her, with the face at 1:1 and a hidden eyeliner.

#include "face/AppearanceState.h"
#include "photo/cameraView.h"
#include "scene/Layer.h"
#include "toolkit/SceneToolkit.h"

void cameraView::setCharacter() {
    m_scenery.characterLayer = engine::Layer::create();
    addChild(m_scenery.characterLayer, 10);
    m_character.buildCharacter(m_scenery.characterLayer, designScaleX(), designScaleY(),
                               {.faceAtWindowScale = false,
                                .eyeliner = true,
                                .placeUnchosenBlusher = false,
                                .cheekKeepsFirstPicture = false});
    thumbHair = getFormatedString("dressup_Hair_Thumb_%d.png", character_hair);
}
