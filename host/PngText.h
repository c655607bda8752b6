#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumisette {

/// `png` with an uncompressed iTXt chunk (`keyword`, UTF-8 `text`) placed before IEND,
/// replacing any earlier iTXt chunk of that keyword. Nothing when `png` is not a whole PNG.
std::optional<std::vector<std::uint8_t>> withPngText(const std::vector<std::uint8_t>& png,
                                                     const std::string& keyword,
                                                     const std::string& text);

/// The text of the first uncompressed iTXt chunk named `keyword` whose CRC holds; nothing
/// when there is none or `png` is not a PNG.
std::optional<std::string> readPngText(const std::vector<std::uint8_t>& png,
                                       const std::string& keyword);

}  // namespace lumisette
