/*
 * Brackets each test with a headless GL surface and a renderer that the Director owns, and gives
 * tests the means to draw a node tree, read it back and compare pixels. SetUp makes the surface
 * before the renderer, and TearDown undoes them in reverse, because GL objects can only be freed
 * while the context exists. Colours go in through solidTexture and come back through drawFrame;
 * pixelAt then picks one for colorNear to judge.
 */
#include "GlFixture.h"

#include <cstdlib>
#include <ostream>
#include <string_view>

#include "GlDrivers.h"
#include "base/AutoreleasePool.h"
#include "render/gl/GlRenderer.h"
#include "scene/Director.h"

namespace engine {
void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace engine::test {

void GlTest::SetUp() {
    m_surface = EglHeadlessSurface::create(kSize, kSize);
    if (!m_surface) GTEST_SKIP() << "no EGL display can be made on this machine";
    keepGlDriversLoaded();
    // LUMISETTE_TEST_RGBA=1: textures and render targets as on a GL without BGRA textures.
    const char* rgba = std::getenv("LUMISETTE_TEST_RGBA");
    auto renderer = createGlRenderer(!(rgba && std::string_view(rgba) == "1"));
    ASSERT_TRUE(renderer);
    // Taken before the move below: the Director owns the renderer, so this raw pointer is good
    // only until TearDown replaces it.
    m_renderer = renderer.get();
    Director::shared().setRenderer(std::move(renderer));
}

void GlTest::TearDown() {
    // Textures and programs free their GL objects while the context is still current.
    AutoreleasePool::current().drain();
    // TearDown also runs after a skipped SetUp, which made no surface and installed no renderer.
    if (m_surface) Director::shared().setRenderer(nullptr);
    m_surface.reset();
}

Image GlTest::drawFrame(Node& root) {
    m_renderer->beginFrame({kSize, kSize}, {kSize, kSize}, {0, 0, 0, 1});
    root.visit(*m_renderer, AffineTransform::identity(), 255);
    m_renderer->endFrame();
    return m_renderer->readFrame();
}

Texture* solidTexture(Color4B color, int width, int height) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
    }
    return Texture::create(std::move(image));
}

Color4B pixelAt(const Image& image, int x, int y) {
    // Image rows run from the top, so in a frame 64 high y = 0 reads row 63 and y = 63 reads row
    // 0.
    const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

bool near(Color4B actual, Color4B expected, int tolerance) {
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) &&
           close(actual.b, expected.b) && close(actual.a, expected.a);
}

::testing::AssertionResult colorNear(const char* actualText, const char* expectedText,
                                     Color4B actual, Color4B expected) {
    if (near(actual, expected, 2)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualText << " is " << ::testing::PrintToString(actual) << ", expected "
           << expectedText << " = " << ::testing::PrintToString(expected);
}

}  // namespace engine::test
