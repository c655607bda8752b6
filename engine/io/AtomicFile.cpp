#include "io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "AtomicFile";

std::function<bool(const std::string&)>& faultHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::function<void(AtomicWriteStep)>& stepHook() {
    static std::function<void(AtomicWriteStep)> hook;
    return hook;
}

void step(AtomicWriteStep s) {
    if (stepHook()) stepHook()(s);
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        step(AtomicWriteStep::Write);
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncDirectoryOf(const std::string& path) {
    // The rename is durable only once the directory entry is on disk too.
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    step(AtomicWriteStep::SyncDirectory);
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void setAtomicWriteFaultHook(std::function<bool(const std::string&)> hook) {
    faultHook() = std::move(hook);
}

void setAtomicWriteStepHook(std::function<void(AtomicWriteStep)> hook) {
    stepHook() = std::move(hook);
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (path.empty()) {
        logDebug(kTag, "cannot write a file without a name");
        return false;
    }
    const std::string temp = path + ".tmp";
    step(AtomicWriteStep::Create);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logDebug(kTag, "cannot create %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, bytes) && (step(AtomicWriteStep::Sync), ::fsync(fd) == 0);
    const int error = errno;
    ::close(fd);
    if (!written) {
        logDebug(kTag, "cannot write %s: %s", temp.c_str(), std::strerror(error));
        ::unlink(temp.c_str());
        return false;
    }
    if (faultHook() && !faultHook()(temp)) {
        logDebug(kTag, "write of %s abandoned before rename", path.c_str());
        return false;  // the temporary file stays behind, as after a crash
    }
    step(AtomicWriteStep::Rename);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        logDebug(kTag, "cannot rename %s to %s: %s", temp.c_str(), path.c_str(),
                 std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

}  // namespace engine
