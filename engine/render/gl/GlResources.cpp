/*
 * Creates and caches the OpenGL ES objects behind the engine's textures and programs, and probes
 * what the context supports. A lookup first tries the backend data stored on the Texture or
 * Program, and builds GL objects only when there is none or it belongs to a different owner.
 * Pixels arrive as RGBA and have red and blue swapped on the way to a BGRA texture. The stored
 * data holds a weak reference to its owner, and its destructor makes GL calls only while that
 * owner is alive. Everything here needs the right context to be current.
 */
#include "render/gl/GlResources.h"

#include <GLES2/gl2ext.h>
#include <string_view>

#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/NameList.h"
#include "render/TextureLoader.h"

namespace engine {
namespace {

constexpr const char* kTag = "GlRenderer";

// Returns 0 after logging when compilation fails, so callers can test the name alone. The log is
// cut to fit the 1024-byte buffer.
GLuint compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    logError(kTag, "%s shader does not compile: %s",
             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

// Written per 32-bit pixel so that the compiler vectorises it: a full-screen picture's swap
// was 2-4 ms of the engine thread's upload byte by byte.
void swapRedAndBlue(std::uint8_t* pixels, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t p;
            std::memcpy(&p, pixels + i * 4, 4);
            // Green and alpha stay put while the outer two colour bytes trade places. Bytes 11 22
            // 33 44 load as 0x44332211; the three terms give 0x44002200, 0x33 and 0x110000, which
            // join to 0x44112233 and are stored as 33 22 11 44.
            p = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            std::memcpy(pixels + i * 4, &p, 4);
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) std::swap(pixels[i * 4], pixels[i * 4 + 2]);
    }
}

}  // namespace

bool glHasBlendMin() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string_view v = version ? version : "";
    // The prefix is ten characters long, so v[10] is the major version digit: '3' in "OpenGL ES
    // 3.2". ES 3 has min blending in core; an ES 2 context falls through to the extension list.
    if (v.starts_with("OpenGL ES ") && v.size() > 10 && v[10] >= '3' && v[10] <= '9') return true;
    return listHasName(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                       "GL_EXT_blend_minmax");
}

bool glBgraTexturesWork() {
    if (!listHasName(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                     "GL_EXT_texture_format_BGRA8888")) {
        return false;
    }
    // The extension does not promise a colour-renderable format: try one pixel.
    GLint framebuffer = 0, bound = 0;
    // The probe binds its own framebuffer and texture, so the current bindings are saved here and
    // put back below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint texture = 0, target = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUploadTexture(1, 1, nullptr, true);
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glDeleteFramebuffers(1, &target);
    glDeleteTextures(1, &texture);
    // Deleting a bound texture resets the binding to 0, so the old one is restored only after the
    // delete.
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    // A refused format leaves GL errors behind; draining them keeps later checks from reporting
    // the probe. Errors pending from before the call are dropped too.
    while (glGetError() != GL_NO_ERROR) {
    }
    return complete;
}

// Uploads to the texture currently bound. Null pixels allocate storage with undefined contents.
// The caller's buffer is const, so the BGRA path swaps a copy.
void glUploadTexture(int width, int height, const std::uint8_t* rgba, bool bgra) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (!bgra) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    std::vector<std::uint8_t> swapped;
    if (rgba) swapped.assign(rgba, rgba + std::size_t(width) * height * 4);
    glUploadTextureInPlace(width, height, rgba ? swapped.data() : nullptr, true);
}

// Avoids the copy by swapping inside the caller's buffer, which holds BGRA afterwards and must not
// be reused as RGBA.
void glUploadTextureInPlace(int width, int height, std::uint8_t* rgba, bool bgra) {
    if (!bgra) return glUploadTexture(width, height, rgba, false);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (rgba) swapRedAndBlue(rgba, std::size_t(width) * height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                 rgba);
}

GlTextureData::~GlTextureData() {
    if (!m_owner.lock()) return;
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
}

// A cached hit returns without binding anything, whereas a miss leaves the new texture bound.
// Pixels in `given` may be swapped in place by the upload.
GlTextureData& glTextureFor(const Texture& texture, const std::shared_ptr<GlOwner>& owner,
                            Image* given) {
    auto* data = static_cast<GlTextureData*>(texture.backendData());
    if (data && data->ownedBy(owner)) return *data;
    if (data) data->abandon();  // made by an earlier renderer, in another context

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint framebuffer = 0;
    // Rows go up from the top, so texture coordinate v = 0 is the picture's top row. A
    // texture that lets go of its pixels after the upload hands them over (no copy to swap).
    std::optional<Image> handed;
    if (!given && !texture.transparentUnmade()) {
        handed = TextureLoader::takePixels(const_cast<Texture&>(texture));
        // `given` now points into `handed`, which therefore has to live until the upload is done.
        if (handed) given = &*handed;
    }
    if (given) {
        glUploadTextureInPlace(given->width, given->height, given->pixels.data(), owner->bgra);
    } else if (texture.transparentUnmade()) {
        // A canvas: empty storage cleared as a target, no zeros built and sent.
        const Size size = texture.pixelSize();
        glUploadTexture(int(size.width), int(size.height), nullptr, owner->bgra);
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        std::array<GLfloat, 4> clear{};
        // The clear colour is context state that other drawing may rely on, so it is saved around
        // the transparent clear.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    } else {
        const Image& image = texture.pixels();
        glUploadTexture(image.width, image.height, image.pixels.data(), owner->bgra);
    }
    auto made = std::make_unique<GlTextureData>(owner, name);
    // The canvas's framebuffer is kept with the texture, and the destructor deletes both.
    made->framebuffer = framebuffer;
    // The reference is taken before the move; the object then belongs to the texture and lasts as
    // long as its backend data does.
    GlTextureData& result = *made;
    // The backend data is a cache of the texture's own pixels, hence the casts; the GL copy
    // is the one drawn from now on.
    const_cast<Texture&>(texture).setBackendData(std::move(made));
    return result;
}

GlProgramData::GlProgramData(std::weak_ptr<GlOwner> owner, const char* vertex, const char* fragment)
    : m_owner(std::move(owner)) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    // Vertex setup has to use the same slots 0, 1 and 2.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    // A deleted shader stays alive while attached, so this only hands its lifetime to the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        logError(kTag, "program does not link: %s", log);
        glDeleteProgram(program);
        return;
    }
    m_program = program;
    m_mvp = glGetUniformLocation(program, "u_mvp");
    GLint sampler = glGetUniformLocation(program, "u_texture");
    GLint previous = 0;
    // glUniform1i acts on the program in use, so this one is made current briefly to point its
    // sampler at texture unit 0, then the previous one returns.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    if (sampler >= 0) glUniform1i(sampler, 0);
    glUseProgram(static_cast<GLuint>(previous));
}

GlProgramData::~GlProgramData() {
    if (m_program && m_owner.lock()) glDeleteProgram(m_program);
}

// Looks each name up in GL once and remembers the answer. A result of -1 is stored too, so a
// missing uniform is logged on the first request only; GL ignores uniform writes to -1.
GLint GlProgramData::location(const char* name) {
    for (const auto& [known, location] : m_uniforms) {
        if (known == name) return location;
    }
    const GLint location = m_program ? glGetUniformLocation(m_program, name) : -1;
    if (location < 0) logDebug(kTag, "program has no uniform \"%s\"", name);
    m_uniforms.emplace_back(name, location);
    return location;
}

// Data whose build failed is stored like any other, so a broken shader is not recompiled on each
// call with the same owner.
GlProgramData& glProgramFor(const Program& program, const std::shared_ptr<GlOwner>& owner) {
    auto* data = static_cast<GlProgramData*>(program.backendData());
    if (data && data->ownedBy(owner)) return *data;
    if (data) data->abandon();
    auto made = std::make_unique<GlProgramData>(owner, program.vertexSource().c_str(),
                                                program.fragmentSource().c_str());
    GlProgramData& result = *made;
    const_cast<Program&>(program).setBackendData(std::move(made));
    return result;
}

}  // namespace engine
