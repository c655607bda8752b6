#pragma once

#include <cstdint>
#include <memory>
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
/// file knows its size at once; its pixels come from its loader (TextureLoader), which decides
/// when they are decoded and lets them go after the upload.
class Texture : public Ref {
public:
    /// Takes straight-alpha pixels; returns an autoreleased texture, or null for an empty image.
    static Texture* create(Image image);
    /// A picture from a file, of `width` × `height`, whose premultiplied pixels `job` makes;
    /// only its loader runs or takes the job. `name` is for the log. Autoreleased.
    static Texture* createFromFile(int width, int height, std::shared_ptr<PendingPixels> job,
                                   std::string name);
    /// A transparent picture of `width` × `height` (a canvas), its pixels made only if read:
    /// the GL backend makes it as an empty texture it clears, without building, premultiplying
    /// or uploading zeros. Null for an empty size; autoreleased.
    static Texture* createTransparent(int width, int height);

    Size pixelSize() const { return {float(m_width), float(m_height)}; }
    /// Premultiplied RGBA, rows from the top, as held: a canvas's are made on first read; a
    /// picture from a file has them only once its loader gave them (`TextureLoader::pixels`).
    const Image& pixels() const;
    /// Its pixels can be had without decoding or waiting: held, or decoded ahead.
    bool pixelsReady() const;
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

    struct BackendData {
        virtual ~BackendData() = default;
    };
    BackendData* backendData() const { return m_backend.get(); }
    void setBackendData(std::unique_ptr<BackendData> data) { m_backend = std::move(data); }

private:
    friend class TextureLoader;  // gives a picture from a file its pixels, and takes them back
    Texture(int width, int height);
    ~Texture() override;

    int m_width;
    int m_height;
    mutable Image m_image;  // a canvas's made on first read
    mutable bool m_hasPixels = true;
    std::shared_ptr<PendingPixels> m_job;  // a picture from a file's
    std::string m_name;
    Rect m_box;
    bool m_hasBox = false;
    bool m_opaque = false;
    bool m_transparent = false;
    std::vector<Rect> m_parts;
    std::uint64_t m_id;
    std::uint64_t m_contentVersion = 0;
    std::unique_ptr<BackendData> m_backend;
};

}  // namespace engine
