#pragma once

#include <memory>

#include "render/Renderer.h"

namespace engine {

/// The GLES2 backend. Needs a current GLES 2 context (see `engine/surface`) for its whole life
/// and must be destroyed while that context is still current. Returns null, with a log line,
/// when the default program cannot be built.
///
/// Batching: consecutive quads with an equal `DrawState` share one draw call; a batch also
/// ends at a render-target switch and every `GlRenderer::kBatchQuads` quads.
std::unique_ptr<Renderer> createGlRenderer();

}  // namespace engine
