#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Floating-point numbers to and from text as std::to_chars / std::from_chars do them (the
/// shortest text that reads back as the same number; the whole text or nothing), also where
/// the standard library lacks their floating-point forms (Emscripten's libc++).

/// The shortest text that reads back as `value`: fixed notation unless scientific is shorter.
std::string shortestText(double value);
/// The float's own shortest text, not that of the widened double.
std::string shortestText(float value);
/// True, with `out` set, when all of `text` is one decimal number ("1.5", "-2e3", "inf");
/// no leading space or '+', no hexadecimal.
bool parseWhole(std::string_view text, double& out);

namespace portable {
// The forms used where std::to_chars/from_chars have no floating point; compiled everywhere
// so that tests hold them to the standard library's.
std::string shortestText(double value, bool asFloat);
bool parseWhole(std::string_view text, double& out);
}  // namespace portable

}  // namespace engine
