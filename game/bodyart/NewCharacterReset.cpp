/*
 * Overwrites shared globals in place: the full appearance reset runs first, then opcou becomes 255
 * and sixteen integer counters become zero.
 */
#include "bodyart/NewCharacterReset.h"

#include <cstdint>

#include "app/AppGlobals.h"
#include "face/AppearanceState.h"

void resetForNewCharacter() {
    FullAppearanceReset();
    opcou = 255;
    for (int32_t* counter :
         {&whatToMove, &sccout, &timer, &mcount, &cou, &dust1, &dust2, &dust3, &iscorrect,
          &getOrder, &pimpcount, &cucumOnce, &towelcount, &scount, &scou, &tcou}) {
        *counter = 0;
    }
}
