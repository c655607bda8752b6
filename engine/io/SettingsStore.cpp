#include "io/SettingsStore.h"

#include <charconv>
#include <limits>

#include "base/Log.h"
#include "io/AtomicFile.h"
#include "io/FileUtils.h"
#include "io/Plist.h"

namespace engine {
namespace {
constexpr const char* kTag = "SettingsStore";
}

SettingsStore::SettingsStore(std::string path) : m_path(std::move(path)) {
    m_values = PlistValue(PlistValue::Dictionary{});
    FileUtils files;
    if (!files.isFileExist(m_path)) return;  // first launch
    const auto bytes = files.readBytes(m_path);
    std::optional<PlistValue> loaded = bytes ? parsePlist(*bytes) : std::nullopt;
    if (!loaded || !loaded->isDictionary()) {
        logDebug(kTag, "settings at %s are unreadable; starting empty", m_path.c_str());
        return;
    }
    m_values = std::move(*loaded);
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values.asDictionary()) keys.push_back(entry.first);
    return keys;
}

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

void SettingsStore::set(const std::string& key, PlistValue value, const std::string& text) {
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
    char text[32];  // the float's own shortest text, not that of the widened double
    const auto result = std::to_chars(text, text + sizeof text, value);
    set(key, PlistValue(double(value)), std::string(text, result.ptr));
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    set(key, PlistValue(value), value);
}

bool SettingsStore::flush() {
    const std::string xml = toXmlPlist(m_values);
    if (xml.empty()) {
        logDebug(kTag, "cannot serialise settings");
        return false;
    }
    if (!writeFileAtomically(m_path, std::vector<std::uint8_t>(xml.begin(), xml.end()))) {
        return false;
    }
    if (m_fileObserver) m_fileObserver(m_path);
    return true;
}

}  // namespace engine
