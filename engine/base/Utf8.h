#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` with every ill-formed UTF-8 sequence (stray or missing continuation bytes, overlong
/// forms, surrogates, code points past U+10FFFF) replaced by U+FFFD, one per maximal ill-formed
/// subpart as Unicode recommends. Valid text comes back unchanged.
std::string toValidUtf8(std::string_view text);

}  // namespace engine
