/*
 * Maps language codes and POSIX locale names to the game's language ids through one fixed table,
 * and stores a chosen id in the settings. The environment lookup picks one variable and hands its
 * value to the locale lookup, which cuts out the language part and asks the code lookup.
 */
#include "SystemLanguage.h"

#include <array>
#include <utility>

#include "io/SettingsStore.h"

namespace lumisette {
namespace {

// The languages of the game's language table, by ISO 639-1 code.
constexpr std::array<std::pair<std::string_view, int>, 11> kLanguages{{{"ar", 2},
                                                                       {"de", 10},
                                                                       {"en", 13},
                                                                       {"es", 15},
                                                                       {"fr", 19},
                                                                       {"hi", 21},
                                                                       {"ja", 26},
                                                                       {"ko", 29},
                                                                       {"nl", 34},
                                                                       {"ru", 41},
                                                                       {"zh", 54}}};

}  // namespace

// The match is exact and case-sensitive: "fr" gives 19, "FR" and "" give nothing.
std::optional<int> languageIdForCode(std::string_view code) {
    for (const auto& [known, id] : kLanguages) {
        if (known == code) return id;
    }
    return std::nullopt;
}

std::string languageCodes() {
    std::string codes;
    for (const auto& entry : kLanguages)
        codes += (codes.empty() ? "" : " ") + std::string(entry.first);
    return codes;
}

// Without a separator the whole text is the language. "de_DE@euro" is cut to "de" and gives 10;
// "C.UTF-8" is cut to "C", which the table lacks.
std::optional<int> languageIdForLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "zh") {
        const auto under = locale.find('_');
        const std::string_view territory =
            under == std::string_view::npos ? "" : locale.substr(under + 1, 2);
        // "zh_TW.UTF-8" stops here, while "zh_CN" and plain "zh" go on to 54.
        if (territory == "TW" || territory == "HK" || territory == "MO") return std::nullopt;
    }
    return languageIdForCode(language);
}

std::optional<int> languageIdFromEnvironment(
    const std::function<const char*(const char* name)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        // The first non-empty variable settles it even when it yields no language: LC_ALL=C with
        // LANG=fr_FR gives none, not French.
        if (value && *value) return languageIdForLocale(value);
    }
    return std::nullopt;
}

// `id` is stored unchecked; flush comes last so that it covers both values.
void storeLaunchLanguage(engine::SettingsStore& settings, int id) {
    settings.setBool("IsLocalAppLanguage", true);
    settings.setInt("MyMultiLanguageID", id);
    settings.flush();
}

}  // namespace lumisette
