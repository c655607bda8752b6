#pragma once

// GL objects kept in the backend data of textures and programs. Internal to the GL backend.

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/Program.h"
#include "render/Texture.h"

namespace engine {

/// Lives as long as one GlRenderer (and so its context). Backend data deletes its GL objects
/// only while the renderer that made them is alive: after that the context, and every
/// object in it, is gone.
struct GlOwner {
    /// Textures and render targets are BGRA (GL_EXT_texture_format_BGRA8888, and a BGRA
    /// target is complete): llvmpipe's 8-bit sprite path reads and writes only that order.
    bool bgra = false;
};

/// Whether this context has GL_EXT_texture_format_BGRA8888 and can draw into such a texture.
bool glBgraTexturesWork();
/// Whether glBlendEquation takes GL_MIN (GLES 3, or GL_EXT_blend_minmax).
bool glHasBlendMin();
inline constexpr GLenum kGlBlendMin = 0x8007;  // GL_MIN, GL_MIN_EXT

/// Fills the bound texture with premultiplied RGBA pixels (rows from the top; null: undefined
/// contents), stored as BGRA where `bgra`.
void glUploadTexture(int width, int height, const std::uint8_t* rgba, bool bgra);
/// The same from pixels that may be changed (turned to BGRA in place, without a copy).
void glUploadTextureInPlace(int width, int height, std::uint8_t* rgba, bool bgra);

/// A texture object, and a framebuffer once the texture has been drawn into.
class GlTextureData final : public Texture::BackendData {
public:
    GlTextureData(std::weak_ptr<GlOwner> owner, GLuint texture)
        : m_owner(std::move(owner)), texture(texture) {}
    ~GlTextureData() override;
    GlTextureData(const GlTextureData&) = delete;
    GlTextureData& operator=(const GlTextureData&) = delete;

    bool ownedBy(const std::shared_ptr<GlOwner>& owner) const { return m_owner.lock() == owner; }
    /// Forgets the GL names without deleting them (they belong to another context).
    void abandon() { texture = framebuffer = 0; }

private:
    std::weak_ptr<GlOwner> m_owner;

public:
    GLuint texture = 0;
    GLuint framebuffer = 0;
};

/// Uploads `texture` on first use (premultiplied, linear filtering, clamped) and returns its
/// backend data. The texture keeps the data and frees it with itself. The pixels uploaded are
/// `given` (changed in place), else what its loader hands over, else the texture's own.
GlTextureData& glTextureFor(const Texture& texture, const std::shared_ptr<GlOwner>& owner,
                            Image* given = nullptr);

/// A linked program with its standard and named uniform locations.
class GlProgramData final : public Program::BackendData {
public:
    /// Compiles and links; a failure is logged and leaves `valid()` false.
    GlProgramData(std::weak_ptr<GlOwner> owner, const char* vertex, const char* fragment);
    ~GlProgramData() override;
    GlProgramData(const GlProgramData&) = delete;
    GlProgramData& operator=(const GlProgramData&) = delete;

    bool valid() const { return m_program != 0; }
    bool ownedBy(const std::shared_ptr<GlOwner>& owner) const { return m_owner.lock() == owner; }
    void abandon() { m_program = 0; }
    GLuint program() const { return m_program; }
    GLint mvpLocation() const { return m_mvp; }
    /// Location of a uniform by name, cached; -1 when the program has none of that name.
    GLint location(const char* name);

    /// Which projection u_mvp holds, so it is set again only when the projection changed.
    std::uint64_t projectionSerial = 0;
    /// Whether the renderer has compiled the program's shader variants ahead (warmUp).
    bool warmedUp = false;

private:
    std::weak_ptr<GlOwner> m_owner;
    GLuint m_program = 0;
    GLint m_mvp = -1;
    std::vector<std::pair<std::string, GLint>> m_uniforms;
};

/// The program's backend data, compiled on first use; check `valid()`.
GlProgramData& glProgramFor(const Program& program, const std::shared_ptr<GlOwner>& owner);

}  // namespace engine
