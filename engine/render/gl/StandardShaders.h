#pragma once

namespace engine::shaders {

/// GLSL ES 1.00 sources of the default program; custom programs may reuse the vertex stage
/// and only bring a fragment stage. The vertex stage maps a_position (world points) through
/// u_mvp and hands v_texCoord and v_color (premultiplied) to the fragment stage.
inline constexpr const char* positionTextureColorVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying highp vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

/// Texel times vertex colour, both premultiplied. Declared so that llvmpipe runs it as its
/// 8-bit linear shader: a highp sampler (a lowp one returns float16 texels, which that path
/// refuses), and the two varyings in different precision classes, so that Mesa does not pack
/// the colour into the texture coordinate's slot (the 8-bit path reads a packed varying as
/// its whole slot: the texel times the coordinates).
inline constexpr const char* positionTextureColorFragment = R"(
precision mediump float;
#ifdef GL_FRAGMENT_PRECISION_HIGH
uniform highp sampler2D u_texture;
varying highp vec2 v_texCoord;
#else
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
#endif
varying lowp vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

}  // namespace engine::shaders
