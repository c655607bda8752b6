#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "io/PlistValue.h"

namespace engine {

/// What can still be read of a damaged XML property list whose root is a dictionary: the
/// longest run of complete entries from its start (a truncated or partly overwritten file
/// keeps what came before the damage). Nullopt when not even one entry can be read.
std::optional<PlistValue> salvageXmlPlistDictionary(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
