#include "render/TextureLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "LogCapture.h"
#include "TempDirectory.h"
#include "VisibleChunkBytes.h"
#include "base/AutoreleasePool.h"
#include "io/FileUtils.h"
#include "io/PictureDecode.h"
#include "io/PngCodec.h"
#include "render/Renderer.h"

using engine::AutoreleasePool;
using engine::Image;
using engine::RefPtr;
using engine::Texture;
using engine::TextureLoader;

namespace {

Image solid(int width, int height, std::uint8_t red) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {red, 0, 0, 255});
    return image;
}

class TextureLoaderTest : public ::testing::Test {
protected:
    TextureLoaderTest() : cache(files) {
        dir.write("a b(1).png", engine::encodePng(solid(2, 3, 10), true));
        dir.write("b.png", engine::encodePng(solid(4, 4, 20), false));
        dir.write("corrupt.png", std::string("\x89PNG\r\n\x1a\n garbage"));
        const std::vector<std::uint8_t> whole = engine::encodePng(solid(5, 2, 30), true);
        dir.write("cut.png", std::string(whole.begin(), whole.end() - 20));
        // Whole chunks, but the compressed pixels are nonsense.
        std::string damaged(whole.begin(), whole.end());
        const std::size_t data = damaged.find("IDAT") + 4;
        for (std::size_t i = data; i < data + 8; ++i) damaged[i] = char(0xFF);
        dir.write("damaged.png", damaged);
        files.addSearchPath(dir.path());
    }
    ~TextureLoaderTest() override { AutoreleasePool::current().drain(); }

    TempDirectory dir;
    engine::FileUtils files;
    engine::TextureLoader cache;
};

TEST_F(TextureLoaderTest, LoadsOnceAndReturnsTheSameTexture) {
    Texture* first = cache.addImage("a b(1).png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.addImage("a b(1).png"), first);
    EXPECT_EQ(cache.find("a b(1).png"), first);
    EXPECT_EQ(first->pixelSize().width, 2);
    EXPECT_EQ(first->pixelSize().height, 3);
    EXPECT_EQ(TextureLoader::pixels(*first).pixels[0], 10);
    AutoreleasePool::current().drain();
    EXPECT_EQ(first->referenceCount(), 1);    // the cache's own
    EXPECT_EQ(cache.find("b.png"), nullptr);  // find never loads
}

TEST_F(TextureLoaderTest, MissingOrCorruptPicturesAreNullAndLoggedOncePerName) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.addImage("missing.png"), nullptr);
        EXPECT_EQ(cache.addImage("corrupt.png"), nullptr);
        EXPECT_EQ(cache.addImage("cut.png"), nullptr);
    }
    EXPECT_EQ(log.count("missing.png"), 1u);
    EXPECT_EQ(log.count("corrupt.png"), 1u);
    EXPECT_EQ(log.count("cut.png"), 1u);
    EXPECT_EQ(cache.size(), 0u);
}

// Its header is sound, so its size is known without decoding; the pixels turn out unreadable
// when first read, and the placeholder of that size stands in.
TEST_F(TextureLoaderTest, PixelsThatCannotBeDecodedAreThePlaceholderAndLogged) {
    LogCapture log;
    Texture* texture = cache.addImage("damaged.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelSize().width, 5);
    EXPECT_EQ(log.count("damaged.png"), 0u);
    EXPECT_EQ(TextureLoader::pixels(*texture).pixels, engine::placeholderPicture(5, 2).pixels);
    EXPECT_EQ(log.count("damaged.png"), 1u);
}

// What the file records is the texture's visible area, with no scan; where the record cannot
// hold (pixels that do not decode, a record that leaves the picture) the pixels are scanned.
TEST_F(TextureLoaderTest, ThePicturesRecordedVisibleAreaIsUsedWhereItHolds) {
    using engine::Rect;
    // Opaque all over, so a scan finds the whole picture and a record is told apart from it.
    const std::vector<std::uint8_t> png = engine::encodePng(solid(40, 40, 50), true);
    const Rect recorded{1, 2, 30, 20};
    const std::vector<Rect> parts{{1, 2, 10, 20}, {20, 2, 11, 5}};
    const auto withRecord = [&](std::vector<std::uint8_t> file, const Rect& box) {
        return visible_chunk::insertAfterHeader(
            std::move(file), {visible_chunk::chunk(visible_chunk::data(box, parts))});
    };
    // Whole chunks, but the compressed pixels are nonsense.
    std::vector<std::uint8_t> damaged = withRecord(png, recorded);
    const std::string_view text(reinterpret_cast<const char*>(damaged.data()), damaged.size());
    std::fill_n(damaged.begin() + std::ptrdiff_t(text.find("IDAT") + 4), 8, 0xFF);
    dir.write("recorded.png", withRecord(png, recorded));
    dir.write("recorded damaged.png", damaged);
    dir.write("recorded outside.png", withRecord(png, {20, 20, 21, 10}));
    struct Case {
        const char* name;
        Rect box;
        std::vector<Rect> parts;
    };
    const Case cases[] = {
        {"recorded.png", recorded, parts},
        {"recorded damaged.png", {0, 0, 40, 40}, {}},  // the placeholder, opaque
        {"recorded outside.png", {0, 0, 40, 40}, {}},
    };
    for (const bool ahead : {false, true}) {
        cache.removeAllTextures();
        cache.setDecodeAhead(ahead);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ahead ? " decoded ahead" : ""));
            LogCapture log;
            Texture* texture = cache.addImage(c.name);
            ASSERT_NE(texture, nullptr);
            TextureLoader::pixels(*texture);
            ASSERT_NE(texture->visibleBox(), nullptr);
            EXPECT_EQ(*texture->visibleBox(), c.box);
            EXPECT_EQ(texture->visibleParts(), c.parts);
        }
    }
}

/// Records the first pixel of each upload it is given.
class UploadRecorder : public engine::Renderer {
public:
    void beginFrame(engine::Size, engine::Size, engine::Color4F) override {}
    void submit(const engine::DrawState&, std::span<const engine::Quad>) override {}
    void endFrame() override {}
    engine::FrameStats lastFrameStats() const override { return {}; }
    bool drawsPictures() const override { return true; }
    void upload(const Texture&, Image pixels) override { firstPixel.push_back(pixels.pixels[0]); }
    std::vector<int> firstPixel;
};

TEST_F(TextureLoaderTest, DecodedAheadThenUploadedOnceAndDecodedAgainWhenReadAfter) {
    cache.setDecodeAhead(true);
    RefPtr<Texture> a = cache.addImage("a b(1).png");
    RefPtr<Texture> b = cache.addImage("b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->pixelSize().height, 4);  // known before any decoding
    UploadRecorder renderer;
    for (int spins = 0; renderer.firstPixel.size() < 2 && spins < 10000; ++spins) {
        cache.uploadReady(renderer);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_EQ(renderer.firstPixel.size(), 2u);
    std::sort(renderer.firstPixel.begin(), renderer.firstPixel.end());
    EXPECT_EQ(renderer.firstPixel, (std::vector<int>{10, 20}));
    cache.uploadReady(renderer);
    EXPECT_EQ(renderer.firstPixel.size(), 2u) << "each texture is uploaded once";
    EXPECT_EQ(TextureLoader::pixels(*a).pixels[0], 10) << "let go after the upload, decoded again";
}

TEST_F(TextureLoaderTest, UploadsStopOnceTheFramesBudgetIsSpent) {
    cache.setDecodeAhead(true);
    RefPtr<Texture> a = cache.addImage("a b(1).png");
    RefPtr<Texture> b = cache.addImage("b.png");
    TextureLoader::pixels(*a), TextureLoader::pixels(*b);  // both ready
    UploadRecorder renderer;
    cache.uploadReady(renderer, 0);
    EXPECT_EQ(renderer.firstPixel.size(), 1u) << "one a frame at least, then the budget is gone";
    cache.uploadReady(renderer, 0);
    EXPECT_EQ(renderer.firstPixel.size(), 2u);
}

TEST_F(TextureLoaderTest, UploadAllWaitsForEveryPictureAskedForAndUploadsEachOnce) {
    cache.setDecodeAhead(true);
    RefPtr<Texture> a = cache.addImage("a b(1).png");
    RefPtr<Texture> b = cache.addImage("b.png");
    UploadRecorder renderer;
    cache.uploadAll(renderer);
    std::sort(renderer.firstPixel.begin(), renderer.firstPixel.end());
    EXPECT_EQ(renderer.firstPixel, (std::vector<int>{10, 20}));
    cache.uploadReady(renderer);
    cache.uploadAll(renderer);
    EXPECT_EQ(renderer.firstPixel.size(), 2u) << "each texture is uploaded once";
}

TEST_F(TextureLoaderTest, AnUnusedTextureWaitingForItsUploadIsFreedAndNotUploaded) {
    cache.setDecodeAhead(true);
    cache.addImage("a b(1).png");
    AutoreleasePool::current().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.find("a b(1).png"), nullptr);
    UploadRecorder renderer;
    cache.uploadReady(renderer);
    EXPECT_TRUE(renderer.firstPixel.empty());
}

TEST(PremultiplyAlpha, RoundsEveryChannelAndAlphaToNearest) {
    Image image{256, 256, {}};
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            image.pixels.insert(image.pixels.end(), {std::uint8_t(c), std::uint8_t(255 - c),
                                                     std::uint8_t(c / 2), std::uint8_t(a)});
    engine::premultiplyAlpha(image);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            const std::uint8_t* p = image.pixel(c, a);
            ASSERT_EQ(p[0], (c * a + 127) / 255) << c << " " << a;
            ASSERT_EQ(p[1], ((255 - c) * a + 127) / 255);
            ASSERT_EQ(p[2], (c / 2 * a + 127) / 255);
            ASSERT_EQ(p[3], a);
        }
    }
}

TEST_F(TextureLoaderTest, RemovingKeepsTexturesThatAreStillUsed) {
    RefPtr<Texture> used = cache.addImage("a b(1).png");  // as a sprite would hold it
    Texture* unused = cache.addImage("b.png");
    ASSERT_TRUE(used && unused);
    AutoreleasePool::current().drain();
    EXPECT_EQ(used->referenceCount(), 2);

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.find("a b(1).png"), used.get());
    EXPECT_EQ(cache.find("b.png"), nullptr);
    EXPECT_EQ(used->referenceCount(), 2);

    cache.removeAllTextures();
    EXPECT_EQ(cache.find("a b(1).png"), nullptr);
    EXPECT_EQ(used->referenceCount(), 1);
    EXPECT_EQ(TextureLoader::pixels(*used).pixels[0], 10);  // still alive and intact

    Texture* reloaded = cache.addImage("a b(1).png");
    EXPECT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, used.get());
}

TEST_F(TextureLoaderTest, GeneratedPicturesAreRegisteredByName) {
    Texture* picture = cache.addImage("Image_Save.png", solid(3, 1, 99));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(cache.addImage("Image_Save.png"), picture);  // not looked up on disk
    EXPECT_EQ(cache.addImage("empty", Image{}), nullptr);
    EXPECT_EQ(cache.find("empty"), nullptr);
}

}  // namespace

// A lost picture had no size, so no touch could hit its control: deleting the play button's
// picture left the player stuck.
TEST_F(TextureLoaderTest, ALostPictureTheSizeTableListsBecomesAPlaceholderOfItsSize) {
    dir.write("picture-sizes.txt",
              "40 24 lost play.png\n2 3 a b(1).png\n8 8 corrupt.png\nnot a line\n0 5 zero.png\n");
    struct Case {
        const char* name;
        int width, height;  // 0: no texture
    };
    const Case cases[] = {
        {"lost play.png", 40, 24},  // missing: listed size
        {"corrupt.png", 8, 8},      // unreadable: listed size
        {"a b(1).png", 2, 3},       // present: the picture itself
        {"unlisted.png", 0, 0},    {"zero.png", 0, 0},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture* texture = cache.addImage(c.name);
        if (c.width == 0) {
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixelSize().width, float(c.width));
        EXPECT_EQ(texture->pixelSize().height, float(c.height));
        EXPECT_EQ(cache.addImage(c.name), texture);  // cached: made once
    }
    EXPECT_EQ(log.count("missing picture: lost play.png (drawn as a placeholder of its size)"), 1u);
    EXPECT_EQ(log.count("unreadable picture: corrupt.png (drawn as a placeholder"), 1u);
    EXPECT_EQ(log.count("unlisted.png"), 1u);
    // Plainly a stand-in: magenta squares inside a dark frame, fully opaque.
    const Image placeholder = engine::placeholderPicture(40, 24);
    EXPECT_EQ(placeholder.pixel(0, 0)[0], 40);
    EXPECT_EQ(placeholder.pixel(5, 5)[1], 0);
    EXPECT_EQ(placeholder.pixel(5, 5)[0], 255);
    EXPECT_EQ(placeholder.pixel(20, 5)[1], 255);
    EXPECT_EQ(placeholder.pixel(20, 5)[3], 255);
}

// The web page loads most pictures behind the first screens: a scene built before its files
// are there must get its pictures once they are, not placeholders for good.
TEST_F(TextureLoaderTest, APictureOnItsWayIsReadWhenItsPixelsAreFirstNeeded) {
    dir.write("picture-sizes.txt", "3 2 later.png\n3 2 early.png\n3 2 lost.png\n9 9 odd.png\n");
    cache.setArriving([](const std::string& name) { return name != "lost.png"; });
    LogCapture log;
    Texture* later = cache.addImage("later.png");
    Texture* early = cache.addImage("early.png");
    Texture* odd = cache.addImage("odd.png");
    ASSERT_NE(later, nullptr);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(later->pixelSize().width, 3);
    EXPECT_EQ(later->pixelSize().height, 2);
    EXPECT_FALSE(later->pixelsReady());
    EXPECT_EQ(log.count("later.png"), 0u) << "on its way is not missing";
    EXPECT_EQ(cache.addImage("lost.png")->pixelSize().width, 3);  // not on its way: placeholder
    EXPECT_EQ(log.count("missing picture: lost.png"), 1u);

    dir.write("later.png", engine::encodePng(solid(3, 2, 77), true));
    dir.write("odd.png", engine::encodePng(solid(2, 2, 77), true));
    EXPECT_EQ(cache.addImage("later.png"), later);
    EXPECT_EQ(TextureLoader::pixels(*later).pixels[0], 77);
    EXPECT_EQ(TextureLoader::pixels(*later).pixels[3], 255);
    // Read too early, or a file of another size: the placeholder's pixels, said in the log.
    EXPECT_EQ(TextureLoader::pixels(*early).pixels, engine::placeholderPicture(3, 2).pixels);
    EXPECT_EQ(log.count("early.png"), 1u);
    EXPECT_EQ(TextureLoader::pixels(*odd).pixels, engine::placeholderPicture(9, 9).pixels);
    EXPECT_EQ(log.count("odd.png"), 1u);
    // A file that is there is read as ever, whatever the predicate says.
    EXPECT_EQ(cache.addImage("b.png")->pixelSize().width, 4);
}

// Paced, pictures wait for the frames: while a fade has frames to go before it shows the new
// scene, only a share of them go to the workers (all by two thirds of the way); once it
// shows it, the rest.
TEST_F(TextureLoaderTest, PacedPicturesGoToTheWorkersByTheFramesLeftBeforeTheyAreShown) {
    cache.setDecodeAhead(true, true);
    std::vector<RefPtr<Texture>> textures;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "same" + std::to_string(i) + ".png";
        dir.write(name, engine::encodePng(solid(4, 4, 40), false));
        textures.emplace_back(cache.addImage(name));
        ASSERT_TRUE(textures.back());
    }
    const auto waitForReady = [&textures](std::size_t count) {
        for (int spins = 0; spins < 10000; ++spins) {
            if (std::size_t(std::count_if(textures.begin(), textures.end(),
                                          [](auto& t) { return t->pixelsReady(); })) >= count)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (auto& t : textures) EXPECT_FALSE(t->pixelsReady()) << "held until the frame lets them go";
    cache.paceDecoding(3);  // due in 2 frames: half of them now
    waitForReady(2);
    EXPECT_TRUE(textures[0]->pixelsReady() && textures[1]->pixelsReady());
    EXPECT_FALSE(textures[2]->pixelsReady() || textures[3]->pixelsReady());
    cache.paceDecoding(0);
    waitForReady(4);
    for (auto& t : textures) EXPECT_TRUE(t->pixelsReady());
    EXPECT_EQ(TextureLoader::pixels(*textures[3]).pixels[0], 40);
}
