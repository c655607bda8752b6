// Render textures: drawing by hand in the canvas's own space, the erasing blend, showing the
// canvas upright, reading it back, saving a PNG and loading it back through the cache.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GlFixture.h"
#include "base/AutoreleasePool.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "io/TextureCache.h"
#include "render/RenderTexture.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace engine::test {
namespace {

constexpr Color4F kOpaqueRed{1, 0, 0, 1};

Color4B imageAt(const Image& image, int x, int y) {  // y from the bottom, as in the canvas
    return pixelAt(image, x, y);
}

TEST_F(GlTest, NodeDrawnByHandIsPlacedByItsOwnTransformOnly) {
    RenderTexture* canvas = RenderTexture::create(32, 32);
    Node* parent = Node::create();
    parent->setPosition(100, 100);  // must not apply
    Sprite* brush = Sprite::createWithTexture(solidTexture(kGreen, 4, 4));
    brush->setAnchorPoint({0, 0});
    brush->setPosition(5, 20);
    parent->addChild(brush);

    canvas->beginWithClear({0, 0, 0, 0});
    // Visited with the identity and not through its parent: with the parent's offset the brush
    // would land at (105, 120), outside the canvas.
    brush->visit(renderer(), AffineTransform::identity(), 255);
    canvas->end();
    const Image image = canvas->newImage();
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    // The 4 × 4 brush fills x 5 to 8 and y 20 to 23, so (8, 23) is its far corner, (6, 18) lies
    // below it and (10, 21) to its right.
    EXPECT_COLOR(imageAt(image, 6, 21), kGreen);
    EXPECT_COLOR(imageAt(image, 8, 23), kGreen);
    EXPECT_COLOR(imageAt(image, 6, 18), (Color4B{0, 0, 0, 0}));
    EXPECT_COLOR(imageAt(image, 10, 21), (Color4B{0, 0, 0, 0}));
}

TEST_F(GlTest, ErasingBlendMakesCanvasPixelsTransparent) {
    RenderTexture* canvas = RenderTexture::create(32, 32);
    canvas->clear(kOpaqueRed);
    Sprite* eraser = Sprite::createWithTexture(solidTexture(kWhite, 8, 8));
    eraser->setPosition(16, 16);
    eraser->setBlendFunc(blend::erase);
    Sprite* halfEraser = Sprite::createWithTexture(solidTexture({255, 255, 255, 128}, 4, 4));
    halfEraser->setPosition(4, 4);
    halfEraser->setBlendFunc(blend::erase);

    canvas->begin();
    canvas->drawNode(*eraser);
    canvas->drawNode(*halfEraser);
    canvas->end();
    const Image image = canvas->newImage();
    // The eraser is centred on 16 and spans 12 to 19 both ways, so (13, 19) tests its top row.
    EXPECT_EQ(imageAt(image, 16, 16).a, 0);
    EXPECT_EQ(imageAt(image, 13, 19).a, 0);
    // Erasing keeps what the source alpha leaves, 255 - 128 = 127. newImage returns straight
    // alpha, so the red stays at 255.
    EXPECT_COLOR(imageAt(image, 4, 4), (Color4B{255, 0, 0, 127}));
    EXPECT_COLOR(imageAt(image, 28, 28), kRed);
}

TEST_F(GlTest, CanvasShowsUprightCentredAtItsPosition) {
    RenderTexture* canvas = RenderTexture::create(16, 16);
    canvas->clear(kOpaqueRed);
    // Green over the canvas's top half.
    Sprite* top = Sprite::createWithTexture(solidTexture(kGreen, 16, 8));
    top->setAnchorPoint({0, 0});
    top->setPosition(0, 8);
    // Drawn with no begin and end around it, and without wiping the canvas: the red from clear
    // must stay in the lower half.
    canvas->drawNode(*top);

    // Centred on 32, the 16 × 16 canvas spans 24 to 39. The probes take both halves, a point near
    // the left edge, and then one point just past the left edge and one past the top.
    canvas->setPosition(32, 32);
    const Image frame = drawFrame(*canvas);
    EXPECT_COLOR(pixelAt(frame, 32, 36), kGreen);
    EXPECT_COLOR(pixelAt(frame, 32, 28), kRed);
    EXPECT_COLOR(pixelAt(frame, 25, 28), kRed);
    EXPECT_COLOR(pixelAt(frame, 22, 32), kBlack);
    EXPECT_COLOR(pixelAt(frame, 32, 42), kBlack);
}

TEST_F(GlTest, DrawingIntoACanvasDuringAFrameLeavesTheFrameIntact) {
    RenderTexture* canvas = RenderTexture::create(8, 8);
    Sprite* background = Sprite::createWithTexture(solidTexture(kBlue, 64, 64));
    background->setAnchorPoint({0, 0});
    Sprite* brush = Sprite::createWithTexture(solidTexture(kGreen, 8, 8));
    brush->setAnchorPoint({0, 0});

    // The frame is opened by hand because drawFrame leaves no place to draw into a canvas between
    // its begin and end.
    renderer().beginFrame({kSize, kSize}, {kSize, kSize}, {0, 0, 0, 1});
    background->visit(renderer(), AffineTransform::identity(), 255);
    // Changes the render target in mid-frame, with the background already submitted; that
    // background must still reach the frame.
    canvas->drawNode(*brush);
    renderer().endFrame();
    // (4, 4) lies within the area the brush would cover if it went to the frame, so green here
    // would mean it missed the canvas.
    EXPECT_COLOR(pixelAt(renderer().readFrame(), 4, 4), kBlue);
    EXPECT_COLOR(imageAt(canvas->newImage(), 4, 4), kGreen);
}

// Gives each test its own temporary directory as the writable path, and clears the shared cache
// and write observer, which the Director would otherwise carry into later tests.
class SavedCanvas : public GlTest {
protected:
    void SetUp() override {
        // A skip in the base returns only from the base, so the directory is still made then and
        // TearDown still removes it.
        GlTest::SetUp();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/lumisette-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        Director::shared().fileUtils().setWritablePath(m_dir);
    }
    void TearDown() override {
        // Cached textures hold GL objects, so they go before the base class drops the renderer and
        // the surface.
        Director::shared().textureCache().removeAllTextures();
        // The observer set by a test refers to a local string that is gone by now, so no later
        // write may reach it.
        Director::shared().fileUtils().setWriteObserver({});
        GlTest::TearDown();
        // Empty when no directory was made, and then there is nothing to remove.
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }
    std::string m_dir;
};

TEST_F(SavedCanvas, SavesUprightPngThatLoadsBackThroughTheCache) {
    RenderTexture* canvas = RenderTexture::create(16, 12);
    // Half-transparent blue makes the two saves differ: with alpha the pixels come back at about
    // half strength, without it as full blue.
    canvas->clear({0, 0, 1, 0.5f});
    Sprite* corner = Sprite::createWithTexture(solidTexture(kRed, 4, 4));
    corner->setAnchorPoint({0, 0});
    corner->setPosition(0, 8);  // top-left corner of the canvas
    canvas->drawNode(*corner);
    const Image drawn = canvas->newImage();

    std::string observed;
    Director::shared().fileUtils().setWriteObserver(
        [&](const std::string& path) { observed = path; });
    for (bool withAlpha : {true, false}) {
        SCOPED_TRACE(withAlpha ? "with alpha" : "without alpha");
        // Each save has its own name, so the second load cannot be answered with the first picture
        // from the cache.
        const std::string name = withAlpha ? "photo.png" : "photo-opaque.png";
        ASSERT_TRUE(canvas->saveToFile(name, withAlpha));
        const std::string path = Director::shared().fileUtils().writablePath() + name;
        // saveToFile was given a bare name, but the observer has to receive the full path under
        // the writable directory.
        EXPECT_EQ(observed, path);

        Texture* loaded = Director::shared().textureCache().addImage(path);
        ASSERT_NE(loaded, nullptr);
        const Image& pixels = loaded->pixels();  // premultiplied, rows from the top
        ASSERT_EQ(pixels.width, 16);
        ASSERT_EQ(pixels.height, 12);
        // The file is upright: its first row is the canvas's top, red at the left.
        EXPECT_COLOR((Color4B{pixels.pixel(1, 1)[0], pixels.pixel(1, 1)[1], pixels.pixel(1, 1)[2],
                              pixels.pixel(1, 1)[3]}),
                     kRed);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Both images hold their rows from the top, so the same (x, y) names the same
                // pixel in each.
                const std::uint8_t* want = drawn.pixel(x, y);
                const std::uint8_t* got = pixels.pixel(x, y);
                // Without alpha the file keeps the straight colour and becomes opaque, so the
                // expected alpha is 255 and the product below leaves the colour as it was.
                const unsigned a = withAlpha ? want[3] : 255;
                for (int c = 0; c < 3; ++c) {
                    // Premultiplies with rounding: blue 255 at alpha 128 gives (32640 + 127) / 255
                    // = 128. Colours may be off by 2 from rounding, while alpha below must match
                    // exactly.
                    ASSERT_NEAR(got[c], int((want[c] * a + 127) / 255), 2) << x << ", " << y;
                }
                ASSERT_EQ(got[3], a) << x << ", " << y;
            }
        }
    }
}

TEST_F(SavedCanvas, UnwritablePathIsReportedNotFatal) {
    RenderTexture* canvas = RenderTexture::create(4, 4);
    // The path is absolute and its directory is missing, so the write cannot succeed; the caller
    // gets false and the test runs on.
    EXPECT_FALSE(canvas->saveToFile("/nonexistent-dir/x/photo.png", true));
}

// With no GPU the canvas still works as a node and reads back transparent.
TEST(RenderTextureWithoutGl, KeepsATransparentImage) {
    // Set here so that the test does not depend on what ran before it.
    Director::shared().setRenderer(nullptr);
    RenderTexture* canvas = RenderTexture::create(8, 4);
    ASSERT_NE(canvas, nullptr);
    // Each drawing call from here to clear has no renderer to work with and must leave the image
    // alone, though every one of them asks for red.
    canvas->beginWithClear(kOpaqueRed);
    canvas->drawNode(*Sprite::createWithTexture(solidTexture(kRed, 4, 4)));
    canvas->end();
    canvas->clear(kOpaqueRed);
    const Image image = canvas->newImage();
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 4);
    for (std::uint8_t byte : image.pixels) ASSERT_EQ(byte, 0);
    // A canvas with no width is refused with null, even without a renderer.
    EXPECT_EQ(RenderTexture::create(0, 4), nullptr);
    // There is no fixture here to drain the pool, so the test frees its own objects.
    AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace engine::test
