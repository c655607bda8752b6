#pragma once

#include <functional>

#include "ParentalGate.h"

namespace lumisette {

/// Shows `question` over the running scene, drawn by the game as children's-store gates are:
/// a veil over the whole window that takes every touch, the question and its three answers.
/// The right answer calls `answer(true)`, a wrong one `answer(false)`; either closes the gate,
/// A gate that goes with its scene answers nothing, so nothing opens. Without a running scene
/// it answers no at once.
void showParentalGate(const ParentalQuestion& question, std::function<void(bool)> answer);

}  // namespace lumisette
