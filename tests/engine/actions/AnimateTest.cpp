// Frame animation: which picture shows on which tick, loops, and restoring the first one.

#include <string>
#include <vector>

#include "ActionFixture.h"
#include "base/Image.h"
#include "render/TextureLoader.h"
#include "scene/Sprite.h"

namespace engine::testing {
namespace {

// Compares animations as strips of file names, one for each 1/60 s tick, so a single comparison
// checks both the order and the timing of the frames.
class AnimateTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        for (const char* name : {"base.png", "f1.png", "f2.png", "f3.png"}) {
            // Four bytes for each of the 2 × 2 pixels make 16. All pictures look alike, which is
            // enough because the tests compare names, not pixels.
            Director::shared().textureLoader().addImage(
                name, Image{2, 2, std::vector<std::uint8_t>(16, 255)});
        }
    }

    Sprite* addSprite(const std::string& file) {
        Sprite* sprite = Sprite::create(file);
        m_scene->addChild(sprite);
        return sprite;
    }

    /// The picture after each tick until the sprite is idle.
    static std::vector<std::string> filmstrip(Sprite& sprite) {
        std::vector<std::string> shown;
        // The cap of 1000 ticks keeps an animation that never ends from hanging the test. The tick
        // that ends the action is recorded too, so a restored picture is the strip's last entry.
        for (int i = 0; i < 1000 && sprite.numberOfRunningActions() > 0; ++i) {
            tick();
            shown.push_back(sprite.fileName());
        }
        return shown;
    }

    static std::vector<std::string> repeated(
        std::initializer_list<std::pair<const char*, int>> runs) {
        std::vector<std::string> out;
        // Writes a strip as runs: {"f1.png", 2}, {"f2.png", 1} becomes f1, f1, f2.
        for (auto [name, count] : runs) out.insert(out.end(), count, name);
        return out;
    }
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayThenKeepsTheLast) {
    Sprite* sprite = addSprite("base.png");
    sprite->runAction(Animate::create({"f1.png", "f2.png", "f3.png"}, 0.1f));
    // Frame k shows from k × 0.1 s: f1 for ticks 1-5, f2 from tick 6, f3 from tick 12 to the end.
    EXPECT_EQ(filmstrip(*sprite), repeated({{"f1.png", 5}, {"f2.png", 6}, {"f3.png", 7}}));
    EXPECT_EQ(sprite->fileName(), "f3.png");
}

TEST_F(AnimateTest, LoopsAndRestoresTheOriginalFrameWhenAsked) {
    Sprite* sprite = addSprite("base.png");
    // Three loops of two 0.05 s frames last 0.3 s, or 18 ticks. A frame is 3 ticks long, but the
    // first run has only 2, as the first tick already stands at 1/60 s.
    sprite->runAction(Animate::create({"f1.png", "f2.png"}, 0.05f, 3, true));
    const auto shown = filmstrip(*sprite);
    EXPECT_EQ(shown.size(), 18u);
    EXPECT_EQ(shown.back(), "base.png");
    // The last entry is left out because tick 18 already shows the restored picture, which cuts
    // the final f2 run to ticks 15-17.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end() - 1), repeated({{"f1.png", 2},
                                                                                  {"f2.png", 3},
                                                                                  {"f1.png", 3},
                                                                                  {"f2.png", 3},
                                                                                  {"f1.png", 3},
                                                                                  {"f2.png", 3}}));
}

TEST_F(AnimateTest, StoppingARestoringAnimationPutsTheOriginalBack) {
    Sprite* sprite = addSprite("base.png");
    sprite->runAction(Animate::create({"f1.png", "f2.png"}, 0.1f, 1, true));
    // Tick 8 is at about 0.13 s, inside the second frame and before the end at 0.2 s, so the
    // restore must come from the stop and not from the animation finishing.
    tick(8);
    ASSERT_EQ(sprite->fileName(), "f2.png");
    sprite->stopAllActions();
    EXPECT_EQ(sprite->fileName(), "base.png");
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    Sprite* sprite = addSprite("base.png");
    auto* forward = Animate::create({"f1.png", "f2.png", "f3.png"}, 0.1f);
    sprite->runAction(forward->reverse());
    // The run lengths stay 5, 6 and 7, since they depend on the place in the strip and not on the
    // picture.
    EXPECT_EQ(filmstrip(*sprite), repeated({{"f3.png", 5}, {"f2.png", 6}, {"f1.png", 7}}));
}

TEST_F(AnimateTest, LeavesANodeThatIsNotASpriteAloneButStillTakesItsTime) {
    Node* node = addNode();
    node->runAction(Animate::create({"f1.png", "f2.png"}, 0.1f, 2, true));
    // Two loops of two 0.1 s frames take 0.4 s, which is 24 ticks.
    EXPECT_EQ(ticksUntilIdle(*node), 24);
}

}  // namespace
}  // namespace engine::testing
