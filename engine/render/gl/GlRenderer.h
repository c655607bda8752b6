#pragma once

#include <memory>

#include "render/Renderer.h"

namespace engine {

/// The GLES2 backend. Needs a current GLES 2 context (see `engine/surface`) for its whole life
/// and must be destroyed while that context is still current. Returns null, with a log line,
/// when the default program cannot be built.
///
/// Batching: consecutive quads with an equal `DrawState` share one batch; a batch also ends at
/// a render-target switch and every 4,080 quads, and goes out in draw calls of at most 170
/// quads (what llvmpipe sets up as rectangles). `FrameStats::drawCalls` counts the calls.
///
/// Textures and render targets are BGRA where the context has GL_EXT_texture_format_BGRA8888
/// (llvmpipe's 8-bit path needs it), RGBA otherwise or when `bgraWhereAvailable` is false.
std::unique_ptr<Renderer> createGlRenderer(bool bgraWhereAvailable = true);

}  // namespace engine
