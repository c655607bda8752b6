#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Image.h"
#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Size.h"
#include "io/VisibleArea.h"

namespace engine {

class PendingPixels;

/// A picture ready to draw. Keeps its pixels premultiplied in memory; the GL backend uploads
/// them on first use and keeps its texture object in `backendData`. A texture made from a
/// file knows its size at once and gets its pixels when they are first read: decoded ahead by
/// a worker, or here and then.
class Texture : public Ref {
public:
    /// Takes straight-alpha pixels; returns an autoreleased texture, or null for an empty image.
    static Texture* create(Image image);
    /// `pixels` makes premultiplied pixels of `width` × `height`; `name` goes into the log
    /// line when it reports an error (its pixels are used all the same, if any; else the
    /// picture is transparent). Autoreleased.
    static Texture* createPending(int width, int height, std::shared_ptr<PendingPixels> pixels,
                                  std::string name);
    /// A transparent picture of `width` × `height` (a canvas), its pixels made only if read:
    /// the GL backend makes it as an empty texture it clears, without building, premultiplying
    /// or uploading zeros. Null for an empty size; autoreleased.
    static Texture* createTransparent(int width, int height);

    Size pixelSize() const { return {float(m_width), float(m_height)}; }
    /// Premultiplied RGBA, rows from the top; made (or waited for) on first read.
    const Image& pixels() const;
    /// Pixels can be read without making them or waiting for them.
    bool pixelsReady() const;
    /// After an upload: a texture that can make its pixels again lets go of them.
    void releasePixels();
    /// For an upload after which the texture lets go of its pixels: hands them over (made or
    /// waited for first), so the upload may change them in place. Nullopt for a texture that
    /// keeps its pixels, as it could not make them again.
    std::optional<Image> takePixelsForUpload();
    std::uint64_t id() const { return m_id; }
    /// Changes whenever the texture is drawn into (a render target), so that damage tracking
    /// redraws what shows it.
    std::uint64_t contentVersion() const { return m_contentVersion; }
    void markContentChanged() { ++m_contentVersion; }
    /// Made by `createTransparent` and its pixels never read: every one is transparent black.
    bool transparentUnmade() const { return m_transparent && !m_hasPixels; }
    /// Every pixel fully opaque: a picture whose file has no alpha channel or transparent
    /// colour (and whose pixels decoded). The GL backend draws nothing under one that covers
    /// the whole frame.
    bool opaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    /// For a picture from a file, once its pixels have been made: the box (in pixels, rows
    /// from the top) outside which every pixel is fully transparent; null when not known, or
    /// for generated and drawn-into textures. Sprites draw only this box, or its parts.
    const Rect* visibleBox() const { return m_hasBox ? &m_box : nullptr; }
    /// With the box: the parts of it that cover every pixel not fully transparent, where
    /// they are much smaller than it (scattered stars over a whole screen); else empty.
    const std::vector<Rect>& visibleParts() const { return m_parts; }
    /// The area a picture's file records, known before its pixels are made (hit tests by the
    /// visible box work without decoding); the pixels' own area replaces it when they are.
    void setVisibleArea(VisibleArea area);

    /// Decoded size (width × height × 4) of every texture alive, wherever its pixels are kept.
    static std::size_t liveBytes();
    /// Running totals: pictures whose pending pixels the engine thread took, and the time it
    /// spent on them (decoding them itself or waiting for a worker).
    struct PixelStats {
        std::uint64_t taken = 0;
        double seconds = 0;
    };
    static const PixelStats& pixelStats();

    struct BackendData {
        virtual ~BackendData() = default;
    };
    BackendData* backendData() const { return m_backend.get(); }
    void setBackendData(std::unique_ptr<BackendData> data) { m_backend = std::move(data); }

private:
    Texture(int width, int height);
    ~Texture() override;
    void takePending() const;

    int m_width;
    int m_height;
    mutable Image m_image;
    mutable bool m_hasPixels = true;
    std::shared_ptr<PendingPixels> m_pending;
    std::string m_name;
    mutable Rect m_box;
    mutable bool m_hasBox = false;
    mutable bool m_opaque = false;
    bool m_transparent = false;
    mutable std::vector<Rect> m_parts;
    std::uint64_t m_id;
    std::uint64_t m_contentVersion = 0;
    std::unique_ptr<BackendData> m_backend;
};

/// The box (rows from the top) of the pixels whose alpha is not 0, widened by one pixel on
/// each side within the picture, as linear filtering spreads each pixel by up to one; empty
/// when every pixel is transparent.
Rect visibleBounds(const Image& image);
/// The visible box, and its parts: tiles of 32 × 32 pixels with a pixel not fully transparent
/// within one pixel of them, joined along rows and then down; none when they would cover
/// more than half the box.
/// The asset build records the same area in its files (assets/lumi/visible.py): change both.
VisibleArea visibleArea(const Image& image);

/// Straight to premultiplied alpha, rounding to nearest: c × a / 255.
void premultiplyAlpha(Image& image);

}  // namespace engine
