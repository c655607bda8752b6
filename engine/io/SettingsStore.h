#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "io/PlistValue.h"

namespace engine {

/// Persistent key-value settings, kept as an XML property-list dictionary at one path.
/// Each key keeps the type it was last set with; reading it as another type converts
/// (numbers, bools, numeric strings) or yields the default. Missing keys read as the default.
/// Values change in memory at once; `flush` writes them atomically.
class SettingsStore {
public:
    /// Called on every set with the key and the value as text ("true", "12", "0.5", …).
    using WriteObserver = std::function<void(const std::string& key, const std::string& value)>;

    /// A larger file is taken for damage, not settings.
    static constexpr std::uintmax_t kMaxSettingsBytes = 1024 * 1024;

    /// Loads `path`. A file that cannot be read (corrupt, truncated, nested too deep, larger
    /// than kMaxSettingsBytes) is logged and kept as "<path>.corrupt-<UTC time>" before
    /// anything is written; the entries that can still be read of it are kept, the rest reads
    /// as empty, and the next flush writes a sound file. Keys and string values are stored as
    /// valid UTF-8 (ill-formed bytes become U+FFFD). What killed flushes left beside it
    /// ("<path>.XXXXXX.tmp") is removed.
    explicit SettingsStore(std::string path);

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool contains(const std::string& key) const { return m_values.find(key) != nullptr; }
    /// Every stored key, in the store's order.
    std::vector<std::string> keys() const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    /// Writes the whole store through a temporary file, fsync and rename. False on failure
    /// (logged); the previous file then stays as it was.
    bool flush();

    void setWriteObserver(WriteObserver observer) { m_observer = std::move(observer); }
    /// Called with the store's path after each successful flush (the trace's file events).
    void setFileObserver(std::function<void(const std::string& path)> observer) {
        m_fileObserver = std::move(observer);
    }
    const std::string& path() const { return m_path; }

private:
    const PlistValue* stored(const std::string& key) const;
    /// Gives the damaged file a second name; that name, or empty when it cannot.
    std::string keepAside() const;
    void set(const std::string& key, PlistValue value, const std::string& text);

    std::string m_path;
    PlistValue m_values;
    WriteObserver m_observer;
    std::function<void(const std::string&)> m_fileObserver;
};

}  // namespace engine
