/*
 * Adds the current look to each newly written photo, keeps a dated copy in the album folder and
 * trims that folder to the newest m_kept photos. fileWritten does the first two on the calling
 * thread, then starts tidyFolder on a worker. One tidying runs at a time, held in m_tidying:
 * methods that start another, change the folder or choose a name in it call waitForTidying first.
 * The worker gets copies of what it needs and returns its problems as text, which waitForTidying
 * logs.
 */
#include "PhotoAlbum.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "PhotoLook.h"
#include "PngText.h"
#include "UserDirs.h"
#include "base/Log.h"
#include "io/AtomicFile.h"

namespace fs = std::filesystem;

namespace lumisette {
namespace {

constexpr const char* kTag = "album";

bool allDigits(std::string_view text) {
    // An empty text is refused explicitly, since all_of is true for one. The characters are taken
    // as unsigned because isdigit is undefined for negative values.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Exactly a name freeName gives: "YYYY-MM-DD_HH-MM-SS.png" or "YYYY-MM-DD_HH-MM-SS-N.png"
// with N from 2, so that a parent's "2019-07-14_12-00-00 beach.png" is never taken for one.
bool isAlbumName(std::string_view name) {
    // A 'd' stands for a digit and the other characters for themselves. Only the form is checked,
    // so month 99 would pass.
    constexpr std::string_view kForm = "dddd-dd-dd_dd-dd-dd";
    if (name.size() < kForm.size() + 4 || !name.ends_with(".png")) return false;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        if (kForm[i] == 'd' ? !std::isdigit((unsigned char)name[i]) : name[i] != kForm[i])
            return false;
    }
    // What stands between the stamp and ".png": empty, or a dash and one to nine digits. "-2" and
    // "-12" pass; "-0", "-02" and "-1" do not, as freeName does not produce them.
    const std::string_view count = name.substr(kForm.size(), name.size() - kForm.size() - 4);
    return count.empty() || (count.size() <= 10 && count[0] == '-' && count.size() > 1 &&
                             count[1] != '0' && allDigits(count.substr(1)) && count != "-1");
}

// The names sort by time taken; "-N" photos of one second sort after the first, by N.
bool takenBefore(const std::string& a, const std::string& b) {
    // The first 19 characters are the stamp. Within one second the shorter name comes first, which
    // puts ".png" before "-2.png" and "-9.png" before "-10.png"; plain string order would reverse
    // both pairs.
    return a.compare(0, 19, b, 0, 19) != 0 ? a < b
           : a.size() != b.size()          ? a.size() < b.size()
                                           : a < b;
}

// On a worker: lists the folder once, through a descriptor of the folder itself (opened
// without following a link), and removes only regular files by their names in it.
std::vector<std::string> tidyFolder(const std::string& folder, int kept,
                                    const std::string& justKept) {
    std::vector<std::string> problems;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A folder that does not exist yet has nothing to tidy and is no problem.
        if (errno != ENOENT) {
            problems.push_back(folder + " is a link or cannot be listed (" + std::strerror(errno) +
                               "); nothing in it is removed");
        }
        return problems;
    }
    // On success the listing owns the descriptor: it stays usable for fstatat and unlinkat until
    // closedir closes it. On failure it is still ours to close.
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return {folder + " cannot be listed; nothing in it is removed"};
    }
    std::vector<std::string> photos;
    auto remove = [&](const std::string& name) {
        if (::unlinkat(fd, name.c_str(), 0) != 0)
            problems.push_back("cannot remove " + folder + "/" + name + ": " +
                               std::strerror(errno));
    };
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        const bool photo = isAlbumName(name);
        // Leftover temporaries are recognised by the name temporaryOf gives for them. Other names
        // in the folder are passed over.
        if (!photo && !isAlbumName(engine::temporaryOf(name))) continue;
        struct stat info {};
        // Looks at the entry itself, so a symbolic link with an album name does not count as a
        // regular file and stays.
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (!photo) {
            // Temporaries go at once, whatever the count. This album has no write of its own under
            // way, because fileWritten waits for the tidying before it writes.
            remove(name);
        } else if (name != justKept) {
            photos.push_back(name);
        }
    }
    // The photo just kept counts among the newest, whatever its name says (a clock put back).
    const std::size_t room = std::size_t(kept) - (justKept.empty() ? 0 : 1);
    if (photos.size() > room) {
        std::sort(photos.begin(), photos.end(), takenBefore);
        for (std::size_t i = 0; i < photos.size() - room; ++i) remove(photos[i]);
    }
    ::closedir(listing);
    return problems;
}

}  // namespace

PhotoAlbum::PhotoAlbum(std::string dataDir, std::function<std::string()> look,
                       std::function<std::time_t()> clock)
    : m_photoPath((fs::path(dataDir) / kPhotoFile).lexically_normal().string()),
      m_folder((fs::path(dataDir) / "photos").lexically_normal().string()),
      m_look(std::move(look)),
      m_clock(std::move(clock)) {}

// Waits explicitly so that the problems of the last tidying still reach the log.
PhotoAlbum::~PhotoAlbum() {
    waitForTidying();
}

std::string PhotoAlbum::defaultFolder(const std::string& dataDir) {
    const std::string pictures = userDir("PICTURES");
    return (pictures.empty() ? fs::path(dataDir) / "photos" : fs::path(pictures) / "Lumisette")
        .lexically_normal()
        .string();
}

void PhotoAlbum::setFolder(std::string folder) {
    waitForTidying();
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    // An absolute path keeps the album in place if the working directory changes. Trailing slashes
    // are cut because a path ending in one would make open follow a link despite O_NOFOLLOW; a
    // lone "/" stays.
    m_folder = (error ? fs::path(folder) : absolute).lexically_normal().string();
    while (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
}

void PhotoAlbum::waitForTidying() {
    // get() leaves the future invalid, so a second call returns here and each problem is logged
    // once.
    if (!m_tidying.valid()) return;
    for (const std::string& problem : m_tidying.get())
        engine::logDebug(kTag, "%s", problem.c_str());
}

// Unlike tidy, this has no photo to spare, so all of them compete for the m_kept places, and it
// also clears temporaries left beside the photo file.
void PhotoAlbum::tidyInBackground() {
    waitForTidying();
    if (m_kept <= 0) return;
    m_tidying =
        std::async(std::launch::async, [folder = m_folder, kept = m_kept, photo = m_photoPath] {
            engine::removeLeftoverTemporaries(photo);
            return tidyFolder(folder, kept, {});
        });
}

void PhotoAlbum::tidy(const std::string& justKept) {
    waitForTidying();
    if (m_kept <= 0) return;
    // std::async copies its arguments, so the worker does not depend on the caller's string or on
    // later changes to the members.
    m_tidying = std::async(std::launch::async, tidyFolder, m_folder, m_kept, justKept);
}

void PhotoAlbum::fileWritten(const std::string& path) {
    // Both sides are normalised as text, so "a/./b" matches "a/b"; other files are ignored.
    if (fs::path(path).lexically_normal().string() != m_photoPath) return;
    // The folder is as the last tidying left it before a name is chosen in it.
    waitForTidying();
    std::ifstream in(m_photoPath, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    const auto withLook = withPngText(png, kLookKeyword, m_look());
    if (!withLook) {
        engine::logDebug(kTag, "%s is not a whole PNG; not kept", m_photoPath.c_str());
        return;
    }
    std::string problem;
    // A failure here is only logged: the copy below is written from memory and can still succeed.
    if (!engine::writeFileAtomically(m_photoPath, *withLook, problem)) {
        engine::logWarning(kTag, "the look could not be added to %s: %s", m_photoPath.c_str(),
                           problem.c_str());
    }
    const std::string copy = freeName(m_clock());
    // The observer hears of the photo before the copy is stored, and also when keeping is switched
    // off or fails.
    if (m_photoObserver) m_photoObserver(fs::path(copy).filename().string(), *withLook);
    if (m_kept <= 0) return;
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error) {
        problem = error.message();
    } else if (engine::writeFileAtomically(copy, *withLook, problem)) {
        engine::logDebug(kTag, "kept %s", copy.c_str());
        // Started only once the copy is in place, and given its name so that the trimming spares
        // it.
        tidy(fs::path(copy).filename().string());
        return;
    }
    // The player's photo is lost to the album: said where a parent sees it.
    engine::logWarning(kTag, "the photo could not be kept in %s: %s", m_folder.c_str(),
                       problem.c_str());
}

// The stamp is local time, so an hour repeated when clocks go back can also meet a taken name; the
// suffix covers that as well.
std::string PhotoAlbum::freeName(std::time_t when) const {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::string name = m_folder + "/" + stamp + ".png";
    // Two photos in one second: the second must not replace the first.
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as taken. The count
    // starts at 2, as isAlbumName expects: the second photo of a second ends in "-2.png".
    for (int n = 2; fs::exists(fs::symlink_status(name, error)); ++n)
        name = m_folder + "/" + stamp + "-" + std::to_string(n) + ".png";
    return name;
}

}  // namespace lumisette
