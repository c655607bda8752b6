/*
 * Checks skeletons from JSON and atlas text to posed bones and drawn quads. SetUp writes one small
 * fixture, load makes a node from it, and a test then starts animations on numbered tracks and
 * reads bones and slots. Where exact values matter, time is passed to update by hand; frames is
 * used where the scheduler or drawing is involved. A log sink collects lines during each test, so
 * refused input is judged by the empty node and by what was logged. The expected numbers are
 * worked out from the fixture and change with it.
 */
#include "nodes/SkeletonNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "NodesTestSupport.h"
#include "base/Log.h"
#include "render/NullRenderer.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

// arm: at (10, 0) under root, turned 90° counter-clockwise, scale (2, 1); hand: 5 along the
// arm. Animations in a deliberate non-alphabetical order.
const char* kAtlas = "page fixture.png 16 8\nregion r1 0 0 8 8\nregion r2 8 0 8 8\n";
// Animation values build on the set-up pose: rotate and translate are added to it and scale
// multiplies it, while colour and attachment keys replace the slot's value. The test for bad input
// edits this text by searching for exact pieces, so even its spacing matters there.
const char* kJson = R"({
  "skeleton": {"format": "lumisette-skeleton", "version": 1, "width": 20, "height": 30},
  "bones": [
    {"name": "root", "parent": null, "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1},
    {"name": "arm", "parent": "root", "x": 10, "y": 0, "rotation": 90, "scaleX": 2, "scaleY": 1},
    {"name": "hand", "parent": "arm", "x": 5, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}
  ],
  "slots": [
    {"name": "a", "bone": "arm", "color": "ff000080", "attachment": "box"},
    {"name": "b", "bone": "hand", "color": "ffffffff", "attachment": null},
    {"name": "c", "bone": "hand", "color": "00ff00ff", "attachment": "small"}
  ],
  "attachments": {
    "box": {"region": "r1", "x": 0, "y": 0, "width": 4, "height": 2, "rotation": 0},
    "small": {"region": "r2", "x": 1, "y": 0, "width": 2, "height": 2, "rotation": 90}
  },
  "animations": {
    "move": {"duration": 2,
      "bones": {"arm": {
        "rotate": [{"time": 0, "value": 0}, {"time": 2, "value": 40}],
        "translate": [{"time": 0.5, "x": 0, "y": 0}, {"time": 1.5, "x": 10, "y": 20}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 1}]}},
      "slots": {"a": {
        "color": [{"time": 0, "value": "ff000000"}, {"time": 2, "value": "ff0000ff"}],
        "attachment": [{"time": 0, "name": "box"}, {"time": 1, "name": null}]}}},
    "tapA": {"duration": 1, "bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 4, "y": 0}]}}},
    "Idle": {"duration": 1, "slots": {"c": {"color": [{"time": 0, "value": "0000ffff"}]}}}
  }
})";

class SkeletonNodeTest : public NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        writePng("fixture.png", 16, 8);
        writeFile("fixture.json", kJson);
        writeFile("fixture.atlas", kAtlas);
        // Installed last, so the log holds what the test itself caused. The load test relies on
        // this when it expects an empty log.
        m_logSink = addLogSink([this](LogPriority, std::string_view tag, std::string_view text) {
            m_log.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        // The sink writes into m_log through this object, so it has to go before the object does.
        removeLogSink(m_logSink);
        NodesTest::TearDown();
    }
    SkeletonNode* load() { return SkeletonNode::create("fixture.json", "fixture.atlas"); }

    std::vector<std::string> m_log;
    int m_logSink = 0;
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST_F(SkeletonNodeTest, LoadsTheSetUpPoseWithParentRotationAndScale) {
    SkeletonNode* node = load();
    ASSERT_FALSE(node->isEmpty());
    ASSERT_NE(node->data()->page(), nullptr);
    EXPECT_EQ(node->contentSize().width, 20);
    ASSERT_EQ(node->bones().size(), 3u);
    const SkeletonBone* hand = node->findBone("hand");
    ASSERT_NE(hand, nullptr);
    // 5 along the arm: scaled by 2 to 10, turned up by 90°, then moved to the arm's (10, 0).
    EXPECT_NEAR(hand->worldX(), 10, 1e-4);
    EXPECT_NEAR(hand->worldY(), 10, 1e-4);
    // The hand's own x axis is the arm's, stretched by 2: (1, 0) lands at (10, 12).
    expectNear(hand->world.apply({1, 0}), {10, 12});
    EXPECT_EQ(node->findBone("nose"), nullptr);
    EXPECT_EQ(node->findSlot("a")->color, (Color4B{255, 0, 0, 128}));
    // -1 stands for no attachment; a slot that shows something holds an index of 0 or more.
    EXPECT_EQ(node->findSlot("b")->attachment, -1);
    // The names keep the order of the file. Sorted by character, Idle would come first.
    EXPECT_EQ(node->animationNames(), (std::vector<std::string>{"move", "tapA", "Idle"}));
    EXPECT_FLOAT_EQ(node->animationDuration("move"), 2);
    EXPECT_FLOAT_EQ(node->animationDuration("tapa"), 0);  // names are case-sensitive
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SkeletonNodeTest, TimelinesInterpolateLinearlyAtExactTimes) {
    // Taking 1.0 s as the example: rotation is halfway to 40, so 90 + 20 = 110. Translation is
    // halfway between its keys at 0.5 and 1.5, so (10, 0) + (5, 10) = (15, 10). Scale x is 2 · 2 =
    // 4.
    struct Case {
        float time;
        float rotation, x, y, scaleX;
        std::uint8_t alpha;
        bool boxShown;
    };
    // Translate keys start at 0.5: before them the first key holds. Alpha 127.5 rounds up.
    const Case cases[] = {
        {0.0f, 90, 10, 0, 2, 0, true},      {0.25f, 95, 10, 0, 2.5f, 32, true},
        {1.0f, 110, 15, 10, 4, 128, false}, {1.5f, 120, 20, 20, 5, 191, false},
        {2.0f, 130, 20, 20, 6, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // A new node for each time, so the pose comes from one step from zero and no earlier step
        // can add to it.
        SkeletonNode* node = load();
        ASSERT_TRUE(node->setAnimation(0, "move", false));
        node->update(c.time);
        const SkeletonBone& arm = *node->findBone("arm");
        EXPECT_NEAR(arm.rotation, c.rotation, 1e-4);
        EXPECT_NEAR(arm.x, c.x, 1e-4);
        EXPECT_NEAR(arm.y, c.y, 1e-4);
        EXPECT_NEAR(arm.scaleX, c.scaleX, 1e-4);
        EXPECT_FLOAT_EQ(arm.scaleY, 1);
        EXPECT_EQ(node->findSlot("a")->color, (Color4B{255, 0, 0, c.alpha}));
        // Attachment keys switch without blending, and a key counts from its own time on: at
        // exactly 1.0 the box is already gone.
        EXPECT_EQ(node->findSlot("a")->attachment >= 0, c.boxShown);
        // The hand follows its parent's animated world transform.
        expectNear({node->findBone("hand")->worldX(), node->findBone("hand")->worldY()},
                   arm.world.apply({5, 0}));
    }
}

TEST_F(SkeletonNodeTest, LoopingWrapsAndAFinishedAnimationHoldsItsLastPose) {
    SkeletonNode* looping = load();
    looping->setAnimation(0, "move", true);
    // 2.5 s into a loop of 2 s is 0.5 s of the second round, where the rotation has reached 10: 90
    // + 10 = 100.
    looping->update(2.5f);
    EXPECT_NEAR(looping->findBone("arm")->rotation, 100, 1e-3);
    EXPECT_EQ(looping->currentAnimation(0), "move");

    SkeletonNode* once = load();
    once->setAnimation(0, "move", false);
    once->update(2.5f);
    EXPECT_NEAR(once->findBone("arm")->rotation, 130, 1e-4);
    // A finished animation without a successor stays the current one and is held at 2 s, hence 90
    // + 40 = 130 above.
    EXPECT_EQ(once->currentAnimation(0), "move");
}

TEST_F(SkeletonNodeTest, QueuedAnimationsStartWhenThePreviousEndsPlusTheirDelay) {
    SkeletonNode* node = load();
    node->setAnimation(0, "tapA", false);
    node->addAnimation(0, "move", false, 0.5f);
    // The hand-over is due at 1.5 s, the end of tapA at 1.0 plus the delay of 0.5. During the
    // delay tapA has finished but is still the current animation.
    node->update(1.4f);
    EXPECT_EQ(node->currentAnimation(0), "tapA");
    node->update(0.2f);  // 1.6: 0.1 s past the hand-over at 1.5
    EXPECT_EQ(node->currentAnimation(0), "move");
    // Time beyond the hand-over goes to the new animation, so 1.6 - 1.5 = 0.1 and a large step
    // loses nothing.
    EXPECT_NEAR(node->trackTime(0), 0.1f, 1e-4);
    // tapA no longer applies: the hand is back at its set-up place on the arm.
    EXPECT_FLOAT_EQ(node->findBone("hand")->x, 5);

    // A looping entry hands over at the end of its loop in progress.
    SkeletonNode* loop = load();
    loop->setAnimation(0, "tapA", true);
    loop->update(1.3f);
    loop->addAnimation(0, "Idle", true, 0);
    // This makes 1.9 s. The entry was queued at 1.3 s, in the second round, and that round ends at
    // 2.0 s.
    loop->update(0.6f);
    EXPECT_EQ(loop->currentAnimation(0), "tapA");
    loop->update(0.2f);  // 2.1 > 2.0
    EXPECT_EQ(loop->currentAnimation(0), "Idle");

    // On an idle track the delay counts from the call.
    SkeletonNode* idle = load();
    // Nothing ran on this track before, so there is no end to wait for: at 0.2 s the delay of 0.3
    // s is still running, at 0.4 s it is over.
    idle->addAnimation(2, "Idle", true, 0.3f);
    idle->update(0.2f);
    EXPECT_EQ(idle->currentAnimation(2), "");
    idle->update(0.2f);
    EXPECT_EQ(idle->currentAnimation(2), "Idle");
}

TEST_F(SkeletonNodeTest, HigherTracksOverrideAndClearingRestoresTheSetUpPose) {
    SkeletonNode* node = load();
    node->setAnimation(0, "Idle", true);
    node->update(0.1f);
    EXPECT_EQ(node->findSlot("c")->color, (Color4B{0, 0, 255, 255}));
    node->setAnimation(1, "move", false);
    node->update(1.0f);
    // Idle on track 0 has run for longer, but the arm follows the time of track 1: 1 s into move
    // gives 90 + 20.
    EXPECT_NEAR(node->findBone("arm")->rotation, 110, 1e-4);
    node->clearTracks();
    node->update(0.1f);
    EXPECT_EQ(node->currentAnimation(0), "");
    // Every value checked from here on had been changed by an animation, c by Idle and the others
    // by move. The pose must therefore be rebuilt from the set-up values and not continued from
    // the last frame.
    EXPECT_FLOAT_EQ(node->findBone("arm")->rotation, 90);
    EXPECT_EQ(node->findSlot("c")->color, (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(node->findSlot("a")->color, (Color4B{255, 0, 0, 128}));
    // An unknown name, a negative track and a far too large track index are refused with false.
    EXPECT_FALSE(node->setAnimation(0, "missing", true));
    EXPECT_FALSE(node->setAnimation(-1, "Idle", true));
    EXPECT_FALSE(node->addAnimation(1000000, "Idle", true, 0));
}

TEST_F(SkeletonNodeTest, TimeScaleAndTheSchedulerDriveTheAnimation) {
    SkeletonNode* node = load();
    // Just a node in the running scene is updated by frames; elsewhere the tests call update
    // themselves.
    scene()->addChild(node);
    node->setTimeScale(2);
    node->setAnimation(0, "move", false);
    frames(30);  // half a second of frames, a second of animation
    EXPECT_NEAR(node->trackTime(0), 1.0f, 1e-3);
    // The tolerance is wider than for a single update, because the time is the sum of 30 rounded
    // steps.
    EXPECT_NEAR(node->findBone("arm")->rotation, 110, 0.1);
}

TEST_F(SkeletonNodeTest, DrawsEverySlotOfOnePageInOneCall) {
    RecordingRenderer& renderer = recordDrawing();
    SkeletonNode* node = load();
    node->setPosition(100, 200);
    node->setOpacity(255);
    scene()->addChild(node);
    frames(1);
    ASSERT_EQ(renderer.states().size(), 1u);
    EXPECT_EQ(renderer.states()[0].texture, node->data()->page());
    ASSERT_EQ(renderer.quads().size(), 2u);  // slot b shows nothing
    const Quad& box = renderer.quads()[0];
    // (−2, −1) of the box: scaled (−4, −1), turned (1, −4), moved to the arm and the node.
    expectNear({box.bl.x, box.bl.y}, {111, 196});
    // The opposite corner (2, 1) is scaled to (4, 1), turned to (-1, 4), moved by the arm's (10,
    // 0) to (9, 4) and by the node's (100, 200) to (109, 204).
    expectNear({box.tr.x, box.tr.y}, {109, 204});
    EXPECT_EQ(box.bl.color, (Color4B{128, 0, 0, 128}));  // premultiplied
    // Region r1 covers the left 8 of the page's 16 pixels, so u runs from 0 to 0.5. It has the
    // full height, and v counts from the top, so the bottom corner has 1.
    EXPECT_FLOAT_EQ(box.bl.u, 0);
    EXPECT_FLOAT_EQ(box.bl.v, 1);
    EXPECT_FLOAT_EQ(box.tr.u, 0.5f);
    EXPECT_FLOAT_EQ(box.tr.v, 0);

    // The engine's null renderer counts the same single batch.
    Director::shared().setRenderer(std::make_unique<NullRenderer>());
    // The director has replaced the recorder it owned, so renderer and box must not be used from
    // here on.
    Director::shared().mainLoop(1.0f / 60);
    EXPECT_EQ(Director::shared().renderer().lastFrameStats().drawCalls, 1);
    EXPECT_EQ(Director::shared().renderer().lastFrameStats().quads, 2);
}

TEST_F(SkeletonNodeTest, TheGeneratedSparkleLoadsWithEveryAnimationTheGameNames) {
    // The files are read by full path from the directory set at build time, not from the test's
    // temporary one.
    const std::string dir = LUMISETTE_ASSET_DIR "/";
    SkeletonNode* node = SkeletonNode::create(dir + "skeleton.json", dir + "skeleton.atlas");
    ASSERT_FALSE(node->isEmpty());
    ASSERT_NE(node->data()->page(), nullptr);
    for (const char* name : {"Idle", "tap1", "tap2"})
        EXPECT_GT(node->animationDuration(name), 0) << name;
    // The documented twinkle: at 0.4 s the core is turned 22.5° and scaled 0.8 · 1.175.
    node->setAnimation(0, "Idle", true);
    node->update(0.4f);
    EXPECT_NEAR(node->findBone("core")->rotation, 22.5, 1e-3);
    EXPECT_NEAR(node->findBone("core")->scaleX, 0.94, 1e-4);
    RecordingRenderer& renderer = recordDrawing();
    // Added after the exact checks, since frames would move the animation on from 0.4 s.
    scene()->addChild(node);
    frames(1);
    EXPECT_EQ(renderer.states().size(), 1u);
    // This equality holds as long as no slot of the sparkle is without a picture at this moment of
    // Idle.
    EXPECT_EQ(renderer.quads().size(), node->slots().size());
}

TEST_F(SkeletonNodeTest, BadInputGivesALogLineAndAnEmptyNodeThatStillWorks) {
    const std::string good = kJson;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        // The first occurrence is replaced. If the fixture no longer contains the piece, replace
        // throws std::out_of_range, so a case cannot quietly run on unchanged text.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string json;
        std::string atlas;
    };
    // Each case changes one thing and leaves the rest good. The one for keys out of order moves
    // the first translate key to 9, past the next at 1.5. The one for bones sets them to 5 and
    // puts the old list under x, so the text stays valid JSON.
    const Case cases[] = {
        {"truncated JSON", good.substr(0, good.size() / 2), kAtlas},
        {"not an object", "[1, 2]", kAtlas},
        {"other format", replaced("lumisette-skeleton", "spine"), kAtlas},
        {"other version", replaced("\"version\": 1", "\"version\": 2"), kAtlas},
        {"parent after child", replaced("\"parent\": \"arm\"", "\"parent\": \"finger\""), kAtlas},
        {"bones not an array", replaced("\"bones\": [", "\"bones\": 5, \"x\": ["), kAtlas},
        {"unknown region", replaced("\"region\": \"r2\"", "\"region\": \"r9\""), kAtlas},
        {"bad colour", replaced("ff000080", "red"), kAtlas},
        {"unknown attachment", replaced("\"attachment\": \"small\"", "\"attachment\": \"big\""),
         kAtlas},
        {"zero duration", replaced("\"duration\": 2", "\"duration\": 0"), kAtlas},
        {"keys out of order", replaced("{\"time\": 0.5, \"x\": 0", "{\"time\": 9, \"x\": 0"),
         kAtlas},
        {"key of a wrong type", replaced("{\"time\": 0, \"value\": 0}", "7"), kAtlas},
        {"empty atlas", good, ""},
        {"atlas without a page", good, "region r1 0 0 8 8\n"},
        {"atlas with a short region", good, "page fixture.png 16 8\nregion r1 0 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("bad.json", c.json);
        writeFile("bad.atlas", c.atlas);
        // Cleared for each case, or a line from an earlier one could satisfy the search below.
        m_log.clear();
        SkeletonNode* node = SkeletonNode::create("bad.json", "bad.atlas");
        EXPECT_TRUE(node->isEmpty());
        // The line says which file was turned away, not only why.
        EXPECT_TRUE(std::any_of(m_log.begin(), m_log.end(), [](const std::string& line) {
            return line.find("rejected") != std::string::npos &&
                   line.find("bad.json") != std::string::npos;
        })) << (m_log.empty() ? "" : m_log.back());
        EXPECT_FALSE(node->setAnimation(0, "move", true));
        EXPECT_EQ(node->findBone("arm"), nullptr);
        EXPECT_EQ(node->animationDuration("move"), 0);
        // The empty nodes stay in the scene, so the frames at the end update and draw all of them
        // together.
        scene()->addChild(node);
    }
    m_log.clear();
    EXPECT_TRUE(SkeletonNode::create("absent.json", "absent.atlas")->isEmpty());
    EXPECT_FALSE(m_log.empty());
    frames(2);  // empty nodes update and draw without harm
}

// A skeleton with `counts` bones (a chain), slots and attachments.
std::string skeletonOf(int bones, int slots, int attachments) {
    std::string json = R"({"skeleton": {"format": "lumisette-skeleton", "version": 1},
                          "bones": [{"name": "b0"})";
    for (int i = 1; i < bones; ++i) {
        json += ",{\"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" +
                std::to_string(i - 1) + "\"}";
    }
    json += "], \"attachments\": {";
    for (int i = 0; i < attachments; ++i) {
        json += std::string(i ? "," : "") + "\"a" + std::to_string(i) + "\": {\"region\": \"r1\"}";
    }
    json += "}, \"slots\": [";
    for (int i = 0; i < slots; ++i) {
        json += std::string(i ? "," : "") + "{\"name\": \"s" + std::to_string(i) +
                "\", \"bone\": \"b0\"}";
    }
    return json + "]}";
}

TEST_F(SkeletonNodeTest, SkeletonsBeyondTheSizeLimitsAreRefused) {
    // Exactly the limit in all three lists at once has to load, and one more in a single list has
    // to be refused.
    constexpr int limit = SkeletonData::kMaxItems;
    const struct {
        int bones, slots, attachments;
        const char* mentions;  // empty: loads
    } cases[] = {
        {limit, limit, limit, ""},
        {limit + 1, 1, 1, "bones"},
        {1, limit + 1, 1, "slots"},
        {1, 1, limit + 1, "attachments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bones) + " bones, " + std::to_string(c.slots) + " slots, " +
                     std::to_string(c.attachments) + " attachments");
        writeFile("big.json", skeletonOf(c.bones, c.slots, c.attachments));
        m_log.clear();
        // The atlas of the fixture supplies region r1, which the generated attachments name.
        SkeletonNode* node = SkeletonNode::create("big.json", "fixture.atlas");
        if (*c.mentions == 0) {
            ASSERT_FALSE(node->isEmpty());
            EXPECT_EQ(int(node->data()->bones().size()), c.bones);
            continue;
        }
        EXPECT_TRUE(node->isEmpty());
        // The line has to say which file was refused and which of its lists was too long.
        EXPECT_TRUE(std::any_of(m_log.begin(), m_log.end(), [&](const std::string& line) {
            return line.find("big.json") != std::string::npos &&
                   line.find(c.mentions) != std::string::npos;
        })) << (m_log.empty() ? "" : m_log.back());
    }
}

TEST_F(SkeletonNodeTest, AMissingPagePictureLoadsTheSkeletonButDrawsNothing) {
    // The atlas states the page size and regions itself, so attachments can be resolved without
    // the picture.
    writeFile("nopage.atlas", "page absent.png 16 8\nregion r1 0 0 8 8\nregion r2 8 0 8 8\n");
    RecordingRenderer& renderer = recordDrawing();
    SkeletonNode* node = SkeletonNode::create("fixture.json", "nopage.atlas");
    ASSERT_FALSE(node->isEmpty());
    EXPECT_EQ(node->data()->page(), nullptr);
    scene()->addChild(node);
    frames(1);
    // Without a page there must be no submit at all; even one without quads would leave a state
    // here.
    EXPECT_TRUE(renderer.states().empty());
}

}  // namespace
