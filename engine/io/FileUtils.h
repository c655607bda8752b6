#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Finds assets along search paths and reads and writes files. The Director owns one.
class FileUtils {
public:
    using WriteObserver = std::function<void(const std::string& path)>;

    /// Directories are searched in the order added; a missing trailing '/' is supplied.
    void addSearchPath(const std::string& directory);
    void setSearchPaths(const std::vector<std::string>& directories);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    /// Absolute paths pass through when the file exists; relative names are looked up along
    /// the search paths, then relative to the working directory. Empty when not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    /// Created if missing; held as an absolute path that always ends with '/'. Empty until set.
    bool setWritablePath(const std::string& directory);
    const std::string& writablePath() const { return m_writablePath; }

    /// Reads a file by path or asset name; nullopt when it cannot be found or read.
    std::optional<std::vector<std::uint8_t>> readBytes(const std::string& pathOrName) const;
    /// Writes through a temporary file in the same directory, synced and renamed over `path`,
    /// so readers see either the old file or the whole new one. Only a missing path, a regular
    /// file or a link to one is written (see `resolveWriteTarget`).
    bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

    /// Called with the path of every file written through this object.
    void setWriteObserver(WriteObserver observer) { m_writeObserver = std::move(observer); }

private:
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    WriteObserver m_writeObserver;
};

}  // namespace engine
