#include "base/Utf8.h"

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// Length of the well-formed sequence starting at `at`, or 0 with `subpart` set to the number
/// of bytes to replace by one U+FFFD.
std::size_t sequenceAt(std::string_view text, std::size_t at, std::size_t& subpart) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        subpart = 1;
        return 0;
    }
    std::size_t i = 1;
    for (; i < length && at + i < text.size(); ++i) {
        const unsigned char b = byte(at + i);
        const bool fits = i == 1 ? b >= low && b <= high : b >= 0x80 && b <= 0xBF;
        if (!fits) break;
    }
    if (i == length) return length;
    subpart = i;
    return 0;
}

}  // namespace

std::string toValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {  // most text is valid: copy nothing until a fault shows
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        std::size_t subpart = 0;
        const std::size_t length = sequenceAt(text, at, subpart);
        if (length == 0) break;
        at += length;
    }
    if (at == text.size()) return std::string(text);
    std::string valid(text.substr(0, at));
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            valid += text[at++];
            continue;
        }
        std::size_t subpart = 0;
        const std::size_t length = sequenceAt(text, at, subpart);
        if (length > 0) {
            valid.append(text.substr(at, length));
            at += length;
        } else {
            valid.append(kReplacement);
            at += subpart;
        }
    }
    return valid;
}

}  // namespace engine
