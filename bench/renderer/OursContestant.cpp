// Our renderer: "renderer" submits quads through the Renderer interface (one span per run of
// one state, as a batching caller would); "nodes" draws the way the game does, with Sprite and
// RenderTexture nodes in a scene drawn by the Director (one sprite per bunny or particle).
// `stalls [warm-up]` instead prints how long the first draw of each program and blend takes.

#include <GLES2/gl2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Workload.h"
#include "base/AutoreleasePool.h"
#include "nodes/RenderTexture.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/gl/GlRenderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "surface/SdlWindowSurface.h"
#include "toolkit/SpriteWithHue.h"

namespace {

using namespace bench;
using engine::Quad;
using engine::Vertex;

// Returns a plain pointer whose extra reference is never given back, so the holders below need
// neither retain nor release it.
engine::Texture* texture(const Pixels& p) {
    engine::Texture* t = engine::Texture::create(engine::Image{p.width, p.height, p.rgba});
    t->retain();  // lives as long as the process
    return t;
}

// Takes red from the lowest byte and alpha from the highest, and rounds each product to the
// nearest value. For 0x80FF4000 alpha is 128, green 64 becomes (64 × 128 + 127) / 255 = 32 and
// blue 255 becomes 128.
engine::Color4B premultiplied(std::uint32_t rgba) {
    const unsigned a = rgba >> 24;
    const auto c = [&](int shift) {
        return std::uint8_t(((rgba >> shift & 0xff) * a + 127) / 255);
    };
    return {c(0), c(8), c(16), std::uint8_t(a)};
}

/// A quad from a y-down top-left corner, in y-up points.
Quad quad(float x, float yDown, float w, float h, float u0, float u1, engine::Color4B c) {
    // The lower edge in y-up points: a 37-high quad at yDown 0 starts at kHeight - 37 and reaches
    // up to kHeight.
    const float y = kHeight - yDown - h;
    // Corners go bottom-left, bottom-right, top-left, top-right. v is 1 along the bottom and 0
    // along the top, since the picture's rows start at its top.
    return {Vertex{x, y, u0, 1, c}, Vertex{x + w, y, u1, 1, c}, Vertex{x, y + h, u0, 0, c},
            Vertex{x + w, y + h, u1, 0, c}};
}

// The pictures both contestants and the stall test draw with, made once and kept across workloads,
// so that setUp() uploads none of them again.
struct Textures {
    // The two bunnies as separate textures, for the case where neighbouring sprites differ in
    // texture; `atlas` has two side by side in one.
    engine::Texture* bunny[2];
    engine::Texture* atlas;
    engine::Texture* dot;
    engine::Texture* brush;
    Textures()
        : bunny{texture(bunnyPixels(0)), texture(bunnyPixels(1))},
          atlas(texture(atlasPixels())),
          dot(texture(discPixels(kDot))),
          brush(texture(discPixels(kBrush))) {}
};

// Returns two JSON members without braces, so that the caller can place them inside an object of
// its own. Needs a current GL context: without one glGetString gives null.
std::string glInfo() {
    return std::string("\"GL_RENDERER\": \"") +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + "\", \"GL_VERSION\": \"" +
           reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "\"";
}

// Serves as both view size and design size, so one point of the design is one point of the view.
const engine::Size kSize{float(kWidth), float(kHeight)};
const engine::Color4F kClear{kClearColor[0], kClearColor[1], kClearColor[2], kClearColor[3]};
const engine::Color4F kCanvas{kCanvasColor[0], kCanvasColor[1], kCanvasColor[2], kCanvasColor[3]};

// Draws without a scene graph. setUp() picks the workload and its starting state, and each frame()
// then moves the sprites one step, rebuilds the quads from them and submits them.
class OursRenderer final : public Contestant {
public:
    explicit OursRenderer(std::unique_ptr<engine::SdlWindowSurface> surface)
        : m_surface(std::move(surface)), m_renderer(engine::createGlRenderer()) {
        // A frame-sized canvas of zero bytes, made once and reused; the stamps frame clears it
        // before drawing into it.
        m_canvas = texture({kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4)});
    }
    std::string info() override { return glInfo(); }

    bool setUp(Workload workload, int n) override {
        m_workload = workload;
        m_n = n;
        // Starts from fresh sprites, so nothing moved under an earlier workload carries over into
        // this one.
        m_sprites = {};
        if (workload == Workload::ParticlesAlpha || workload == Workload::ParticlesAdd) {
            m_sprites.initParticles(n);
        } else if (workload != Workload::Stamps) {
            m_sprites.initBunnies(n);
        }
        // Makes room for one quad per item now, so that the push_backs in frame() don't reallocate
        // while being measured.
        m_quads.reserve(std::size_t(n));
        return true;
    }

    void frame(int index) override {
        engine::Renderer& r = *m_renderer;
        const std::size_t n = std::size_t(m_n);
        // Empties the vector but keeps its capacity, so frames after the first reuse the same
        // memory.
        m_quads.clear();
        // The canvas is painted before beginFrame(), as a pass of its own, because the frame then
        // draws it as a texture. Clearing m_quads afterwards keeps the brush quads out of the
        // later work.
        if (m_workload == Workload::Stamps) {
            r.beginRenderTarget(*m_canvas);
            r.clearRenderTarget(kCanvas);
            for (std::size_t i = 0; i < n; ++i) {
                float cx = 0, cy = 0;
                stampCentre(index, int(i), m_n, cx, cy);
                // The canvas has its origin at the bottom-left as well: flip like the frame.
                m_quads.push_back(quad(cx - kBrush / 2.0f, cy - kBrush / 2.0f, kBrush, kBrush, 0, 1,
                                       {255, 255, 255, 255}));
            }
            // The stamps share one texture and one blend, so a single submit carries them all.
            r.submit({m_textures.brush, engine::blend::erase, nullptr}, m_quads);
            r.endRenderTarget();
            m_quads.clear();
        }
        r.beginFrame(kSize, kSize, kClear);
        switch (m_workload) {
            case Workload::Bunnies:
            case Workload::Atlas:
                m_sprites.stepBunnies();
                for (std::size_t i = 0; i < n; ++i) {
                    // The atlas holds two bunnies side by side: even sprites take u from 0 to 0.5,
                    // odd ones from 0.5 to 1. The plain workload uses the whole width.
                    const float u0 = m_workload == Workload::Atlas ? (i % 2) * 0.5f : 0;
                    const float u1 = m_workload == Workload::Atlas ? u0 + 0.5f : 1;
                    m_quads.push_back(quad(m_sprites.x[i], m_sprites.y[i], kBunnyW, kBunnyH, u0, u1,
                                           {255, 255, 255, 255}));
                }
                r.submit({m_workload == Workload::Atlas ? m_textures.atlas : m_textures.bunny[0],
                          engine::blend::premultiplied, nullptr},
                         m_quads);
                break;
            case Workload::TwoTextures:
                m_sprites.stepBunnies();
                for (std::size_t i = 0; i < n; ++i) {
                    const Quad q = quad(m_sprites.x[i], m_sprites.y[i], kBunnyW, kBunnyH, 0, 1,
                                        {255, 255, 255, 255});
                    // Neighbours alternate between the two textures, so a run of one state is one
                    // quad long and n sprites take n submits. This is the case that tests how the
                    // renderer copes with state changes.
                    r.submit({m_textures.bunny[i % 2], engine::blend::premultiplied, nullptr},
                             {&q, 1});
                }
                break;
            case Workload::ParticlesAlpha:
            case Workload::ParticlesAdd: {
                // Moves the particles before the quads are built, so the frame shows the new
                // positions.
                m_sprites.stepParticles();
                const bool add = m_workload == Workload::ParticlesAdd;
                for (std::size_t i = 0; i < n; ++i) {
                    // Additive takes straight colour (source alpha, one), alpha premultiplied.
                    const std::uint32_t c = m_sprites.rgba[i];
                    // The bytes are unpacked in the order premultiplied() uses: red lowest, alpha
                    // highest.
                    const engine::Color4B colour =
                        add ? engine::Color4B{std::uint8_t(c), std::uint8_t(c >> 8),
                                              std::uint8_t(c >> 16), std::uint8_t(c >> 24)}
                            : premultiplied(c);
                    m_quads.push_back(
                        quad(m_sprites.x[i], m_sprites.y[i], kDot, kDot, 0, 1, colour));
                }
                r.submit({m_textures.dot,
                          add ? engine::blend::additive : engine::blend::premultiplied, nullptr},
                         m_quads);
                break;
            }
            case Workload::Stamps: {
                // Covers the whole frame with the canvas, using the corner order and flipped v of
                // quad().
                const Quad q{Vertex{0, 0, 0, 1, {}}, Vertex{float(kWidth), 0, 1, 1, {}},
                             Vertex{0, float(kHeight), 0, 0, {}},
                             Vertex{float(kWidth), float(kHeight), 1, 0, {}}};
                r.submit({m_canvas, engine::blend::premultiplied, nullptr}, {&q, 1});
                break;
            }
        }
        r.endFrame();
        // Waits until the GPU has finished, so a caller timing frame() gets the drawing too and
        // not just the queuing of commands.
        glFinish();
    }

    // Reads the pixels back through GL, so call it after frame() and before present(): a swap may
    // leave the back buffer's contents undefined.
    std::uint64_t frameHash() override { return hashFrame(glReadPixels); }
    void present() override { m_surface->swap(); }

private:
    // Members are destroyed in reverse order, so the renderer goes while the surface it draws to
    // still exists. Keep the surface first.
    std::unique_ptr<engine::SdlWindowSurface> m_surface;
    std::unique_ptr<engine::Renderer> m_renderer;
    Textures m_textures;
    engine::Texture* m_canvas = nullptr;
    Workload m_workload{};
    int m_n = 0;
    Sprites m_sprites;
    std::vector<Quad> m_quads;
};

// Draws through the shared Director, which outlives this object. Whoever creates a contestant must
// therefore reset the Director and take its renderer away afterwards, as main() does.
class OursNodes final : public Contestant {
public:
    explicit OursNodes(std::unique_ptr<engine::SdlWindowSurface> surface)
        : m_surface(std::move(surface)) {
        engine::Director& d = engine::Director::shared();
        d.setRenderer(engine::createGlRenderer());
        d.createView("bench", kSize);
        d.setDesignResolution(kSize);
    }
    std::string info() override { return glInfo(); }

    bool setUp(Workload workload, int n) override {
        engine::Director& d = engine::Director::shared();
        m_workload = workload;
        m_n = n;
        m_sprites = {};
        // These pointers belong to the scene about to be replaced and would dangle once it is
        // gone, so they are dropped before the new scene is built.
        m_nodes.clear();
        m_canvas = nullptr;
        m_brush = nullptr;
        engine::Scene* scene = engine::Scene::create();
        switch (workload) {
            case Workload::Bunnies:
            case Workload::TwoTextures:
            case Workload::Atlas:
                m_sprites.initBunnies(n);
                for (int i = 0; i < n; ++i) {
                    // Sprites are added in index order, so m_nodes[i] shows m_sprites entry i. For
                    // the atlas the source rectangle starts at x = 0 for even sprites and at
                    // kBunnyW for odd ones.
                    engine::Sprite* s =
                        workload == Workload::Bunnies
                            ? engine::Sprite::createWithTexture(m_textures.bunny[0])
                        : workload == Workload::TwoTextures
                            ? engine::Sprite::createWithTexture(m_textures.bunny[i % 2])
                            : engine::Sprite::createWithTexture(
                                  m_textures.atlas,
                                  {{float((i % 2) * kBunnyW), 0}, {kBunnyW, kBunnyH}});
                    scene->addChild(s);
                    m_nodes.push_back(s);
                }
                break;
            case Workload::ParticlesAlpha:
            case Workload::ParticlesAdd: {
                // One sprite node per particle, moved on the CPU every frame like every other
                // contestant's particles (a ParticleSystem would not draw the same particles).
                // Additive draws {one, one}, as ParticleSystem draws an additive file: node
                // colours are premultiplied, so the pixels differ from the others' (source alpha,
                // one) by the texel's alpha, the work does not.
                m_sprites.initParticles(n);
                const bool add = workload == Workload::ParticlesAdd;
                for (int i = 0; i < n; ++i) {
                    engine::Sprite* s = engine::Sprite::createWithTexture(m_textures.dot);
                    const std::uint32_t c = m_sprites.rgba[std::size_t(i)];
                    // Colour and opacity are set apart and unmultiplied, unlike in OursRenderer,
                    // which works out the vertex colour itself.
                    s->setColor({std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
                    s->setOpacity(std::uint8_t(c >> 24));
                    s->setBlendFunc(add ? engine::BlendFunc{engine::blend::one, engine::blend::one}
                                        : engine::blend::premultiplied);
                    scene->addChild(s);
                    m_nodes.push_back(s);
                }
                break;
            }
            case Workload::Stamps: {
                m_canvas = engine::RenderTexture::create(kWidth, kHeight);
                // The node is placed by its centre, so half the width and half the height make it
                // cover the frame.
                m_canvas->setPosition(kWidth / 2.0f, kHeight / 2.0f);
                scene->addChild(m_canvas);
                m_brush = engine::Sprite::createWithTexture(m_textures.brush);
                m_brush->setBlendFunc(engine::blend::erase);
                // The brush is not a child of the scene, so the scene doesn't keep it alive; this
                // reference does, for the frames to come.
                m_brushKeep = m_brush;
                break;
            }
        }
        if (d.runningScene())
            d.replaceScene(scene);
        else
            d.runWithScene(scene);
        // A step of zero seconds makes the switch here without advancing time, so its cost stays
        // out of the first measured frame.
        d.mainLoop(0);  // the switch happens in the frame
        return true;
    }

    void frame(int index) override {
        if (m_workload == Workload::Stamps) {
            // What is drawn from here until end() goes into the canvas. This must be done before
            // mainLoop(), which draws the canvas as part of the scene.
            m_canvas->beginWithClear(kCanvas);
            engine::Renderer& r = engine::Director::shared().renderer();
            for (int i = 0; i < m_n; ++i) {
                float cx = 0, cy = 0;
                stampCentre(index, i, m_n, cx, cy);
                // A stamp is given by its centre and the sprite is placed by its centre, so
                // flipping y is enough, with no half-size offset.
                m_brush->setPosition(cx, kHeight - cy);
                // Visited by hand because the scene doesn't contain the brush. One sprite serves
                // for all the stamps, moved between visits; identity and 255 mean no parent
                // transform and full opacity.
                m_brush->visit(r, engine::AffineTransform::identity(), 255);
            }
            m_canvas->end();
        } else if (m_workload == Workload::ParticlesAlpha || m_workload == Workload::ParticlesAdd) {
            m_sprites.stepParticles();
            for (std::size_t i = 0; i < m_nodes.size(); ++i) {
                // The workload gives top-left corners in y-down points, nodes want centres in y-up
                // points. An 8×8 dot at (0, 0) lands at (4, kHeight - 4), the same place quad()
                // gives it.
                m_nodes[i]->setPosition(m_sprites.x[i] + kDot / 2.0f,
                                        kHeight - m_sprites.y[i] - kDot / 2.0f);
            }
        } else if (!m_nodes.empty()) {
            m_sprites.stepBunnies();
            for (std::size_t i = 0; i < m_nodes.size(); ++i) {
                // The same conversion for bunnies: a 26×37 one at (0, 0) gets its centre at (13,
                // kHeight - 18.5).
                m_nodes[i]->setPosition(m_sprites.x[i] + kBunnyW / 2.0f,
                                        kHeight - m_sprites.y[i] - kBunnyH / 2.0f);
            }
        }
        // The step is fixed rather than measured, so a slow machine runs the same sequence of
        // frames as a fast one.
        engine::Director::shared().mainLoop(1.0f / 60);
        glFinish();
    }

    std::uint64_t frameHash() override { return hashFrame(glReadPixels); }
    void present() override { m_surface->swap(); }

private:
    std::unique_ptr<engine::SdlWindowSurface> m_surface;
    Textures m_textures;
    Workload m_workload{};
    int m_n = 0;
    Sprites m_sprites;
    std::vector<engine::Sprite*> m_nodes;  // owned by the scene
    engine::RenderTexture* m_canvas = nullptr;
    engine::Sprite* m_brush = nullptr;
    engine::RefPtr<engine::Sprite> m_brushKeep;
};

/// The first draw of each program and blend, against the same draw once warm, in ms.
int stalls(std::unique_ptr<engine::SdlWindowSurface> surface, bool warmUp) {
    engine::Director& d = engine::Director::shared();
    d.setRenderer(engine::createGlRenderer());
    engine::Renderer& r = d.renderer();
    Textures textures;
    engine::Texture* canvas =
        texture({kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4)});
    // Holds the sprite for the whole test, because hueState below is a plain pointer obtained from
    // it.
    engine::RefPtr<SpriteWithHue> hue(SpriteWithHue::createWithTexture(textures.bunny[0]));
    hue->setHue(1.0f);
    engine::ProgramState* hueState = hue->programState();

    std::string out = "{\"stalls\": true, " + glInfo();
    if (warmUp) {
        const double start = nowMs();
        r.warmUp(nullptr);
        // Without this wait, work still queued from the first warm-up would be counted in the
        // second one's time.
        glFinish();
        const double middle = nowMs();
        r.warmUp(d.programCache().find("hue_program"));
        glFinish();
        char buf[96];
        std::snprintf(buf, sizeof buf, ", \"warmUpDefaultMs\": %.2f, \"warmUpHueMs\": %.2f",
                      middle - start, nowMs() - middle);
        out += buf;
    }
    struct Case {
        const char* name;
        // Null selects the renderer's default program.
        engine::ProgramState* program;
        engine::BlendFunc blend;
        bool intoCanvas;
        bool powerOfTwo;  // the 8×8 dot rather than the 26×37 bunny
    };
    constexpr engine::BlendFunc kOneOne{engine::blend::one, engine::blend::one};
    // The cases share one process, so the order counts: firstMs holds just what earlier cases have
    // not already caused to be prepared. Moving a case can change its figure and those after it.
    const Case cases[] = {
        {"default, premultiplied alpha", nullptr, engine::blend::premultiplied, false, false},
        {"default, premultiplied alpha, 2^n texture", nullptr, engine::blend::premultiplied, false,
         true},
        {"default, one-one (additive particles)", nullptr, kOneOne, false, false},
        {"default, erase into a render texture", nullptr, engine::blend::erase, true, false},
        {"default, premultiplied into a render texture (not warmed)", nullptr,
         engine::blend::premultiplied, true, false},
        {"hue_program, premultiplied alpha", hueState, engine::blend::premultiplied, false, false},
        {"hue_program, premultiplied into a render texture", hueState, engine::blend::premultiplied,
         true, false},
        // Not drawn by the game (ParticleSystem draws source-alpha files with source one), so
        // not warmed: what a draw outside the warmed set costs.
        {"default, straight alpha (not warmed)", nullptr, engine::blend::straightAlpha, false,
         false},
    };
    // One quad of bunny size serves all cases, the dot included, so they cover the same number of
    // pixels.
    const Quad q = quad(100, 100, kBunnyW, kBunnyH, 0, 1, {255, 255, 255, 255});
    auto draw = [&](const Case& c) {
        const double start = nowMs();
        engine::Texture* t = c.powerOfTwo ? textures.dot : textures.bunny[0];
        if (c.intoCanvas) {
            r.beginRenderTarget(*canvas);
            r.submit({t, c.blend, c.program}, {&q, 1});
            r.endRenderTarget();
        }
        // The frame is opened and cleared for canvas cases too, though nothing is submitted to it.
        // Their times thus include an empty frame, in the warm draws as in the first.
        r.beginFrame(kSize, kSize, kClear);
        if (!c.intoCanvas) r.submit({t, c.blend, c.program}, {&q, 1});
        r.endFrame();
        // Inside the measured time on purpose: a driver may put off preparing a program until its
        // draw is really carried out.
        glFinish();
        return nowMs() - start;
    };
    out += ", \"cases\": [";
    bool first = true;
    for (const Case& c : cases) {
        // Must come before the warm draws, since it is the one that meets the state for the first
        // time.
        const double cold = draw(c);
        std::vector<double> warm;
        // Nine draws, sorted, make warm[4] the median, with four values on either side, so a
        // single slow draw doesn't shift it.
        for (int i = 0; i < 9; ++i) warm.push_back(draw(c));
        std::sort(warm.begin(), warm.end());
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s{\"name\": \"%s\", \"firstMs\": %.2f, \"warmMs\": %.2f}",
                      first ? "" : ", ", c.name, cold, warm[4]);
        out += buf;
        first = false;
        // Swaps between cases, outside the measured draws.
        surface->swap();
    }
    out += "]}";
    std::printf("%s\n", out.c_str());
    // The Director outlives this function, so it gives up the renderer here, while the surface
    // parameter still holds the GL context.
    d.reset();
    d.setRenderer(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With no argument, or one that is neither "stalls" nor "nodes", the renderer contestant runs.
    const std::string mode = argc > 1 ? argv[1] : "renderer";
    auto surface = engine::SdlWindowSurface::create("ours-" + mode, kWidth, kHeight, false);
    if (!surface) return 1;
    // Otherwise each swap could wait for the display's refresh and cap the frame rate.
    surface->setVSync(false);
    // The presence of a second argument turns the warm-up on; its text is not looked at.
    if (mode == "stalls") return stalls(std::move(surface), argc > 2);
    int result = 0;
    if (mode == "nodes") {
        OursNodes contestant(std::move(surface));
        result = serve(contestant);
        // Done inside the block, before the contestant is destroyed, so its surface is still there
        // when the scene and the renderer go.
        engine::Director::shared().reset();
        engine::Director::shared().setRenderer(nullptr);
    } else {
        OursRenderer contestant(std::move(surface));
        result = serve(contestant);
    }
    return result;
}
