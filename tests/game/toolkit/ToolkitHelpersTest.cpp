// The toolkit's helpers: settings counters, backgrounds, particles, labels, buttons, hit
// tests, formatted names and the loading overlay.

#include <gtest/gtest.h>

#include "Harness.h"
#include "LayerTestApp.h"
#include "app/AppGlobals.h"
#include "io/SettingsStore.h"
#include "nodes/Label.h"
#include "nodes/MenuItemImage.h"
#include "nodes/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using lumisette::test::Harness;
using lumisette::test::HarnessOptions;
using lumisette::test::layerTestApp;

namespace {

HarnessOptions window(float w, float h) {
    return lumisette::test::layerTestWindow(w, h);
}

// Every test gets a new fixture object, and with it a new harness, scene and layer, so nodes added
// by one test are gone before the next. The globals are the exception, which is why TearDown
// exists.
class ToolkitHelpers : public ::testing::Test {
protected:
    // These globals outlive the harness. Tests below leave them at values such as LanguageID 3 or
    // 41, and without the reset the next test's scale and title expectations would depend on the
    // order of running.
    void TearDown() override {
        isIphone = false;
        isIphone5 = false;
        LanguageID = 13;
    }
    // Must stay declared before layer: members are initialised in declaration order, and layer's
    // initialiser already reads the scene from h.
    Harness h{window(768, 1024)};
    // Borrowed from the scene, not owned. front() needs the scene to have at least one child.
    engine::Node* layer = h.scene()->children().front();
};

TEST_F(ToolkitHelpers, CountersStartAtZeroAndAreFlushed) {
    EXPECT_EQ(GetValueForKey("never written"), 0);
    // Stepping down from a missing key counts from 0 and is not clamped, so the result is -1.
    DecrementItem("never written");
    EXPECT_EQ(GetValueForKey("never written"), -1);
    IncrementItem("stars");
    IncrementItem("stars");
    EXPECT_EQ(GetValueForKey("stars"), 2);

    // Written through to the file, not only kept in memory.
    engine::SettingsStore reread(h.settings().path());
    // A second store opened on the same path while the harness is still alive sees -1 and 2 only
    // if the helpers have already saved them.
    EXPECT_EQ(reread.getInt("never written"), -1);
    EXPECT_EQ(reread.getInt("stars"), 2);
}

TEST_F(ToolkitHelpers, FormattedStringSubstitutesByPrintfRules) {
    EXPECT_EQ(getFormatedString("HMhand%d.png", 7), "HMhand7.png");
    EXPECT_EQ(getFormatedString("Dress_Use_%d.png", -1), "Dress_Use_-1.png");
    EXPECT_EQ(getFormatedString("%03d", 5), "005");
    // An empty format gives an empty string, and the spare argument is ignored, as printf does
    // with surplus arguments.
    EXPECT_EQ(getFormatedString("", 5), "");
}

// Uses no fixture because it needs a window twice the fixture's size, so it also has to put
// isIphone5 back itself.
TEST(CreateBackground, TallPictureUnscaledOnlyWhenGivenAndTheScreenIsTall) {
    Harness h(window(1536, 2048));
    engine::Node* layer = h.scene()->children().front();
    struct Case {
        bool tall;
        const char* tallName;
        const char* expectedFile;
        float expectedScale;
    };
    // The tall picture needs both the flag and a non-empty name. Each of the last two rows drops
    // one of them and falls back to the ordinary picture at scale 2.
    const Case cases[] = {
        {true, "LV_spa.png", "LV_spa.png", 1.0f},
        {true, "", "Loading_Bgipad.png", 2.0f},
        {false, "LV_spa.png", "Loading_Bgipad.png", 2.0f},
    };
    for (const Case& c : cases) {
        isIphone5 = c.tall;
        engine::Sprite* background = createBackground(layer, "Loading_Bgipad.png", c.tallName);
        EXPECT_EQ(background->parent(), layer);
        EXPECT_EQ(background->fileName(), c.expectedFile);
        // The centre of the 1536 x 2048 window, whichever picture was chosen.
        EXPECT_EQ(background->position(), (engine::Vec2{768, 1024}));
        EXPECT_FLOAT_EQ(background->scaleX(), c.expectedScale);
        EXPECT_FLOAT_EQ(background->scaleY(), c.expectedScale);
        EXPECT_EQ(background->localZOrder(), 0);
    }
    // Reached even when a check in the loop fails, because EXPECT macros, unlike ASSERT, do not
    // leave the test.
    isIphone5 = false;
}

TEST_F(ToolkitHelpers, AddParticlePlacesTheEmitterAndAppliesItsFlags) {
    // The two calls pass opposite flags, so swapping them in the helper would show. The first flag
    // set to true leaves the emitter stopped; the second turns on removal at the end.
    engine::ParticleSystem* running =
        AddParticle(layer, "ToolCompleteParticle.plist", {100, 200}, false, true, 33);
    engine::ParticleSystem* stopped =
        AddParticle(layer, "ToolCompleteParticle.plist", {300, 400}, true, false, 44);

    EXPECT_EQ(running->parent(), layer);
    EXPECT_EQ(running->position(), (engine::Vec2{100, 200}));
    EXPECT_EQ(running->localZOrder(), 33);
    EXPECT_TRUE(running->isAutoRemoveOnFinish());
    EXPECT_TRUE(running->isActive());
    EXPECT_EQ(stopped->localZOrder(), 44);
    EXPECT_FALSE(stopped->isAutoRemoveOnFinish());
    EXPECT_FALSE(stopped->isActive());
}

TEST_F(ToolkitHelpers, AddParticleWithAMissingFileStillAddsAnEmitter) {
    engine::ParticleSystem* emitter = AddParticle(layer, "missing.plist", {1, 2}, false, false, 0);
    // Fatal on purpose, since the next line dereferences the emitter.
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->parent(), layer);
    h.step(0.5);  // an empty emitter runs quietly
}

TEST_F(ToolkitHelpers, LabelsAnchorTagAndColour) {
    // Differs from white, so the checks can tell a label that applies its colour from one that
    // does not.
    const engine::Color3B red{255, 0, 0};
    engine::Label* ttf =
        createLabel(layer, "Privacy Policy", "DejaVuSans.ttf", 24, 100, 50, red, 41);
    engine::Label* system = createLabelSystem(layer, "Hello", "DejaVu Sans", 24, 200, 60, red, 42);

    for (engine::Label* label : {ttf, system}) {
        EXPECT_EQ(label->parent(), layer);
        EXPECT_EQ(label->anchorPoint(), (engine::Vec2{0.5f, 0.7f}));
        EXPECT_EQ(label->localZOrder(), 1);
        EXPECT_FLOAT_EQ(label->scaleX(), 1.0f);
    }
    EXPECT_EQ(ttf->tag(), 41);
    EXPECT_EQ(system->tag(), 42);
    EXPECT_EQ(ttf->position(), (engine::Vec2{100, 50}));
    EXPECT_EQ(ttf->color(), engine::colors::white);  // the TrueType label ignores its colour
    EXPECT_EQ(system->color(), red);
}

TEST_F(ToolkitHelpers, ButtonTapCallsItsHandler) {
    int taps = 0;
    // The handler holds a reference to the local counter, so taps have to be sent while this body
    // is still running.
    engine::MenuItemImage* button = createButton(
        layer, "Loading_Loading.png", "", [&](engine::MenuItemImage*) { ++taps; }, 300, 400);
    // The helper returns the item itself, not the node that is placed. The item's parent sits at
    // 300, 400 and is the layer's child, so moving the button means moving that parent.
    ASSERT_NE(button->parent(), nullptr);
    EXPECT_EQ(button->parent()->parent(), layer);
    EXPECT_EQ(button->parent()->position(), (engine::Vec2{300, 400}));

    h.tap(300, 400);
    EXPECT_EQ(taps, 1);
    // Far from the button, so the count has to stay at 1.
    h.tap(20, 20);
    EXPECT_EQ(taps, 1);
}

TEST_F(ToolkitHelpers, ObjectIntersectUsesTheBoxOrTheUnscaledRectInTheContainer) {
    engine::Sprite* direct = createSprite(layer, "LV_spa.png", 200.0f, 300.0f);
    const engine::Size size = direct->contentSize();
    ASSERT_GT(size.width, 4);
    // Doubling the scale widens the box from half a width to a full width on either side of the
    // position. A point 0.9 widths away is then inside, though the unscaled rect would miss it,
    // and 1.1 widths is outside.
    direct->setScale(2.0f);
    // A direct child is tested by its (scaled) bounding box.
    EXPECT_TRUE(isObjectIntersect({200 + size.width * 0.9f, 300}, direct, layer));
    EXPECT_FALSE(isObjectIntersect({200 + size.width * 1.1f, 300}, direct, layer));

    // A nested one by its unscaled content rect about its position in the container's space.
    engine::Node* holder = engine::Node::create();
    // Shifts the nested sprite's local 50, 60 to 150, 160 in the layer, the point the checks below
    // measure from.
    holder->setPosition(100, 100);
    layer->addChild(holder);
    engine::Sprite* nested = createSprite(holder, "LV_spa.png", 50.0f, 60.0f);
    nested->setScale(2.0f);
    EXPECT_TRUE(isObjectIntersect({150 + size.width * 0.4f, 160}, nested, layer));
    // 0.6 widths lies inside the doubled box but outside the unscaled half width of 0.5, so this
    // fails if scale starts to count for nested objects.
    EXPECT_FALSE(isObjectIntersect({150 + size.width * 0.6f, 160}, nested, layer));
}

TEST_F(ToolkitHelpers, LoadingOverlayLayoutAndTitleByLanguage) {
    isIphone5 = true;
    LanguageID = 41;
    AddLoadingScreen(layer);

    auto* background = dynamic_cast<engine::Sprite*>(layer->getChildByTag(kLoadingBackgroundTag));
    auto* spinner = dynamic_cast<engine::Sprite*>(layer->getChildByTag(kLoadingSpinnerTag));
    auto* title = dynamic_cast<engine::Sprite*>(layer->getChildByTag(kLoadingTitleTag));
    ASSERT_TRUE(background && spinner && title);
    EXPECT_EQ(background->fileName(), "Loading_Bgipad.png");
    // Lower than the 564646566 of the spinner and title, which keeps both drawn above the
    // background.
    EXPECT_EQ(background->localZOrder(), 455564566);
    EXPECT_EQ(background->position(), (engine::Vec2{384, 512}));
    EXPECT_FLOAT_EQ(background->scaleX(), 1.3f);
    EXPECT_FLOAT_EQ(background->scaleY(), 1.0f);
    EXPECT_EQ(spinner->fileName(), "Loading_Loading.png");
    EXPECT_EQ(spinner->position(), (engine::Vec2{384, 200}));
    EXPECT_EQ(spinner->localZOrder(), 564646566);
    EXPECT_EQ(title->fileName(), "Title_Russian.png");
    EXPECT_EQ(title->position(), (engine::Vec2{384, 550}));
    EXPECT_EQ(title->localZOrder(), 564646566);

    // Ten turns of 20 degrees make 200, short of a full circle, so the expected angle needs no
    // wrapping.
    h.step(1.0);  // 20 degrees every 0.1 s
    EXPECT_NEAR(spinner->rotation(), 200, 1e-2);

    RemoveLoadingScreen(layer);
    for (int tag : {kLoadingBackgroundTag, kLoadingSpinnerTag, kLoadingTitleTag}) {
        EXPECT_EQ(layer->getChildByTag(tag), nullptr) << tag;
    }
    RemoveLoadingScreen(layer);  // nothing left: nothing happens
}

TEST_F(ToolkitHelpers, LoadingOverlayStretchAndMissingTitle) {
    struct Case {
        bool iphone, iphone5;
        int language;
        float scaleX;
        bool hasTitle;
    };
    // The stretch depends on both flags: 1.15 with both set, 1.3 with isIphone5 alone and 1.0 with
    // neither.
    const Case cases[] = {
        {true, true, 13, 1.15f, true},
        {false, false, 13, 1.0f, true},
        {false, true, 3, 1.3f, false},  // an id without a title picture
    };
    for (const Case& c : cases) {
        isIphone = c.iphone;
        isIphone5 = c.iphone5;
        LanguageID = c.language;
        AddLoadingScreen(layer);
        EXPECT_FLOAT_EQ(layer->getChildByTag(kLoadingBackgroundTag)->scaleX(), c.scaleX);
        EXPECT_EQ(layer->getChildByTag(kLoadingTitleTag) != nullptr, c.hasTitle);
        RemoveLoadingScreen(layer);
        // Removal has to cope with an overlay that never had a title. An empty layer also means
        // the next case cannot find this one's nodes by tag.
        EXPECT_TRUE(layer->children().empty());
    }
}

}  // namespace
