/*
 * Tallies quads and draw calls per frame: consecutive submits with equal state share one call, and
 * endFrame publishes the totals that lastFrameStats returns.
 */
#include "render/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(Size, Size, Color4F) {
    m_current = {};
    m_open = false;
}

void NullRenderer::submit(const DrawState& state, std::span<const Quad> quads) {
    if (quads.empty()) return;
    if (!m_open || !(state == m_state)) {
        ++m_current.drawCalls;
        m_state = state;
        m_open = true;
    }
    m_current.quads += static_cast<int>(quads.size());
}

void NullRenderer::endFrame() {
    m_last = m_current;
}

}  // namespace engine
