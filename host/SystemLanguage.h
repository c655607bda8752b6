#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace lumisette {

/// The game's language id for a language code ("fr" is 19); none when the game has no such
/// language. Chinese is the simplified script's ("zh").
std::optional<int> languageIdForCode(std::string_view code);

/// The codes `languageIdForCode` knows, space-separated, for messages.
std::string languageCodes();

/// The language id a POSIX locale name names by its language part ("fr_FR.UTF-8",
/// "de_DE@euro", "pt_BR"); none for "C", "POSIX", empty, a language the game has not, and
/// Chinese in the traditional script's regions (TW, HK, MO).
std::optional<int> languageIdForLocale(std::string_view locale);

/// The language the environment asks for, as the C library picks the messages' locale: the
/// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
std::optional<int> languageIdFromEnvironment(
    const std::function<const char*(const char* name)>& getenv);

/// Stores `id` as the language the launch reads, as the language popup stores a choice.
void storeLaunchLanguage(engine::SettingsStore& settings, int id);

}  // namespace lumisette
