#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace lumisette {

/// Keeps every photo the photo shoot saves. When the game has written its photo file, the
/// file gets the character's look as a text chunk and a copy goes to the album,
/// "photos/YYYY-MM-DD_HH-MM-SS.png" (local time) in the data directory, which keeps the
/// newest `kKept`. Failures (a full disk, a read-only folder) are logged; the game goes on.
class PhotoAlbum {
public:
    static constexpr int kKept = 200;
    static constexpr const char* kPhotoFile = "Image_Save.png";
    /// Told of each photo with its album name ("YYYY-MM-DD_HH-MM-SS.png") and its bytes.
    using PhotoObserver =
        std::function<void(const std::string& name, const std::vector<std::uint8_t>& png)>;

    PhotoAlbum(
        std::string dataDir, std::function<std::string()> look,
        std::function<std::time_t()> clock = [] { return std::time(nullptr); });

    /// Told of every file the game writes; acts on the photo file only.
    void fileWritten(const std::string& path);

    /// How many photos the folder keeps; 0 keeps none there (a web page, whose data folder is
    /// loaded whole at each visit, offers each photo as a download instead).
    void setKept(int kept) { m_kept = kept; }
    void setPhotoObserver(PhotoObserver observer) { m_photoObserver = std::move(observer); }

    const std::string& folder() const { return m_folder; }

private:
    std::string m_photoPath;
    std::string m_folder;
    std::function<std::string()> m_look;
    std::function<std::time_t()> m_clock;
    int m_kept = kKept;
    PhotoObserver m_photoObserver;

    std::string freeName(std::time_t when) const;
    void trim() const;
};

}  // namespace lumisette
