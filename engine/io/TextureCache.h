#pragma once

#include <map>
#include <set>
#include <string>

#include "base/Image.h"
#include "base/RefPtr.h"
#include "io/PicturePlaceholder.h"
#include "render/Texture.h"

namespace engine {

class FileUtils;

/// Textures by file name: each picture is loaded once and shared. The cache holds one
/// reference per texture; whoever keeps a texture beyond the frame retains it.
class TextureCache {
public:
    explicit TextureCache(FileUtils& files) : m_files(files) {}

    /// The cached texture, else loads the PNG through FileUtils. A missing or corrupt picture
    /// that the asset set's size table lists becomes a placeholder of its size (see
    /// PictureSizes); otherwise null. Either is logged once per name.
    Texture* addImage(const std::string& name);
    /// Registers a generated picture under `name`, replacing any cached one.
    Texture* addImage(const std::string& name, Image image);
    /// Null when `name` is not cached; never loads.
    Texture* find(const std::string& name) const;

    /// Drops the cache's references; textures held elsewhere stay alive.
    void removeAllTextures();
    /// Frees every cached texture whose only reference is the cache's.
    void removeUnusedTextures();
    void removeTexture(const std::string& name) { m_textures.erase(name); }
    std::size_t size() const { return m_textures.size(); }

    /// Running totals since the cache was made: pictures read and decoded from files, and the
    /// engine thread's time spent on them (reading, decoding, premultiplying).
    struct LoadStats {
        std::uint64_t decoded = 0;
        double decodeSeconds = 0;
    };
    const LoadStats& loadStats() const { return m_stats; }

private:
    FileUtils& m_files;
    std::map<std::string, RefPtr<Texture>> m_textures;
    std::set<std::string> m_reportedFailures;
    PictureSizes m_sizes;
    LoadStats m_stats;
};

}  // namespace engine
