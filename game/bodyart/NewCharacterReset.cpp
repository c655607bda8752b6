/*
 * Prepares the shared globals for a body-art scene. Entry settles `I5_Height`, copies it with the
 * design scale into the layout, and then resets the appearance state and the counters before
 * handing the layout back.
 */
#include "bodyart/NewCharacterReset.h"

#include <cstdint>

#include "app/AppGlobals.h"
#include "face/AppearanceState.h"
#include "toolkit/SceneToolkit.h"

void resetForNewCharacter() {
    FullAppearanceReset();
    // Starts at 255 while the counters below start at 0, so it stays out of the loop.
    opcou = 255;
    for (int32_t* counter :
         {&whatToMove, &sccout, &timer, &mcount, &cou, &dust1, &dust2, &dust3, &iscorrect,
          &getOrder, &pimpcount, &cucumOnce, &towelcount, &scount, &scou, &tcou}) {
        *counter = 0;
    }
}

BodyArtLayout enterBodyArtScene() {
    // On other screens `I5_Height` keeps the value it already had.
    if (isIphone5) I5_Height = 120;
    const BodyArtLayout layout{designScaleX(), designScaleY(), float(I5_Height)};
    resetForNewCharacter();
    return layout;
}
