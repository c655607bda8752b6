// Sprites on real pixels: placement through position, anchor, scale and rotation, the picture's
// orientation, and premultiplied alpha.
#include <functional>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "scene/Sprite.h"

namespace engine::test {
namespace {

struct Probe {
    int x, y;
    Color4B expected;
};

struct PlacementCase {
    std::string name;
    std::function<void(Sprite&)> place;
    std::vector<Probe> probes;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class SpritePlacement : public GlTest, public ::testing::WithParamInterface<PlacementCase> {};

// A 16 × 8 red sprite; the default anchor is its centre.
TEST_P(SpritePlacement, DrawsWhereTheTransformPutsIt) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(kRed, 16, 8));
    GetParam().place(*sprite);
    const Image frame = drawFrame(*sprite);
    ASSERT_EQ(frame.width, kSize);
    for (const Probe& p : GetParam().probes) {
        EXPECT_COLOR(pixelAt(frame, p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(
        PlacementCase{"Centred",
                      [](Sprite& s) { s.setPosition(32, 32); },
                      {{32, 32, kRed},
                       {25, 32, kRed},
                       {38, 32, kRed},
                       {32, 29, kRed},
                       {32, 38, kBlack},
                       {32, 25, kBlack},
                       {42, 32, kBlack},
                       {5, 5, kBlack}}},
        PlacementCase{
            "AnchorAtBottomLeft",
            [](Sprite& s) {
                s.setAnchorPoint({0, 0});
                s.setPosition(10, 10);
            },
            {{11, 11, kRed}, {25, 17, kRed}, {8, 8, kBlack}, {28, 12, kBlack}, {12, 20, kBlack}}},
        PlacementCase{"ScaledTwice",
                      [](Sprite& s) {
                          s.setPosition(32, 32);
                          s.setScale(2);
                      },
                      {{45, 32, kRed}, {32, 39, kRed}, {50, 32, kBlack}, {32, 42, kBlack}}},
        PlacementCase{"Rotated90",
                      [](Sprite& s) {
                          s.setPosition(32, 32);
                          s.setRotation(90);
                      },
                      {{32, 38, kRed}, {32, 25, kRed}, {38, 32, kBlack}, {25, 32, kBlack}}}),
    [](const auto& info) { return info.param.name; });

// Top half red, bottom half green: the picture's top row must come out on top, and a
// clockwise quarter turn must carry the top to the right.
Texture* twoToneTexture() {
    Image image{8, 8, {}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Color4B c = y < 4 ? kRed : kGreen;
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return Texture::create(std::move(image));
}

TEST_F(GlTest, PictureTopRowDrawsOnTopAndTurnsClockwise) {
    Sprite* sprite = Sprite::createWithTexture(twoToneTexture());
    sprite->setPosition(32, 32);
    sprite->setScale(4);
    Image frame = drawFrame(*sprite);
    EXPECT_COLOR(pixelAt(frame, 32, 40), kRed);
    EXPECT_COLOR(pixelAt(frame, 32, 24), kGreen);

    sprite->setRotation(90);
    frame = drawFrame(*sprite);
    EXPECT_COLOR(pixelAt(frame, 40, 32), kRed);
    EXPECT_COLOR(pixelAt(frame, 24, 32), kGreen);
}

TEST_F(GlTest, HalfTransparentWhiteOverBlackIsMidGrey) {
    struct Case {
        const char* name;
        Color4B texel;
        std::uint8_t opacity;
    };
    for (const Case& c :
         {Case{"texture alpha", {255, 255, 255, 128}, 255}, Case{"node opacity", kWhite, 128}}) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(solidTexture(c.texel, 16, 16));
        sprite->setPosition(32, 32);
        sprite->setOpacity(c.opacity);
        const Image frame = drawFrame(*sprite);
        EXPECT_COLOR(pixelAt(frame, 32, 32), (Color4B{128, 128, 128, 255}));
    }
}

// One tinted quad through the default program, on llvmpipe's 8-bit path where the frame
// allows it: the tint must come out everywhere on the quad, not the texel times the texture
// coordinates (what that path makes of a colour varying packed with the coordinates).
TEST_F(GlTest, TintMultipliesThePictureEverywhereOnTheQuad) {
    struct Case {
        const char* name;
        Color4B texel;
        Color3B tint;
        float x, y;  // the sprite's centre: whole pixels, or between them
        Color4B expected;
    };
    const Case cases[] = {
        {"green on white", kWhite, {0, 255, 0}, 32, 32, kGreen},
        {"mixed tint on white", kWhite, {200, 100, 50}, 32, 32, {200, 100, 50, 255}},
        {"mixed tint on white, between pixels",
         kWhite,
         {200, 100, 50},
         32.4f,
         31.7f,
         {200, 100, 50, 255}},
        {"tint on a coloured picture",
         {128, 255, 64, 255},
         {255, 128, 255},
         32,
         32,
         {128, 128, 64, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(solidTexture(c.texel, 16, 16));
        sprite->setScale(3);  // 48 × 48 from (8, 8): texture coordinates run 0 to 1 across it
        sprite->setPosition(c.x, c.y);
        sprite->setColor(c.tint);
        const Image frame = drawFrame(*sprite);
        for (int y : {10, 20, 32, 44, 54}) {
            for (int x : {10, 20, 32, 44, 54}) {
                EXPECT_COLOR(pixelAt(frame, x, y), c.expected) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(GlTest, ReadFrameIsEmptyOfNothingButTheClearColour) {
    Node* root = Node::create();
    renderer().beginFrame({kSize, kSize}, {kSize, kSize}, {0, 0, 1, 1});
    root->visit(renderer(), AffineTransform::identity(), 255);
    renderer().endFrame();
    const Image frame = renderer().readFrame();
    EXPECT_COLOR(pixelAt(frame, 0, 0), kBlue);
    EXPECT_COLOR(pixelAt(frame, kSize - 1, kSize - 1), kBlue);
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 0);
}

}  // namespace
}  // namespace engine::test
