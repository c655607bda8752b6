#include "render/gl/GlResources.h"

#include <cstring>

#include "base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "GlRenderer";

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

}  // namespace

GlTextureData::~GlTextureData() {
    if (!m_owner.lock()) return;
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
}

GlTextureData& glTextureFor(const Texture& texture, const std::shared_ptr<GlOwner>& owner) {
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
    const Image& image = texture.pixels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows go up from the top, so texture coordinate v = 0 is the picture's top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    auto made = std::make_unique<GlTextureData>(owner, name);
    GlTextureData& result = *made;
    // The backend data is a cache of the texture's own pixels, hence the cast.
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
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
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
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    if (sampler >= 0) glUniform1i(sampler, 0);
    glUseProgram(static_cast<GLuint>(previous));
}

GlProgramData::~GlProgramData() {
    if (m_program && m_owner.lock()) glDeleteProgram(m_program);
}

GLint GlProgramData::location(const char* name) {
    for (const auto& [known, location] : m_uniforms) {
        if (known == name) return location;
    }
    const GLint location = m_program ? glGetUniformLocation(m_program, name) : -1;
    if (location < 0) logDebug(kTag, "program has no uniform \"%s\"", name);
    m_uniforms.emplace_back(name, location);
    return location;
}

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
