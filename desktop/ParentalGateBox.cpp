/*
 * Puts the parental question in an SDL message box and turns the pressed button into a yes or no.
 */
#include "ParentalGateBox.h"

#include <SDL.h>

#include <string>

#include "base/Log.h"

namespace lumisette {

bool askInMessageBox(const ParentalQuestion& question) {
    std::string labels[3];
    SDL_MessageBoxButtonData buttons[3];
    // The button ids are the answer indices, so the pressed id compares directly with
    // question.right. The buttons point into labels, which has to outlive the call.
    for (int i = 0; i < 3; ++i) {
        labels[i] = std::to_string(question.answers[i]);
        buttons[i] = {0, i, labels[i].c_str()};
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                 nullptr,
                                 "Lumisette",
                                 question.text.c_str(),
                                 3,
                                 buttons,
                                 nullptr};
    // No answer has index -1, so closing the box counts as a no.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::logDebug("host", "parental gate: no message box (%s)", SDL_GetError());
        return false;
    }
    return pressed == question.right;
}

}  // namespace lumisette
