#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/PlistValue.h"

namespace engine {

class FileUtils;

/// Containers nest at most this deep (the root is level 1); deeper input is refused.
inline constexpr int kMaxPlistDepth = 64;

/// Parses an XML (a UTF-8 byte-order mark before it is skipped) or binary property list
/// whose root is a dictionary or an array. Corrupt
/// input, or input nested deeper than kMaxPlistDepth, gives nullopt and one debug line
/// (none when `quiet`). Strings and keys come back as valid UTF-8 (see toValidUtf8).
std::optional<PlistValue> parsePlist(const std::vector<std::uint8_t>& bytes, bool quiet = false);
/// Reads and parses an asset or file; nullopt (logged) when missing or corrupt.
std::optional<PlistValue> readPlist(const FileUtils& files, const std::string& name);
/// XML property list text of a dictionary or array root; empty for other roots. Dates and
/// other types we do not model are never produced; strings and keys are written as valid
/// UTF-8.
std::string toXmlPlist(const PlistValue& root);

}  // namespace engine
