#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace lumisette {

/// Keeps every photo the photo shoot saves. When the game has written its photo file, the
/// file gets the character's look as a text chunk and a copy goes to the album folder as
/// "YYYY-MM-DD_HH-MM-SS.png" (local time; "-N" before ".png" for the Nth that second), where
/// the newest `kKept` stay. Failures (a full disk, a read-only folder) are logged as warnings;
/// the game goes on.
///
/// Tidying the album removes only what the album itself wrote: regular files directly in the
/// folder whose names have that exact form (digits checked), never the photo just kept, never
/// anything when the folder itself is a link, and the temporaries of writes killed midway
/// ("<name>.png.XXXXXX.tmp"). It lists the folder on a worker thread, so a large album costs
/// the game no frame; what it could not do is logged on the calling thread, at the next photo
/// or when waited for.
class PhotoAlbum {
public:
    static constexpr int kKept = 200;
    static constexpr const char* kPhotoFile = "Image_Save.png";
    /// Told of each photo with its album name ("YYYY-MM-DD_HH-MM-SS.png") and its bytes.
    using PhotoObserver =
        std::function<void(const std::string& name, const std::vector<std::uint8_t>& png)>;

    /// The album folder is "photos" in `dataDir` until `setFolder`.
    PhotoAlbum(
        std::string dataDir, std::function<std::string()> look,
        std::function<std::time_t()> clock = [] { return std::time(nullptr); });
    ~PhotoAlbum();
    PhotoAlbum(PhotoAlbum&&) = default;

    /// Where the desktop keeps the album: "Lumisette" in the pictures folder the desktop names
    /// (user-dirs.dirs), else "photos" in `dataDir`.
    static std::string defaultFolder(const std::string& dataDir);

    /// Told of every file the game writes; acts on the photo file only.
    void fileWritten(const std::string& path);

    /// How many photos the folder keeps; 0 keeps none there (a web page, whose data folder is
    /// loaded whole at each visit, offers each photo as a download instead).
    void setKept(int kept) { m_kept = kept; }
    void setPhotoObserver(PhotoObserver observer) { m_photoObserver = std::move(observer); }
    void setFolder(std::string folder);
    const std::string& folder() const { return m_folder; }

    /// Tidies the folder on a worker (at launch: what killed writes left of the album's photos
    /// and of the photo file, photos past kKept).
    void tidyInBackground();
    /// Until the tidying under way is done; logs what it could not do.
    void waitForTidying();

private:
    std::string m_photoPath;
    std::string m_folder;
    std::function<std::string()> m_look;
    std::function<std::time_t()> m_clock;
    int m_kept = kKept;
    PhotoObserver m_photoObserver;
    std::future<std::vector<std::string>> m_tidying;  ///< what it could not do

    std::string freeName(std::time_t when) const;
    void tidy(const std::string& justKept);
};

}  // namespace lumisette
