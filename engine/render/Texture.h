#pragma once

#include <cstdint>
#include <memory>

#include "base/Image.h"
#include "base/Ref.h"
#include "base/Size.h"

namespace engine {

/// A picture ready to draw. Keeps its pixels premultiplied in memory; the GL backend uploads
/// them on first use and keeps its texture object in `backendData`.
class Texture : public Ref {
public:
    /// Takes straight-alpha pixels; returns an autoreleased texture, or null for an empty image.
    static Texture* create(Image image);

    Size pixelSize() const { return {float(m_image.width), float(m_image.height)}; }
    /// Premultiplied RGBA, rows from the top.
    const Image& pixels() const { return m_image; }
    std::uint64_t id() const { return m_id; }
    /// Decoded size (width × height × 4) of every texture alive, wherever its pixels are kept.
    static std::size_t liveBytes();

    struct BackendData {
        virtual ~BackendData() = default;
    };
    BackendData* backendData() const { return m_backend.get(); }
    void setBackendData(std::unique_ptr<BackendData> data) { m_backend = std::move(data); }

private:
    explicit Texture(Image image);
    ~Texture() override;

    Image m_image;
    std::uint64_t m_id;
    std::unique_ptr<BackendData> m_backend;
};

}  // namespace engine
