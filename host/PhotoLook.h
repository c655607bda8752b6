#pragma once

#include <functional>
#include <string>

namespace lumisette {

/// The keyword of the iTXt chunk that carries the look in a saved photo.
inline constexpr const char* kLookKeyword = "lumisette-look";
inline constexpr int kLookVersion = 1;

/// The character's appearance state (choices, hues, dress-up picks and thumbnails, make-up
/// memory) as JSON with a format version.
std::string currentLookJson();

/// Reads a look; the function returned sets the appearance state to it, whenever called.
/// Empty (with `problem` saying why) unless `json` is of this version and every value is
/// present and in range, so a bad look never restores half of itself.
std::function<void()> parseLook(const std::string& json, std::string& problem);

}  // namespace lumisette
