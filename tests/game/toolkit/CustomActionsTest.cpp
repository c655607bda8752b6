// The custom instant and sound actions, the skeleton actions, the bone-following sprite and
// the skeleton helpers, on the generated sparkle skeleton.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "Harness.h"
#include "LayerTestApp.h"
#include "actions/MoveActions.h"
#include "actions/Sequence.h"
#include "audio/AudioRecord.h"
#include "audio/RecordingAudio.h"
#include "nodes/SkeletonNode.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/BoneAttachedSprite.h"
#include "toolkit/CustomActions.h"
#include "toolkit/SkeletonHelpers.h"

using engine::AudioRecord;
using lumisette::test::Harness;
using lumisette::test::HarnessOptions;

namespace {

// A window of 768 by 1024 whose application comes from layerTestApp; the fixture relies on its
// scene having at least one child to serve as the layer.
HarnessOptions window() {
    HarnessOptions options;
    options.createApplication = lumisette::test::layerTestApp({768, 1024});
    return options;
}

class CustomActions : public ::testing::Test {
protected:
    // A fresh sparkle skeleton on the layer at scale 1, position (300, 400) and z order 2. The
    // helper test checks these values, so change them together.
    engine::SkeletonNode* sparkle() {
        return createSkeletonAnimation(layer, "skeleton.json", "skeleton.atlas", 1, {300, 400}, 2);
    }
    // Keeps the order in which the sounds were recorded, so index 0 is the oldest of its kind. The
    // list is a new copy on each call: keep a record by value, not by reference into the result.
    std::vector<AudioRecord> records(AudioRecord::Kind kind) {
        std::vector<AudioRecord> out;
        for (const AudioRecord& r : h.audio().records())
            if (r.kind == kind) out.push_back(r);
        return out;
    }

    Harness h{window()};
    // Must stay below h, whose scene supplies it. The pointer is borrowed; the scene keeps the
    // layer.
    engine::Node* layer = h.scene()->children().front();
};

TEST_F(CustomActions, PropertyActionsApplyWhenTheSequenceReachesThem) {
    engine::Sprite* node = engine::Sprite::create();
    layer->addChild(node);
    // The three property actions take no time of their own. They wait behind the half-second move
    // and then run together as soon as it ends.
    node->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, {100, 0}), LocalZOrderAction::create(1),
        TagChangeAction::create(42), GlobalZOrderAction::create(7)));
    // At 0.4 s the move is still under way, so z orders and tag must hold their defaults.
    h.step(0.4);
    EXPECT_EQ(node->localZOrder(), 0);
    EXPECT_EQ(node->tag(), engine::kInvalidTag);
    EXPECT_EQ(node->globalZOrder(), 0);
    // Now at 0.6 s, past the 0.5 s move: the same step finishes the move and applies all three
    // changes, leaving no action running.
    h.step(0.2);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_EQ(node->localZOrder(), 1);
    EXPECT_EQ(node->tag(), 42);
    EXPECT_EQ(node->globalZOrder(), 7.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(CustomActions, SoundActionPlaysForItsDurationAndStopsItsSound) {
    engine::Sprite* node = engine::Sprite::create();
    layer->addChild(node);
    // The last argument is returned by getIDD() and also decides looping: 1 loops the sound, while
    // the 0 used further down plays it once.
    SoundAction* early = SoundAction::create("Sparkle 2.mp3", 5, 1);
    node->runAction(early);
    h.stepFrames(2);
    ASSERT_EQ(records(AudioRecord::Kind::PlayEffect).size(), 1u);
    // A copy, because records() returns a temporary list that is gone after this line.
    const AudioRecord play = records(AudioRecord::Kind::PlayEffect)[0];
    EXPECT_EQ(play.file, "Sparkle 2.mp3");
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(play.pitch, 1.0f);
    EXPECT_EQ(play.pan, 0.0f);
    EXPECT_EQ(play.gain, 1.0f);
    // The action remembers the id the audio engine gave its sound; that id is what lets it stop
    // this sound and no other.
    EXPECT_EQ(early->getID(), unsigned(play.id));
    EXPECT_EQ(early->getIDD(), 1);
    EXPECT_EQ(early->getFileName(), "Sparkle 2.mp3");
    EXPECT_TRUE(records(AudioRecord::Kind::StopEffect).empty());
    node->stopAllActions();  // stopped early: the sound stops at once
    ASSERT_EQ(records(AudioRecord::Kind::StopEffect).size(), 1u);
    EXPECT_EQ(records(AudioRecord::Kind::StopEffect)[0].id, play.id);

    // Left to run, it stops its sound when its time is up, not before.
    node->runAction(SoundAction::create("Sparkle 3.mp3", 0.5f, 0));
    // The count is still 1 from the early stop at 0.4 s of a 0.5 s sound, and becomes 2 once 0.6 s
    // have passed.
    h.step(0.4);
    EXPECT_EQ(records(AudioRecord::Kind::StopEffect).size(), 1u);
    h.step(0.2);
    ASSERT_EQ(records(AudioRecord::Kind::StopEffect).size(), 2u);
    EXPECT_FALSE(records(AudioRecord::Kind::PlayEffect)[1].loop);
    EXPECT_EQ(records(AudioRecord::Kind::StopEffect)[1].id,
              records(AudioRecord::Kind::PlayEffect)[1].id);
}

TEST_F(CustomActions, SkeletonActionsSetAndQueueOnTrackOne) {
    engine::SkeletonNode* skeleton = sparkle();
    ASSERT_FALSE(skeleton->isEmpty());
    // Track 1 is already busy, so the set action has to replace a looping animation rather than
    // fill an empty track.
    skeleton->setAnimation(1, "Idle", true);
    h.step(0.3);  // the core is turned away from its set-up pose
    ASSERT_NE(skeleton->findBone("core")->rotation, 0);
    engine::Sprite* node = engine::Sprite::create();
    layer->addChild(node);
    // Both actions are instant and run in one frame. Set starts tap1 and add queues tap2 behind
    // it, which is why tap1 is current after that frame. Two set actions would have left tap2 at
    // once.
    node->runAction(
        engine::Sequence::create(SetSkeletonAnimationAction::create(skeleton, "tap1", false),
                                 AddSkeletonAnimationAction::create(skeleton, "tap2", true)));
    h.stepFrames(1);
    EXPECT_EQ(skeleton->currentAnimation(1), "tap1");
    EXPECT_EQ(skeleton->currentAnimation(0), "");
    // tap1 does not loop, so when its duration is over the queued tap2 takes the track; the extra
    // 0.05 s steps clear of the exact end.
    h.step(GetAnimationDuration(skeleton, "tap1") + 0.05);
    EXPECT_EQ(skeleton->currentAnimation(1), "tap2");

    // Without a skeleton they log and do nothing.
    node->runAction(AddSkeletonAnimationAction::create(nullptr, "tap1", false));
    node->runAction(SetSkeletonAnimationAction::create(nullptr, "tap1", false));
    h.stepFrames(2);
    EXPECT_TRUE(h.logged("AddSkeletonAnimationAction tap1: no skeleton"));
}

TEST_F(CustomActions, BoneAttachedSpriteFollowsItsBoneWithOffsets) {
    engine::SkeletonNode* skeleton = sparkle();
    // Creating the sprite also makes it a child of the skeleton node, so its position is in the
    // skeleton's own space, not the layer's.
    BoneAttachedSprite* sprite = BoneAttachedSprite::create("skeleton.png", skeleton);
    EXPECT_EQ(sprite->parent(), skeleton);
    EXPECT_EQ(sprite->getSkeletonNode(), skeleton);
    EXPECT_TRUE(sprite->GetAttachedScaling() && sprite->GetAttachedRotation() &&
                sprite->GetAttachedPosition());
    EXPECT_FALSE(sprite->GetForcedVisibility());
    EXPECT_EQ(sprite->GetOffsetScaleX(), 0);
    h.stepFrames(1);  // no bone yet: nothing moves
    EXPECT_EQ(sprite->position(), (engine::Vec2{0, 0}));
    EXPECT_EQ(sprite->scaleX(), 1);

    // ray_a: set-up rotation 45, local scale (1, 1.4), under core (scale 0.8) at the origin.
    sprite->AttachBone("ray_a", 3, 4, 0.1f, 0.2f, 5);
    ASSERT_NE(sprite->GetBone(), nullptr);
    h.stepFrames(1);
    // The sprite's axes are swapped against the bone's, and each scale offset travels with its
    // bone axis: 1.4 + 0.2 = 1.6 across and 1.0 + 0.1 = 1.1 up. The parent's scale of 0.8 does not
    // enter.
    EXPECT_NEAR(sprite->scaleX(), 1.4f + 0.2f, 1e-5);  // from the bone's vertical scale
    EXPECT_NEAR(sprite->scaleY(), 1.0f + 0.1f, 1e-5);
    // The bone's angle counts with the opposite sign: the offset 5 minus 45 gives -40.
    EXPECT_NEAR(sprite->rotation(), 5 - 45, 1e-5);
    EXPECT_NEAR(sprite->position().x, 3, 1e-5);
    EXPECT_NEAR(sprite->position().y, 4, 1e-5);

    // spark sits at (14, 12) under the root; position only.
    sprite->CanUpdateScaling(false);
    sprite->CanUpdateRotation(false);
    // Position still follows the new bone: 14 + 1 = 15 and 12 - 2 = 10. The rotation stays at the
    // -40 taken from ray_a, because its update is off.
    sprite->AttachBone("spark", 1, -2);
    h.stepFrames(1);
    EXPECT_NEAR(sprite->position().x, 15, 1e-5);
    EXPECT_NEAR(sprite->position().y, 10, 1e-5);
    EXPECT_NEAR(sprite->rotation(), -40, 1e-5);
    sprite->CanUpdatePosition(false);
    // With position updates on, this offset would move x to 14 + 50 = 64; it must stay at 15.
    sprite->SetOffsetPosition(50, 50);
    h.stepFrames(1);
    EXPECT_NEAR(sprite->position().x, 15, 1e-5);

    // An unknown name drops the former bone instead of keeping it. The frame stepped afterwards
    // shows that the update copes with having no bone.
    sprite->AttachBone("no such bone");
    EXPECT_EQ(sprite->GetBone(), nullptr);
    EXPECT_TRUE(h.logged("no bone no such bone"));
    h.stepFrames(1);
    EXPECT_EQ(BoneAttachedSprite::create()->getSkeletonNode(), nullptr);
}

TEST_F(CustomActions, HelpersQueryAndChangeTheSkeleton) {
    engine::SkeletonNode* skeleton = sparkle();
    EXPECT_EQ(skeleton->parent(), layer);
    EXPECT_EQ(skeleton->localZOrder(), 2);
    EXPECT_EQ(skeleton->position(), (engine::Vec2{300, 400}));
    EXPECT_FALSE(CompareRunningAnimation(skeleton, "Idle"));  // the loaded node starts none
    // An idle track reports an empty name, yet an empty name must not count as a match.
    EXPECT_FALSE(CompareRunningAnimation(skeleton, ""));
    skeleton->setAnimation(1, "Idle", true);
    EXPECT_FALSE(CompareRunningAnimation(skeleton, "Idle"));  // only track 0 counts
    skeleton->setAnimation(0, "Idle", true);
    EXPECT_TRUE(CompareRunningAnimation(skeleton, "Idle"));
    EXPECT_FALSE(CompareRunningAnimation(skeleton, "tap1"));
    EXPECT_FLOAT_EQ(GetAnimationDuration(skeleton, "Idle"), 1.6f);
    // Names are case-sensitive, and an unknown animation has a duration of 0 rather than being an
    // error.
    EXPECT_EQ(GetAnimationDuration(skeleton, "idle"), 0);

    // Hiding works through the slot's alpha, 0 for hidden and 255 for shown; the slot itself stays
    // in place.
    HideSlot(skeleton, "star");
    EXPECT_EQ(skeleton->findSlot("star")->color.a, 0);
    ShowSlot(skeleton, "star");
    EXPECT_EQ(skeleton->findSlot("star")->color.a, 255);
    // Matches by part of the name, so ray_a and ray_b both go while dot stays.
    HideSlotSubStr(skeleton, "ray");
    EXPECT_EQ(skeleton->findSlot("ray_a")->color.a, 0);
    EXPECT_EQ(skeleton->findSlot("ray_b")->color.a, 0);
    EXPECT_EQ(skeleton->findSlot("dot")->color.a, 255);
    EXPECT_TRUE(h.logged("Hidden 1") && h.logged("Hidden 2") && h.logged("Str ray"));
    ShowSlotSubStr(skeleton, "ray_b");
    EXPECT_EQ(skeleton->findSlot("ray_b")->color.a, 255);
    EXPECT_TRUE(h.logged("show 2"));
    PrintAllAnimation(skeleton);
    EXPECT_TRUE(h.logged("Idle,1.600000"));

    // Only the tap animations are drawn, and the index among them is kept.
    std::set<std::string> seen;
    // Twenty draws make it very unlikely to miss one of two names: with even odds, about one run
    // in 500,000 would.
    for (int i = 0; i < 20; ++i) {
        const std::string name = GetRandomTapAnimation(skeleton);
        ASSERT_TRUE(name == "tap1" || name == "tap2") << name;
        ASSERT_TRUE(skeleton->userValue().has_value());
        // The index counts tap animations alone: tap1 is 0 and tap2 is 1, wherever they stand
        // among all the animations.
        EXPECT_EQ(*skeleton->userValue(), name == "tap1" ? 0 : 1);
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CustomActions, NoTapAnimationGivesAnEmptyNameAndNoUserValue) {
    const std::string dir = h.dataDir() + "/";
    // The unnamed stream closes at the end of the statement, so the file is fully written before
    // the skeleton is loaded from it below.
    std::ofstream(dir + "plain.atlas") << "page plain.png 8 8\nregion r 0 0 8 8\n";
    std::ofstream(dir + "plain.json")
        << R"({"skeleton": {"format": "lumisette-skeleton", "version": 1},
      "bones": [{"name": "root", "parent": null}], "slots": [], "attachments": {},
      "animations": {"Idle": {"duration": 1}, "Blink": {"duration": 0.5}}})";
    engine::SkeletonNode* skeleton =
        createSkeletonAnimation(layer, dir + "plain.json", dir + "plain.atlas", 0.5f, {0, 0}, 0);
    ASSERT_FALSE(skeleton->isEmpty());
    EXPECT_EQ(skeleton->scale(), 0.5f);
    EXPECT_EQ(GetRandomTapAnimation(skeleton), "");
    // The absent value matters: 0 would be a valid index and could be taken for tap1.
    EXPECT_FALSE(skeleton->userValue().has_value());
    EXPECT_EQ(GetRandomTapAnimation(nullptr), "");
}

TEST_F(CustomActions, CreatingFromLoadedDataSharesItAndStartsIdle) {
    engine::SkeletonData* data = engine::SkeletonData::create("skeleton.json", "skeleton.atlas");
    ASSERT_NE(data, nullptr);
    engine::SkeletonNode* a = createSkeletonAnimationWithData(layer, data, 2, {10, 20}, 5);
    engine::SkeletonNode* b = createSkeletonAnimationWithData(layer, data, 1, {0, 0}, 0);
    // Both nodes point to the same loaded data, while scale, position and z order belong to each
    // node.
    EXPECT_EQ(a->data(), b->data());
    EXPECT_EQ(a->scale(), 2);
    EXPECT_EQ(a->position(), (engine::Vec2{10, 20}));
    EXPECT_EQ(a->localZOrder(), 5);
    // Unlike the helper that loads from files, this one starts Idle on track 0 itself.
    EXPECT_TRUE(CompareRunningAnimation(a, "Idle"));
    h.step(0.4);
    // 0.4 s is a quarter of the 1.6 s Idle; the half degree of tolerance allows for time advancing
    // in whole frames.
    EXPECT_NEAR(a->findBone("core")->rotation, 22.5, 0.5);
    // A missing file still gives a node the scene can hold.
    engine::SkeletonNode* missing =
        createSkeletonAnimation(layer, "none.json", "none.atlas", 1, {0, 0}, 0);
    EXPECT_TRUE(missing->isEmpty());
    EXPECT_EQ(missing->parent(), layer);
    h.stepFrames(2);
}

}  // namespace
