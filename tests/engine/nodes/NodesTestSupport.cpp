/*
 * Gives node tests an engine in a known state and a renderer whose output can be inspected. SetUp
 * resets the shared director, seeds the random source and runs an empty scene over a temporary
 * directory for the test; TearDown resets the director again and deletes the directory. In
 * between, the helpers write assets there and send touches and frames through that same director.
 * Once recordDrawing has been called, quads and states gather from beginFrame on and become
 * visible to the test at endFrame.
 */
#include "NodesTestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "base/Log.h"
#include "base/Random.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace engine;

void RecordingRenderer::beginFrame(Size, Size, Color4F) {
    m_quads.clear();
    m_states.clear();
}

void RecordingRenderer::submit(const DrawState& state, std::span<const Quad> quads) {
    m_states.push_back(state);
    m_quads.insert(m_quads.end(), quads.begin(), quads.end());
}

void RecordingRenderer::endFrame() {
    m_lastQuads = m_quads;
    m_lastStates = m_states;
    // A submit counts as one draw call and nothing is merged, so two submits with equal states
    // give 2.
    m_last = {static_cast<int>(m_states.size()), static_cast<int>(m_quads.size())};
}

std::vector<std::uint8_t> pngBytes(int width, int height, Color4B color) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
    }
    return encodePng(image, true);
}

void NodesTest::SetUp() {
    setStderrLogging(false);
    Director& director = Director::shared();
    director.reset();
    Random::shared().seed(1);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep tests running in parallel out of each other's files; writeFile
    // relies on the trailing slash.
    m_directory = (std::filesystem::temp_directory_path() /
                   ("lumisette-nodes-" + std::to_string(::getpid()) + "-" + info->name()))
                      .string() +
                  "/";
    std::filesystem::remove_all(m_directory);
    std::filesystem::create_directories(m_directory);
    director.fileUtils().setSearchPaths({m_directory});
    director.runWithScene(Scene::create());
}

void NodesTest::TearDown() {
    Director& director = Director::shared();
    director.reset();
    director.setRenderer(nullptr);
    director.fileUtils().setSearchPaths({});
    std::filesystem::remove_all(m_directory);
    setStderrLogging(true);
}

Scene* NodesTest::scene() const {
    return Director::shared().runningScene();
}

void NodesTest::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(m_directory + name, std::ios::binary) << bytes;
}

void NodesTest::writePng(const std::string& name, int width, int height, Color4B color) const {
    const auto bytes = pngBytes(width, height, color);
    writeFile(name, std::string(bytes.begin(), bytes.end()));
}

void NodesTest::touch(TouchPhase phase, Vec2 point, int id) const {
    Director& director = Director::shared();
    director.handleTouch(phase, id, director.designToPixel(point));
}

void NodesTest::drag(const std::vector<Vec2>& path) const {
    // The path needs at least one point; with a single one, Began and Ended fall on the same
    // place.
    touch(TouchPhase::Began, path.front());
    for (std::size_t i = 1; i < path.size(); ++i) touch(TouchPhase::Moved, path[i]);
    touch(TouchPhase::Ended, path.back());
}

void NodesTest::frames(int count) const {
    for (int i = 0; i < count; ++i) Director::shared().mainLoop(1.0f / 60);
}

RecordingRenderer& NodesTest::recordDrawing() {
    auto renderer = std::make_unique<RecordingRenderer>();
    // The director takes ownership below, so this reference ends with the next setRenderer call,
    // TearDown's included.
    RecordingRenderer& ref = *renderer;
    Director::shared().setRenderer(std::move(renderer));
    return ref;
}
