// The hue-shifted sprite on the GLES2 backend: no turn draws the plain picture, a quarter
// turn makes red green-dominant, grey never changes, opacity (its own or a fading parent's)
// scales colour and alpha, sprites share one program with their own uniforms, a tint does
// nothing, and every way of making one shows the right part of its picture.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "base/Log.h"
#include "nodes/RenderTexture.h"
#include "render/ProgramCache.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "toolkit/SpriteWithHue.h"

namespace engine::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// 16 × 16, quarters from the top-left clockwise: red, green, half-transparent blue, grey.
Texture* quarteredTexture() {
    // The pixel vector starts empty and is filled by appending, so rows have to be the outer loop,
    // from the top down.
    Image image{16, 16, {}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            Color4B c = y < 8 ? (x < 8 ? kRed : kGreen)
                              : (x < 8 ? Color4B{90, 90, 90, 255} : Color4B{0, 0, 255, 128});
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return Texture::create(std::move(image));
}

// Puts the child in the middle of the frame under a new root. A 16 × 16 sprite then covers pixels
// 24 to 39 both ways. The child must not have a parent yet.
Node* centred(Node* child) {
    child->setPosition(32, 32);
    Node* root = Node::create();
    root->addChild(child);
    return root;
}

// One colour over the whole sprite, so a single pixel well inside it shows what the hue did. The
// hue is an angle in radians.
SpriteWithHue* hueSprite(Color4B color, float hue) {
    SpriteWithHue* sprite = SpriteWithHue::createWithTexture(solidTexture(color, 16, 16));
    sprite->setHue(hue);
    return sprite;
}

// Compares every byte of the frame with the plain sprite's, so edges and blending have to agree as
// well as the colours.
TEST_F(GlTest, NoTurnAndAFullTurnDrawThePlainPicture) {
    Texture* texture = quarteredTexture();
    const Image plain = drawFrame(*centred(Sprite::createWithTexture(texture)));
    struct Case {
        float hue;
        int tolerance;
    };
    // No turn has to match to the byte. After a full turn the sine and cosine of the rounded angle
    // are not exactly 0 and 1, so one step of difference is allowed.
    for (const Case c : {Case{0, 0}, Case{2 * kPi, 1}}) {
        SCOPED_TRACE(c.hue);
        SpriteWithHue* sprite = SpriteWithHue::createWithTexture(texture);
        sprite->setHue(c.hue);
        const Image shifted = drawFrame(*centred(sprite));
        ASSERT_EQ(shifted.pixels.size(), plain.pixels.size());
        int worst = 0;
        for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
            worst = std::max(worst, std::abs(int(shifted.pixels[i]) - int(plain.pixels[i])));
        }
        EXPECT_LE(worst, c.tolerance);
    }
    // The picture really is there, quarter by quarter.
    EXPECT_COLOR(pixelAt(plain, 28, 36), kRed);
    // The frame counts rows from the bottom, so y = 36 is in the picture's upper half and y = 28
    // in its lower half. The half-transparent blue over black gives 255 × 128 / 255 = 128.
    EXPECT_COLOR(pixelAt(plain, 36, 36), kGreen);
    EXPECT_COLOR(pixelAt(plain, 36, 28), (Color4B{0, 0, 128, 255}));
}

// The expected colours follow from rotating the RGB vector about the line r = g = b. For red
// turned by h, the red part is cos h + (1 − cos h) / 3, and green and blue are (1 − cos h) / 3
// plus and minus sin h / √3. At a third of a turn that is exactly 0, 1, 0.
TEST_F(GlTest, TurnsColoursAboutTheGreyAxis) {
    struct Case {
        const char* name;
        Color4B texel;
        float hue;
        Color4B expected;
    };
    // The 6.8 case goes about 0.517 radians past a full turn. Red is 0.869 + 0.044 = 0.913, or
    // 233; green is 0.044 + 0.285 = 0.329, or 84; blue falls below zero and is clamped.
    const Case cases[] = {
        // (0.333, 0.911, -0.244) clamped.
        {"red, quarter turn", kRed, kPi / 2, {85, 232, 0, 255}},
        {"red, third turn", kRed, 2 * kPi / 3, kGreen},
        {"red, two thirds", kRed, 4 * kPi / 3, kBlue},
        {"green, third turn", kGreen, 2 * kPi / 3, kBlue},
        {"red, slider maximum", kRed, 6.8f, {233, 84, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image frame = drawFrame(*centred(hueSprite(c.texel, c.hue)));
        EXPECT_COLOR(pixelAt(frame, 32, 32), c.expected);
    }
}

// Grey lies on the axis of the turn. The three weights for each output channel add up to 1 at any
// angle, so equal inputs come out unchanged.
TEST_F(GlTest, GreyStaysGreyAtEveryHue) {
    for (float hue : {0.2f, 1.0f, kPi / 2, 3.0f, kPi, 4.5f, 6.5f, 6.8f}) {
        SCOPED_TRACE(hue);
        for (std::uint8_t level : {std::uint8_t(64), std::uint8_t(128), std::uint8_t(255)}) {
            const Color4B grey{level, level, level, 255};
            const Image frame = drawFrame(*centred(hueSprite(grey, hue)));
            EXPECT_COLOR(pixelAt(frame, 32, 32), grey);
        }
    }
}

TEST_F(GlTest, OpacityScalesColourAndAlpha) {
    struct Case {
        float hue;
        Color4B onBlack;
    };
    // Opacity applies to the turned colour: the quarter turn gives (85, 232, 0), and 128 / 255 of
    // that is about (43, 117, 0). Alpha stays 255 because the frame behind is opaque.
    for (const Case c : {Case{0, {128, 0, 0, 255}}, Case{kPi / 2, {43, 117, 0, 255}}}) {
        SCOPED_TRACE(c.hue);
        SpriteWithHue* sprite = hueSprite(kRed, c.hue);
        sprite->setOpacity(128);
        EXPECT_FLOAT_EQ(sprite->getAlpha(), 128.0f / 255);
        EXPECT_COLOR(pixelAt(drawFrame(*centred(sprite)), 32, 32), c.onBlack);

        // On a transparent canvas the alpha shows too; the read-back is straight, so the
        // colour comes back as the premultiplied value divided by 128/255.
        RenderTexture* canvas = RenderTexture::create(64, 64);
        sprite->setPosition(32, 32);
        // The canvas has to be cleared to full transparency, or the alpha read back would include
        // the background's. The image is taken only after end() has closed the drawing.
        canvas->beginWithClear({0, 0, 0, 0});
        canvas->drawNode(*sprite);
        canvas->end();
        const Color4B texel = pixelAt(canvas->newImage(), 32, 32);
        EXPECT_NEAR(texel.a, 128, 2);
        // Multiplying by alpha undoes the straight read-back. The result can be held against the
        // on-black colour, since premultiplied colour over transparent black and over opaque black
        // is the same.
        EXPECT_NEAR(texel.r * texel.a / 255.0, c.onBlack.r, 2);
        EXPECT_NEAR(texel.g * texel.a / 255.0, c.onBlack.g, 2);
    }
}

TEST_F(GlTest, AFadingParentLayerDimsTheHueSprite) {
    Layer* layer = Layer::create();
    // A third of a turn makes red pure green, so the green channel alone shows the opacity: 255,
    // then 128, then 255 again.
    SpriteWithHue* sprite = hueSprite(kRed, 2 * kPi / 3);
    sprite->setPosition(32, 32);
    layer->addChild(sprite);

    EXPECT_COLOR(pixelAt(drawFrame(*layer), 32, 32), kGreen);
    layer->setOpacity(128);  // the child's setter is not called
    // Asked before the next draw, so the alpha has to follow the parent's opacity without a frame
    // in between.
    EXPECT_FLOAT_EQ(sprite->getAlpha(), 128.0f / 255);
    EXPECT_COLOR(pixelAt(drawFrame(*layer), 32, 32), (Color4B{0, 128, 0, 255}));
    // Going back to full opacity must restore the full colour, which fails if the fade was
    // multiplied into a stored value.
    layer->setOpacity(255);
    EXPECT_COLOR(pixelAt(drawFrame(*layer), 32, 32), kGreen);
}

TEST_F(GlTest, HueSpritesShareOneProgramWithTheirOwnUniforms) {
    SpriteWithHue* sprites[] = {hueSprite(kRed, 0), hueSprite(kRed, 2 * kPi / 3),
                                hueSprite(kRed, 4 * kPi / 3)};
    // Looked up after the sprites are made, so the test does not depend on another one having put
    // the program in the cache.
    const Program* cached = Director::shared().programCache().find("hue_program");
    ASSERT_NE(cached, nullptr);
    Node* root = Node::create();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sprites[i]->programState()->program(), cached);
        // Centres at 12, 32 and 52 leave 4 pixels between the 16-pixel sprites, so each sampled
        // pixel belongs to one sprite.
        sprites[i]->setPosition(12 + 20.0f * i, 32);
        root->addChild(sprites[i]);
    }
    // One program but separate states: with a shared state the last hue set would colour all three
    // sprites.
    EXPECT_NE(sprites[0]->programState(), sprites[1]->programState());
    EXPECT_NE(sprites[1]->programState(), sprites[2]->programState());

    const Image frame = drawFrame(*root);
    EXPECT_COLOR(pixelAt(frame, 12, 32), kRed);
    EXPECT_COLOR(pixelAt(frame, 32, 32), kGreen);
    EXPECT_COLOR(pixelAt(frame, 52, 32), kBlue);
}

TEST_F(GlTest, ATintShowsNothingOnAHueSprite) {
    SpriteWithHue* sprite = hueSprite(kRed, 0);
    Sprite* plain = Sprite::createWithTexture(solidTexture(kRed, 16, 16));
    sprite->setPosition(20, 32);
    plain->setPosition(44, 32);
    Node* root = Node::create();
    root->addChild(sprite);
    root->addChild(plain);
    sprite->setColor({0, 0, 255});
    plain->setColor({0, 0, 255});  // red times blue: black, so the tint does reach pixels

    const Image frame = drawFrame(*root);
    EXPECT_COLOR(pixelAt(frame, 20, 32), kRed);
    EXPECT_COLOR(pixelAt(frame, 44, 32), kBlack);
}

TEST_F(GlTest, EveryCreationPathShowsItsPartOfThePicture) {
    // Registers the pixels under a file name, so the creation paths that take a name get this
    // picture.
    Director::shared().textureLoader().addImage("hue_quarters.png", quarteredTexture()->pixels());
    Texture* texture = Director::shared().textureLoader().addImage("hue_quarters.png");
    ASSERT_NE(texture, nullptr);
    // The green quarter; rects count from the picture's top-left.
    const Rect green{8, 0, 8, 8};
    // Left column as a frame stored turned clockwise: shown 16 wide and 8 tall, the red top
    // quarter becomes its left half and the grey bottom quarter its right half.
    Director::shared().spriteFrameCache().addSpriteFrame(
        SpriteFrame::create(texture, {0, 0, 16, 8}, true), "hue_turned");
    Director::shared().spriteFrameCache().addSpriteFrame(SpriteFrame::create(texture, green),
                                                         "hue_green");

    struct Case {
        const char* name;
        SpriteWithHue* sprite;
        Size size;
        Color4B left, right;
    };
    const Color4B grey{90, 90, 90, 255};
    // The sprites are made while this array is filled, so the picture and both frames have to be
    // registered before it. For the turned cases the rect gives the size as shown, 16 × 8, while
    // the area in the texture is 8 wide and 16 tall.
    const Case cases[] = {
        {"file", SpriteWithHue::create("hue_quarters.png"), {16, 16}, kRed, kGreen},
        {"file and rect", SpriteWithHue::create("hue_quarters.png", green), {8, 8}, kGreen, kGreen},
        {"texture", SpriteWithHue::createWithTexture(texture), {16, 16}, kRed, kGreen},
        {"texture and rect",
         SpriteWithHue::createWithTexture(texture, green, false),
         {8, 8},
         kGreen,
         kGreen},
        {"turned texture rect",
         SpriteWithHue::createWithTexture(texture, {0, 0, 16, 8}, true),
         {16, 8},
         kRed,
         grey},
        {"frame",
         SpriteWithHue::createWithSpriteFrame(SpriteFrame::create(texture, green)),
         {8, 8},
         kGreen,
         kGreen},
        {"frame name",
         SpriteWithHue::createWithSpriteFrameName("hue_green"),
         {8, 8},
         kGreen,
         kGreen},
        {"turned frame name",
         SpriteWithHue::createWithSpriteFrameName("hue_turned"),
         {16, 8},
         kRed,
         grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->contentSize().width, c.size.width);
        EXPECT_EQ(c.sprite->contentSize().height, c.size.height);
        // A new sprite starts without a turn, so the colours below can be compared with the
        // picture's own.
        EXPECT_EQ(c.sprite->getHue(), 0);
        ASSERT_NE(c.sprite->programState(), nullptr);
        // Top row of the shown picture, a quarter in from each side.
        const Image frame = drawFrame(*centred(c.sprite));
        // For a height of 16 this is row 38, one below the topmost, and for 8 it is row 34. A
        // width of 16 is sampled at columns 28 and 35, each 4 pixels in from its edge.
        const int y = 32 + int(c.size.height) / 2 - 2;
        EXPECT_COLOR(pixelAt(frame, 32 - int(c.size.width) / 4, y), c.left);
        EXPECT_COLOR(pixelAt(frame, 32 + int(c.size.width) / 4 - 1, y), c.right);
    }
}

TEST_F(GlTest, MissingPicturesOrFramesGiveNoSpriteAndALogLine) {
    std::vector<std::string> lines;
    // The text is copied into strings because the views need not stay valid after the call.
    const int sink = addLogSink([&](LogPriority, std::string_view tag, std::string_view text) {
        lines.emplace_back(std::string(tag) + ": " + std::string(text));
    });
    EXPECT_EQ(SpriteWithHue::create("no such picture.png"), nullptr);
    EXPECT_EQ(SpriteWithHue::create("no such picture.png", {0, 0, 4, 4}), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName("no such frame"), nullptr);
    // The sink refers to the local `lines`, so it has to go before the test ends. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    removeLogSink(sink);
    auto mentions = [&](const std::string& word) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(word) != line.npos; });
    };
    EXPECT_TRUE(mentions("no such picture.png"));
    EXPECT_TRUE(mentions("no such frame"));
    // At least one line for each of the five failed calls; the two null arguments have no name to
    // search for, so only the count covers them.
    EXPECT_GE(lines.size(), 5u);
}

}  // namespace
}  // namespace engine::test
