// An opaque picture over the whole frame: what was queued under it is not drawn, and the frame
// looks the same as when everything is drawn.
#include <functional>
#include <string>

#include "GlFixture.h"
#include "scene/Sprite.h"

namespace engine::test {
namespace {

// One way to lay the cover over the frame. place runs after the cover is centred, so a case
// changes only what sets it apart; hidesWhatIsUnder says whether the sprite below may go undrawn.
struct CoverCase {
    std::string name;
    std::function<void(Sprite&)> place;
    bool hidesWhatIsUnder;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class OpaqueCover : public GlTest, public ::testing::WithParamInterface<CoverCase> {};

// Draws the same scene twice with only the picture's opaque flag changed: frame 0 is the
// reference, frame 1 shows what the flag does.
TEST_P(OpaqueCover, DropsOnlyWhatItHidesAndLooksTheSame) {
    const CoverCase& c = GetParam();
    Image frames[2];
    int drawCalls[2] = {};
    for (int opaque = 0; opaque < 2; ++opaque) {
        Node* root = Node::create();
        Sprite* under = Sprite::createWithTexture(solidTexture(kRed, 16, 16));
        under->setPosition(20, 20);
        root->addChild(under);
        Texture* picture = solidTexture(kGreen, 16, 16);
        picture->setOpaque(opaque == 1);
        Sprite* cover = Sprite::createWithTexture(picture);
        cover->setPosition(kSize / 2.0f, kSize / 2.0f);
        c.place(*cover);
        root->addChild(cover);
        // Half transparent and added after the cover, so it has to be drawn in both frames and
        // blends with the cover's green.
        Sprite* over = Sprite::createWithTexture(solidTexture({0, 0, 255, 128}, 8, 8));
        over->setPosition(40, 40);
        root->addChild(over);
        frames[opaque] = drawFrame(*root);
        drawCalls[opaque] = renderer().lastFrameStats().drawCalls;
    }
    EXPECT_EQ(frames[1].pixels, frames[0].pixels);
    // Only the red sprite lies under the cover, so dropping it saves exactly one call.
    EXPECT_EQ(drawCalls[1], drawCalls[0] - (c.hidesWhatIsUnder ? 1 : 0));
}

// The picture is 16 wide, so scale 4 just fills the 64-pixel frame. At (4, 2) it spans only y 16
// to 48, and the red square, which spans 12 to 28, still shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpaqueCover,
    ::testing::Values(CoverCase{"OverTheWholeFrame", [](Sprite& s) { s.setScale(4); }, true},
                      CoverCase{"BeyondTheFrame", [](Sprite& s) { s.setScale(5, 6); }, true},
                      CoverCase{"OverHalfTheFrame", [](Sprite& s) { s.setScale(4, 2); }, false},
                      CoverCase{"TurnedOverTheFrame",
                                [](Sprite& s) {
                                    // At 128 pixels a side it still covers the frame when turned,
                                    // yet the case expects everything to be drawn: a rotated cover
                                    // does not count.
                                    s.setScale(8);
                                    s.setRotation(30);
                                },
                                false},
                      CoverCase{"HalfTransparent",
                                [](Sprite& s) {
                                    // Fills the frame, but the node's opacity lets the red
                                    // through, so the texture's flag alone must not decide.
                                    s.setScale(4);
                                    s.setOpacity(128);
                                },
                                false}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::test
