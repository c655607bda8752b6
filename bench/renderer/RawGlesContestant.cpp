// The raw GLES2 contestant: what GLES2 itself can do. "streamed" fills one vertex buffer per
// frame and draws it with one call (the practical floor); "static" uploads the vertices once
// and only draws them (the lower bound: no CPU work per sprite at all).

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <memory>
#include <string>

#include "Workload.h"
#include "surface/SdlWindowSurface.h"

namespace {

using namespace bench;

// Draws the shared workloads with plain GLES2 calls, one shader program and one vertex layout.
// setUp builds the index buffer and the first set of vertices. In streamed mode each frame then
// moves the sprites, rewrites the vertices and uploads them again, while static mode keeps drawing
// the first set. Stamps first erases into a texture through a framebuffer and then shows that
// texture on the screen. A vertex is 20 bytes, with texture coordinates at byte 8 and colour at
// byte 16, and setPointers relies on exactly this layout.
struct Vertex {
    float x, y, u, v;
    std::uint32_t rgba;  // premultiplied
};

// Takes y-down pixels. With u_scale at (2 / width, -2 / height), the point (0, 0) lands on (-1,
// 1), the top left of clip space, and (width, height) on (1, -1), the bottom right.
const char* kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale + vec2(-1.0, 1.0), 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";
// The precision line is required, as GLES2 has no default float precision in fragment shaders.
const char* kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

GLuint compile(GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

std::uint32_t premultiply(std::uint32_t rgba) {
    const std::uint32_t a = rgba >> 24;
    // Shifts bind more loosely than + and /, so the channel is scaled first and then moved back to
    // its place: 255 at shift 8 with alpha 128 becomes 128 << 8.
    const auto c = [&](int shift) { return ((rgba >> shift & 0xff) * a + 127) / 255 << shift; };
    return c(0) | c(8) | c(16) | a << 24;
}

// Works on a copy and multiplies colour by alpha before the upload, so that linear filtering does
// not pull in the colour of fully transparent texels.
GLuint upload(const Pixels& p) {
    std::vector<std::uint8_t> px = p.rgba;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        for (int c = 0; c < 3; ++c) px[i + c] = std::uint8_t((px[i + c] * px[i + 3] + 127) / 255);
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The default minifying filter expects mipmaps, and core GLES2 also wants clamped edges for
    // sizes that are not powers of two. With either setting missing, such a texture would sample
    // as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.data());
    return t;
}

class RawGles final : public Contestant {
public:
    explicit RawGles(bool streamed) : m_streamed(streamed) {
        m_surface = engine::SdlWindowSurface::create(streamed ? "gles-streamed" : "gles-static",
                                                     kWidth, kHeight, false);
        // The GL calls below need the window's context, and a constructor has no result to report
        // failure with.
        if (!m_surface) std::exit(1);
        m_surface->setVSync(false);
        m_program = glCreateProgram();
        glAttachShader(m_program, compile(GL_VERTEX_SHADER, kVertex));
        glAttachShader(m_program, compile(GL_FRAGMENT_SHADER, kFragment));
        // Locations bound here take effect at the next link, so these calls come before
        // glLinkProgram. setPointers uses the same numbers 0, 1 and 2.
        glBindAttribLocation(m_program, 0, "a_position");
        glBindAttribLocation(m_program, 1, "a_texCoord");
        glBindAttribLocation(m_program, 2, "a_color");
        glLinkProgram(m_program);
        glUseProgram(m_program);
        glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
        m_scale = glGetUniformLocation(m_program, "u_scale");
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
        glGenBuffers(1, &m_canvasVbo);
        m_bunny[0] = upload(bunnyPixels(0));
        m_bunny[1] = upload(bunnyPixels(1));
        m_atlas = upload(atlasPixels());
        m_dot = upload(discPixels(kDot));
        m_brush = upload(discPixels(kBrush));
        glGenTextures(1, &m_canvas);
        glBindTexture(GL_TEXTURE_2D, m_canvas);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Null pixels reserve storage without filling it. Each Stamps frame clears the canvas
        // before drawing on it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &m_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_canvas, 0);
        // Back to the window's framebuffer; otherwise later drawing would land in the canvas.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The canvas, full screen; its top row is at v = 1 as drawn into (y down in the FBO).
        const Vertex canvas[4] = {{0, 0, 0, 0, ~0u},
                                  {float(kWidth), 0, 1, 0, ~0u},
                                  {0, float(kHeight), 0, 1, ~0u},
                                  {float(kWidth), float(kHeight), 1, 1, ~0u}};
        glBindBuffer(GL_ARRAY_BUFFER, m_canvasVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof canvas, canvas, GL_STATIC_DRAW);
        // Blending and the three attribute arrays stay on from here; the frames change just the
        // blend factors.
        glEnable(GL_BLEND);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    }

    std::string info() override {
        return std::string("\"GL_RENDERER\": \"") +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + "\", \"GL_VERSION\": \"" +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "\"";
    }

    bool setUp(Workload workload, int n) override {
        m_workload = workload;
        m_n = n;
        m_sprites = {};
        switch (workload) {
            case Workload::Bunnies:
            case Workload::TwoTextures:
            case Workload::Atlas:
                m_sprites.initBunnies(n);
                break;
            case Workload::ParticlesAlpha:
            case Workload::ParticlesAdd:
                m_sprites.initParticles(n);
                break;
            case Workload::Stamps:
                break;
        }
        const int quads = workload == Workload::Stamps ? n : n;
        // Indices are 32-bit because 16-bit ones reach 65,536 vertices, which is 16,384 quads. In
        // GLES2 this relies on the OES_element_index_uint extension.
        std::vector<std::uint32_t> indices(std::size_t(quads) * 6);
        for (int q = 0; q < quads; ++q) {
            const std::uint32_t v = q * 4;
            // Two triangles that share the edge from v + 1 to v + 2. Quad 2 has v = 8 and gives 8,
            // 9, 10 and 10, 9, 11.
            const std::uint32_t six[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
            std::memcpy(&indices[std::size_t(q) * 6], six, sizeof six);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
        m_vertices.assign(std::size_t(quads) * 4, {});
        m_frame = 0;
        // Needs the sprites initialised and m_vertices sized, so it follows both. In static mode
        // this is the one time the vertices are written.
        fill(0);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)),
                     m_vertices.data(), m_streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW);
        return true;
    }

    void frame(int index) override {
        // The canvas has the same size as the window, so one viewport serves both passes.
        glViewport(0, 0, kWidth, kHeight);
        if (m_streamed) {
            step();
            fill(index);
            glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
            // Passing null first lets the driver hand out new storage instead of waiting for the
            // GPU to finish with the last frame's vertices.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), nullptr,
                         GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_vertices.size() * sizeof(Vertex)),
                            m_vertices.data());
        }
        if (m_workload == Workload::Stamps) {
            glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
            glClearColor(kCanvasColor[0], kCanvasColor[1], kCanvasColor[2], kCanvasColor[3]);
            glClear(GL_COLOR_BUFFER_BIT);
            // Erases: the source adds nothing and the canvas keeps 1 - alpha of itself, so a brush
            // alpha of 1 clears a pixel and 0.5 leaves half.
            glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
            drawQuads(m_vbo, m_brush, 0, m_n);
            // Has to come before the clear and the draw below, which would otherwise hit the
            // canvas while it is also the texture being read.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        glClearColor(kClearColor[0], kClearColor[1], kClearColor[2], kClearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        switch (m_workload) {
            case Workload::Bunnies:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                drawQuads(m_vbo, m_bunny[0], 0, m_n);
                break;
            case Workload::Atlas:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                drawQuads(m_vbo, m_atlas, 0, m_n);
                break;
            case Workload::TwoTextures:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // Set once for the whole loop, since all the quads share a buffer and just the
                // texture changes between draws.
                setPointers(m_vbo);
                for (int i = 0; i < m_n; ++i) {
                    glBindTexture(GL_TEXTURE_2D, m_bunny[i % 2]);
                    // The offset is in bytes: six indices of four bytes make 24 per quad, so quad
                    // 3 starts at byte 72, which is index 18.
                    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT,
                                   reinterpret_cast<const void*>(std::uintptr_t(i) * 24));
                }
                break;
            case Workload::ParticlesAlpha:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                drawQuads(m_vbo, m_dot, 0, m_n);
                break;
            case Workload::ParticlesAdd:
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                drawQuads(m_vbo, m_dot, 0, m_n);
                break;
            case Workload::Stamps:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // Borrows the first six entries of the shared index buffer, so setUp must have
                // been given an n of at least 1.
                drawQuads(m_canvasVbo, m_canvas, 0, 1);
                break;
        }
        // Makes the call last until the GPU is done, so its time includes the drawing.
        glFinish();
    }

    // Reads the framebuffer that frame() left bound, so it belongs before present() swaps the
    // buffers.
    std::uint64_t frameHash() override { return hashFrame(glReadPixels); }
    void present() override { m_surface->swap(); }

private:
    // Stamps has nothing to advance, because fill() works out its positions from the frame index.
    void step() {
        if (m_workload == Workload::ParticlesAlpha || m_workload == Workload::ParticlesAdd) {
            m_sprites.stepParticles();
        } else if (m_workload != Workload::Stamps) {
            m_sprites.stepBunnies();
        }
    }

    void quad(std::size_t q, float x, float y, float w, float h, float u0, float u1,
              std::uint32_t rgba) {
        // Order is bottom-left, bottom-right, top-left, top-right, which is what the index pattern
        // in setUp expects. y grows downwards here, so y + h is the bottom edge and takes v = 1.
        Vertex* v = &m_vertices[q * 4];
        v[0] = {x, y + h, u0, 1, rgba};
        v[1] = {x + w, y + h, u1, 1, rgba};
        v[2] = {x, y, u0, 0, rgba};
        v[3] = {x + w, y, u1, 0, rgba};
    }

    void fill(int frame) {
        const std::size_t n = std::size_t(m_n);
        switch (m_workload) {
            case Workload::Bunnies:
            case Workload::TwoTextures:
                for (std::size_t i = 0; i < n; ++i) {
                    // ~0u sets all four colour bytes to 255, opaque white, which leaves the
                    // texture's colours unchanged.
                    quad(i, m_sprites.x[i], m_sprites.y[i], kBunnyW, kBunnyH, 0, 1, ~0u);
                }
                break;
            case Workload::Atlas:
                for (std::size_t i = 0; i < n; ++i) {
                    const float u0 = (i % 2) * 0.5f;
                    quad(i, m_sprites.x[i], m_sprites.y[i], kBunnyW, kBunnyH, u0, u0 + 0.5f, ~0u);
                }
                break;
            case Workload::ParticlesAlpha:
            case Workload::ParticlesAdd:
                for (std::size_t i = 0; i < n; ++i) {
                    quad(i, m_sprites.x[i], m_sprites.y[i], kDot, kDot, 0, 1,
                         premultiply(m_sprites.rgba[i]));
                }
                break;
            case Workload::Stamps:
                for (std::size_t i = 0; i < n; ++i) {
                    float cx = 0, cy = 0;
                    stampCentre(m_streamed ? frame : 0, int(i), m_n, cx, cy);
                    // Half the brush size turns the centre into the top-left corner that quad()
                    // takes.
                    quad(i, cx - kBrush / 2.0f, cy - kBrush / 2.0f, kBrush, kBrush, 0, 1, ~0u);
                }
                break;
        }
    }

    void setPointers(GLuint vbo) {
        glUseProgram(m_program);
        glUniform2f(m_scale, 2.0f / kWidth, -2.0f / kHeight);
        // glVertexAttribPointer records the buffer bound at the time of the call, so the bind has
        // to come first.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        constexpr GLsizei stride = sizeof(Vertex);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
        // GL_TRUE maps the bytes 0 to 255 onto 0.0 to 1.0 for the shader. The last argument is a
        // byte offset into the bound buffer, not an address.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
    }

    // first and count are in quads; the conversion to indices and bytes happens here.
    void drawQuads(GLuint vbo, GLuint texture, int first, int count) {
        setPointers(vbo);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::uintptr_t(first) * 24));
    }

    bool m_streamed;
    std::unique_ptr<engine::SdlWindowSurface> m_surface;
    GLuint m_program = 0, m_vbo = 0, m_ibo = 0, m_canvasVbo = 0;
    GLint m_scale = -1;
    GLuint m_bunny[2] = {}, m_atlas = 0, m_dot = 0, m_brush = 0, m_canvas = 0, m_fbo = 0;
    Workload m_workload{};
    int m_n = 0, m_frame = 0;
    Sprites m_sprites;
    std::vector<Vertex> m_vertices;
};

}  // namespace

int main(int argc, char** argv) {
    // Any argument other than "static", or none at all, selects streaming.
    const bool streamed = argc < 2 || std::string(argv[1]) != "static";
    RawGles contestant(streamed);
    return serve(contestant);
}
