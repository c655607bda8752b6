#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/AutoreleasePool.h"
#include "render/NullRenderer.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using namespace engine;

namespace {

struct NodeTest : ::testing::Test {
    void SetUp() override { Director::shared().reset(); }
    void TearDown() override { Director::shared().reset(); }
};

Node* sized(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

}  // namespace

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        Vec2 anchor;
        float sx, sy, rotation;
        Rect expected;
    } cases[] = {
        {{0, 0}, 1, 1, 0, {100, 200, 40, 20}},         {{0.5f, 0.5f}, 1, 1, 0, {80, 190, 40, 20}},
        {{0.5f, 0.5f}, 2, 0.5f, 0, {60, 195, 80, 10}}, {{0.5f, 0.5f}, 1, 1, 90, {90, 180, 20, 40}},
        {{0, 0}, 1, 1, 90, {100, 160, 20, 40}},  // clockwise: the width now points down
        {{0.5f, 0.5f}, 0, 0, 0, {100, 200, 0, 0}},
    };
    for (const Case& c : cases) {
        Node* n = sized(40, 20);
        n->setPosition(100, 200);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.sx);
        expectRect(n->boundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST_F(NodeTest, SquashedLayerScalesAboutItsCentre) {
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    Sprite* child = Sprite::create();
    child->setContentSize({100, 100});
    child->setPosition(384, 912);  // 400 above the centre
    layer->addChild(child);

    // The child's own box is unchanged in the layer's space...
    expectRect(child->boundingBox(), 334, 862, 100, 100);
    // ...while on screen it moves towards the centre and is squashed.
    const Vec2 world = child->convertToWorldSpace({50, 50});
    EXPECT_NEAR(world.x, 384, 1e-3);
    EXPECT_NEAR(world.y, 512 + 400 * 0.8f, 1e-3);
    // A touch converted back into layer space lands where the child is.
    const Vec2 back = layer->convertToNodeSpace(world);
    EXPECT_NEAR(back.y, 912, 1e-3);
    EXPECT_TRUE(child->boundingBox().containsPoint(back));
}

TEST_F(NodeTest, SpriteWithoutPictureCannotBeHit) {
    Sprite* s = Sprite::create("no such picture.png");
    s->setPosition(100, 100);
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
    EXPECT_FALSE(s->boundingBox().containsPoint({101, 101}));
    EXPECT_FALSE(s->boundingBox().containsPoint({100, 100}));  // not even its own position
}

TEST_F(NodeTest, ChildrenDrawInZOrderThenInsertionOrder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, -1);
    parent->addChild(c, 5);
    parent->addChild(d, 0);
    EXPECT_EQ(parent->children(), (std::vector<Node*>{b, d, a, c}));
    a->setLocalZOrder(6);
    EXPECT_EQ(parent->children().back(), a);
}

// A node moved to a z-order that siblings already hold draws above them, as if added last
// (the spa lifts its finished mask to the face canvas's z so that the whole mask shows);
// setting the z-order it already has changes nothing.
TEST_F(NodeTest, ANodeMovedToAnotherZOrderComesAfterTheSiblingsThatHoldIt) {
    Node* parent = Node::create();
    Node* mask = Node::create();
    Node* canvas = Node::create();
    Node* other = Node::create();
    parent->addChild(mask, 3);
    parent->addChild(canvas, 4);
    parent->addChild(other, 4);
    mask->setLocalZOrder(4);
    EXPECT_EQ(parent->children(), (std::vector<Node*>{canvas, other, mask}));
    canvas->setLocalZOrder(4);  // unchanged: keeps its place
    EXPECT_EQ(parent->children(), (std::vector<Node*>{canvas, other, mask}));
    mask->setLocalZOrder(3);
    canvas->setLocalZOrder(5);
    canvas->setLocalZOrder(4);
    EXPECT_EQ(parent->children(), (std::vector<Node*>{mask, other, canvas}));
}

// A node scaled to nothing on either axis (the way popups and effects are hidden) submits
// nothing, nor do its children: a quad of no area would still bind its picture, and a canvas
// bound so waits for the rasteriser to finish drawing into it.
TEST_F(NodeTest, ANodeScaledToNothingDrawsNothingBelowIt) {
    struct Case {
        float sx, sy;
        int quads;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{0, 1, 0}, Case{1, 0, 0}, Case{0.5f, 1, 2}, Case{-1, 1, 2}}) {
        Node* popup = Node::create();
        popup->setScale(c.sx, c.sy);
        Sprite* picture =
            Sprite::createWithTexture(Texture::create({2, 2, std::vector<std::uint8_t>(16, 255)}));
        popup->addChild(picture);
        picture->addChild(Sprite::createWithTexture(picture->texture()));
        NullRenderer counting;
        counting.beginFrame({64, 64}, {64, 64}, {});
        popup->visit(counting, AffineTransform::identity(), 255);
        counting.endFrame();
        EXPECT_EQ(counting.lastFrameStats().quads, c.quads) << c.sx << " x " << c.sy;
    }
}

TEST_F(NodeTest, OpacityCascadesOnlyThroughLayers) {
    Layer* layer = Layer::create();
    Node* plain = Node::create();
    Node* leaf = Node::create();
    layer->addChild(plain);
    plain->addChild(leaf);
    layer->setOpacity(128);
    plain->setOpacity(255);
    leaf->setOpacity(255);
    EXPECT_EQ(plain->displayedOpacity(), 128);
    // A plain node does not cascade, so the leaf keeps its own opacity.
    EXPECT_EQ(leaf->displayedOpacity(), 255);
}

TEST_F(NodeTest, ParentOwnsChildrenAndThePoolDrainsOrphans) {
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    AutoreleasePool::current().drain();
    EXPECT_EQ(child->referenceCount(), 1);  // only the parent's
    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->referenceCount(), 1);
    EXPECT_EQ(child->parent(), nullptr);
    child->release();
    parent->release();
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndTimers) {
    Scene* scene = Scene::create();
    Director::shared().runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 0.1f, "t");
    n->retain();
    n->removeFromParent(true);
    for (int i = 0; i < 20; ++i) Director::shared().mainLoop(1.0f / 60);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(n->isScheduled("t"));
    n->release();
}

// A picture that carries its own placement (a small drawing in a large transparent box) is hit
// by its visible box: through the texture rect, flips, scale and position; a picture whose
// visible area is unknown or empty keeps its whole box.
TEST_F(NodeTest, VisibleBoundingBoxIsThePartOfThePictureThatShows) {
    struct Case {
        const char* name;
        std::optional<Rect> visible;  // pixels, rows from the top
        Rect textureRect;
        bool flipX, flipY;
        float scale;
        Vec2 anchor, position;
        Rect expected;
    } cases[] = {
        {"plain",
         Rect{10, 5, 20, 30},
         {0, 0, 100, 80},
         false,
         false,
         1,
         {0, 0},
         {0, 0},
         {10, 45, 20, 30}},
        {"flipped x",
         Rect{10, 5, 20, 30},
         {0, 0, 100, 80},
         true,
         false,
         1,
         {0, 0},
         {0, 0},
         {70, 45, 20, 30}},
        {"flipped y",
         Rect{10, 5, 20, 30},
         {0, 0, 100, 80},
         false,
         true,
         1,
         {0, 0},
         {0, 0},
         {10, 5, 20, 30}},
        {"scaled about its centre",
         Rect{10, 5, 20, 30},
         {0, 0, 100, 80},
         false,
         false,
         2,
         {0.5f, 0.5f},
         {100, 100},
         {20, 110, 40, 60}},
        {"a part of the texture",
         Rect{10, 5, 20, 30},
         {0, 0, 50, 40},
         false,
         false,
         1,
         {0, 0},
         {0, 0},
         {10, 5, 20, 30}},
        {"unknown",
         std::nullopt,
         {0, 0, 100, 80},
         false,
         false,
         1,
         {0, 0},
         {0, 0},
         {0, 0, 100, 80}},
        {"nothing visible",
         Rect{0, 0, 0, 0},
         {0, 0, 100, 80},
         false,
         false,
         1,
         {0, 0},
         {0, 0},
         {0, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture* t = Texture::create(Image{100, 80, std::vector<std::uint8_t>(100 * 80 * 4)});
        if (c.visible) t->setVisibleArea({*c.visible, {}});
        Sprite* s = Sprite::createWithTexture(t, c.textureRect);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setScale(c.scale);
        s->setAnchorPoint(c.anchor);
        s->setPosition(c.position);
        expectRect(s->visibleBoundingBox(), c.expected.minX(), c.expected.minY(),
                   c.expected.size.width, c.expected.size.height);
    }
}
