#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Vec2.h"
#include "input/EventDispatcher.h"
#include "render/Renderer.h"

namespace engine {
class Scene;
}

/// Keeps every quad of the last frame, for checks on what was drawn.
class RecordingRenderer final : public engine::Renderer {
public:
    void beginFrame(engine::Size, engine::Size, engine::Color4F) override;
    void submit(const engine::DrawState& state, std::span<const engine::Quad> quads) override;
    void endFrame() override;
    engine::FrameStats lastFrameStats() const override { return m_last; }

    /// Quads and submits of the last finished frame.
    const std::vector<engine::Quad>& quads() const { return m_lastQuads; }
    const std::vector<engine::DrawState>& states() const { return m_lastStates; }

private:
    std::vector<engine::Quad> m_quads, m_lastQuads;
    std::vector<engine::DrawState> m_states, m_lastStates;
    engine::FrameStats m_last;
};

/// A fresh engine with a running empty scene and a temporary asset directory on the search
/// path; touches are given in design points.
class NodesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene() const;
    /// Writes a PNG of one colour into the asset directory.
    void writePng(const std::string& name, int width, int height,
                  engine::Color4B color = {255, 255, 255, 255}) const;
    void writeFile(const std::string& name, const std::string& bytes) const;
    const std::string& assetDirectory() const { return m_directory; }
    void touch(engine::TouchPhase phase, engine::Vec2 designPoint, int id = 0) const;
    /// Began, then moved through `path` (if any), then ended at the last point.
    void drag(const std::vector<engine::Vec2>& path) const;
    void frames(int count) const;
    /// Installs a recording renderer (the engine's null renderer comes back in TearDown).
    RecordingRenderer& recordDrawing();

private:
    std::string m_directory;
};

/// A PNG of one colour, encoded.
std::vector<std::uint8_t> pngBytes(int width, int height, engine::Color4B color);
