/*
 * Converts floating-point numbers to their shortest round-trip text and parses them back. Where
 * the library has floating-point to_chars and from_chars, the public functions call those;
 * otherwise they forward to the portable forms, which build the same results from snprintf, strtof
 * and strtod. A change to the portable rules must therefore keep matching the library's output.
 */
#include "base/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace portable {

std::string shortestText(double value, bool asFloat) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back as the same number.
    char text[40];
    // 17 significant digits identify any double, so the loop ends with a text that reads back even
    // if no shorter one did.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        // A float is compared as a float: 0.1f already stops at "1e-01", while its widened double
        // would need many more digits.
        const bool same = asFloat ? std::strtof(text, nullptr) == float(value)
                                  : std::strtod(text, nullptr) == value;
        if (same) break;
    }
    // "-d.ddde+XX" into its sign, digits and exponent.
    std::string_view all(text);
    const bool negative = all.front() == '-';
    if (negative) all.remove_prefix(1);
    const std::size_t e = all.find('e');
    std::string digits;
    for (char c : all.substr(0, e)) {
        if (c != '.') digits += c;
    }
    const int exponent = std::atoi(std::string(all.substr(e + 1)).c_str());

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits, as in "1e+05".
    scientific += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
                  std::to_string(magnitude);

    std::string fixed;
    if (exponent < 0) {
        // 0.001 has digits "1" and exponent -3, so two zeros follow the point.
        fixed = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (digits.size() <= std::size_t(exponent) + 1) {
        // A whole number is written with its exact digits, not the shortest ones padded.
        char whole[400];
        // 2^60 gives 1152921504606846976 here, where padding its shortest digits would end in
        // 7000. The largest double has 309 digits, so the buffer holds them all.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    } else {
        // Digits "12345" with exponent 2 split into "123.45".
        fixed = digits.substr(0, std::size_t(exponent) + 1) + "." +
                digits.substr(std::size_t(exponent) + 1);
    }
    // A tie goes to fixed: 0.001 stays "0.001" against "1e-03", but 100000 becomes "1e+05".
    const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
    return negative ? "-" + shorter : shorter;
}

bool parseWhole(std::string_view text, double& out) {
    if (text.empty()) return false;
    // Looks past one minus sign; a lone "-" is checked as itself and fails below.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    // strtod also takes space, '+' and hexadecimal; from_chars does not.
    if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '.' || first == 'i' ||
          first == 'I' || first == 'n' || first == 'N')) {
        return false;
    }
    // "0x10" starts with a digit and so passes the check above.
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Anything left over, as in "1.5a", rejects the whole text, and `out` keeps its old value.
    if (end != copy.c_str() + copy.size()) return false;
    // from_chars leaves out-of-range numbers unread; strtod gives HUGE_VAL or 0 with ERANGE.
    if (errno == ERANGE) return false;
    out = value;
    return true;
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::string shortestText(double value) {
    // The longest result, such as -2.2250738585072014e-308, has 24 characters, so the conversion
    // cannot run out of room.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string shortestText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool parseWhole(std::string_view text, double& out) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

#else

std::string shortestText(double value) {
    return portable::shortestText(value, false);
}

std::string shortestText(float value) {
    // Widening to double loses nothing; the flag keeps the digit search at float precision.
    return portable::shortestText(value, true);
}

bool parseWhole(std::string_view text, double& out) {
    return portable::parseWhole(text, out);
}

#endif

}  // namespace engine
