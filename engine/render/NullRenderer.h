#pragma once

#include "render/Renderer.h"

namespace engine {

/// Draws nothing but counts batches as the GL backend would, for fast headless logic runs.
class NullRenderer final : public Renderer {
public:
    void beginFrame(Size designSize, Size framePixels, Color4F clearColor) override;
    void submit(const DrawState& state, std::span<const Quad> quads) override;
    void endFrame() override;
    FrameStats lastFrameStats() const override { return m_last; }

private:
    FrameStats m_current;
    FrameStats m_last;
    DrawState m_state;
    bool m_open = false;
};

}  // namespace engine
