// One frame in a real SDL window (run under Xvfb by CTest): the same GL renderer draws it.
#include <gtest/gtest.h>

#include "GlDrivers.h"
#include "SlowFrames.h"
#include "base/AutoreleasePool.h"
#include "render/gl/GlRenderer.h"
#include "scene/Sprite.h"
#include "surface/SdlWindowSurface.h"

namespace engine {
namespace {

TEST(SdlWindow, DrawsAFrameThatIsNotBlank) {
    auto window = SdlWindowSurface::create("Lumisette", 96, 128, true);
    ASSERT_TRUE(window) << "no SDL window with a GLES 2 context (is a display set?)";
    test::keepGlDriversLoaded();
    const Size pixels = window->drawableSize();
    ASSERT_GT(pixels.width, 0);
    ASSERT_GT(pixels.height, 0);
    {
        auto renderer = createGlRenderer();
        ASSERT_TRUE(renderer);
        Image image{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
        Sprite* sprite = Sprite::createWithTexture(Texture::create(std::move(image)));
        sprite->setScale(12);
        sprite->setColor({255, 0, 0});
        sprite->setPosition(48, 64);  // the middle of the 96 × 128 design area

        renderer->beginFrame({96, 128}, pixels, {0, 0, 0, 1});
        sprite->visit(*renderer, AffineTransform::identity(), 255);
        renderer->endFrame();
        const Image frame = renderer->readFrame();
        window->swap();

        ASSERT_EQ(frame.width, int(pixels.width));
        ASSERT_EQ(frame.height, int(pixels.height));
        const std::uint8_t* middle = frame.pixel(frame.width / 2, frame.height / 2);
        EXPECT_GT(middle[0], 200);
        EXPECT_LT(middle[1], 50);
        const std::uint8_t* corner = frame.pixel(1, 1);
        EXPECT_LT(corner[0], 50);
        EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
        AutoreleasePool::current().drain();
    }
}

// The swap returns with at most this frame left to draw, whether the driver's swap waited for
// it or not (under Xvfb some processes' swaps return at once, and frames then queue up).
TEST(SdlWindow, AtMostOneFrameIsLeftDrawingAfterTheSwap) {
    constexpr int kWidth = 320, kHeight = 448;
    auto window = SdlWindowSurface::create("Lumisette", kWidth, kHeight, false);
    ASSERT_TRUE(window) << "no SDL window with a GLES 2 context (is a display set?)";
    test::keepGlDriversLoaded();
    window->setVSync(false);
    const Size pixels = window->drawableSize();
    {
        auto renderer = createGlRenderer();
        ASSERT_TRUE(renderer);
        Node* root = test::slowFrames(kWidth, kHeight, 24);
        for (int frame = 0; frame < 8; ++frame) {
            renderer->beginFrame({kWidth, kHeight}, pixels, {0, 0, 0, 1});
            root->visit(*renderer, AffineTransform::identity(), 255);
            renderer->endFrame();
            window->swap();
            EXPECT_LE(window->framesInFlight(), 1) << "after frame " << frame;
        }
        AutoreleasePool::current().drain();
    }
}

}  // namespace
}  // namespace engine
