#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/PlistValue.h"

namespace engine {

class FileUtils;

/// Parses an XML or binary property list whose root is a dictionary or an array. Corrupt
/// input gives nullopt and one debug line.
std::optional<PlistValue> parsePlist(const std::vector<std::uint8_t>& bytes);
/// Reads and parses an asset or file; nullopt (logged) when missing or corrupt.
std::optional<PlistValue> readPlist(const FileUtils& files, const std::string& name);
/// XML property list text of a dictionary or array root; empty for other roots. Dates and
/// other types we do not model are never produced.
std::string toXmlPlist(const PlistValue& root);

}  // namespace engine
