/*
 * Reacts to the game's write of its photo file: reads the file back, embeds the current look,
 * writes the result in place, and hands the same bytes to the observer and to a dated file in the
 * album folder. The file names are the album's only index, since their time stamps decide which
 * photos are the oldest and go first. Trimming follows a successful copy, so a failed one costs no
 * older photo.
 */
#include "PhotoAlbum.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "PhotoLook.h"
#include "PngText.h"
#include "base/Log.h"
#include "io/AtomicFile.h"

namespace fs = std::filesystem;

namespace lumisette {
namespace {

constexpr const char* kTag = "album";

// Only names of this shape are counted and removed by trim(), so other files in the folder stay.
// The length is tested first because the indexing relies on it: 19 characters of stamp plus 4 of
// ".png" make 23.
bool isAlbumName(const std::string& name) {
    // "YYYY-MM-DD_HH-MM-SS.png", or with "-N" before ".png" for a second photo that second.
    return name.size() >= 23 && name.compare(name.size() - 4, 4, ".png") == 0 && name[4] == '-' &&
           name[7] == '-' && name[10] == '_' && name[13] == '-' && name[16] == '-';
}

}  // namespace

PhotoAlbum::PhotoAlbum(std::string dataDir, std::function<std::string()> look,
                       std::function<std::time_t()> clock)
    : m_photoPath((fs::path(dataDir) / kPhotoFile).lexically_normal().string()),
      m_folder((fs::path(dataDir) / "photos").lexically_normal().string()),
      m_look(std::move(look)),
      m_clock(std::move(clock)) {}

void PhotoAlbum::fileWritten(const std::string& path) {
    // Both sides are normalised, so "data/./Image_Save.png" matches "data/Image_Save.png".
    if (fs::path(path).lexically_normal().string() != m_photoPath) return;
    std::ifstream in(m_photoPath, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    const auto withLook = withPngText(png, kLookKeyword, m_look());
    if (!withLook) {
        engine::logDebug(kTag, "%s is not a whole PNG; not kept", m_photoPath.c_str());
        return;
    }
    // A failure here does not end the work: the complete bytes are in memory and can still go to
    // the observer and the album.
    if (!engine::writeFileAtomically(m_photoPath, *withLook)) {
        engine::logDebug(kTag, "the look could not be added to %s", m_photoPath.c_str());
    }
    const std::string copy = freeName(m_clock());
    // Comes before the test of `m_kept`, so the observer gets the photo even when the folder keeps
    // none.
    if (m_photoObserver) m_photoObserver(fs::path(copy).filename().string(), *withLook);
    if (m_kept <= 0) return;
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error || !engine::writeFileAtomically(copy, *withLook)) {
        engine::logDebug(kTag, "the photo could not be kept in %s", m_folder.c_str());
        return;
    }
    engine::logDebug(kTag, "kept %s", copy.c_str());
    trim();
}

std::string PhotoAlbum::freeName(std::time_t when) const {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::string name = m_folder + "/" + stamp + ".png";
    // Two photos in one second: the second must not replace the first.
    for (int n = 2; fs::exists(name); ++n)
        name = m_folder + "/" + stamp + "-" + std::to_string(n) + ".png";
    return name;
}

void PhotoAlbum::trim() const {
    std::vector<fs::path> photos;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_folder, error)) {
        if (entry.is_regular_file(error) && isAlbumName(entry.path().filename().string())) {
            photos.push_back(entry.path());
        }
    }
    if (int(photos.size()) <= m_kept) return;
    // The names sort by time taken; "-N" photos of one second sort after the first.
    std::sort(photos.begin(), photos.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.filename().string(), y = b.filename().string();
        // Plain text order would put "-2.png" before ".png", as '-' sorts below '.', and "-10"
        // before "-2". Within one second the shorter name therefore goes first.
        return x.substr(0, 19) != y.substr(0, 19) ? x < y
               : x.size() != y.size()             ? x.size() < y.size()
                                                  : x < y;
    });
    // With 203 photos and 200 to keep, i takes 0, 1 and 2, the three oldest.
    for (std::size_t i = 0; i + std::size_t(m_kept) < photos.size(); ++i) {
        if (!fs::remove(photos[i], error)) {
            engine::logDebug(kTag, "cannot remove %s", photos[i].c_str());
        }
    }
}

}  // namespace lumisette
