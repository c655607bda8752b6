/*
 * Checks the mapping from locale names to the game's language ids, first for single names and then
 * for the choice among the three environment variables. Both parts are table driven and expect an
 * empty optional where no language follows. The environment is passed in as a lookup function, so
 * the tests never touch the real one.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "SystemLanguage.h"

namespace {

using lumisette::languageIdForLocale;

TEST(SystemLanguage, ALocaleNameGivesTheGamesLanguageByItsLanguagePart) {
    const std::map<std::string, std::optional<int>> cases = {
        {"fr_FR.UTF-8", 19},
        {"de_DE@euro", 10},
        {"de", 10},
        {"en_GB.ISO-8859-1", 13},
        {"ar_EG.UTF-8", 2},
        {"ja_JP.eucJP", 26},
        {"zh_CN.UTF-8", 54},
        {"zh_SG", 54},
        {"zh_TW.UTF-8", std::nullopt},  // traditional script: the game has only simplified
        {"zh_HK", std::nullopt},
        {"pt_BR", std::nullopt},  // a language the game has not
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"@#!garbage", std::nullopt},
        {"FR_fr", std::nullopt},  // codes are lower case
        {"fra_FR", std::nullopt},
    };
    // The locale is printed on failure, since the loop's line is the same for every case.
    for (const auto& [locale, id] : cases) EXPECT_EQ(languageIdForLocale(locale), id) << locale;
}

TEST(SystemLanguage, TheFirstOfLcAllLcMessagesAndLangThatIsSetDecides) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<int> id;
    };
    // Each case lists only the variables that are set; what is absent from the map is unset.
    for (const Case& c : {
             Case{{{"LANG", "fr_FR.UTF-8"}}, 19},
             Case{{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "fr_FR"}}, 10},
             Case{{{"LC_MESSAGES", "ru_RU"}, {"LANG", "fr_FR"}}, 41},
             Case{{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ko_KR"}}, 29},  // empty: unset
             Case{{{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, std::nullopt},            // C decides: none
             Case{{{"LC_MESSAGES", "pt_BR"}, {"LANG", "fr_FR"}}, std::nullopt},
             Case{{}, std::nullopt},
         }) {
        // Stands in for getenv: null for an unset variable, an empty string for one set to
        // nothing. The returned pointer belongs to the case's map, which outlives the call.
        const auto id = lumisette::languageIdFromEnvironment([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        // The label is the value under the last key in map order, which is not always the deciding
        // one; the case without variables needs the empty label, as rbegin would have nothing to
        // point to.
        EXPECT_EQ(id, c.id) << (c.env.empty() ? "" : c.env.rbegin()->second);
    }
}

}  // namespace
