// A fade through black dims the scene's own draws instead of blending a black quad over the
// frame: every kind of draw the game makes in the frame (pictures, tints, the hue sprite's
// program, added
// light, a canvas painted during the frame) must look as under the quad.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "GlFixture.h"
#include "base/RefPtr.h"
#include "nodes/RenderTexture.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "toolkit/SpriteWithHue.h"

namespace engine::test {
namespace {

/// The GL renderer without dimming, so the fade draws its quad.
class Undimmed final : public Renderer {
public:
    explicit Undimmed(Renderer& inner) : m_inner(inner) {}
    void beginFrame(Size design, Size frame, Color4F clear) override {
        m_inner.beginFrame(design, frame, clear);
    }
    void submit(const DrawState& state, std::span<const Quad> quads) override {
        m_inner.submit(state, quads);
    }
    void endFrame() override { m_inner.endFrame(); }
    FrameStats lastFrameStats() const override { return m_inner.lastFrameStats(); }
    bool drawsPictures() const override { return true; }
    void beginRenderTarget(Texture& target) override { m_inner.beginRenderTarget(target); }
    void endRenderTarget() override { m_inner.endRenderTarget(); }
    void clearRenderTarget(Color4F color) override { m_inner.clearRenderTarget(color); }

private:
    Renderer& m_inner;
};

/// 64 × 64 of colours that change across the frame, opaque.
Texture* gradient() {
    Image image{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            image.pixels.insert(image.pixels.end(),
                                {std::uint8_t(x * 4), std::uint8_t(y * 4), 160, 255});
        }
    }
    return Texture::create(std::move(image));
}

/// Paints a brush into its canvas each time it is drawn, as the sticker's finger does.
class Painter : public Node {
public:
    Painter(RenderTexture* canvas, Sprite* brush) : m_canvas(canvas), m_brush(brush) {}
    void draw(Renderer&, const AffineTransform&, std::uint8_t) override {
        m_canvas->drawNode(*m_brush);
    }

private:
    RefPtr<RenderTexture> m_canvas;
    RefPtr<Sprite> m_brush;
};

Scene* busyScene() {
    Scene* scene = Scene::create();
    Sprite* back = Sprite::createWithTexture(gradient());
    back->setAnchorPoint({0, 0});
    scene->addChild(back);

    Sprite* tinted = Sprite::createWithTexture(solidTexture({250, 250, 250, 160}, 30, 30));
    tinted->setColor({255, 120, 40});
    tinted->setOpacity(200);
    tinted->setPosition(18, 46);
    scene->addChild(tinted);

    SpriteWithHue* hue = SpriteWithHue::createWithTexture(solidTexture({220, 60, 30, 200}, 24, 24));
    hue->setHue(1.2f);
    hue->setOpacity(190);
    hue->setPosition(46, 46);
    scene->addChild(hue);

    Sprite* glow = Sprite::createWithTexture(solidTexture({90, 200, 90, 120}, 20, 40));
    glow->setBlendFunc(blend::additive);
    glow->setPosition(46, 18);
    scene->addChild(glow);

    RenderTexture* canvas = RenderTexture::create(20, 20);
    canvas->clear({1, 1, 1, 0.5f});
    Sprite* brush = Sprite::createWithTexture(solidTexture({255, 230, 0, 255}, 6, 6));
    brush->setPosition(10, 10);
    auto* painter = new Painter(canvas, brush);
    painter->autorelease();
    scene->addChild(painter);
    canvas->setPosition(16, 16);
    scene->addChild(canvas);
    return scene;
}

/// Draws `fade` through `through` (the GL renderer, or the wrapper of it that draws the
/// quad); the frame's stats and pixels.
std::pair<FrameStats, Image> frameAt(Renderer& renderer, Renderer& through, TransitionFade& fade) {
    through.beginFrame({64, 64}, {64, 64}, {0, 0, 0, 1});
    fade.visit(through, AffineTransform::identity(), 255);
    through.endFrame();
    return {renderer.lastFrameStats(), renderer.readFrame()};
}

TEST_F(GlTest, AFadeThroughBlackLooksAsItsQuadWithoutDrawingIt) {
    // Drawn whole, each draw dimmed; and drawn only where it changed, the scene kept undimmed
    // and copied dimmed (the frames between, with the quad, draw the scene undimmed from it).
    for (const DamageTracking mode : {DamageTracking::Off, DamageTracking::InPlace}) {
        SCOPED_TRACE(mode == DamageTracking::Off ? "drawn whole" : "drawn where it changed");
        ASSERT_TRUE(renderer().setDamageTracking(mode));
        RefPtr<TransitionFade> fade(TransitionFade::create(1.0f, busyScene()));
        fade->onEnter();
        Undimmed undimmed(renderer());
        // The second half shows the incoming scene; the first the outgoing one the same way.
        float at = 0;
        for (const float t : {0.55f, 0.7f, 0.85f, 0.97f}) {
            fade->update(t - at);
            at = t;
            const auto [dimmedStats, dimmed] = frameAt(renderer(), renderer(), *fade);
            const auto [quadStats, withQuad] = frameAt(renderer(), undimmed, *fade);
            EXPECT_EQ(dimmedStats.quads + 1, quadStats.quads)
                << "at " << t << ": dimmed, no quad over the frame";
            EXPECT_EQ(dimmedStats.fadeComposed, mode != DamageTracking::Off) << "at " << t;
            int maxDiff = 0, lit = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const Color4B a = pixelAt(dimmed, x, y), b = pixelAt(withQuad, x, y);
                    maxDiff = std::max({maxDiff, std::abs(a.r - b.r), std::abs(a.g - b.g),
                                        std::abs(a.b - b.b), std::abs(a.a - b.a)});
                    lit += b.r + b.g + b.b > 30;
                }
            }
            EXPECT_LE(maxDiff, 2) << "at " << t;
            EXPECT_GT(lit, kSize * kSize / 2) << "at " << t << ": the scene shows through";
        }
        fade->inScene()->onExit();
        fade->onExit();
    }
}

TEST_F(GlTest, AFadesFrameChangesEveryPixelThoughItsSceneStaysStill) {
    ASSERT_TRUE(renderer().setDamageTracking(DamageTracking::InPlace));
    Scene* still = Scene::create();
    Sprite* back = Sprite::createWithTexture(gradient());
    back->setAnchorPoint({0, 0});
    still->addChild(back);
    RefPtr<TransitionFade> fade(TransitionFade::create(1.0f, still));
    fade->onEnter();
    fade->update(0.6f);
    frameAt(renderer(), renderer(), *fade);
    fade->update(0.1f);
    // Only the dimming changed: a window that sends only what changed must send it all.
    const auto [stats, frame] = frameAt(renderer(), renderer(), *fade);
    EXPECT_TRUE(stats.fadeComposed);
    const std::vector<PixelBox> whole{{0, 0, kSize, kSize}};
    EXPECT_EQ(renderer().lastFrameChanged(), whole);
    fade->inScene()->onExit();
    fade->onExit();
}

}  // namespace
}  // namespace engine::test
