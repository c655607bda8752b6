// Render textures: drawing by hand in the canvas's own space, the erasing blend, showing the
// canvas upright, reading it back, saving a PNG and loading it back through the cache.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GlFixture.h"
#include "SlowFrames.h"
#include "base/AutoreleasePool.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "nodes/RenderTexture.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace engine::test {
namespace {

// Canvas clears take float channels while kRed holds the same colour in bytes, so canvases are
// filled with this one and read-back pixels are compared with kRed.
constexpr Color4F kOpaqueRed{1, 0, 0, 1};

Color4B imageAt(const Image& image, int x, int y) {  // y from the bottom, as in the canvas
    return pixelAt(image, x, y);
}

// The parent sits at (100, 100), outside the 32 × 32 canvas, so if its transform were applied the
// brush would miss the canvas and both green checks would fail.
TEST_F(GlTest, NodeDrawnByHandIsPlacedByItsOwnTransformOnly) {
    RenderTexture* canvas = RenderTexture::create(32, 32);
    Node* parent = Node::create();
    parent->setPosition(100, 100);  // must not apply
    Sprite* brush = Sprite::createWithTexture(solidTexture(kGreen, 4, 4));
    brush->setAnchorPoint({0, 0});
    brush->setPosition(5, 20);
    parent->addChild(brush);

    // Cleared to zero so that a pixel the brush misses reads back as {0, 0, 0, 0}.
    canvas->beginWithClear({0, 0, 0, 0});
    brush->visit(renderer(), AffineTransform::identity(), 255);
    canvas->end();
    const Image image = canvas->newImage();
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    // Anchored at its corner, the 4 × 4 brush at (5, 20) covers x 5 to 8 and y 20 to 23. This
    // pixel lies inside and (8, 23) is the last one covered, while y 18 is below the brush and x
    // 10 is to its right.
    EXPECT_COLOR(imageAt(image, 6, 21), kGreen);
    EXPECT_COLOR(imageAt(image, 8, 23), kGreen);
    EXPECT_COLOR(imageAt(image, 6, 18), (Color4B{0, 0, 0, 0}));
    EXPECT_COLOR(imageAt(image, 10, 21), (Color4B{0, 0, 0, 0}));
}

// The erasing blend scales what the canvas holds by one minus the brush's alpha: white at alpha
// 255 leaves nothing, and at alpha 128 it leaves 127 of 255.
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
    EXPECT_EQ(imageAt(image, 16, 16).a, 0);
    // The eraser is centred on (16, 16) and covers 12 to 19 both ways, so this pixel is in its top
    // row, near the left edge.
    EXPECT_EQ(imageAt(image, 13, 19).a, 0);
    // Red still reads 255 at alpha 127 because newImage gives straight alpha. Premultiplied pixels
    // would show red at 127 as well.
    EXPECT_COLOR(imageAt(image, 4, 4), (Color4B{255, 0, 0, 127}));
    EXPECT_COLOR(imageAt(image, 28, 28), kRed);
}

// The canvas is painted in two different halves, so an upside-down showing swaps green and red
// instead of passing unnoticed.
TEST_F(GlTest, CanvasShowsUprightCentredAtItsPosition) {
    RenderTexture* canvas = RenderTexture::create(16, 16);
    canvas->clear(kOpaqueRed);
    // Green over the canvas's top half.
    Sprite* top = Sprite::createWithTexture(solidTexture(kGreen, 16, 8));
    top->setAnchorPoint({0, 0});
    top->setPosition(0, 8);
    // Drawn with no begin/end around it: drawNode can be called on a canvas that is not open.
    canvas->drawNode(*top);

    canvas->setPosition(32, 32);
    const Image frame = drawFrame(*canvas);
    // Centred at (32, 32), the 16 × 16 canvas covers 24 to 39 both ways, green from y 32 up and
    // red below. So x 22 and y 42 fall outside it and must stay black.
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

    // The frame is driven by hand here, since drawFrame leaves no place to draw into a canvas
    // between beginFrame and endFrame.
    renderer().beginFrame({kSize, kSize}, {kSize, kSize}, {0, 0, 0, 1});
    background->visit(renderer(), AffineTransform::identity(), 255);
    canvas->drawNode(*brush);
    renderer().endFrame();
    // The brush covers 0 to 7 both ways in whichever target it lands in, so the same point is read
    // in both: green here would mean the stamp went into the frame.
    EXPECT_COLOR(pixelAt(renderer().readFrame(), 4, 4), kBlue);
    EXPECT_COLOR(imageAt(canvas->newImage(), 4, 4), kGreen);
}

// A brush stamped along a stroke: inside the canvas's begin/end the stamps batch into one draw
// (the spa's mask drew hundreds a move, each flushed and fenced), and a second canvas drawn into
// meanwhile still gets its own stamp, not the open one.
TEST_F(GlTest, StampsInsideBeginBatchIntoOneDrawAndOtherCanvasesKeepTheirOwn) {
    RenderTexture* canvas = RenderTexture::create(32, 32);
    RenderTexture* other = RenderTexture::create(8, 8);
    canvas->clear(kOpaqueRed);
    Sprite* eraser = Sprite::createWithTexture(solidTexture(kWhite, 2, 2));
    eraser->setBlendFunc(blend::erase);
    Sprite* brush = Sprite::createWithTexture(solidTexture(kGreen, 8, 8));
    brush->setAnchorPoint({0, 0});

    renderer().beginFrame({kSize, kSize}, {kSize, kSize}, {0, 0, 0, 1});
    canvas->begin();
    for (int k = 0; k < 8; ++k) {
        // The stamps are centred at x 3, 6, up to 24. Each is 2 pixels wide, so they leave a gap
        // of one pixel and do not overlap.
        eraser->setPosition(float(3 + 3 * k), 16);
        canvas->drawNode(*eraser);
    }
    canvas->end();
    renderer().endFrame();
    // The canvas is not shown in this frame and was cleared before it began, so the one draw call
    // counted is that of the eight stamps.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1);

    // The other canvas is drawn into while this one is open, and then this one is drawn into
    // again: its target has to be taken up again after the switch.
    canvas->begin();
    other->drawNode(*brush);
    eraser->setPosition(16, 4);
    canvas->drawNode(*eraser);
    canvas->end();

    const Image image = canvas->newImage();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(imageAt(image, 3 + 3 * k, 16).a, 0) << k;
    EXPECT_EQ(imageAt(image, 16, 4).a, 0);
    EXPECT_COLOR(imageAt(image, 16, 24), kRed);
    EXPECT_COLOR(imageAt(image, 1, 1), kRed) << "the other canvas's brush drew here";
    EXPECT_COLOR(imageAt(other->newImage(), 4, 4), kGreen);
}

// Gives each test a new temporary directory as the writable path, and removes it with everything
// in it afterwards.
class SavedCanvas : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A writable array and not a pointer to a literal, because mkdtemp replaces the X's in
        // place.
        char pattern[] = "/tmp/lumisette-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        Director::shared().fileUtils().setWritablePath(m_dir);
    }
    // Undoes SetUp in reverse: the cached textures go while the base fixture is still up. The
    // observer is dropped because the tests' lambdas capture locals by reference, and those are
    // gone by now.
    void TearDown() override {
        Director::shared().textureLoader().removeAllTextures();
        Director::shared().fileUtils().setWriteObserver({});
        GlTest::TearDown();
        // m_dir is empty when mkdtemp failed, as SetUp returns before setting it and TearDown
        // still runs.
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }
    std::string m_dir;
};

TEST_F(SavedCanvas, SavesUprightPngThatLoadsBackThroughTheCache) {
    // Width and height differ, so swapping them would fail the size checks below.
    RenderTexture* canvas = RenderTexture::create(16, 12);
    canvas->clear({0, 0, 1, 0.5f});
    Sprite* corner = Sprite::createWithTexture(solidTexture(kRed, 4, 4));
    corner->setAnchorPoint({0, 0});
    corner->setPosition(0, 8);  // top-left corner of the canvas
    canvas->drawNode(*corner);
    const Image drawn = canvas->newImage();

    std::string observed;
    Director::shared().fileUtils().setWriteObserver(
        [&](const std::string& path) { observed = path; });
    // Each round saves under its own name, so the second does not read the first one's file or a
    // texture loaded from it.
    for (bool withAlpha : {true, false}) {
        SCOPED_TRACE(withAlpha ? "with alpha" : "without alpha");
        const std::string name = withAlpha ? "photo.png" : "photo-opaque.png";
        ASSERT_TRUE(canvas->saveToFile(name, withAlpha));
        const std::string path = Director::shared().fileUtils().writablePath() + name;
        EXPECT_EQ(observed, path);

        Texture* loaded = Director::shared().textureLoader().addImage(path);
        ASSERT_NE(loaded, nullptr);
        const Image& pixels = TextureLoader::pixels(*loaded);  // premultiplied, rows from the top
        ASSERT_EQ(pixels.width, 16);
        ASSERT_EQ(pixels.height, 12);
        // The file is upright: its first row is the canvas's top, red at the left.
        EXPECT_COLOR((Color4B{pixels.pixel(1, 1)[0], pixels.pixel(1, 1)[1], pixels.pixel(1, 1)[2],
                              pixels.pixel(1, 1)[3]}),
                     kRed);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::uint8_t* want = drawn.pixel(x, y);
                const std::uint8_t* got = pixels.pixel(x, y);
                // Saving without alpha keeps the straight colour and makes it opaque, so the
                // expected alpha is then 255 and the colour comes through unscaled.
                const unsigned a = withAlpha ? want[3] : 255;
                for (int c = 0; c < 3; ++c) {
                    // Premultiplies the straight pixel to match the loaded one, with 127 added to
                    // round to nearest: 255 at alpha 128 gives (32640 + 127) / 255 = 128.
                    ASSERT_NEAR(got[c], int((want[c] * a + 127) / 255), 2) << x << ", " << y;
                }
                ASSERT_EQ(got[3], a) << x << ", " << y;
            }
        }
    }
}

// The photo's way: the canvas is read back in a later frame, once the driver has drawn it,
// not by waiting in the frame that drew it.
TEST_F(SavedCanvas, ABackgroundSaveReadsTheCanvasOnceTheDriverHasDrawnIt) {
    RenderTexture* canvas = RenderTexture::create(768, 1024);
    canvas->begin();
    slowFrames(768, 1024, 24)->visit(renderer(), AffineTransform::identity(), 255);
    Sprite* corner = Sprite::createWithTexture(solidTexture(kRed, 4, 4));
    corner->setAnchorPoint({0, 0});
    corner->setPosition(0, 1020);  // the top-left corner
    // Visited after the layers, so it lies on top of them and its red shows that the last draw was
    // in the canvas when it was read.
    corner->visit(renderer(), AffineTransform::identity(), 255);
    canvas->end();
    EXPECT_FALSE(renderer().targetDrawn(*canvas->texture()))
        << "24 full layers of 768 x 1024 cannot be rasterised yet";

    int written = 0;
    Director::shared().fileUtils().setWriteObserver([&](const std::string&) { ++written; });
    canvas->saveToFileInBackground("later.png", false);
    // Flushing the writes here shows that none has even been queued yet, rather than that one is
    // still on its way.
    Director::shared().fileUtils().finishPendingWrites();
    EXPECT_EQ(written, 0) << "nothing is read back in the frame that drew the canvas";
    // What the next frames start with; the last round reads whatever the driver's state.
    Director::shared().runQueuedTasks();
    EXPECT_TRUE(renderer().targetDrawn(*canvas->texture()));
    // The queued task has handed its write over by now; waiting for it settles the count and the
    // file before either is looked at.
    Director::shared().fileUtils().finishPendingWrites();
    EXPECT_EQ(written, 1);
    const auto bytes = Director::shared().fileUtils().readBytes(m_dir + "/later.png");
    ASSERT_TRUE(bytes.has_value());
    const auto png = decodePng(*bytes);
    ASSERT_TRUE(png.has_value());
    ASSERT_EQ(png->width, 768);
    // Row 1 of the PNG is near the canvas's top, where the red corner is. Alpha is given as 255
    // here, not read from the file.
    EXPECT_COLOR((Color4B{png->pixel(1, 1)[0], png->pixel(1, 1)[1], png->pixel(1, 1)[2], 255}),
                 kRed);
    // Elsewhere 24 layers of grey 128 at half opacity: grey 128, opaque.
    EXPECT_NEAR(png->pixel(100, 100)[0], 128, 2);
}

TEST_F(GlTest, ANewCanvasIsTransparentWithoutItsPixelsBuiltOrSent) {
    RenderTexture* canvas = RenderTexture::create(kSize, kSize);
    canvas->setPosition(kSize / 2, kSize / 2);
    Sprite* under = Sprite::createWithTexture(solidTexture(kBlue, kSize, kSize));
    under->setPosition(kSize / 2, kSize / 2);
    Node* root = Node::create();
    root->addChild(under);
    root->addChild(canvas);
    const Image frame = drawFrame(*root);
    EXPECT_COLOR(pixelAt(frame, 10, 10), kBlue);
    EXPECT_COLOR(pixelAt(frame, kSize - 2, kSize - 2), kBlue);
    const Image image = canvas->newImage();
    ASSERT_EQ(image.width, kSize);
    for (std::uint8_t byte : image.pixels) ASSERT_EQ(byte, 0);
    // Asked last, so it covers showing the canvas and reading it back as well as creating it.
    EXPECT_TRUE(canvas->texture()->transparentUnmade()) << "its zeros were built in memory";
}

// The directory does not exist, so the write cannot succeed, and the failure has to come back as
// false.
TEST_F(SavedCanvas, UnwritablePathIsReportedNotFatal) {
    RenderTexture* canvas = RenderTexture::create(4, 4);
    EXPECT_FALSE(canvas->saveToFile("/nonexistent-dir/x/photo.png", true));
}

// With no GPU the canvas still works as a node and reads back transparent.
TEST(RenderTextureWithoutGl, KeepsATransparentImage) {
    // This test has no fixture, so it takes any renderer away itself before the canvas is made.
    Director::shared().setRenderer(nullptr);
    RenderTexture* canvas = RenderTexture::create(8, 4);
    ASSERT_NE(canvas, nullptr);
    canvas->beginWithClear(kOpaqueRed);
    canvas->drawNode(*Sprite::createWithTexture(solidTexture(kRed, 4, 4)));
    canvas->end();
    canvas->clear(kOpaqueRed);
    const Image image = canvas->newImage();
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 4);
    // Both clears and the sprite were red, so a single byte other than zero would mean that one of
    // them had reached the image.
    for (std::uint8_t byte : image.pixels) ASSERT_EQ(byte, 0);
    EXPECT_EQ(RenderTexture::create(0, 4), nullptr);
    // No fixture's TearDown follows, so the autoreleased canvas and sprite are let go here.
    AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace engine::test
