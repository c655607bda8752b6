// One frame in a real SDL window (run under Xvfb by CTest): the same GL renderer draws it.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>

#include "GlDrivers.h"
#include "SlowFrames.h"
#include "base/AutoreleasePool.h"
#include "render/Program.h"
#include "render/gl/GlRenderer.h"
#include "render/gl/StandardShaders.h"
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

/// The largest difference of a colour channel between two frames of one size (alpha left out:
/// the window shows none).
int largestDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (i % 4 != 3) worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    }
    return worst;
}

Sprite* square(Color3B color, float x, float y) {
    Sprite* s = Sprite::createWithTexture(
        Texture::create(Image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255)}));
    s->setColor(color);
    s->setPosition(x, y);
    return s;
}

// Each frame redraws only what changed straight into the window's back buffer, which keeps
// its pixels: across EGL's swaps, or never swapped when shown box by box through X's shared
// memory. After a square moved, and another changed colour as a sprite with a program of its
// own first showed (its variants compile amid the redraw), the back buffer, and what the
// display shows, hold what a frame drawn whole holds; so does a framebuffer bound in the
// window's place (as the letterbox binds one), though nothing changed in the scene.
TEST(SdlWindow, AKeptBackBufferRedrawnWhereItChangedHoldsTheFrameDrawnWhole) {
    constexpr int kWidth = 192, kHeight = 256;
    for (const bool boxByBox : {false, true}) {
        SCOPED_TRACE(boxByBox ? "shown box by box" : "kept across swaps");
        auto window = SdlWindowSurface::create("Lumisette", kWidth, kHeight, false);
        ASSERT_TRUE(window) << "no SDL window with a GLES 2 context (is a display set?)";
        test::keepGlDriversLoaded();
        window->setVSync(false);
        if (boxByBox ? !window->showsOnlyWhatChanged() : !window->keepBackBufferOnSwap()) {
            ADD_FAILURE() << "Mesa under Xvfb offers both ways of keeping the back buffer";
            continue;
        }
        const Size pixels = window->drawableSize();
        ASSERT_EQ(pixels.width, kWidth);
        auto renderer = createGlRenderer();
        ASSERT_TRUE(renderer && renderer->setDamageTracking(DamageTracking::InPlace));
        Image gradient{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4, 255)};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                std::uint8_t* p = &gradient.pixels[(y * kWidth + x) * 4];
                p[0] = std::uint8_t(x);
                p[1] = std::uint8_t(y);
            }
        }
        Node* root = Sprite::createWithTexture(Texture::create(std::move(gradient)));
        root->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        Sprite* moving = square({255, 0, 0}, 32, 32);
        Sprite* tinted = square({0, 0, 255}, 96, 128);
        root->addChild(moving);
        root->addChild(tinted);
        const auto frame = [&](Renderer& r) {
            r.beginFrame({kWidth, kHeight}, pixels, {0, 0, 0, 1});
            root->visit(r, AffineTransform::identity(), 255);
            r.endFrame();
            return r.lastFrameStats();
        };
        const auto show = [&] {
            if (!boxByBox) return window->swap();
            window->swapChanged(renderer->lastFrameChanged());
        };
        frame(*renderer);
        show();
        moving->setPosition(160, 224);  // two tiles of twelve change
        EXPECT_FALSE(frame(*renderer).fullRedraw);
        int changed = 0;
        for (const PixelBox& b : renderer->lastFrameChanged()) changed += b.width * b.height;
        EXPECT_EQ(changed, 2 * 64 * 64);
        show();
        tinted->setColor({0, 255, 0});
        Sprite* own = square({255, 255, 0}, 32, 224);
        own->setProgramState(ProgramState::create(Program::create(
            shaders::positionTextureColorVertex, shaders::positionTextureColorFragment)));
        root->addChild(own);
        EXPECT_FALSE(frame(*renderer).fullRedraw);
        show();
        EXPECT_EQ(frame(*renderer).damageBoxes, 0);  // the back buffer as the swaps left it
        EXPECT_TRUE(renderer->lastFrameChanged().empty());
        show();
        const Image kept = renderer->readFrame();

        auto whole = createGlRenderer();
        ASSERT_TRUE(whole);
        frame(*whole);
        const Image drawnWhole = whole->readFrame();
        ASSERT_EQ(kept.pixels.size(), drawnWhole.pixels.size());
        EXPECT_LE(largestDifference(kept, drawnWhole), 2);
        if (boxByBox) {
            const Image shown = window->readShown();
            ASSERT_EQ(shown.width, kWidth);
            ASSERT_EQ(shown.height, kHeight);
            EXPECT_LE(largestDifference(shown, drawnWhole), 2) << "the display is not the frame";
        }

        GLuint texture = 0, framebuffer = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        EXPECT_TRUE(frame(*renderer).fullRedraw) << "a framebuffer of its own: all of it drawn";
        EXPECT_LE(largestDifference(renderer->readFrame(), drawnWhole), 2);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        AutoreleasePool::current().drain();
    }
}

}  // namespace
}  // namespace engine
