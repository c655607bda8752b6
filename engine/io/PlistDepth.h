#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Whether the containers (arrays, dictionaries, sets) of a property list nest at most
/// `limit` levels deep, the root container being level 1. Checked before parsing, since both
/// the parser and the conversion recurse once per level. XML is scanned for its container
/// tags; a binary list's object graph is walked without recursion, and a reference cycle or a
/// malformed table counts as too deep. Never reads outside `bytes`.
bool xmlPlistNestsWithin(const std::vector<std::uint8_t>& bytes, int limit);
bool binaryPlistNestsWithin(const std::vector<std::uint8_t>& bytes, int limit);

/// Whether no string or key holds a zero byte: libplist's accessors fail an assertion (and end
/// the process) on one, so such a list is refused before parsing. XML is searched for a raw
/// zero byte and for character references to it.
bool plistStringsHoldNoZero(const std::vector<std::uint8_t>& bytes, bool binary);

}  // namespace engine
