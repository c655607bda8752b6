#include "render/gl/GlRenderer.h"

#ifndef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "render/FrameDamage.h"
#include "render/Program.h"
#include "render/Texture.h"
#include "render/gl/GlResources.h"
#include "render/gl/StandardShaders.h"

namespace engine {
namespace {

constexpr const char* kTag = "GlRenderer";
/// Quads per draw call at most: 1,024 indices. llvmpipe cuts longer indexed draws into
/// segments of 341 triangles, and sets up two triangles as one rectangle (much cheaper to
/// rasterise) only in a draw that reaches it whole as a multiple of 6 vertices.
constexpr std::size_t kDrawQuads = 170;
/// Quads in one batch at most: 4 vertices each must stay within 16-bit indices; whole draws.
constexpr std::size_t kBatchQuads = 24 * kDrawQuads;
/// The most quads that wait for one upload.
constexpr std::size_t kBufferQuads = 4 * kBatchQuads;
/// Frames between checks for GL errors. In WebGL glGetError waits until the browser's GPU
/// process has run every command sent before it, which took 1-15 ms of each frame (against
/// 0.1-0.2 ms without it) on the main screen under SwiftShader; the browser checks once a
/// second instead.
#ifdef __EMSCRIPTEN__
constexpr int kFramesPerErrorCheck = 60;
#else
constexpr int kFramesPerErrorCheck = 1;
#endif

/// Where drawing goes: a framebuffer, its size in pixels and the points it shows.
struct Target {
    GLuint framebuffer = 0;
    int width = 0, height = 0;
    Size points;
    /// Render targets store their top row first, like every other texture.
    bool topRowFirst = false;
    /// The render target's texture; 0 for the frame.
    std::uint64_t textureId = 0;
    Texture* texture = nullptr;
};

void unpremultiply(Image& image) {
    auto& px = image.pixels;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            px[i] = px[i + 1] = px[i + 2] = 0;
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            px[i + c] = static_cast<std::uint8_t>(std::min(255u, (px[i + c] * 255u + a / 2) / a));
        }
    }
}

/// A quad's area in points (a parallelogram's: its two edges from the bottom-left corner).
double pointArea(const Quad& q) {
    return std::abs(double(q.br.x - q.bl.x) * (q.tl.y - q.bl.y) -
                    double(q.br.y - q.bl.y) * (q.tl.x - q.bl.x));
}

/// A quad over all of a frame of `points`, texture one to one, rows from the bottom.
Quad frameQuad(Size points, Color4B color) {
    const float w = points.width, h = points.height;
    return {{0, 0, 0, 0, color}, {w, 0, 1, 0, color}, {0, h, 0, 1, color}, {w, h, 1, 1, color}};
}

/// Scales the quads' colours (premultiplied, alpha kept) to `dim` / 255.
void dimQuads(std::span<Quad> quads, std::uint8_t dim) {
    const auto scale = [dim](std::uint8_t& c) {
        c = static_cast<std::uint8_t>((c * dim + 127) / 255);
    };
    for (Quad& q : quads) {
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            scale(v->color.r), scale(v->color.g), scale(v->color.b);
        }
    }
}

/// Hashes the uniform values a program state sets (FNV-1a over names and values).
class UniformHash final : public UniformSetter {
public:
    std::uint64_t value = 14695981039346656037ull;
    void setFloat(const char* name, float v) override { mix(name, &v, 1); }
    void setVec4(const char* name, const float* v) override { mix(name, v, 4); }
    void setMat3(const char* name, const float* v) override { mix(name, v, 9); }
    void setMat4(const char* name, const float* v) override { mix(name, v, 16); }

private:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    void mix(const char* name, const float* v, std::size_t count) {
        bytes(name, std::strlen(name));
        bytes(v, count * sizeof(float));
    }
};

Image readPixels(GLuint framebuffer, int width, int height, bool topRowFirst) {
    Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    if (image.empty()) return {};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    if (!topRowFirst) {
        const std::size_t row = std::size_t(width) * 4;
        for (int y = 0; y < height / 2; ++y) {
            std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                             image.pixels.begin() + (height - 1 - y) * row);
        }
    }
    unpremultiply(image);
    return image;
}

class GlUniformSetter final : public UniformSetter {
public:
    void bind(GlProgramData* program) { m_program = program; }
    void setFloat(const char* name, float value) override {
        if (GLint at = m_program->location(name); at >= 0) glUniform1f(at, value);
    }
    void setVec4(const char* name, const float* value) override {
        if (GLint at = m_program->location(name); at >= 0) glUniform4fv(at, 1, value);
    }
    void setMat3(const char* name, const float* columnMajor) override {
        if (GLint at = m_program->location(name); at >= 0) {
            glUniformMatrix3fv(at, 1, GL_FALSE, columnMajor);
        }
    }
    void setMat4(const char* name, const float* columnMajor) override {
        if (GLint at = m_program->location(name); at >= 0) {
            glUniformMatrix4fv(at, 1, GL_FALSE, columnMajor);
        }
    }

private:
    GlProgramData* m_program = nullptr;
};

class GlRenderer final : public Renderer {
public:
    explicit GlRenderer(bool bgraWhereAvailable);
    ~GlRenderer() override;
    bool valid() const { return m_default.valid(); }

    void beginFrame(Size designSize, Size framePixels, Color4F clearColor) override;
    void submit(const DrawState& state, std::span<const Quad> quads) override;
    void endFrame() override;
    std::vector<PixelBox> lastFrameChanged() const override { return m_changed; }
    FrameStats lastFrameStats() const override { return m_last; }
    void warmUp(const Program* program) override;
    Image readFrame() override;
    bool setDamageTracking(DamageTracking mode, bool showDamage) override;
    void checkDamage(bool on) override { m_checkDamage = on; }
    std::pair<Image, Image> damageMismatch() override { return m_mismatch; }
    bool drawsPictures() const override { return true; }
    void upload(const Texture& texture, Image pixels) override;
    bool dimDrawing(std::uint8_t keep) override;

    void beginRenderTarget(Texture& target) override;
    void endRenderTarget() override;
    void clearRenderTarget(Color4F color) override;
    Image readRenderTarget(Texture& target) override;
    bool targetDrawn(const Texture& target) override;

private:
    /// A run of pending quads with one state; `first` indexes m_pending.
    struct Batch {
        DrawState state;
        std::size_t first = 0, count = 0;
        /// Dimmed to this (of 255): the default program's in its vertex colours, a custom
        /// one's through the blend.
        std::uint8_t dim = 255;
        /// Clamps what is under its quads to their colour (blend equation min).
        bool clamp = false;
        /// A texture of the renderer's own (a kept frame) drawn instead of state.texture.
        GLuint own = 0;
    };
    void append(const DrawState& state, std::span<const Quad> quads, std::uint8_t dim, bool clamp);
    /// Appends `quads` dimmed to `dim` as submit draws them (added light clamped).
    void appendDimmed(const DrawState& state, std::span<const Quad> quads, std::uint8_t dim);
    /// Damage tracking: a frame's quads are kept until its end, then the changed part drawn.
    bool recording() const {
        return m_damageMode != DamageTracking::Off && m_inFrame && m_savedTargets.empty();
    }
    void record(const DrawState& state, std::span<const Quad> quads);
    DrawKey keyFor(const DrawState& state, std::uint8_t dim) const;
    /// Draws what changed in the recorded frame into `target`; returns what was redrawn.
    FrameDamage drawChanges(const Target& target);
    /// Redraws `damage` of the recorded frame into `target`.
    void drawDamage(const Target& target, const DrawList& frame, const FrameDamage& damage);
    /// A fade's frame whose first `runs` are dimmed to `dim`: they are kept undimmed in the
    /// scene texture (redrawn where they changed), which is copied dimmed into `target`, the
    /// rest drawn over it. Returns what of the scene was redrawn.
    FrameDamage composeFade(const Target& target, const DrawList& frame, std::size_t runs,
                            std::uint8_t dim);
    /// Draws the scene texture over all of `target`, its colour times `dim` / 255.
    void copyScene(const Target& target, std::uint8_t dim);
    /// The scene texture of `target`'s size, made or remade (then it holds nothing).
    void keepSceneTexture(const Target& target);
    /// Lets go of the scene texture and its list once a fade is over.
    void releaseScene();
    /// The kept frame texture of the frame's size, made or remade (then all is redrawn).
    void keepFrameTexture();
    /// A texture of the frame's size (BGRA where the others are) and a framebuffer on it.
    void makeFrameTarget(int width, int height, GLuint& texture, GLuint& framebuffer);
    /// Draws `frame` whole (over `kept` itself once read, when drawn in place into the
    /// surface's own buffer; else into a spare target) and compares it with `kept`.
    void compareWithWhole(const Target& kept, const DrawList& frame);
    /// Draws `frame` whole into `target`; a fade's as its scene with the fade's quad over it.
    void drawWhole(const Target& target, const DrawList& frame);
    /// Copies the kept frame to the surface, tinting the damage where asked.
    void present(const FrameDamage& damage);
    /// One quad of an opaque picture, drawn the default way without transparency, that
    /// covers the whole frame: it replaces every pixel drawn before it.
    bool coversFrame(const DrawState& state, std::span<const Quad> quads) const;
    /// The dimming of what is submitted now: none inside a target begun after it was set.
    std::uint8_t dimNow() const { return m_savedTargets.size() == m_dimDepth ? m_dim : 255; }
    void bindBlend(BlendFunc blend, std::uint8_t dim);

    void resetDeviceState();
    void bindTarget(const Target& target);
    void flush();
    /// Draws `batch` in draws of kDrawQuads; with `only`, those whose box (in `boxes`, one per
    /// draw) meets it.
    void draw(const Batch& batch, std::size_t bufferQuad, const Rect* only,
              const Rect* boxes = nullptr);
    /// Binds what `batch` draws with, its quads starting at `bufferQuad`.
    void bindBatch(const Batch& batch, std::size_t bufferQuad);
    /// Draws `data`'s variants invisibly (see Renderer::warmUp); keeps pending quads pending.
    void compileVariants(GlProgramData& data);
    GlProgramData& programFor(const DrawState& state);

    std::shared_ptr<GlOwner> m_owner = std::make_shared<GlOwner>();
    GlProgramData m_default;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_white = 0;
    GlUniformSetter m_uniforms;

    // Quads wait until the pass (a frame or a render target) ends or kBufferQuads are
    // pending, then go up with one buffer upload and one draw call per batch: a run of
    // one-quad batches (textures interleaved) costs a draw each, not an upload each.
    std::vector<Quad> m_pending;  // reserved once
    std::vector<Batch> m_batches;
    /// The buffer offset (in quads) the vertex attributes point at; npos: not set.
    std::size_t m_attributeBase = std::size_t(-1);

    Target m_target;
    Target m_frame;
    std::vector<Target> m_savedTargets;
    std::array<float, 16> m_projection{};
    std::uint64_t m_projectionSerial = 1;

    // Bound GL state, so unchanged state costs no GL call.
    GLuint m_boundProgram = 0;
    GLuint m_boundTexture = 0;
    BlendFunc m_boundBlend;
    std::uint8_t m_boundBlendColor = 255;

    std::uint8_t m_dim = 255;
    std::size_t m_dimDepth = 0;
    bool m_undimmableLogged = false;
    bool m_canDim = false;
    std::vector<Quad> m_clampQuads;
    /// While damage is redrawn: each flush draws its batches once per rectangle, scissored,
    /// only the draws whose quads meet it (`points`, a pixel wider).
    struct Scissor {
        FrameDamage::PixelRect pixels;
        Rect points;
    };
    std::vector<Scissor> m_scissors;
    std::vector<Rect> m_drawBoxes;  // per draw of a scissored flush, its quads' box

#ifndef __EMSCRIPTEN__  // WebGL 1 has no fences: `targetDrawn` cannot tell there
    /// Per render target ended since it was last found drawn, a fence after its last draw
    /// (GLES 3 only).
    struct TargetFence {
        std::uint64_t textureId;
        GLsync fence;
    };
    std::vector<TargetFence> m_targetFences;
    bool m_canFence = false;
#endif

    DamageTracking m_damageMode = DamageTracking::Off;
    bool m_showDamage = false;
    bool m_checkDamage = false;
    std::pair<Image, Image> m_mismatch;
    GLuint m_checkTexture = 0, m_checkFramebuffer = 0;
    bool m_inFrame = false;
    bool m_redrawAll = true;
    bool m_dimmedFrame = false;
    Color4F m_clearColor;
    std::array<DrawList, 2> m_drawn;  // this frame's and the one before's
    /// Per canvas, what was drawn into it since a frame last showed it.
    CanvasDrawings m_canvasDrawn;
    /// Notes that the bound canvas is drawn into at `box` (its points), all of it when null.
    void noteCanvasDrawn(const Rect* box);
    /// The canvases `frame` shows are seen as they are now.
    void canvasesSeen(const DrawList& frame);
    std::size_t m_now = 0;
    GLuint m_keptTexture = 0, m_keptFramebuffer = 0;
    int m_keptWidth = 0, m_keptHeight = 0;
    /// Under a fade, the scene undimmed and what it holds (m_scene valid when m_sceneValid);
    /// m_composed: the last frame was such a fade's.
    GLuint m_sceneTexture = 0, m_sceneFramebuffer = 0;
    int m_sceneWidth = 0, m_sceneHeight = 0;
    DrawList m_scene, m_sceneNext;
    bool m_sceneValid = false;
    bool m_composed = false;
    /// The last frame began as a copy of the scene texture: every pixel was written.
    bool m_copiedScene = false;
    std::size_t m_fadeRuns = 0;
    std::uint8_t m_fadeDim = 255;
    Size m_lastPoints;
    /// The last frame's framebuffer and size: drawing in place into another (a window's
    /// letterbox framebuffer in place of the window's own) starts from pixels it never drew.
    GLuint m_lastFramebuffer = 0;
    int m_lastWidth = 0, m_lastHeight = 0;

    FrameStats m_current;
    FrameStats m_last;
    std::vector<PixelBox> m_changed;  ///< of the surface, by the last frame
    int m_framesSinceErrorCheck = 0;
};

GlRenderer::GlRenderer(bool bgraWhereAvailable)
    : m_default(m_owner, shaders::positionTextureColorVertex,
                shaders::positionTextureColorFragment) {
    m_pending.reserve(kBufferQuads);
    m_owner->bgra = bgraWhereAvailable && glBgraTexturesWork();
    m_canDim = glHasBlendMin();
#ifndef __EMSCRIPTEN__
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    m_canFence = version && std::string_view(version).starts_with("OpenGL ES 3");
#endif
    logDebug(kTag, "textures and render targets: %s", m_owner->bgra ? "BGRA" : "RGBA");

    glGenBuffers(1, &m_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);

    // Corners come as bl, br, tl, tr: two triangles bl-br-tl and tl-br-tr.
    std::vector<GLushort> indices(kBatchQuads * 6);
    for (std::size_t q = 0; q < kBatchQuads; ++q) {
        const auto v = static_cast<GLushort>(q * 4);
        const std::array<GLushort, 6> quad{
            v, GLushort(v + 1), GLushort(v + 2), GLushort(v + 2), GLushort(v + 1), GLushort(v + 3)};
        std::copy(quad.begin(), quad.end(), indices.begin() + q * 6);
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);

    const std::array<std::uint8_t, 4 * 4> white{255, 255, 255, 255, 255, 255, 255, 255,
                                                255, 255, 255, 255, 255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glUploadTexture(2, 2, white.data(), m_owner->bgra);

    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    m_frame = {GLuint(framebuffer), viewport[2], viewport[3],
               Size{float(viewport[2]), float(viewport[3])}, false};
    m_target = m_frame;
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        logError(kTag, "GL error 0x%x while setting up", error);
    }
}

GlRenderer::~GlRenderer() {
    for (GLuint f : {m_keptFramebuffer, m_checkFramebuffer, m_sceneFramebuffer}) {
        if (f) glDeleteFramebuffers(1, &f);
    }
    for (GLuint t : {m_keptTexture, m_checkTexture, m_sceneTexture}) {
        if (t) glDeleteTextures(1, &t);
    }
#ifndef __EMSCRIPTEN__
    for (const TargetFence& f : m_targetFences) glDeleteSync(f.fence);
#endif
    glDeleteTextures(1, &m_white);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteBuffers(1, &m_vertexBuffer);
    // m_default and the textures' and programs' data see the owner go and delete nothing
    // more; the default program goes with the context.
    glDeleteProgram(m_default.program());
    m_default.abandon();
}

void GlRenderer::resetDeviceState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(m_boundBlend.source, m_boundBlend.destination);
    glBlendColor(m_boundBlendColor / 255.0f, m_boundBlendColor / 255.0f, m_boundBlendColor / 255.0f,
                 1);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
    m_attributeBase = std::size_t(-1);
    m_boundProgram = m_default.program();
    glUseProgram(m_boundProgram);
    m_boundTexture = m_white;
    glBindTexture(GL_TEXTURE_2D, m_white);
}

void GlRenderer::bindTarget(const Target& target) {
    m_target = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    // Exact fit: points (0..w, 0..h) onto clip space (-1..1) on each axis.
    const float sx = target.points.width > 0 ? 2.0f / target.points.width : 0;
    const float sy = target.points.height > 0 ? 2.0f / target.points.height : 0;
    const float flip = target.topRowFirst ? -1.0f : 1.0f;
    m_projection = {sx, 0, 0, 0, 0, sy * flip, 0, 0, 0, 0, 1, 0, -1, -flip, 0, 1};
    ++m_projectionSerial;
}

void GlRenderer::beginFrame(Size designSize, Size framePixels, Color4F clearColor) {
    m_current = {};
    m_pending.clear();
    m_batches.clear();
    m_savedTargets.clear();
    m_dim = 255;
    resetDeviceState();

    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    m_frame = {GLuint(framebuffer), int(framePixels.width), int(framePixels.height), designSize,
               false};
    bindTarget(m_frame);
    if (m_damageMode != DamageTracking::Off) {
        m_inFrame = true;
        m_dimmedFrame = false;
        m_clearColor = clearColor;
        if (!(designSize == m_lastPoints)) m_redrawAll = true;
        if (m_frame.framebuffer != m_lastFramebuffer || m_frame.width != m_lastWidth ||
            m_frame.height != m_lastHeight) {
            m_redrawAll = true;
        }
        m_lastPoints = designSize;
        m_lastFramebuffer = m_frame.framebuffer;
        m_lastWidth = m_frame.width;
        m_lastHeight = m_frame.height;
        if (m_damageMode == DamageTracking::Copied) keepFrameTexture();
        m_drawn[m_now].clear();
        return;  // what changed is cleared at the frame's end
    }
    glClearColor(clearColor.r * clearColor.a, clearColor.g * clearColor.a,
                 clearColor.b * clearColor.a, clearColor.a);
    // Colour only: the renderer never tests depth or stencil (resetDeviceState turns both
    // off), and clearing a depth-stencil buffer the size of the frame costs as much as a
    // second colour clear on a software rasteriser.
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::submit(const DrawState& state, std::span<const Quad> quads) {
    if (quads.empty()) return;
    m_current.quads += static_cast<int>(quads.size());
    if (recording()) {
        record(state, quads);
        return;
    }
    if (m_savedTargets.empty()) {
        const double scale = m_frame.width * m_frame.height /
                             std::max(1.0f, m_frame.points.width * m_frame.points.height);
        for (const Quad& q : quads) {
            m_current.filledPixels += pointArea(q) * scale;
        }
    }
    // What the frame has queued since its last flush is hidden under an opaque picture over
    // all of it (a full-screen view over a scene): dropped, so the rasteriser never fills it.
    if (m_savedTargets.empty() && coversFrame(state, quads)) {
        m_pending.clear();
        m_batches.clear();
    }
    appendDimmed(state, quads, dimNow());
}

void GlRenderer::appendDimmed(const DrawState& state, std::span<const Quad> quads,
                              std::uint8_t dim) {
    append(state, quads, dim, false);
    if (dim < 255 && state.blend.destination == blend::one) {
        // Added light saturates at full brightness, which a black quad over it would then
        // have dimmed: clamp what these quads made to the dimmed full brightness.
        m_clampQuads.assign(quads.begin(), quads.end());
        const Color4B ceiling{dim, dim, dim, 255};
        for (Quad& q : m_clampQuads) q.bl.color = q.br.color = q.tl.color = q.tr.color = ceiling;
        append({nullptr, state.blend, nullptr}, m_clampQuads, 255, true);
    }
}

bool GlRenderer::coversFrame(const DrawState& state, std::span<const Quad> quads) const {
    const Texture* texture = state.texture;
    // Pixels not made yet might turn out unreadable, and their stand-in is not opaque.
    if (quads.size() != 1 || state.program || !(state.blend == blend::premultiplied) || !texture ||
        !texture->opaque() || !(texture->backendData() || texture->pixelsReady())) {
        return false;
    }
    const Quad& q = quads.front();
    for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        if (v->color.a != 255) return false;
    }
    const bool upright =
        q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.y == q.br.y && q.tl.y == q.tr.y;
    const Size frame = m_frame.points;
    return upright && std::min(q.bl.x, q.br.x) <= 0 && std::max(q.bl.x, q.br.x) >= frame.width &&
           std::min(q.bl.y, q.tl.y) <= 0 && std::max(q.bl.y, q.tl.y) >= frame.height;
}

void GlRenderer::append(const DrawState& state, std::span<const Quad> quads, std::uint8_t dim,
                        bool clamp) {
    if (m_target.textureId != 0 && !quads.empty()) {
        Rect box = boxOf(quads.front());
        for (const Quad& q : quads.subspan(1)) box = box.united(boxOf(q));
        noteCanvasDrawn(&box);
    }
    while (!quads.empty()) {
        if (m_pending.size() == kBufferQuads) flush();
        const Batch* last = m_batches.empty() ? nullptr : &m_batches.back();
        if (!last || !(last->state == state) || last->dim != dim || last->clamp != clamp ||
            last->own || last->count == kBatchQuads) {
            m_batches.push_back({state, m_pending.size(), 0, dim, clamp});
        }
        Batch& batch = m_batches.back();
        const std::size_t n =
            std::min({quads.size(), kBatchQuads - batch.count, kBufferQuads - m_pending.size()});
        const std::size_t start = m_pending.size();
        m_pending.insert(m_pending.end(), quads.begin(), quads.begin() + std::ptrdiff_t(n));
        // The default program multiplies by the vertex colour, so it is dimmed there; a
        // custom one may ignore it (the hue sprite's does), so it is dimmed in the blend.
        if (dim < 255 && !state.program) {
            dimQuads(std::span<Quad>(m_pending).subspan(start), dim);
        }
        batch.count += n;
        quads = quads.subspan(n);
    }
}

GlProgramData& GlRenderer::programFor(const DrawState& state) {
    if (!state.program || !state.program->program()) return m_default;
    GlProgramData& custom = glProgramFor(*state.program->program(), m_owner);
    // A program that failed to build was logged once; its nodes draw the default way.
    return custom.valid() ? custom : m_default;
}

void GlRenderer::flush() {
    if (m_pending.empty()) return;
    // A custom program seen for the first time (a sprite effect) has all its variants
    // compiled now, before this upload, rather than one stall per variant at later draws
    // (the photo's render target, for one). Its first draw pays for them here.
    for (const Batch& batch : m_batches) {
        GlProgramData& program = programFor(batch.state);
        if (&program != &m_default && !program.warmedUp) compileVariants(program);
    }
    // A fresh store the size of this upload, filled in the same call: the last one is
    // orphaned (the driver keeps it while draws still read it). Sized to the pass, not to
    // kBufferQuads: llvmpipe zeroes every new store, and zeroing 1.3 MB a frame was the
    // largest cost we had over a raw GLES2 loop (callgrind).
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_pending.size() * sizeof(Quad)), m_pending.data(),
                 GL_STREAM_DRAW);
    m_attributeBase = std::size_t(-1);
    if (m_scissors.empty()) {
        for (const Batch& batch : m_batches) draw(batch, batch.first, nullptr);
    } else {
        m_drawBoxes.clear();
        for (const Batch& batch : m_batches) {
            for (std::size_t done = 0; done < batch.count; done += kDrawQuads) {
                const std::size_t count = std::min(kDrawQuads, batch.count - done);
                Rect box = boxOf(m_pending[batch.first + done]);
                for (std::size_t q = 1; q < count; ++q) {
                    box = box.united(boxOf(m_pending[batch.first + done + q]));
                }
                m_drawBoxes.push_back(box);
            }
        }
        for (const Scissor& cut : m_scissors) {
            const FrameDamage::PixelRect& r = cut.pixels;
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            const Rect* boxes = m_drawBoxes.data();
            for (const Batch& batch : m_batches) {
                draw(batch, batch.first, &cut.points, boxes);
                boxes += (batch.count + kDrawQuads - 1) / kDrawQuads;
            }
        }
    }
    m_pending.clear();
    m_batches.clear();
}

void GlRenderer::draw(const Batch& batch, std::size_t bufferQuad, const Rect* only,
                      const Rect* boxes) {
    bool bound = false;
    for (std::size_t done = 0, at = 0; done < batch.count; done += kDrawQuads, ++at) {
        if (only) {
            const Rect& b = boxes[at];
            if (b.maxX() < only->minX() || b.minX() > only->maxX() || b.maxY() < only->minY() ||
                b.minY() > only->maxY()) {
                continue;
            }
        }
        if (!bound) bindBatch(batch, bufferQuad);
        bound = true;
        const std::size_t firstIndex = (bufferQuad + done - m_attributeBase) * 6;
        const std::size_t count = std::min(kDrawQuads, batch.count - done);
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(GLushort)));
        ++m_current.drawCalls;
    }
    if (bound && batch.clamp) glBlendEquation(GL_FUNC_ADD);
}

void GlRenderer::bindBatch(const Batch& batch, std::size_t bufferQuad) {
    GlProgramData& program = programFor(batch.state);
    if (program.program() != m_boundProgram) {
        m_boundProgram = program.program();
        glUseProgram(m_boundProgram);
    }
    if (program.projectionSerial != m_projectionSerial) {
        program.projectionSerial = m_projectionSerial;
        if (program.mvpLocation() >= 0) {
            glUniformMatrix4fv(program.mvpLocation(), 1, GL_FALSE, m_projection.data());
        }
    }
    if (&program != &m_default) {
        m_uniforms.bind(&program);
        batch.state.program->applyUniforms(m_uniforms);
    }

    const GLuint texture = batch.own ? batch.own
                           : batch.state.texture
                               ? glTextureFor(*batch.state.texture, m_owner).texture
                               : m_white;
    if (texture != m_boundTexture) {
        m_boundTexture = texture;
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    bindBlend(batch.state.blend, batch.state.program ? batch.dim : 255);
    if (batch.clamp) glBlendEquation(kGlBlendMin);

    // The attributes point at a window of kBatchQuads quads, moved only when a batch does not
    // fit in it; inside it a batch starts at an offset into the index buffer.
    if (m_attributeBase == std::size_t(-1) || bufferQuad < m_attributeBase ||
        bufferQuad + batch.count > m_attributeBase + kBatchQuads) {
        m_attributeBase = bufferQuad;
        const std::size_t offset = bufferQuad * sizeof(Quad);
        constexpr auto stride = GLsizei(sizeof(Vertex));
        const auto at = [offset](std::size_t member) {
            return reinterpret_cast<const void*>(offset + member);
        };
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    }
}

void GlRenderer::bindBlend(BlendFunc blend, std::uint8_t dim) {
    if (dim < 255) {
        // Source colour times the constant (dim, dim, dim, 1) where it was taken whole.
        if (blend.source == blend::one) {
            blend.source = GL_CONSTANT_COLOR;
            if (dim != m_boundBlendColor) {
                m_boundBlendColor = dim;
                glBlendColor(dim / 255.0f, dim / 255.0f, dim / 255.0f, 1);
            }
        } else if (blend.source != blend::zero && !m_undimmableLogged) {
            m_undimmableLogged = true;
            logError(kTag, "a custom program's draw with source factor 0x%x is not dimmed",
                     blend.source);
        }
    }
    if (!(blend == m_boundBlend)) {
        m_boundBlend = blend;
        glBlendFunc(blend.source, blend.destination);
    }
}

bool GlRenderer::dimDrawing(std::uint8_t keep) {
    if (!m_canDim) return false;
    m_dim = keep;
    m_dimDepth = m_savedTargets.size();
    return true;
}

void GlRenderer::warmUp(const Program* program) {
    GlProgramData& data = program ? glProgramFor(*program, m_owner) : m_default;
    if (!data.valid()) return;
    flush();
    compileVariants(data);
}

void GlRenderer::compileVariants(GlProgramData& data) {
    data.warmedUp = true;
    // llvmpipe compiles a fragment shader per program, blend function, target format and
    // kind of texture (filter, power-of-two size or not) at the first draw that needs it:
    // draw each combination the game uses once, a pixel of transparent black that no blend
    // below shows.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Amid a redraw of what changed the scissor is on, and stays on after these draws.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    const auto makeTexture = [bgra = m_owner->bgra](int size, GLint filter) {
        const std::vector<std::uint8_t> pixels(std::size_t(size) * size * 4, 0);
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glUploadTexture(size, size, pixels.data(), bgra);
        return name;
    };
    // As glTextureFor makes them (linear, BGRA where the context has it), in both kinds of
    // size; the target too, as render targets are made.
    const GLuint textures[2] = {makeTexture(3, GL_LINEAR), makeTexture(2, GL_LINEAR)};
    const GLuint target = makeTexture(1, GL_LINEAR);
    GLuint targetFramebuffer = 0;
    glGenFramebuffers(1, &targetFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);

    resetDeviceState();
    glUseProgram(data.program());
    m_boundProgram = data.program();
    const Quad quad{{0, 0, 0, 0, {0, 0, 0, 0}},
                    {1, 0, 1, 0, {0, 0, 0, 0}},
                    {0, 1, 0, 1, {0, 0, 0, 0}},
                    {1, 1, 1, 1, {0, 0, 0, 0}}};
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, &quad, GL_STREAM_DRAW);
    m_attributeBase = std::size_t(-1);
    constexpr auto stride = GLsizei(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // The unit square covers the lower-left pixel once u_mvp maps points to clip space 1:1
    // from -1; no blend below changes a pixel under transparent black.
    const std::array<float, 16> onePixel{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    if (data.mvpLocation() >= 0) {
        glUniformMatrix4fv(data.mvpLocation(), 1, GL_FALSE, onePixel.data());
    }
    data.projectionSerial = 0;
    // What the game draws first or under a finger, not every combination (each costs 25 to
    // 45 ms on llvmpipe, the first one twice that): sprites and skeletons premultiplied with
    // textures of both kinds of size, additive particles as ParticleSystem draws them (one,
    // one), and the brushes erasing in a render target; pictures drawn premultiplied into a
    // render target compile at their first draw. A custom program (a sprite effect) is drawn
    // premultiplied into the frame and into a render target (the photo), and dimmed into the
    // frame (a fade's).
    struct Draw {
        BlendFunc blend;
        bool intoTarget;
        bool powerOfTwo;
        bool min = false;  // a fade's clamp of added light (see submit); blackens the pixel
    };
    constexpr BlendFunc oneOne{blend::one, blend::one};
    constexpr Draw defaultDraws[] = {{blend::premultiplied, false, false},
                                     {blend::premultiplied, false, true},
                                     {oneOne, false, false},
                                     {blend::erase, true, false},
                                     {oneOne, false, false, true}};
    constexpr BlendFunc dimmed{GL_CONSTANT_COLOR, blend::oneMinusSrcAlpha};
    constexpr Draw customDraws[] = {{blend::premultiplied, false, false},
                                    {blend::premultiplied, true, false},
                                    {dimmed, false, false}};
    const std::span<const Draw> draws = &data == &m_default ? std::span<const Draw>(defaultDraws)
                                                            : std::span<const Draw>(customDraws);
    for (const Draw& d : draws) {
        glBindFramebuffer(GL_FRAMEBUFFER, d.intoTarget ? targetFramebuffer : GLuint(framebuffer));
        glViewport(0, 0, 1, 1);
        glBindTexture(GL_TEXTURE_2D, textures[d.powerOfTwo ? 1 : 0]);
        glBlendFunc(d.blend.source, d.blend.destination);
        if (d.min) glBlendEquation(kGlBlendMin);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        if (d.min) glBlendEquation(GL_FUNC_ADD);
    }
    glFinish();
    glDeleteFramebuffers(1, &targetFramebuffer);
    glDeleteTextures(1, &target);
    glDeleteTextures(2, textures);
    // Back to the state the renderer believes in.
    glBlendFunc(m_boundBlend.source, m_boundBlend.destination);
    m_boundTexture = m_white;
    glBindTexture(GL_TEXTURE_2D, m_white);
    bindTarget(m_target);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    if (scissored) glEnable(GL_SCISSOR_TEST);
}

void GlRenderer::endFrame() {
    flush();
    while (!m_savedTargets.empty()) endRenderTarget();  // a begin without its end
    if (m_damageMode != DamageTracking::Off && m_inFrame) {
        m_inFrame = false;
        const bool copied = m_damageMode == DamageTracking::Copied;
        const Target kept{m_keptFramebuffer, m_keptWidth, m_keptHeight, m_frame.points, false};
        const Target& target = copied ? kept : m_frame;
        m_drawn[m_now].refreshVersions();
        const FrameDamage damage = drawChanges(target);
        canvasesSeen(m_drawn[m_now]);
        if (m_checkDamage) compareWithWhole(target, m_drawn[m_now]);
        if (copied) present(damage);
        m_current.fullRedraw = damage.full();
        m_current.fadeComposed = m_composed;
        m_current.damageBoxes = damage.full() ? 1 : int(damage.rects().size());
        m_now = 1 - m_now;
        // Copied: the whole frame is copied (and tinted); checked in place: drawn whole.
        m_changed.clear();
        if (damage.full() || copied || m_checkDamage || m_copiedScene) {
            m_changed.push_back({0, 0, m_frame.width, m_frame.height});
        } else {
            for (const FrameDamage::PixelRect& r : damage.rects()) {
                m_changed.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
            }
        }
    } else {
        m_changed.assign(1, {0, 0, m_frame.width, m_frame.height});
    }
    m_last = m_current;
    if (++m_framesSinceErrorCheck < kFramesPerErrorCheck) return;
    m_framesSinceErrorCheck = 0;
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        logError(kTag,
                 kFramesPerErrorCheck == 1 ? "GL error 0x%x during the frame"
                                           : "GL error 0x%x during the last frames",
                 error);
    }
}

void GlRenderer::record(const DrawState& state, std::span<const Quad> quads) {
    DrawList& list = m_drawn[m_now];
    // Hidden under an opaque picture over all of it: dropped, as the frame never shows it.
    if (coversFrame(state, quads)) list.clear();
    const std::uint8_t dim = dimNow();
    if (dim < 255) m_dimmedFrame = true;
    list.add(keyFor(state, dim), state, quads);
}

namespace {

/// How many runs from the first are dimmed alike, and to what: a fade's frame is its scene
/// dimmed, perhaps with something undimmed over it. None when anything else is dimmed.
std::pair<std::size_t, std::uint8_t> fadedRuns(const DrawList& frame) {
    const auto& runs = frame.runs();
    if (runs.empty() || runs.front().key.dim == 255) return {0, 255};
    const std::uint8_t dim = runs.front().key.dim;
    std::size_t n = 1;
    while (n < runs.size() && runs[n].key.dim == dim) ++n;
    for (std::size_t r = n; r < runs.size(); ++r) {
        if (runs[r].key.dim != 255) return {0, 255};
    }
    return {n, dim};
}

}  // namespace

FrameDamage GlRenderer::drawChanges(const Target& target) {
    const DrawList& now = m_drawn[m_now];
    const bool wasComposed = std::exchange(m_composed, false);
    const bool redrawAll = std::exchange(m_redrawAll, false);
    m_copiedScene = false;
    if (redrawAll) m_sceneValid = false;
    // Dimming the scene's frame is one copy of it when the clear colour is black (dimmed,
    // it stays black): the frame drawn every quad dimmed, to within the 8-bit rounding.
    const Color4F c = m_clearColor;
    const auto [faded, dim] = fadedRuns(now);
    if (faded > 0 && c.r * c.a == 0 && c.g * c.a == 0 && c.b * c.a == 0) {
        m_composed = true;
        return composeFade(target, now, faded, dim);
    }
    FrameDamage damage(target.points, target.width, target.height);
    // Right after a fade the scene texture holds the scene as it was, undimmed.
    const bool fromScene = wasComposed && m_sceneValid;
    if (redrawAll || m_dimmedFrame) {
        damage.setFull();  // dimmed otherwise: every draw changed
    } else {
        addDifferences(fromScene ? m_scene : m_drawn[1 - m_now], now, damage, &m_canvasDrawn);
        if (fromScene && !damage.full()) copyScene(target, 255);
        m_copiedScene = fromScene;
    }
    drawDamage(target, now, damage);
    if (wasComposed) releaseScene();  // 3 MB at 768 × 1024, until the next fade
    return damage;
}

void GlRenderer::releaseScene() {
    if (m_sceneFramebuffer) glDeleteFramebuffers(1, &m_sceneFramebuffer);
    if (m_sceneTexture) glDeleteTextures(1, &m_sceneTexture);
    m_sceneFramebuffer = m_sceneTexture = 0;
    m_sceneWidth = m_sceneHeight = 0;
    m_sceneValid = false;
    m_scene = DrawList{};
    m_sceneNext = DrawList{};
}

FrameDamage GlRenderer::composeFade(const Target& target, const DrawList& frame, std::size_t runs,
                                    std::uint8_t dim) {
    keepSceneTexture(target);
    m_sceneNext.clear();
    for (std::size_t r = 0; r < runs; ++r) {
        DrawList::Run run = frame.runs()[r];
        run.key.dim = 255;
        m_sceneNext.add(run.key, run.state, frame.quadsOf(run));
    }
    FrameDamage damage(target.points, target.width, target.height);
    if (m_sceneValid) {
        addDifferences(m_scene, m_sceneNext, damage, &m_canvasDrawn);
    } else {
        damage.setFull();
    }
    const Target scene{m_sceneFramebuffer, m_sceneWidth, m_sceneHeight, target.points, false};
    drawDamage(scene, m_sceneNext, damage);
    std::swap(m_scene, m_sceneNext);
    m_sceneValid = true;
    m_fadeRuns = runs;
    m_fadeDim = dim;
    copyScene(target, dim);
    m_copiedScene = true;
    const double scale =
        target.width * target.height / std::max(1.0f, target.points.width * target.points.height);
    for (std::size_t r = runs; r < frame.runs().size(); ++r) {
        const DrawList::Run& run = frame.runs()[r];
        for (const Quad& q : frame.quadsOf(run)) {
            m_current.filledPixels += pointArea(q) * scale;
        }
        appendDimmed(run.state, frame.quadsOf(run), 255);
    }
    flush();
    return damage;
}

void GlRenderer::copyScene(const Target& target, std::uint8_t dim) {
    flush();
    bindTarget(target);
    // Texel for pixel (nearest, one to one), replacing what is there; rows from the bottom.
    const Color4B c{dim, dim, dim, 255};
    m_pending.push_back(frameQuad(target.points, c));
    m_batches.push_back({{nullptr, {GL_ONE, GL_ZERO}, nullptr}, 0, 1, 255, false, m_sceneTexture});
    flush();
    m_current.filledPixels += double(target.width) * target.height;
}

void GlRenderer::keepSceneTexture(const Target& target) {
    if (m_sceneTexture && m_sceneWidth == target.width && m_sceneHeight == target.height) return;
    if (m_sceneFramebuffer) glDeleteFramebuffers(1, &m_sceneFramebuffer);
    if (m_sceneTexture) glDeleteTextures(1, &m_sceneTexture);
    makeFrameTarget(target.width, target.height, m_sceneTexture, m_sceneFramebuffer);
    bindTarget(m_target);
    m_sceneWidth = target.width;
    m_sceneHeight = target.height;
    m_sceneValid = false;
}

DrawKey GlRenderer::keyFor(const DrawState& state, std::uint8_t dim) const {
    DrawKey key;
    if (state.texture) {
        key.texture = state.texture->id();
        key.textureVersion = state.texture->contentVersion();
    }
    key.blend = state.blend;
    key.program = state.program;
    if (state.program) {
        key.shaders = state.program->program();
        UniformHash hash;
        state.program->applyUniforms(hash);
        key.uniforms = hash.value;
    }
    key.dim = dim;
    return key;
}

void GlRenderer::drawDamage(const Target& target, const DrawList& frame,
                            const FrameDamage& damage) {
    if (damage.none()) return;  // nothing changed: no pixel filled
    bindTarget(target);
    const float sx = float(target.width) / std::max(1.0f, target.points.width);
    const float sy = float(target.height) / std::max(1.0f, target.points.height);
    const Color4F c = m_clearColor;
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    const auto area = [sx, sy](const Quad& q) { return pointArea(q) * sx * sy; };
    if (damage.full()) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const DrawList::Run& run : frame.runs()) {
            const auto quads = frame.quadsOf(run);
            appendDimmed(run.state, quads, run.key.dim);
            for (const Quad& q : quads) m_current.filledPixels += area(q);
        }
        flush();
        return;
    }
    // The frame's draws exactly as drawn whole, each only where its quads meet a rectangle
    // of tiles: llvmpipe finds rectangles among a draw's triangles, and picks a tile's 8-bit
    // path by them, so a draw of some of the quads could round a tile differently.
    const std::vector<FrameDamage::PixelRect> rects = damage.rects();
    glEnable(GL_SCISSOR_TEST);
    for (const FrameDamage::PixelRect& r : rects) {
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        glClear(GL_COLOR_BUFFER_BIT);
        // A pixel more on each side, so no quad the rasteriser puts in a tile is left out.
        m_scissors.push_back({r, Rect{(r.x0 - 1) / sx, (r.y0 - 1) / sy, (r.x1 - r.x0 + 2) / sx,
                                      (r.y1 - r.y0 + 2) / sy}});
    }
    for (const DrawList::Run& run : frame.runs()) {
        const auto quads = frame.quadsOf(run);
        appendDimmed(run.state, quads, run.key.dim);
        for (const Quad& q : quads) {
            const Rect b = boxOf(q);
            for (const Scissor& cut : m_scissors) {
                const float w =
                    std::min(b.maxX(), cut.points.maxX()) - std::max(b.minX(), cut.points.minX());
                const float h =
                    std::min(b.maxY(), cut.points.maxY()) - std::max(b.minY(), cut.points.minY());
                if (w <= 0 || h <= 0) continue;
                m_current.filledPixels += std::min(area(q), double(w * h) * sx * sy);
            }
        }
    }
    flush();
    m_scissors.clear();
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::makeFrameTarget(int width, int height, GLuint& texture, GLuint& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // WebGL 1 samples a texture of any size but a power of two only when clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glUploadTexture(width, height, nullptr, m_owner->bgra);
    glBindTexture(GL_TEXTURE_2D, m_boundTexture);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

void GlRenderer::drawWhole(const Target& target, const DrawList& frame) {
    FrameDamage all(target.points, target.width, target.height);
    all.setFull();
    if (!m_composed) {
        drawDamage(target, frame, all);
        return;
    }
    // What a fade means: its scene with a black quad of the fade's opacity over it.
    drawDamage(target, m_scene, all);
    const Color4B black{0, 0, 0, std::uint8_t(255 - m_fadeDim)};
    const Quad veil = frameQuad(target.points, black);
    append({}, {&veil, 1}, 255, false);
    for (std::size_t r = m_fadeRuns; r < frame.runs().size(); ++r) {
        appendDimmed(frame.runs()[r].state, frame.quadsOf(frame.runs()[r]), 255);
    }
    flush();
}

void GlRenderer::compareWithWhole(const Target& kept, const DrawList& frame) {
    const FrameStats counted = m_current;
    Image drawn, whole;
    if (m_damageMode == DamageTracking::InPlace && kept.framebuffer == 0) {
        // A window's own buffer rounds some pixels otherwise than a texture does: the frame
        // is compared with itself drawn whole over it, once read.
        drawn = readPixels(kept.framebuffer, kept.width, kept.height, false);
        drawWhole(kept, frame);
        whole = readPixels(kept.framebuffer, kept.width, kept.height, false);
    } else {
        // Drawn whole before the kept frame is read: drawn after a read-back, llvmpipe was
        // seen to round a few tiles otherwise (by 3/255).
        if (!m_checkTexture)
            makeFrameTarget(kept.width, kept.height, m_checkTexture, m_checkFramebuffer);
        drawWhole({m_checkFramebuffer, kept.width, kept.height, kept.points, false}, frame);
        drawn = readPixels(kept.framebuffer, kept.width, kept.height, false);
        whole = readPixels(m_checkFramebuffer, kept.width, kept.height, false);
    }
    // The next frame draws into what is bound when it begins: the surface, not the spare.
    bindTarget(m_frame);
    m_current = counted;  // the check's drawing is not the frame's
    int worst = 0, pixels = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); i += 4) {
        int here = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            here = std::max(here, std::abs(int(drawn.pixels[i + c]) - int(whole.pixels[i + c])));
        }
        worst = std::max(worst, here);
        pixels += here > 0;
    }
    m_current.damageError = worst;
    m_current.damageErrorPixels = pixels;
    if (pixels > 0) {
        m_mismatch = {std::move(drawn), std::move(whole)};
    } else {
        m_mismatch = {};
    }
}

void GlRenderer::keepFrameTexture() {
    if (m_keptTexture && m_keptWidth == m_frame.width && m_keptHeight == m_frame.height) return;
    if (m_keptFramebuffer) glDeleteFramebuffers(1, &m_keptFramebuffer);
    if (m_keptTexture) glDeleteTextures(1, &m_keptTexture);
    makeFrameTarget(m_frame.width, m_frame.height, m_keptTexture, m_keptFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frame.framebuffer);
    m_keptWidth = m_frame.width;
    m_keptHeight = m_frame.height;
    m_redrawAll = true;
    m_sceneValid = false;
}

void GlRenderer::present(const FrameDamage& damage) {
#ifndef __EMSCRIPTEN__
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_keptFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_frame.framebuffer);
    glBlitFramebuffer(0, 0, m_keptWidth, m_keptHeight, 0, 0, m_frame.width, m_frame.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
#endif
    bindTarget(m_frame);
    if (!m_showDamage || damage.none()) return;
    // Redrawn boxes tinted on the surface only: the kept frame stays as drawn.
    const std::vector<Rect> boxes =
        damage.full() ? std::vector<Rect>{{{0, 0}, m_frame.points}} : damage.boxes();
    const Color4B tint{90, 0, 60, 90};  // premultiplied
    std::vector<Quad> quads;
    for (const Rect& r : boxes) {
        const auto at = [&](float x, float y) { return Vertex{x, y, 0, 0, tint}; };
        quads.push_back({at(r.minX(), r.minY()), at(r.maxX(), r.minY()), at(r.minX(), r.maxY()),
                         at(r.maxX(), r.maxY())});
    }
    append({nullptr, blend::premultiplied, nullptr}, quads, 255, false);
    flush();
}

bool GlRenderer::setDamageTracking(DamageTracking mode, bool showDamage) {
    if (showDamage && mode == DamageTracking::InPlace) mode = DamageTracking::Copied;
#ifdef __EMSCRIPTEN__
    if (mode == DamageTracking::Copied) return false;  // no blit in WebGL 1
#else
    if (mode == DamageTracking::Copied && !m_canFence) return false;  // a blit needs GLES 3
#endif
    m_damageMode = mode;
    m_showDamage = showDamage && mode == DamageTracking::Copied;
    m_redrawAll = true;
    m_drawn[0].clear();
    m_drawn[1].clear();
    return true;
}

void GlRenderer::upload(const Texture& texture, Image pixels) {
    glTextureFor(texture, m_owner, &pixels);
    glBindTexture(GL_TEXTURE_2D, m_boundTexture);  // what the renderer believes is bound
}

Image GlRenderer::readFrame() {
    flush();
    Image image = readPixels(m_frame.framebuffer, m_frame.width, m_frame.height, false);
    glBindFramebuffer(GL_FRAMEBUFFER, m_target.framebuffer);
    return image;
}

void GlRenderer::beginRenderTarget(Texture& target) {
    // Begun again inside its own begin (a brush stamped along a stroke): it stays bound, so
    // the stamps batch into one draw instead of each being flushed and fenced on its own.
    if (!m_savedTargets.empty() && m_target.textureId == target.id()) {
        m_savedTargets.push_back(m_target);
        return;
    }
    flush();
    if (m_savedTargets.empty()) resetDeviceState();  // perhaps outside a frame
    GlTextureData& data = glTextureFor(target, m_owner);
    if (!data.framebuffer) {
        glGenFramebuffers(1, &data.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, data.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, data.texture,
                               0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            logError(kTag, "render target of %gx%g pixels is not complete",
                     target.pixelSize().width, target.pixelSize().height);
        }
    }
    m_savedTargets.push_back(m_target);
    const Size px = target.pixelSize();
    // Drawn from where a frame last saw it, as long as nothing else changed it since.
    CanvasDrawing& drawn = m_canvasDrawn[target.id()];
    if (drawn.to != target.contentVersion() || !(drawn.size == px)) {
        drawn = {target.contentVersion(), target.contentVersion(), {0, 0, px.width, px.height}, px};
    }
    bindTarget({data.framebuffer, int(px.width), int(px.height), px, true, target.id(), &target});
}

void GlRenderer::noteCanvasDrawn(const Rect* box) {
    if (!m_target.texture) return;
    Texture& canvas = *m_target.texture;
    canvas.markContentChanged();
    CanvasDrawing& drawn = m_canvasDrawn[canvas.id()];
    const Size px = drawn.size;
    Rect texels{0, 0, px.width, px.height};
    if (box) {
        // Its points are its pixels, bottom-up; its rows are stored top first. Rounded out.
        const float x0 = std::floor(box->minX()), x1 = std::ceil(box->maxX());
        const float y0 = std::floor(px.height - box->maxY());
        const float y1 = std::ceil(px.height - box->minY());
        texels = {x0, y0, x1 - x0, y1 - y0};
    }
    if (drawn.texels.size.width <= 0 || drawn.texels.size.height <= 0) {
        drawn.texels = texels;
    } else {
        drawn.texels = drawn.texels.united(texels);
    }
    drawn.to = canvas.contentVersion();
}

void GlRenderer::canvasesSeen(const DrawList& frame) {
    // Kept only for canvases shown: one drawn into and never shown starts again as unknown.
    if (m_canvasDrawn.size() > 64) m_canvasDrawn.clear();
    for (const DrawList::Run& run : frame.runs()) {
        const Texture* texture = run.state.texture;
        if (!texture) continue;
        const auto at = m_canvasDrawn.find(texture->id());
        if (at == m_canvasDrawn.end()) continue;
        at->second.from = at->second.to = texture->contentVersion();
        at->second.texels = {};
    }
}

void GlRenderer::endRenderTarget() {
    if (m_savedTargets.empty()) {
        logError(kTag, "render target ended without a begin");
        return;
    }
    if (m_savedTargets.back().textureId == m_target.textureId && m_target.textureId != 0) {
        m_savedTargets.pop_back();  // the same target stays bound; its outer end flushes
        return;
    }
    flush();
#ifndef __EMSCRIPTEN__
    if (m_canFence) {
        const std::uint64_t id = m_target.textureId;
        auto same = std::find_if(m_targetFences.begin(), m_targetFences.end(),
                                 [id](const TargetFence& f) { return f.textureId == id; });
        if (same == m_targetFences.end()) {
            same = m_targetFences.insert(m_targetFences.end(), {id, nullptr});
        } else {
            glDeleteSync(same->fence);
        }
        same->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // A canvas drawn into once and never asked about (a brush's) keeps no fence for long.
        if (m_targetFences.size() > 32) {
            glDeleteSync(m_targetFences.front().fence);
            m_targetFences.erase(m_targetFences.begin());
        }
    }
#endif
    const Target previous = m_savedTargets.back();
    m_savedTargets.pop_back();
    bindTarget(previous);
}

bool GlRenderer::targetDrawn(const Texture& target) {
#ifndef __EMSCRIPTEN__
    const auto at = std::find_if(m_targetFences.begin(), m_targetFences.end(),
                                 [&](const TargetFence& f) { return f.textureId == target.id(); });
    if (at == m_targetFences.end()) return true;
    GLsync fence = at->fence;
    const GLenum state = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    if (state == GL_TIMEOUT_EXPIRED) return false;
    glDeleteSync(fence);
    m_targetFences.erase(at);
#endif
    return true;
}

void GlRenderer::clearRenderTarget(Color4F color) {
    noteCanvasDrawn(nullptr);
    flush();
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

Image GlRenderer::readRenderTarget(Texture& target) {
    flush();
    auto* data = static_cast<GlTextureData*>(target.backendData());
    if (!data || !data->ownedBy(m_owner) || !data->framebuffer) return {};
    const Size px = target.pixelSize();
    Image image = readPixels(data->framebuffer, int(px.width), int(px.height), true);
    glBindFramebuffer(GL_FRAMEBUFFER, m_target.framebuffer);
    return image;
}

}  // namespace

std::unique_ptr<Renderer> createGlRenderer(bool bgraWhereAvailable) {
    auto renderer = std::make_unique<GlRenderer>(bgraWhereAvailable);
    if (!renderer->valid()) {
        logError(kTag, "the default program does not build: no GL drawing");
        return nullptr;
    }
    return renderer;
}

}  // namespace engine
