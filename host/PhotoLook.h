#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace lumisette {

/// The keyword of the iTXt chunk that carries the look in a saved photo.
inline constexpr const char* kLookKeyword = "lumisette-look";
inline constexpr int kLookVersion = 1;
/// A look is about 1.5 kB and flat; more than these is refused before it is parsed.
inline constexpr std::size_t kMaxLookBytes = 64 * 1024;
inline constexpr int kMaxLookDepth = 16;

/// The character's appearance state (choices, hues, dress-up picks and thumbnails, make-up
/// memory) as JSON with a format version.
std::string currentLookJson();

/// Reads a look; the function returned sets the appearance state to it, whenever called.
/// Empty (with `problem` saying why) unless `json` is of this version and every value is
/// present and in range, so a bad look never restores half of itself. `problem` is one short
/// sentence, quoting at most a few dozen characters of what was refused.
std::function<void()> parseLook(const std::string& json, std::string& problem);

}  // namespace lumisette
