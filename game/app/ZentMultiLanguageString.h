#pragma once

#include <string>

/// The default-language text of `key` in the language table, after refreshing `LanguageID`
/// from the settings as the launch does. An absent key, or an array too short for the
/// default language, gives "".
std::string ZentMultiLanguageString(const std::string& key);
