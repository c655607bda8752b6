// Labels: text rasterised with FreeType from a file or a system font name, with a fallback.
#include <algorithm>

#include "GlFixture.h"
#include "nodes/Label.h"

namespace engine::test {
namespace {

// Counts pixels whose red, green and blue add up to more than 300: on black, a grey glyph edge of
// 101 per channel counts (303), one of 100 does not.
int litPixels(const Image& frame, Color4B* brightest = nullptr) {
    int lit = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t* p = frame.pixel(x, y);
            if (p[0] + p[1] + p[2] > 300) {
                ++lit;
                if (brightest) *brightest = {p[0], p[1], p[2], p[3]};
            }
        }
    }
    return lit;
}

TEST_F(GlTest, LabelDrawsItsTextFromAFileOrAFontName) {
    // The last name is the one the next test expects to fall back, so a replaced font must pass
    // the same size and drawing checks.
    for (const char* font : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans",
                             "Arial Rounded MT Bold"}) {
        SCOPED_TRACE(font);
        Label* label = Label::create("Hi!", font, 24);
        EXPECT_FALSE(label->fontFile().empty());
        EXPECT_GT(label->contentSize().width, 10);
        EXPECT_GE(label->contentSize().height, 24);
        label->setPosition(32, 32);
        EXPECT_GT(litPixels(drawFrame(*label)), 20);
    }
}

TEST(LabelFonts, UnknownNamesFallBackToDejaVuSansBold) {
    Label* label = Label::create("x", "Arial Rounded MT Bold", 12);
    EXPECT_NE(label->fontFile().find("DejaVuSans-Bold"), std::string::npos) << label->fontFile();
}

TEST_F(GlTest, LabelFollowsItsStringSizeAndColour) {
    Label* label = Label::create("ab", "DejaVu Sans", 16);
    const Size two = label->contentSize();
    label->setString("abab");
    // Twice the letters should be about twice as wide; 1.6 leaves room for rounding and spacing.
    EXPECT_GT(label->contentSize().width, two.width * 1.6f);
    label->setFontSize(32);
    EXPECT_GT(label->contentSize().height, two.height * 1.6f);
    label->setString("two\nlines");
    // One line at size 32 stays well below 60, so only a real second line passes.
    EXPECT_GT(label->contentSize().height, 60);

    label->setString("II");
    label->setColor({255, 0, 0});
    label->setPosition(32, 32);
    Image frame = drawFrame(*label);
    int red = 0, other = 0;
    // Steps over RGBA pixels. Red text on black may leave green and blue at zero even on soft
    // glyph edges, so one stray byte fails the test.
    for (std::size_t i = 0; i < frame.pixels.size(); i += 4) {
        if (frame.pixels[i] > 128) ++red;
        if (frame.pixels[i + 1] > 0 || frame.pixels[i + 2] > 0) ++other;
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);

    label->setString("");
    EXPECT_EQ(label->contentSize(), Size{});
    frame = drawFrame(*label);
    EXPECT_EQ(litPixels(frame), 0);
}

}  // namespace
}  // namespace engine::test
