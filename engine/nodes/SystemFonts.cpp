/*
 * Asks fontconfig for the best match to a pattern and returns its file path, optionally rejecting
 * a match whose family differs from the requested one.
 */
#include "nodes/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Takes copies so that lowering the case leaves the caller's strings alone.
bool sameFamily(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}

}  // namespace

std::string systemFontFile(const std::string& pattern, bool exactFamily) {
    std::string result;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!query) return result;
    // FcFontMatch expects a query that has been through both substitutions, configuration rules
    // first and then defaults.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult status = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &status);
    FcChar8* requested = nullptr;
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        const bool familyOk =
            !exactFamily || (FcPatternGetString(query, FC_FAMILY, 0, &requested) == FcResultMatch &&
                             FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                             sameFamily(reinterpret_cast<const char*>(requested),
                                        reinterpret_cast<const char*>(family)));
        // The string belongs to the match pattern, so it is copied before the pattern is destroyed
        // below.
        if (familyOk) result = reinterpret_cast<const char*>(file);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(query);
    return result;
}

}  // namespace engine
