// The headless frame keeps the driver's queue of frames short, as a window's swap does.

#include <gtest/gtest.h>

#include "GlDrivers.h"
#include "SlowFrames.h"
#include "base/AutoreleasePool.h"
#include "render/gl/GlRenderer.h"
#include "scene/Director.h"
#include "surface/EglHeadlessSurface.h"

namespace engine::test {
namespace {

TEST(HeadlessFrames, AtMostOneFrameIsLeftDrawingAfterTheWait) {
    constexpr int kWidth = 768, kHeight = 1024;
    auto surface = EglHeadlessSurface::create(kWidth, kHeight);
    if (!surface) GTEST_SKIP() << "no EGL display can be made on this machine";
    keepGlDriversLoaded();
    Director::shared().setRenderer(createGlRenderer());
    Renderer& renderer = Director::shared().renderer();
    {
        Node* root = slowFrames(kWidth, kHeight, 12);
        for (int frame = 0; frame < 8; ++frame) {
            renderer.beginFrame({kWidth, kHeight}, {kWidth, kHeight}, {0, 0, 0, 1});
            root->visit(renderer, AffineTransform::identity(), 255);
            renderer.endFrame();
            surface->flush();
            surface->waitForEarlierFrames();
            // Checked after each frame and not once at the end, so a queue that grows shows at the
            // first frame that exceeds the limit.
            EXPECT_LE(surface->framesInFlight(), 1) << "after frame " << frame;
        }
        // The scene's textures must go while the renderer and its context are still there; root is
        // not used after this.
        AutoreleasePool::current().drain();
    }
    // The surface is a local that dies when the test returns, so the renderer has to be dropped
    // first.
    Director::shared().setRenderer(nullptr);
}

}  // namespace
}  // namespace engine::test
