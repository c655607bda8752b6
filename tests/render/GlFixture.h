#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/Color.h"
#include "base/Image.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "surface/EglHeadlessSurface.h"

namespace engine::test {

/// A 64 × 64 EGL headless frame with the GL renderer installed in the Director (one point
/// per pixel). Skips the test when the machine cannot make any EGL display.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override;
    void TearDown() override;

    Renderer& renderer() { return *m_renderer; }
    /// Draws `root` as the whole frame on black and reads it back.
    Image drawFrame(Node& root);

private:
    std::unique_ptr<EglHeadlessSurface> m_surface;
    Renderer* m_renderer = nullptr;
};

/// A texture of one straight-alpha colour.
Texture* solidTexture(Color4B color, int width, int height);
/// The pixel at (x, y) counted in points from the bottom-left, as nodes are placed.
Color4B pixelAt(const Image& image, int x, int y);
/// Within `tolerance` on every channel.
bool near(Color4B actual, Color4B expected, int tolerance);
::testing::AssertionResult colorNear(const char* actualText, const char* expectedText,
                                     Color4B actual, Color4B expected);
/// Colours within 2 of each other on every channel (GPU rounding).
#define EXPECT_COLOR(actual, expected) \
    EXPECT_PRED_FORMAT2(::engine::test::colorNear, actual, expected)

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};

}  // namespace engine::test

namespace engine {
void PrintTo(const Color4B& c, std::ostream* os);
}
