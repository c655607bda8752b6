/*
 * Looks files up along an ordered list of directories, reads them whole, and writes them either at
 * once or through a queue on a worker thread. Reading and the existence test share one lookup,
 * which accepts only regular files. The queue is made by the first background write and is null
 * until then. Finished background writes reach the observer through a single delivery step on the
 * calling thread; waiting alone tells nobody.
 */
#include "io/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/Log.h"
#include "io/AtomicFile.h"
#include "io/BackgroundWrites.h"

namespace engine {
namespace {

constexpr const char* kTag = "FileUtils";

bool isRegularFile(const std::string& path) {
    // stat follows links, so a link to a regular file passes; a directory or a dangling link does
    // not.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Empty stays empty, since a slash there would turn a search of the working directory into one of
// the root. Otherwise "ui" becomes "ui/", and a lookup can simply append the name.
std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void FileUtils::addSearchPath(const std::string& directory) {
    m_searchPaths.push_back(withSlash(directory));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& directories) {
    m_searchPaths.clear();
    for (const auto& directory : directories) addSearchPath(directory);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // A file still being written in the background is found once it is whole.
    if (m_writes) m_writes->waitFor(name);
    if (name.front() == '/') return isRegularFile(name) ? name : std::string{};
    for (const auto& directory : m_searchPaths) {
        std::string candidate = directory + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return isRegularFile(name) ? name : std::string{};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::setWritablePath(const std::string& directory) {
    if (directory.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!std::filesystem::is_directory(directory, error)) {
        logDebug(kTag, "cannot create writable directory %s", directory.c_str());
        return false;
    }
    // Held absolute: writers prefix only relative names, and a relative directory would be
    // prefixed twice (or follow a later change of the working directory).
    const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
    if (error) {
        logDebug(kTag, "cannot resolve writable directory %s", directory.c_str());
        return false;
    }
    // Set only after every check, so a failed call keeps the earlier path.
    m_writablePath = withSlash(absolute.lexically_normal().string());
    return true;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readBytes(const std::string& pathOrName) const {
    const std::string path = fullPathForFilename(pathOrName);
    if (path.empty()) return std::nullopt;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        logDebug(kTag, "cannot open %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // fread returns 0 at the end and on an error alike; without this check a file cut short by an
    // error would pass as whole. An empty file gives an empty vector, not nullopt.
    if (std::ferror(file.get())) {
        logDebug(kTag, "cannot read %s", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

// Defined here, where BackgroundWrites is complete, as unique_ptr needs for deleting it.
FileUtils::FileUtils() = default;
FileUtils::~FileUtils() = default;
FileUtils::FileUtils(FileUtils&&) noexcept = default;
FileUtils& FileUtils::operator=(FileUtils&&) noexcept = default;

bool FileUtils::writeFileAtomically(const std::string& path,
                                    const std::vector<std::uint8_t>& bytes) {
    finishWritesTo(path);
    // The engine:: prefix picks the free function; without it this member would call itself.
    if (!engine::writeFileAtomically(path, bytes)) return false;
    if (m_writeObserver) m_writeObserver(path);
    return true;
}

void FileUtils::writeFileInBackground(const std::string& path, BytesMaker make,
                                      std::function<void()> onFailure) {
    finishWritesTo(path);
    if (!m_writes) m_writes = std::make_unique<BackgroundWrites>();
    m_writes->submit(path, std::move(make), std::move(onFailure));
}

// A write finished but not collected still counts as pending. Delivery then waits for every write,
// not just this one, so the observer may hear of other paths here.
void FileUtils::finishWritesTo(const std::string& path) {
    if (m_writes && m_writes->hasPending(path)) deliver(true);
}

void FileUtils::deliverFinishedWrites() {
    deliver(false);
}

void FileUtils::waitForPendingWrites() {
    if (m_writes) m_writes->wait();
}

void FileUtils::finishPendingWrites() {
    deliver(true);
}

void FileUtils::deliver(bool wait) {
    if (!m_writes) return;
    // The collected list is separate from the queue, so a callback may start another write during
    // the loop.
    for (const BackgroundWrites::Finished& write : m_writes->collect(wait)) {
        if (!write.written) {
            logWarning(kTag, "%s", write.problem.c_str());
            if (write.onFailure) write.onFailure();
        } else if (m_writeObserver) {
            m_writeObserver(write.path);
        }
    }
}

}  // namespace engine
