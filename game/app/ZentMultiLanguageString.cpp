/*
 * Looks a key up in the loaded language table and returns the text of one fixed language, updating
 * the global LanguageID on the way.
 */
#include "app/ZentMultiLanguageString.h"

#include "app/AppGlobals.h"
#include "base/Log.h"
#include "io/SettingsStore.h"
#include "scene/Director.h"

std::string ZentMultiLanguageString(const std::string& key) {
    engine::SettingsStore& settings = engine::Director::shared().settings();
    LanguageID = settings.getBool("IsLocalAppLanguage") ? settings.getInt("MyMultiLanguageID") : 13;
    // The table holds the default language's text at its id, whatever LanguageID says.
    constexpr std::size_t kDefaultLanguage = 13;
    const engine::PlistValue* texts = towerPositions ? towerPositions->find(key) : nullptr;
    // The size has to exceed 13 for index 13 to exist: an array of 13 texts ends at index 12 and
    // gives the empty string.
    if (!texts || !texts->isArray() || texts->size() <= kDefaultLanguage) {
        engine::logDebug("main", "ZentMultiLanguageString: no text for %s", key.c_str());
        return {};
    }
    return (*texts)[kDefaultLanguage].asString();
}
