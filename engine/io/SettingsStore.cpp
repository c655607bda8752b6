#include "io/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <limits>

#include "base/Log.h"
#include "base/NumberText.h"
#include "base/Utf8.h"
#include "io/AtomicFile.h"
#include "io/FileUtils.h"
#include "io/Plist.h"
#include "io/PlistSalvage.h"

namespace engine {
namespace {
constexpr const char* kTag = "SettingsStore";
}

static_assert(SettingsStore::kMaxSettingsBytes == 1024 * 1024, "the log line says 1 MiB");

SettingsStore::SettingsStore(std::string path) : m_path(std::move(path)) {
    m_values = PlistValue(PlistValue::Dictionary{});
    // Each write has a temporary name of its own: what a killed one left goes now.
    removeLeftoverTemporaries(m_path);
    std::error_code error;
    if (!std::filesystem::exists(m_path, error)) return;  // first launch
    const std::uintmax_t size = std::filesystem::file_size(m_path, error);
    if (error || size > kMaxSettingsBytes) {
        // Far more than the game and its host ever store: a runaway writer, not settings.
        const std::string kept = keepAside();
        logDebug(kTag, "settings at %s are %s; kept as %s, starting empty", m_path.c_str(),
                 error ? "not a readable file" : "larger than 1 MiB",
                 kept.empty() ? "nothing (cannot keep them)" : kept.c_str());
        return;
    }
    FileUtils files;
    const auto bytes = files.readBytes(m_path);
    std::optional<PlistValue> loaded = bytes ? parsePlist(*bytes) : std::nullopt;
    if (loaded && loaded->isDictionary()) {
        m_values = std::move(*loaded);
        return;
    }
    // Kept aside before anything is written, so the next flush cannot destroy it.
    const std::string kept = keepAside();
    std::optional<PlistValue> salvaged = bytes ? salvageXmlPlistDictionary(*bytes) : std::nullopt;
    if (salvaged) m_values = std::move(*salvaged);
    logDebug(kTag, "settings at %s are unreadable; kept as %s; %zu readable settings kept",
             m_path.c_str(), kept.empty() ? "nothing (cannot keep them)" : kept.c_str(),
             m_values.size());
}

std::string SettingsStore::keepAside() const {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = m_path + ".corrupt-" + stamp;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // A second name for the same file: instant whatever its size, and the flush's rename
        // later replaces only the settings' own name. Through a link, the name goes to the
        // file it names, whose damaged bytes the flush would otherwise replace.
        if (::linkat(AT_FDCWD, m_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno == EEXIST) continue;
        std::error_code error;
        if (std::filesystem::copy_file(m_path, name, error)) return name;
        if (error == std::errc::file_exists) continue;
        return {};
    }
    return {};
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values.asDictionary()) keys.push_back(entry.first);
    return keys;
}

// Lets only the four scalar types through to the getters. Null means "use the fallback", whether
// the key is missing or holds, say, a nested dictionary.
const PlistValue* SettingsStore::stored(const std::string& key) const {
    const PlistValue* value = m_values.find(key);
    if (!value) return nullptr;
    switch (value->type()) {
        case PlistValue::Type::Bool:
        case PlistValue::Type::Integer:
        case PlistValue::Type::Real:
        case PlistValue::Type::String:
            return value;
        default:
            logDebug(kTag, "setting \"%s\" holds a value of an unknown type; reading the default",
                     key.c_str());
            return nullptr;
    }
}

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
    const PlistValue* value = stored(key);
    return value ? value->asBool(fallback) : fallback;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    const PlistValue* value = stored(key);
    if (!value) return fallback;
    const std::int64_t number = value->asInt(fallback);
    // The stored number has 64 bits. 3000000000 is above the int maximum of 2147483647, so it
    // reads as the fallback instead of a wrapped negative number.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(number);
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
    const PlistValue* value = stored(key);
    return value ? value->asFloat(fallback) : fallback;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    const PlistValue* value = stored(key);
    return value ? value->asString(fallback) : fallback;
}

void SettingsStore::set(const std::string& rawKey, PlistValue value, const std::string& text) {
    // The host reads the same file; Python's plistlib, for one, rejects ill-formed UTF-8.
    const std::string key = toValidUtf8(rawKey);
    // Called before the value is stored, so an observer that reads the store still sees the old
    // value. It gets the repaired key, the one the value is stored under.
    if (m_observer) m_observer(key, text);
    m_values.set(key, std::move(value));
}

void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, PlistValue(value), value ? "true" : "false");
}

void SettingsStore::setInt(const std::string& key, int value) {
    set(key, PlistValue(value), std::to_string(value));
}

void SettingsStore::setFloat(const std::string& key, float value) {
    // The float's own shortest text, not that of the widened double.
    set(key, PlistValue(double(value)), shortestText(value));
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    // Repaired once and used twice, so the observer's text and the stored string are the same.
    std::string valid = toValidUtf8(value);
    set(key, PlistValue(valid), valid);
}

bool SettingsStore::flush() {
    const std::string xml = toXmlPlist(m_values);
    // Empty text counts as a failure; returning here keeps it from replacing the file on disk.
    if (xml.empty()) {
        logDebug(kTag, "cannot serialise settings");
        return false;
    }
    if (!writeFileAtomically(m_path, std::vector<std::uint8_t>(xml.begin(), xml.end()))) {
        return false;
    }
    // Reached only after the write succeeded, so observers hear of no failed flush.
    if (m_fileObserver) m_fileObserver(m_path);
    return true;
}

}  // namespace engine
