#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace lumisette {

/// Keeps every photo the photo shoot saves. When the game has written its photo file, the
/// file gets the character's look as a text chunk and a copy goes to the album,
/// "photos/YYYY-MM-DD_HH-MM-SS.png" (local time) in the data directory, which keeps the
/// newest `kKept`. Failures (a full disk, a read-only folder) are logged; the game goes on.
class PhotoAlbum {
public:
    static constexpr int kKept = 200;
    static constexpr const char* kPhotoFile = "Image_Save.png";

    PhotoAlbum(
        std::string dataDir, std::function<std::string()> look,
        std::function<std::time_t()> clock = [] { return std::time(nullptr); });

    /// Told of every file the game writes; acts on the photo file only.
    void fileWritten(const std::string& path);

    const std::string& folder() const { return m_folder; }

private:
    std::string m_photoPath;
    std::string m_folder;
    std::function<std::string()> m_look;
    std::function<std::time_t()> m_clock;

    std::string freeName(std::time_t when) const;
    void trim() const;
};

}  // namespace lumisette
