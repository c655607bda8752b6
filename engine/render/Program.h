#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "base/RefPtr.h"

namespace engine {

/// Sets uniforms of the program being drawn; implemented by the GL backend.
class UniformSetter {
public:
    virtual ~UniformSetter() = default;
    virtual void setFloat(const char* name, float value) = 0;
    virtual void setVec4(const char* name, const float* value) = 0;
    virtual void setMat3(const char* name, const float* columnMajor) = 0;
    virtual void setMat4(const char* name, const float* columnMajor) = 0;
};

/// GLSL ES 1.00 sources of a shader program. Attributes: a_position (vec2, world points),
/// a_texCoord (vec2), a_color (vec4, premultiplied); uniforms: u_mvp (mat4), u_texture.
class Program : public Ref {
public:
    static Program* create(std::string vertexSource, std::string fragmentSource);
    /// With the default program's vertex stage: world points through u_mvp, handing
    /// v_texCoord (highp where the fragment stage has it) and v_color to `fragmentSource`.
    static Program* createWithDefaultVertex(std::string fragmentSource);

    const std::string& vertexSource() const { return m_vertex; }
    const std::string& fragmentSource() const { return m_fragment; }

    struct BackendData {
        virtual ~BackendData() = default;
    };
    BackendData* backendData() const { return m_backend.get(); }
    void setBackendData(std::unique_ptr<BackendData> data) { m_backend = std::move(data); }

private:
    Program(std::string vertex, std::string fragment)
        : m_vertex(std::move(vertex)), m_fragment(std::move(fragment)) {}

    std::string m_vertex;
    std::string m_fragment;
    std::unique_ptr<BackendData> m_backend;
};

/// A program plus per-node uniform values, set through a callback before the node draws.
class ProgramState : public Ref {
public:
    using UniformCallback = std::function<void(UniformSetter&)>;
    static ProgramState* create(Program* program);

    Program* program() const { return m_program.get(); }
    void setUniformCallback(UniformCallback callback) { m_callback = std::move(callback); }
    void applyUniforms(UniformSetter& setter) const {
        if (m_callback) m_callback(setter);
    }

private:
    explicit ProgramState(Program* program) : m_program(program) {}

    RefPtr<Program> m_program;
    UniformCallback m_callback;
};

}  // namespace engine
