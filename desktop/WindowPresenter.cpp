/*
 * Draws a fixed-size frame scaled into a window of another size through an offscreen texture. Each
 * frame, `beginFrame` picks the target the game draws into: its own framebuffer when the letterbox
 * scales, else the window's. `present` then clears the window and draws the texture into the
 * picture's rectangle. The GL objects are made on first need and kept, with 0 meaning not made
 * yet. `readWindow` reads the window's framebuffer back, so it belongs after `present` and before
 * the swap.
 */
#include "WindowPresenter.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>

#include "base/Log.h"

namespace lumisette {
namespace {

constexpr const char* kTag = "WindowPresenter";

// Corner coordinates double as texture coordinates: -1 becomes 0 and 1 becomes 1.
constexpr const char* kVertex = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";
// The frame's framebuffer holds its bottom row first, as the window does: no flip.
constexpr const char* kFragment = R"(
precision mediump float;
varying vec2 v_uv;
uniform sampler2D u_frame;
void main() {
    gl_FragColor = texture2D(u_frame, v_uv);
}
)";

// Returns 0 on failure, which GL never uses as a shader name.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        engine::logError(kTag, "the window's shader does not compile");
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Needs the GL context still current; in `runWindow` the presenter is declared after the surface
// and so is destroyed before it.
WindowPresenter::~WindowPresenter() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
    if (m_program) glDeleteProgram(m_program);
    if (m_buffer) glDeleteBuffers(1, &m_buffer);
}

bool WindowPresenter::ensureFramebuffer() {
    const int w = int(m_box.frame.width), h = int(m_box.frame.height);
    if (m_framebuffer && w == m_width && h == m_height) return true;
    // A new frame size reuses both names; only the texture's storage is allocated again.
    if (!m_texture) glGenTextures(1, &m_texture);
    if (!m_framebuffer) glGenFramebuffers(1, &m_framebuffer);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GLES2 samples a texture whose sides are not powers of two only with clamped edges and no
    // mipmap filter; otherwise it reads as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Without alpha, as the window is: the frame (and a screenshot of it) then holds the same
    // pixels as when drawn straight into the window. RGBA where RGB cannot be drawn into.
    bool complete = false;
    // The first format that gives a complete framebuffer wins; each try replaces the storage of
    // the one before.
    for (const GLenum format : {GLenum(GL_BGRA_EXT), GLenum(GL_RGB), GLenum(GL_RGBA)}) {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) break;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        engine::logError(kTag, "no %dx%d framebuffer for the letterbox", w, h);
        return false;
    }
    // Recorded only on success: after a failed first try they stay 0, so the next frame tries
    // again.
    m_width = w;
    m_height = h;
    return true;
}

bool WindowPresenter::ensureProgram() {
    if (m_program) return true;
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vertex || !fragment) return false;
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    // Takes effect only at linking, so it must come first; `present` feeds the corners through
    // attribute 0.
    glBindAttribLocation(m_program, 0, "a_position");
    glLinkProgram(m_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::logError(kTag, "the window's shader does not link");
        glDeleteProgram(m_program);
        m_program = 0;
        return false;
    }
    // Bottom left, bottom right, top left, top right: as a strip, two triangles that fill the
    // viewport.
    const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    return true;
}

void WindowPresenter::beginFrame() {
    // If either step fails, the game draws straight into the window, unscaled.
    const bool own = !m_box.oneToOne() && ensureFramebuffer() && ensureProgram();
    glBindFramebuffer(GL_FRAMEBUFFER, own ? m_framebuffer : 0);
}

void WindowPresenter::present() {
    if (m_box.oneToOne() || !m_framebuffer || !m_program) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(m_box.drawable.width), GLsizei(m_box.drawable.height));
    // `glClear` obeys the scissor but not the viewport; a box left by the renderer would keep old
    // pixels in the bars.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom; the letterbox from the top.
    const float bottom = m_box.drawable.height - m_box.origin.y - m_box.picture.height;
    // In a drawable 1000 high, a picture 700 high starting 100 from the top gets bottom = 1000 -
    // 100 - 700 = 200.
    glViewport(GLint(m_box.origin.x), GLint(bottom), GLsizei(m_box.picture.width),
               GLsizei(m_box.picture.height));
    // The frame replaces the black beneath it; blending could darken it by its alpha.
    glDisable(GL_BLEND);
    glUseProgram(m_program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glUniform1i(glGetUniformLocation(m_program, "u_frame"), 0);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // The renderer sets its own attributes again at its next frame.
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    glEnableVertexAttribArray(0);
    // The null pointer is an offset into the buffer bound above, not client memory.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

engine::Image WindowPresenter::readWindow() const {
    engine::Image image;
    image.width = int(m_box.drawable.width);
    image.height = int(m_box.drawable.height);
    image.pixels.resize(std::size_t(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must be packed tightly to fit the buffer: under an alignment of 8, a 3-pixel row of 12
    // bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // Bottom row first from GL: turned over.
    const std::size_t row = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height / 2; ++y) {
        // Swaps row y with row height - 1 - y: of 4 rows, 0 with 3 and 1 with 2. An odd height
        // leaves the middle row in place.
        std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                         image.pixels.end() - (y + 1) * row);
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // as shown
    return image;
}

}  // namespace lumisette
