#pragma once

#include "ParentalGate.h"

namespace lumisette {

/// Shows the question in a modal message box with one button per answer; true only when the
/// right one is pressed (closing the box, or a box that cannot be shown, is a no).
bool askInMessageBox(const ParentalQuestion& question);

}  // namespace lumisette
