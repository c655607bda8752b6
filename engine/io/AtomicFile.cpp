/*
 * Replaces a file so that its name leads to either the old content or the complete new one: the
 * bytes go to a freshly named file in the same directory, are synced, and a rename puts them in
 * place. resolveWriteTarget first settles which file is meant and refuses what is not a regular
 * one. freshTemporaryName and temporaryOf must agree on the name pattern, or leftovers are not
 * recognised. openFileForWriting shares the checks but writes in place, without that guarantee.
 */
#include "io/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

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

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a fifo";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// write may take fewer bytes than asked: of 10000 it might take 4096, and the next call offers the
// 5904 left. An empty vector succeeds without a call.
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

// "<target>.<six letters or digits>.tmp", new for each write, so that nothing already at a
// temporary's name (a leftover of a killed write, or planted) can stop or redirect one.
std::string freshTemporaryName(const std::string& target) {
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t noise = 0;
    try {
        std::random_device device;
        noise = std::uint64_t(device()) << 32 ^ device();
    } catch (...) {
        // No entropy source: the clock, and the O_EXCL retries find a free name.
        noise = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    std::string name = target + ".";
    // Six base-36 digits, lowest first; the -1 leaves out the terminating null. A noise of 40
    // gives 40 % 36 = 4, 'e', then 1, 'b', then zeros: "ebaaaa".
    for (int i = 0; i < 6; ++i, noise /= sizeof kLetters - 1)
        name += kLetters[noise % (sizeof kLetters - 1)];
    return name + ".tmp";
}

void syncDirectoryOf(const std::string& path) {
    // The rename is durable only once the directory entry is on disk too.
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a failure here is not reported.
    if (fd < 0) return;
    step(AtomicWriteStep::SyncDirectory);
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string resolveWriteTarget(const std::string& path, std::string& problem) {
    if (path.empty()) {
        problem = "a file without a name";
        return {};
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return path;  // a new file
        problem = path + ": " + std::strerror(errno);
        return {};
    }
    std::string target = path;
    if (S_ISLNK(info.st_mode)) {
        // Followed, so the file a link names is updated and the link stays; the temporary
        // file then sits beside that file, where the rename can reach it.
        char resolved[PATH_MAX];
        // stat refills `info` from the file the link leads to, so the check for a regular file
        // below judges that file and not the link.
        if (!::realpath(path.c_str(), resolved) || ::stat(resolved, &info) != 0) {
            problem = path + " is a symbolic link to nothing";
            return {};
        }
        target = resolved;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = path + " is " + kindOf(info.st_mode) + ", which is never replaced";
        return {};
    }
    return target;
}

// Gives the target's name for a temporary's, as a view into `name`, and an empty view when ".tmp"
// is missing. "save.json.k3x9ab.tmp" loses ".tmp"; the last dot, at 9 of 16 characters, then
// leaves 7, a dot and six letters or digits, so the result is "save.json". A plain "save.json.tmp"
// also gives "save.json".
std::string_view temporaryOf(std::string_view name) {
    if (!name.ends_with(".tmp")) return {};
    name.remove_suffix(4);
    const auto dot = name.rfind('.');
    const bool fresh = dot != std::string_view::npos && dot > 0 && name.size() - dot == 7 &&
                       std::all_of(name.begin() + std::ptrdiff_t(dot) + 1, name.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                       });
    return fresh ? name.substr(0, dot) : name;
}

// Must not run while `path` is being written: it would delete the temporary file in use, and the
// rename would fail. Returns how many files went, 0 also when the directory cannot be opened.
int removeLeftoverTemporaries(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    DIR* listing = ::fdopendir(fd);
    // On success the listing owns `fd`, and closedir closes it; here it is still ours to close.
    if (!listing) {
        ::close(fd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        struct stat info {};
        if (temporaryOf(name) == base &&
            ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && ::unlinkat(fd, entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    ::closedir(listing);
    return removed;
}

void setAtomicWriteFaultHook(std::function<bool(const std::string&)> hook) {
    faultHook() = std::move(hook);
}

void setAtomicWriteStepHook(std::function<void(AtomicWriteStep)> hook) {
    stepHook() = std::move(hook);
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         std::string& problem) {
    const std::string target = resolveWriteTarget(path, problem);
    if (target.empty()) {
        problem = "cannot write " + problem;
        return false;
    }
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    std::string temp;
    int fd = -1;
    step(AtomicWriteStep::Create);
    // O_EXCL and O_NOFOLLOW: only a file this write made is ever written.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = freshTemporaryName(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        // A taken name is worth another try; a missing directory or lack of permission would fail
        // the same way again.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        problem = "cannot create a temporary file beside " + target + ": " + std::strerror(errno);
        return false;
    }
    // The new file starts with default permissions, so the old ones are copied: a 0600 file stays
    // 0600. The mask drops the file type bits.
    if (replacing) ::fchmod(fd, existing.st_mode & 07777);
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    const bool written = writeAll(fd, bytes) && (step(AtomicWriteStep::Sync), ::fsync(fd) == 0);
    // Saved because close may change errno.
    const int error = errno;
    ::close(fd);
    if (!written) {
        problem = "cannot write " + temp + ": " + std::strerror(error);
        ::unlink(temp.c_str());
        return false;
    }
    if (faultHook() && !faultHook()(temp)) {
        problem = "write of " + path + " abandoned before rename";
        return false;  // the temporary file stays behind, as after a crash
    }
    step(AtomicWriteStep::Rename);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        problem = "cannot rename " + temp + " to " + target + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectoryOf(target);
    return true;
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string problem;
    if (writeFileAtomically(path, bytes, problem)) return true;
    logWarning(kTag, "%s", problem.c_str());
    return false;
}

// Opens the target itself and empties it, so the old content is gone at once. The caller owns the
// returned file and closes it with fclose; on failure the result is null, and `problem`, if given,
// tells why.
std::FILE* openFileForWriting(const std::string& path, std::string* problem) {
    std::string why;
    const std::string target = resolveWriteTarget(path, why);
    int fd = -1;
    if (!target.empty()) {
        // No link followed and no blocking here: what was checked is what gets opened.
        fd = ::open(target.c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        // Checked again on the open descriptor, since the path may have come to name something
        // else after resolveWriteTarget.
        struct stat info {};
        if (fd < 0) {
            why = target + ": " + std::strerror(errno);
        } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            why = target + " is " + kindOf(info.st_mode) + ", which is never replaced";
            ::close(fd);
            fd = -1;
        }
    }
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "w");
    // fdopen takes over the descriptor only when it succeeds.
    if (fd >= 0 && !file) {
        why = target + ": " + std::strerror(errno);
        ::close(fd);
    }
    if (!file) {
        logWarning(kTag, "cannot write %s", why.c_str());
        if (problem) *problem = why;
    }
    return file;
}

}  // namespace engine
