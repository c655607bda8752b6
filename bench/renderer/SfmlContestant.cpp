// SFML 2.5 (Debian's libsfml-dev) on its GL context under Xvfb: "sprite" draws an sf::Sprite
// per sprite, "vertexarray" one sf::VertexArray of quads per run of one texture.

#include <GL/gl.h>

#include <SFML/Graphics.hpp>
#include <string>

#include "Workload.h"

namespace {

using namespace bench;

// Copies the pixels through a temporary sf::Image into the texture, so `p` need not outlive the
// call. Smoothing selects linear filtering.
void load(sf::Texture& t, const Pixels& p) {
    sf::Image image;
    image.create(unsigned(p.width), unsigned(p.height), p.rgba.data());
    t.loadFromImage(image);
    t.setSmooth(true);
}

// Unpacks a tint with red in the low byte and alpha in the high one.
sf::Color color(std::uint32_t rgba) {
    return {sf::Uint8(rgba), sf::Uint8(rgba >> 8), sf::Uint8(rgba >> 16), sf::Uint8(rgba >> 24)};
}

// Draws every workload through add() and flush(), which take the target as a parameter so that the
// canvas and the window share them. In sprite mode add() draws at once and flush() does nothing;
// in vertex-array mode quads gather in m_vertices until flush() draws them with the states it is
// given. Those states must therefore still hold the texture and blend mode the quads were added
// for.
class Sfml final : public Contestant {
public:
    explicit Sfml(bool vertexArray)
        : m_vertexArray(vertexArray),
          m_window(sf::VideoMode(kWidth, kHeight), vertexArray ? "sfml-vertexarray" : "sfml-sprite",
                   sf::Style::None) {
        m_window.setVerticalSyncEnabled(false);
        // The glGetString calls below need the window's context to be current.
        m_window.setActive(true);
        m_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        m_version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        load(m_bunny[0], bunnyPixels(0));
        load(m_bunny[1], bunnyPixels(1));
        load(m_atlas, atlasPixels());
        load(m_dot, discPixels(kDot));
        load(m_brush, discPixels(kBrush));
        m_canvas.create(kWidth, kHeight);
        // Set once here; add() relies on it by appending exactly four vertices per sprite.
        m_vertices.setPrimitiveType(sf::Quads);
    }

    std::string info() override {
        return "\"GL_RENDERER\": \"" + m_renderer + "\", \"GL_VERSION\": \"" + m_version + "\"";
    }

    bool setUp(Workload workload, int n) override {
        m_workload = workload;
        m_n = n;
        m_sprites = {};
        if (workload == Workload::ParticlesAlpha || workload == Workload::ParticlesAdd) {
            m_sprites.initParticles(n);
        } else if (workload != Workload::Stamps) {
            m_sprites.initBunnies(n);
        }
        return true;
    }

    void frame(int index) override {
        // The two factors apply to colour and alpha alike: the source adds nothing, and the target
        // keeps 1 - brush alpha of both.
        const sf::BlendMode erase(sf::BlendMode::Zero, sf::BlendMode::OneMinusSrcAlpha);
        if (m_workload == Workload::Stamps) {
            m_canvas.clear(sf::Color(sf::Uint8(kCanvasColor[0] * 255),
                                     sf::Uint8(kCanvasColor[1] * 255),
                                     sf::Uint8(kCanvasColor[2] * 255), 255));
            sf::RenderStates states(erase);
            states.texture = &m_brush;
            for (int i = 0; i < m_n; ++i) {
                float cx = 0, cy = 0;
                stampCentre(index, i, m_n, cx, cy);
                add(m_canvas, states, cx - kBrush / 2.0f, cy - kBrush / 2.0f, kBrush, kBrush, 0,
                    kBrush, sf::Color::White);
            }
            // The window is a different target, so the collected stamps have to be drawn into the
            // canvas here.
            flush(m_canvas, states);
            // A render texture's content is ready for use as a texture only after display(), and
            // the Stamps case below draws it.
            m_canvas.display();
        }
        m_window.clear(sf::Color(sf::Uint8(kClearColor[0] * 255), sf::Uint8(kClearColor[1] * 255),
                                 sf::Uint8(kClearColor[2] * 255), 255));
        const std::size_t n = std::size_t(m_n);
        sf::RenderStates states(sf::BlendAlpha);
        switch (m_workload) {
            case Workload::Bunnies:
            case Workload::TwoTextures:
            case Workload::Atlas:
                m_sprites.stepBunnies();
                // For two textures this is also the texture of sprite 0, so the loop starts
                // without a change of run.
                states.texture = m_workload == Workload::Atlas ? &m_atlas : &m_bunny[0];
                for (std::size_t i = 0; i < n; ++i) {
                    int left = 0;
                    if (m_workload == Workload::TwoTextures) {
                        const sf::Texture* t = &m_bunny[i % 2];
                        // The flush has to come before the new texture is stored, or the waiting
                        // quads would be drawn with the wrong picture. The textures alternate, so
                        // each run holds one quad.
                        if (t != states.texture) flush(m_window, states);
                        states.texture = t;
                    } else if (m_workload == Workload::Atlas) {
                        // Odd sprites start at texel 26, the right half of the 52-pixel atlas;
                        // even ones start at 0.
                        left = int(i % 2) * kBunnyW;
                    }
                    add(m_window, states, m_sprites.x[i], m_sprites.y[i], kBunnyW, kBunnyH, left,
                        kBunnyW, sf::Color::White);
                }
                flush(m_window, states);
                break;
            case Workload::ParticlesAlpha:
            case Workload::ParticlesAdd:
                m_sprites.stepParticles();
                states.blendMode =
                    m_workload == Workload::ParticlesAdd ? sf::BlendAdd : sf::BlendAlpha;
                states.texture = &m_dot;
                for (std::size_t i = 0; i < n; ++i) {
                    add(m_window, states, m_sprites.x[i], m_sprites.y[i], kDot, kDot, 0, kDot,
                        color(m_sprites.rgba[i]));
                }
                flush(m_window, states);
                break;
            case Workload::Stamps: {
                // No texture is set in `states` for this case, since the sprite brings the canvas
                // texture itself. At its default position and scale it covers the 768×1024 window
                // exactly.
                sf::Sprite canvas(m_canvas.getTexture());
                m_window.draw(canvas, states);
                break;
            }
        }
        // The canvas may have made another GL context current. glFinish here and glReadPixels in
        // frameHash() act on the current context, so it has to be the window's.
        m_window.setActive(true);
        glFinish();
    }

    std::uint64_t frameHash() override { return hashFrame(glReadPixels); }
    void present() override { m_window.display(); }

private:
    /// One sprite: an sf::Sprite drawn right away, or a quad for the next vertex-array draw.
    void add(sf::RenderTarget& target, const sf::RenderStates& states, float x, float y, float w,
             float h, int left, int width, sf::Color c) {
        if (!m_vertexArray) {
            // `states.texture` must not be null here, as it is dereferenced for every sprite.
            m_sprite.setTexture(*states.texture);
            m_sprite.setTextureRect({left, 0, width, int(h)});
            m_sprite.setPosition(x, y);
            m_sprite.setColor(c);
            // Passes on the blend mode alone; the sprite supplies its own texture, position and
            // colour.
            target.draw(m_sprite, sf::RenderStates(states.blendMode));
            return;
        }
        // SFML takes texture coordinates in pixels by default, so the right atlas half runs from
        // 26 to 52, not from 0.5 to 1.
        const float u0 = float(left), u1 = float(left + width);
        // sf::Quads expects the corners in order around the outline: top-left, top-right,
        // bottom-right, bottom-left. A row-by-row order would make the quad cross itself.
        m_vertices.append({{x, y}, c, {u0, 0}});
        m_vertices.append({{x + w, y}, c, {u1, 0}});
        m_vertices.append({{x + w, y + h}, c, {u1, h}});
        m_vertices.append({{x, y + h}, c, {u0, h}});
    }

    void flush(sf::RenderTarget& target, const sf::RenderStates& states) {
        if (!m_vertexArray || m_vertices.getVertexCount() == 0) return;
        target.draw(m_vertices, states);
        // Empties the array for the next run; without this the quads just drawn would be drawn
        // again. Its primitive type stays sf::Quads.
        m_vertices.clear();
    }

    bool m_vertexArray;
    // Declared before the textures, so the window and its context are created first.
    sf::RenderWindow m_window;
    std::string m_renderer, m_version;
    sf::Texture m_bunny[2], m_atlas, m_dot, m_brush;
    sf::RenderTexture m_canvas;
    sf::Sprite m_sprite;
    sf::VertexArray m_vertices;
    Workload m_workload{};
    int m_n = 0;
    Sprites m_sprites;
};

}  // namespace

int main(int argc, char** argv) {
    // Any argument other than "vertexarray", or none, selects sprite mode.
    Sfml contestant(argc > 1 && std::string(argv[1]) == "vertexarray");
    return serve(contestant);
}
