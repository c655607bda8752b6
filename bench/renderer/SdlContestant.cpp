// SDL2's renderer on its GLES2 driver with batching on: "copy" draws each sprite with
// SDL_RenderCopyF (colour through the texture's colour and alpha mod), "geometry" hands the
// frame's vertices to SDL_RenderGeometry (one call per run of one texture).

#include <GLES2/gl2.h>
#include <SDL.h>

#include <string>
#include <vector>

#include "Workload.h"

namespace {

using namespace bench;

// Keeps the window, the renderer and the textures for the whole run, while setUp swaps only the
// sprite data and the dot's blend mode. Each frame sends its sprites through add(), which either
// draws at once or collects vertices that flushGeometry() turns into a draw call. A frame must
// flush before the texture or the render target changes, because the collected vertices do not
// record which texture they belong to.
class SdlRenderer final : public Contestant {
public:
    explicit SdlRenderer(bool geometry) : m_geometry(geometry) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // SDL2 leaves batching off by default once a render driver is requested by hint, so it has
        // to be asked for explicitly. The hints come before the renderer is created because they
        // are read at creation.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::exit(1);
        m_window = SDL_CreateWindow(geometry ? "sdl-geometry" : "sdl-copy", SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_OPENGL);
        // A failed window yields a null renderer too, so the single check below reports both
        // failures.
        m_renderer = m_window
                         ? SDL_CreateRenderer(m_window, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                         : nullptr;
        if (!m_renderer) {
            std::fprintf(stderr, "sdl: %s\n", SDL_GetError());
            std::exit(1);
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(m_renderer, &info);
        m_driver = info.name;
        m_bunny[0] = texture(bunnyPixels(0));
        m_bunny[1] = texture(bunnyPixels(1));
        m_atlas = texture(atlasPixels());
        m_dot = texture(discPixels(kDot));
        m_brush = texture(discPixels(kBrush));
        // The source factor is zero, so the brush adds no colour. Colour and alpha already in the
        // target are both multiplied by 1 - brush alpha: a brush alpha of 0.25 leaves 75 % of
        // each.
        m_erase = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        // Replaces the ordinary alpha blending that texture() gave the brush.
        SDL_SetTextureBlendMode(m_brush, m_erase);
        m_canvas = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                     kWidth, kHeight);
        SDL_SetTextureBlendMode(m_canvas, SDL_BLENDMODE_BLEND);
    }

    std::string info() override {
        // glGetString needs a current GL context, which creating the renderer in the constructor
        // has provided. The result has no outer braces because serve() places it inside its own
        // JSON object.
        return std::string("\"GL_RENDERER\": \"") +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + "\", \"GL_VERSION\": \"" +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "\", \"driver\": \"" +
               m_driver + "\"";
    }

    bool setUp(Workload workload, int n) override {
        m_workload = workload;
        m_n = n;
        // Stamps run no init, so this leaves their sprite arrays empty; their positions come from
        // stampCentre instead.
        m_sprites = {};
        if (workload == Workload::ParticlesAlpha || workload == Workload::ParticlesAdd) {
            m_sprites.initParticles(n);
            // The blend mode is state of the shared dot texture, so it is set for both particle
            // workloads; otherwise a run would inherit the mode of the one before.
            SDL_SetTextureBlendMode(m_dot, workload == Workload::ParticlesAdd
                                               ? SDL_BLENDMODE_ADD
                                               : SDL_BLENDMODE_BLEND);
        } else if (workload != Workload::Stamps) {
            m_sprites.initBunnies(n);
        }
        return true;
    }

    void frame(int index) override {
        if (m_workload == Workload::Stamps) {
            SDL_SetRenderTarget(m_renderer, m_canvas);
            // The casts truncate: 0.95 * 255 = 242.25 becomes 242.
            SDL_SetRenderDrawColor(m_renderer, Uint8(kCanvasColor[0] * 255),
                                   Uint8(kCanvasColor[1] * 255), Uint8(kCanvasColor[2] * 255), 255);
            SDL_RenderClear(m_renderer);
            m_vertices.clear();
            for (int i = 0; i < m_n; ++i) {
                float cx = 0, cy = 0;
                stampCentre(index, i, m_n, cx, cy);
                // stampCentre gives a centre while add() takes a top-left corner, hence half a
                // brush (32 pixels) off each axis.
                add(m_brush, {cx - kBrush / 2.0f, cy - kBrush / 2.0f, kBrush, kBrush}, 0, 1,
                    0xffffffffu);
            }
            // The stamps must be submitted while the canvas is still the target; flushed after the
            // switch below, they would land on the window.
            flushGeometry(m_brush);
            SDL_SetRenderTarget(m_renderer, nullptr);
        }
        SDL_SetRenderDrawColor(m_renderer, Uint8(kClearColor[0] * 255), Uint8(kClearColor[1] * 255),
                               Uint8(kClearColor[2] * 255), 255);
        SDL_RenderClear(m_renderer);
        m_vertices.clear();
        const std::size_t n = std::size_t(m_n);
        switch (m_workload) {
            case Workload::Bunnies:
            case Workload::TwoTextures:
            case Workload::Atlas:
                m_sprites.stepBunnies();
                for (std::size_t i = 0; i < n; ++i) {
                    const SDL_FRect r{m_sprites.x[i], m_sprites.y[i], kBunnyW, kBunnyH};
                    if (m_workload == Workload::Bunnies) {
                        add(m_bunny[0], r, 0, 1, 0xffffffffu);
                    } else if (m_workload == Workload::TwoTextures) {
                        SDL_Texture* t = m_bunny[i % 2];
                        // Vertices waiting from the previous texture are drawn before the first
                        // sprite of the next one joins. As the textures alternate with every
                        // sprite, each run is a single quad, and n sprites cost n geometry calls.
                        if (m_geometry && !m_vertices.empty() && t != m_runTexture) {
                            flushGeometry(m_runTexture);
                        }
                        m_runTexture = t;
                        add(t, r, 0, 1, 0xffffffffu);
                    } else {
                        // Even sprites take u 0 to 0.5, the left picture, and odd ones 0.5 to 1,
                        // the right picture.
                        const float u0 = (i % 2) * 0.5f;
                        add(m_atlas, r, u0, u0 + 0.5f, 0xffffffffu);
                    }
                }
                // Draws what is still waiting; with two textures that is only the last run.
                flushGeometry(m_workload == Workload::TwoTextures ? m_runTexture
                              : m_workload == Workload::Atlas     ? m_atlas
                                                                  : m_bunny[0]);
                break;
            case Workload::ParticlesAlpha:
            case Workload::ParticlesAdd:
                m_sprites.stepParticles();
                for (std::size_t i = 0; i < n; ++i) {
                    add(m_dot, {m_sprites.x[i], m_sprites.y[i], kDot, kDot}, 0, 1,
                        m_sprites.rgba[i]);
                }
                flushGeometry(m_dot);
                break;
            case Workload::Stamps:
                SDL_RenderCopyF(m_renderer, m_canvas, nullptr, nullptr);
                break;
        }
        // With batching on, SDL may still hold draw commands in its own queue. They have to reach
        // GL first, or glFinish would return without waiting for them and the frame time would
        // miss their work.
        SDL_RenderFlush(m_renderer);
        glFinish();
    }

    std::uint64_t frameHash() override { return hashFrame(glReadPixels); }
    void present() override { SDL_RenderPresent(m_renderer); }

private:
    // Uploads tightly packed pixels, so the pitch is width * 4. ABGR8888 names a packed 32-bit
    // value, which on a little-endian machine lies in memory as R, G, B, A, the order Pixels uses.
    SDL_Texture* texture(const Pixels& p) {
        SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    /// One sprite: RenderCopyF right away, or four vertices for the next RenderGeometry.
    void add(SDL_Texture* t, const SDL_FRect& r, float u0, float u1, std::uint32_t rgba) {
        // Red sits in the low byte: 0xa0ff8040 gives r 0x40, g 0x80, b 0xff, a 0xa0.
        const SDL_Color c{Uint8(rgba), Uint8(rgba >> 8), Uint8(rgba >> 16), Uint8(rgba >> 24)};
        if (!m_geometry) {
            // The mods stay on the texture after the call, so they are set for each sprite, white
            // ones included.
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            // Turns the u range into whole texels, with 0.5 added to round. In the 52-pixel atlas,
            // 0.5 to 1 gives x = 26 and width 26.
            const SDL_Rect src{int(u0 * w + 0.5f), 0, int((u1 - u0) * w + 0.5f), h};
            SDL_RenderCopyF(m_renderer, t, &src, &r);
            return;
        }
        // The corners go top-left, top-right, bottom-left, bottom-right; the index pattern in
        // flushGeometry() depends on this order.
        m_vertices.push_back({{r.x, r.y}, c, {u0, 0}});
        m_vertices.push_back({{r.x + r.w, r.y}, c, {u1, 0}});
        m_vertices.push_back({{r.x, r.y + r.h}, c, {u0, 1}});
        m_vertices.push_back({{r.x + r.w, r.y + r.h}, c, {u1, 1}});
    }

    void flushGeometry(SDL_Texture* t) {
        // In copy mode nothing is ever collected, so callers can flush without checking the mode.
        if (!m_geometry || m_vertices.empty()) return;
        const std::size_t quads = m_vertices.size() / 4;
        // The indices depend only on the quad's number, so the list is rebuilt only when it must
        // grow, and smaller batches use its beginning. Quad 1 gets 4, 5, 6, 6, 5, 7: two triangles
        // sharing the edge 5-6.
        if (m_indices.size() < quads * 6) {
            m_indices.resize(quads * 6);
            for (std::size_t q = 0; q < quads; ++q) {
                const int v = int(q * 4);
                const int six[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
                std::copy(six, six + 6, m_indices.begin() + std::ptrdiff_t(q * 6));
            }
        }
        // The index count comes from this batch, not from m_indices.size(), which may be left over
        // from a larger one.
        SDL_RenderGeometry(m_renderer, t, m_vertices.data(), int(m_vertices.size()),
                           m_indices.data(), int(quads * 6));
        m_vertices.clear();
    }

    bool m_geometry;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_driver;
    // m_runTexture is the texture of the vertices now waiting, and is used by the two-texture
    // workload only.
    SDL_Texture *m_bunny[2] = {}, *m_atlas = nullptr, *m_dot = nullptr, *m_brush = nullptr,
                *m_canvas = nullptr, *m_runTexture = nullptr;
    SDL_BlendMode m_erase{};
    Workload m_workload{};
    int m_n = 0;
    Sprites m_sprites;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace

int main(int argc, char** argv) {
    // Without an argument, or with any other word, the contestant runs in copy mode.
    SdlRenderer contestant(argc > 1 && std::string(argv[1]) == "geometry");
    return serve(contestant);
}
