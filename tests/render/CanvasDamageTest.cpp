// A stamp into a canvas redraws only where the canvas shows it, and those pixels are the
// ones a whole redraw makes, however the canvas is placed.
#include <gtest/gtest.h>

#include <vector>

#include "GlDrivers.h"
#include "GlFixture.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "nodes/RenderTexture.h"
#include "render/gl/GlRenderer.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "surface/EglHeadlessSurface.h"

namespace engine::test {
namespace {

constexpr int kFrame = 512;

/// A kFrame × kFrame headless frame with the GL renderer tracking damage in place.
class CanvasDamage : public ::testing::Test {
protected:
    void SetUp() override {
        m_surface = EglHeadlessSurface::create(kFrame, kFrame);
        if (!m_surface) GTEST_SKIP() << "no EGL display can be made on this machine";
        keepGlDriversLoaded();
        Director::shared().setRenderer(createGlRenderer());
        ASSERT_TRUE(renderer().setDamageTracking(DamageTracking::InPlace));
    }
    void TearDown() override {
        AutoreleasePool::current().drain();
        if (m_surface) Director::shared().setRenderer(nullptr);
        m_surface.reset();
    }
    Renderer& renderer() { return Director::shared().renderer(); }
    void drawFrame(Node& root) {
        renderer().beginFrame({kFrame, kFrame}, {kFrame, kFrame}, {0, 0, 0, 1});
        root.visit(renderer(), AffineTransform::identity(), 255);
        renderer().endFrame();
    }
    /// A square brush of `size` stamped into `canvas` at (x, y), its points.
    static void stamp(RenderTexture& canvas, float x, float y, int size) {
        RefPtr<Sprite> brush(
            Sprite::createWithTexture(solidTexture({250, 40, 90, 200}, size, size)));
        brush->setPosition(x, y);
        canvas.drawNode(*brush);
    }

private:
    std::unique_ptr<EglHeadlessSurface> m_surface;
};

/// A 128 × 128 canvas of a soft colour; autoreleased.
RenderTexture* paintedCanvas() {
    RenderTexture* canvas = RenderTexture::create(128, 128);
    canvas->clear({0.2f, 0.6f, 0.9f, 1});
    return canvas;
}

TEST_F(CanvasDamage, AStampIntoACanvasShownWholeRedrawsAboutItsTiles) {
    RefPtr<RenderTexture> canvas(paintedCanvas());
    canvas->setAnchorPoint({0, 0});
    canvas->setScale(4);  // the whole frame
    drawFrame(*canvas);
    drawFrame(*canvas);
    ASSERT_EQ(renderer().lastFrameStats().damageBoxes, 0) << "nothing drawn, nothing redrawn";

    stamp(*canvas, 30, 90, 6);  // shown over (108..132, 348..372)
    drawFrame(*canvas);
    const FrameStats stats = renderer().lastFrameStats();
    EXPECT_FALSE(stats.fullRedraw);
    long area = 0;
    bool coversStamp = false;
    for (const PixelBox& b : renderer().lastFrameChanged()) {
        area += long(b.width) * b.height;
        coversStamp |= b.x <= 108 && b.x + b.width >= 132 && b.y <= 348 && b.y + b.height >= 372;
    }
    EXPECT_TRUE(coversStamp);
    // The stamp's 24 × 24 pixels meet 1 to 4 tiles; a texel around it may add a row of them.
    EXPECT_LE(area, 9 * 64 * 64);
    EXPECT_LE(stats.filledPixels, 9 * 64 * 64);
}

TEST_F(CanvasDamage, WhereAStampShowsItIsRedrawnAsAWholeRedrawDrawsIt) {
    RefPtr<RenderTexture> canvas(paintedCanvas());
    canvas->setPosition(260, 250);
    canvas->setRotation(90);
    canvas->setScale(-3, 2.5f);  // turned and mirrored: rows and columns swap and flip
    RefPtr<Node> root(Node::create());
    root->addChild(canvas.get());
    renderer().checkDamage(true);
    drawFrame(*root);
    // Off-centre, in a corner, across the canvas's edge, and two in one frame.
    const std::vector<std::vector<std::pair<float, float>>> frames = {
        {{20, 100}}, {{3, 3}}, {{126, 60}}, {{70, 20}, {100, 110}}, {}};
    for (const auto& stamps : frames) {
        for (const auto& [x, y] : stamps) stamp(*canvas, x, y, 5);
        drawFrame(*root);
        const FrameStats stats = renderer().lastFrameStats();
        EXPECT_FALSE(stats.fullRedraw) << stamps.size() << " stamps";
        EXPECT_EQ(stats.damageBoxes == 0, stamps.empty());
        // llvmpipe rounds a scissored tile's blend a little apart from the whole frame's.
        EXPECT_LE(stats.damageError, 3) << stamps.size() << " stamps";
    }
}

}  // namespace
}  // namespace engine::test
