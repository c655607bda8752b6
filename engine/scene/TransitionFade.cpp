/*
 * Runs a timed change of scene in which neither scene is a child of the transition: it enters,
 * exits and visits them by hand. onEnter picks up the outgoing scene and starts the per-frame
 * update, which adds up time until finish retires that scene and hands the incoming one to the
 * Director. Meanwhile draw turns the same elapsed time into a choice of scene and a strength of
 * cover.
 */
#include "scene/TransitionFade.h"

#include <algorithm>

#include "render/Renderer.h"
#include "scene/Director.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    if (!scene) return nullptr;
    auto* transition = new TransitionFade(duration, scene, color);
    transition->autorelease();
    return transition;
}

// A negative duration becomes 0, which draw treats as fully elapsed and the first update finishes.
TransitionFade::TransitionFade(float duration, Scene* scene, Color3B color)
    : m_in(scene), m_duration(std::max(duration, 0.0f)) {
    setColor(color);
}

std::string TransitionFade::displayName() const {
    return m_in->displayName();
}

void TransitionFade::onEnter() {
    m_out = Director::shared().runningScene();
    Scene::onEnter();
    scheduleUpdate();
    // Scene::onEnter can't reach m_in, which isn't a child, so it is entered explicitly.
    m_in->onEnter();
    if (m_out) m_out->onExitTransitionDidStart();
}

void TransitionFade::onExit() {
    Scene::onExit();
    unscheduleUpdate();
}

void TransitionFade::update(float dt) {
    m_elapsed += dt;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    if (m_elapsed + 1e-6 >= m_duration) finish();
}

void TransitionFade::finish() {
    if (m_finished) return;
    // Set before the callbacks below, so a repeated call can't retire the scene twice.
    m_finished = true;
    if (m_out) {
        m_out->onExit();
        m_out->cleanup();
        m_out = RefPtr<Scene>();
    }
    Director::shared().finishTransition(this, m_in.get());
}

void TransitionFade::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t) {
    const float t = m_duration > 0 ? std::clamp(float(m_elapsed / m_duration), 0.0f, 1.0f) : 1.0f;
    Scene* shown = t < 0.5f ? m_out.get() : m_in.get();
    // With a duration of 1, elapsed 0.25 and 0.75 both give cover 0.5 and a = 128, the first over
    // the old scene, the second over the new.
    const float cover = t < 0.5f ? t * 2 : (1 - t) * 2;
    const auto a = static_cast<std::uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255 + 0.5f);
    const Color3B c = color();
    // Through black, the scene's own draws are dimmed: the picture of a black quad over it,
    // without blending the whole screen once more (on a software rasteriser that doubled a
    // light scene's fill).
    const bool black = c.r == 0 && c.g == 0 && c.b == 0;
    const bool dimmed = black && a > 0 && renderer.dimDrawing(static_cast<std::uint8_t>(255 - a));
    if (shown) shown->visit(renderer, AffineTransform::identity(), 255);
    if (dimmed) renderer.dimDrawing(255);
    if (dimmed || a == 0) return;  // a transparent quad changes no pixel
    const Color4B tint{static_cast<std::uint8_t>(c.r * a / 255),
                       static_cast<std::uint8_t>(c.g * a / 255),
                       static_cast<std::uint8_t>(c.b * a / 255), a};
    const Size win = Director::shared().winSize();
    auto corner = [&](float x, float y) { return Vertex{x, y, 0, 0, tint}; };
    const Quad quad{corner(0, 0), corner(win.width, 0), corner(0, win.height),
                    corner(win.width, win.height)};
    renderer.submit({}, {&quad, 1});
}

}  // namespace engine
