#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class BackgroundWrites;

/// Finds assets along search paths and reads and writes files. The Director owns one.
class FileUtils {
public:
    using WriteObserver = std::function<void(const std::string& path)>;
    using BytesMaker = std::function<std::vector<std::uint8_t>()>;

    FileUtils();
    /// Waits for the writes still in the background.
    ~FileUtils();
    FileUtils(FileUtils&&) noexcept;
    FileUtils& operator=(FileUtils&&) noexcept;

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
    /// The same write, with the bytes made (encoded) and written on a worker thread. Writes
    /// keep the order asked; one to a path with an earlier one not yet told to the observer
    /// finishes that one first, so each is written whole and observed. The observer hears of
    /// it on the engine thread, from `deliverFinishedWrites` (each frame's start) or
    /// `finishPendingWrites`; a failure is logged there and `onFailure` runs.
    void writeFileInBackground(const std::string& path, BytesMaker make,
                               std::function<void()> onFailure = nullptr);
    /// Tells the observer of the background writes finished so far, in their order.
    void deliverFinishedWrites();
    /// Until every background write is on disk; the observer hears of them later.
    void waitForPendingWrites();
    /// Waits for every background write, then tells the observer (before quitting).
    void finishPendingWrites();

    /// Called with the path of every file written through this object.
    void setWriteObserver(WriteObserver observer) { m_writeObserver = std::move(observer); }

private:
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    WriteObserver m_writeObserver;
    std::unique_ptr<BackgroundWrites> m_writes;  ///< made with the first background write

    void deliver(bool wait);
    void finishWritesTo(const std::string& path);
};

}  // namespace engine
