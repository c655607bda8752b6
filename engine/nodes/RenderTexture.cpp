#include "nodes/RenderTexture.h"

#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace engine {
namespace {
constexpr const char* kTag = "RenderTexture";
}

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError(kTag, "no canvas of %dx%d points", width, height);
        return nullptr;
    }
    Texture* texture = Texture::createTransparent(width, height);
    if (!texture) return nullptr;
    auto* canvas = new RenderTexture();
    canvas->autorelease();
    canvas->m_texture = texture;
    canvas->setContentSize({float(width), float(height)});
    canvas->setAnchorPoint({0.5f, 0.5f});
    return canvas;
}

void RenderTexture::begin() {
    ++m_depth;
    Director::shared().renderer().beginRenderTarget(*m_texture);
}

void RenderTexture::beginWithClear(Color4F color) {
    begin();
    Director::shared().renderer().clearRenderTarget(color);
}

void RenderTexture::end() {
    if (m_depth == 0) {
        logError(kTag, "end() without begin()");
        return;
    }
    --m_depth;
    Director::shared().renderer().endRenderTarget();
}

void RenderTexture::clear(Color4F color) {
    Renderer& renderer = Director::shared().renderer();
    renderer.beginRenderTarget(*m_texture);
    renderer.clearRenderTarget(color);
    renderer.endRenderTarget();
}

void RenderTexture::drawNode(Node& node) {
    Renderer& renderer = Director::shared().renderer();
    renderer.beginRenderTarget(*m_texture);
    node.visit(renderer, AffineTransform::identity(), 255);
    renderer.endRenderTarget();
}

Image RenderTexture::newImage() const {
    Image image = Director::shared().renderer().readRenderTarget(*m_texture);
    if (!image.empty()) return image;
    // Nothing drawn on a GPU (or no GPU at all): the canvas's own, transparent, pixels.
    return m_texture->pixels();
}

namespace {

std::string inWritablePath(const FileUtils& files, const std::string& path) {
    return !path.empty() && path.front() == '/' ? path : files.writablePath() + path;
}

}  // namespace

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha) const {
    FileUtils& files = Director::shared().fileUtils();
    const std::string full = inWritablePath(files, path);
    const std::vector<std::uint8_t> png = encodePng(newImage(), withAlpha);
    if (png.empty() || !files.writeFileAtomically(full, png)) {
        logError(kTag, "cannot save the canvas to %s", full.c_str());
        return false;
    }
    return true;
}

namespace {

/// Frames a read-back waits for the driver at most before it reads (and waits there).
constexpr int kMostFramesToWait = 30;

/// Runs `then` at the start of a frame after this one, once the driver has drawn `target`.
void whenDrawn(RefPtr<Texture> target, int framesWaited, std::function<void()> then) {
    Director::shared().runOnEngineThread(
        [target = std::move(target), framesWaited, then = std::move(then)]() mutable {
            if (framesWaited < kMostFramesToWait &&
                !Director::shared().renderer().targetDrawn(*target)) {
                whenDrawn(std::move(target), framesWaited + 1, std::move(then));
                return;
            }
            then();
        });
}

}  // namespace

void RenderTexture::saveToFileInBackground(const std::string& path, bool withAlpha,
                                           std::function<void()> onFailure) const {
    FileUtils& files = Director::shared().fileUtils();
    std::string full = inWritablePath(files, path);
    // Read back once the driver has drawn the canvas, not in the frame that drew into it,
    // where the read would wait for the whole frame's rasterising; the GL context is the
    // engine thread's. The canvas itself may be gone by then: its texture stays.
    RefPtr<Texture> texture = m_texture;
    whenDrawn(
        texture, 0,
        [texture, full = std::move(full), withAlpha, onFailure = std::move(onFailure)]() mutable {
            Image image = Director::shared().renderer().readRenderTarget(*texture);
            if (image.empty()) image = texture->pixels();
            // encodePng logs what it refuses, and logging is the engine thread's: such an image
            // is never handed over, and its write fails as any other, told on the engine thread.
            const bool encodable =
                !image.empty() &&
                image.pixels.size() == std::size_t(image.width) * image.height * 4;
            Director::shared().fileUtils().writeFileInBackground(
                full,
                [image = std::move(image), withAlpha, encodable] {
                    return encodable ? encodePng(image, withAlpha) : std::vector<std::uint8_t>{};
                },
                [full, onFailure = std::move(onFailure)] {
                    logError(kTag, "cannot save the canvas to %s", full.c_str());
                    if (onFailure) onFailure();
                });
        });
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t opacity) {
    const Size size = contentSize();
    const Color3B c = color();
    const unsigned a = opacity;
    const Color4B tint{static_cast<std::uint8_t>(c.r * a / 255),
                       static_cast<std::uint8_t>(c.g * a / 255),
                       static_cast<std::uint8_t>(c.b * a / 255), static_cast<std::uint8_t>(a)};
    auto corner = [&](float x, float y, float u, float v) {
        const Vec2 p = toWorld.apply({x, y});
        return Vertex{p.x, p.y, u, v, tint};
    };
    // The canvas stores its top row first, as every texture does.
    const Quad quad{corner(0, 0, 0, 1), corner(size.width, 0, 1, 1), corner(0, size.height, 0, 0),
                    corner(size.width, size.height, 1, 0)};
    renderer.submit({m_texture.get(), m_blend, nullptr}, {&quad, 1});
}

}  // namespace engine
