#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Image.h"
#include "base/RefPtr.h"
#include "io/PicturePlaceholder.h"
#include "render/Texture.h"

namespace engine {

class DecodePool;
class FileUtils;
class Renderer;

/// Textures by file name, and when their pictures are decoded: each picture is loaded once
/// and shared. The loader holds one reference per texture; whoever keeps a texture beyond the
/// frame retains it.
///
/// A picture's size comes from its file's header at once; its pixels are decoded by io's
/// `decodePicture`, as a job only the loader runs or takes: on worker threads as soon as the
/// picture is asked for (`setDecodeAhead`), paced over a fade (`paceDecoding`), else here when
/// first needed (`pixels`, `takePixels`). `uploadReady` hands the decoded ones to the renderer
/// before a frame shows them; the GL backend asks `takePixels` for any it draws before that.
class TextureLoader {
public:
    explicit TextureLoader(FileUtils& files);
    ~TextureLoader();

    /// The loaded texture, else reads the PNG through FileUtils. A missing picture, or one whose
    /// header or chunks are broken, that the asset set's size table lists becomes a placeholder
    /// of its size (see PictureSizes); otherwise null. Either is logged once per name. Pixels
    /// that turn out unreadable when decoded are the placeholder too, logged then.
    Texture* addImage(const std::string& name);
    /// A picture file's bytes had elsewhere (a particle file's embedded picture), loaded as
    /// `addImage` loads the file `name`, under that name, replacing any loaded one.
    Texture* addFile(const std::string& name, std::vector<std::uint8_t> file);
    /// Registers a generated picture under `name`, replacing any loaded one.
    Texture* addImage(const std::string& name, Image image);
    /// Null when `name` is not loaded; never loads.
    Texture* find(const std::string& name) const;

    /// Drops the loader's references; textures held elsewhere stay alive.
    void removeAllTextures();
    /// Frees every texture whose only reference is the loader's.
    void removeUnusedTextures();
    void removeTexture(const std::string& name) { m_textures.erase(name); }
    std::size_t size() const { return m_textures.size(); }
    std::vector<std::string> names() const;

    /// Names whose file is missing for now but on its way (the web page loads most of the set
    /// behind the first screens). Such a picture that the size table lists becomes a texture
    /// of that size whose file is read when its pixels are first needed, instead of a
    /// placeholder; whoever sets this must not let it be drawn before the file is there (a
    /// file still missing then gives the placeholder's pixels, logged).
    void setArriving(std::function<bool(const std::string&)> arriving) {
        m_arriving = std::move(arriving);
    }

    /// Decode on worker threads as soon as a picture is asked for (for a renderer that draws);
    /// otherwise only when its pixels are read. `paced`: pictures wait for `paceDecoding`.
    void setDecodeAhead(bool ahead, bool paced = false);
    /// Uploads textures asked for since whose pixels are decoded, without waiting, until
    /// `budgetSeconds` are spent (at least one a call): a scene's pictures spread over the
    /// frames of its fade, and one not uploaded by its first draw is uploaded there. Where
    /// there are no worker threads, it decodes them too, within the same budget. One
    /// full-screen picture takes about 2 ms with a software rasteriser, so the default lets
    /// one of those through a frame rather than two or three.
    void uploadReady(Renderer& renderer, double budgetSeconds = 0.001);
    /// Uploads every texture asked for and not uploaded yet, waiting for the workers' decoding
    /// (or decoding here what none started): for the start-up, before the first frame.
    void uploadAll(Renderer& renderer);
    /// Once a frame, when paced: lets the workers have the pictures asked for since, all of
    /// them, or while a fade still shows the old scene for `framesUntilShown` more frames, a
    /// share of them, so their decoding is spread over those frames instead of taking the
    /// CPUs (the GL driver's too) in the first ones.
    void paceDecoding(double framesUntilShown);

    /// `texture`'s pixels, premultiplied: a picture from a file that has none is decoded
    /// here, or its worker's pixels waited for. Pixels that turn out unreadable are logged and
    /// stood in for. The one place a picture's pixels are taken from its decode job; it needs
    /// no loader, as a texture may outlive the loader that made it.
    static const Image& pixels(Texture& texture);
    /// For an upload: a picture from a file hands its pixels over (had as `pixels` has them)
    /// and lets go of them, so the upload may change them in place; read again, they are
    /// decoded again. Nullopt for any other texture, which keeps its pixels.
    static std::optional<Image> takePixels(Texture& texture);
    /// Running totals: pictures whose pixels the engine thread took, and the time it spent on
    /// them (decoding them itself or waiting for a worker).
    struct DecodeStats {
        std::uint64_t taken = 0;
        double seconds = 0;
    };
    static const DecodeStats& decodeStats();

private:
    Texture* load(const std::string& name, std::optional<std::vector<std::uint8_t>> bytes);
    bool isWaitingForUpload(const Texture& texture) const;
    Texture* addArriving(const std::string& name, Size size);

    FileUtils& m_files;
    std::map<std::string, RefPtr<Texture>> m_textures;
    std::set<std::string> m_reportedFailures;
    PictureSizes m_sizes;
    std::function<bool(const std::string&)> m_arriving;
    std::unique_ptr<DecodePool> m_pool;  ///< null unless decoding ahead
    bool m_paced = false;
    std::vector<RefPtr<Texture>> m_toUpload;
};

}  // namespace engine
