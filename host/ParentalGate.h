#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace lumisette {

/// A question a young child cannot answer by chance: a sum written out in words (so it must
/// be read), with three numbered answers of which one is right.
struct ParentalQuestion {
    std::string text;            ///< e.g. "For grown-ups: what is seven plus five?"
    std::array<int, 3> answers;  ///< in the order the buttons show them
    int right = 0;               ///< index of the right answer in `answers`
};

/// A sum of two numbers from six to nineteen, in words, drawn from `seed`; the right answer
/// is as often the smallest, the middle or the largest of the three, on any button.
ParentalQuestion makeParentalQuestion(std::uint32_t seed);

/// Asked before the host opens a link out of the game; `answer(true)` lets it open. Whoever
/// shows the question decides, at once (a runner option) or later (the gate drawn in the game,
/// answered from a tap).
/// `answer` is called once; later calls are ignored.
using ParentalGate = std::function<void(std::function<void(bool passed)> answer)>;

}  // namespace lumisette
