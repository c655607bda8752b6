/*
 * Turns touches into a value within a range and shows it with a thumb and a cut progress picture.
 * A touch that passes the visibility, scale and area tests is converted to node space, mapped to a
 * value by valueAt and handed to setValue, which clamps it, lays out the sprites and reports.
 * Drags are held to the allowed range on the way, while direct calls of setValue meet only the
 * minimum and maximum. The dragging flag lasts from touch began to ended or cancelled, so one
 * finger at a time drives the slider.
 */
#include "nodes/Slider.h"

#include <algorithm>

#include "input/EventListener.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace engine {

Slider::Slider() {
    setAnchorPoint({0.5f, 0.5f});
    m_listener = TouchOneByOneListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    m_listener->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    m_listener->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
    m_listener->onTouchCancelled = [this](const Touch& t) { onTouchEnded(t); };
    Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(m_listener.get(), this);
}

Slider* Slider::create(const std::string& track, const std::string& progress,
                       const std::string& thumb) {
    return create(Definition{.track = track, .progress = progress, .thumb = thumb});
}

Slider* Slider::create(const Definition& d) {
    auto* slider = new Slider();
    slider->autorelease();
    slider->m_track = Sprite::create(d.track);
    slider->m_progress = Sprite::create(d.progress);
    slider->m_thumb = Sprite::create(d.thumb);
    slider->m_track->setAnchorPoint({0, 0});
    // Anchored at its left edge, the picture keeps its start at x = 0 while layout changes the
    // width of its cut.
    slider->m_progress->setAnchorPoint({0, 0.5f});
    slider->addChild(slider->m_track);
    slider->addChild(slider->m_progress);
    slider->addChild(slider->m_thumb);
    slider->setContentSize(slider->m_track->contentSize());
    slider->m_minimum = d.minimum;
    // std::clamp needs ordered bounds: a minimum of 5 with a maximum of 2 becomes the single point
    // 5.
    slider->m_maximum = std::max(d.maximum, d.minimum);
    slider->m_minimumAllowed = d.minimumAllowed.value_or(slider->m_minimum);
    slider->m_maximumAllowed = d.maximumAllowed.value_or(slider->m_maximum);
    // Nobody listens yet, so this only places the thumb and cuts the progress.
    slider->setValue(d.value);
    return slider;
}

void Slider::setValue(float value) {
    m_value = std::clamp(value, m_minimum, m_maximum);
    layout();
    if (m_onChange) {
        RefPtr<Slider> keep(this);  // the handler may remove the slider
        // Called through a copy, so a handler that replaces the callback does not destroy the
        // function it is running in.
        ValueChanged callback = m_onChange;
        callback(this, m_value);
    }
}

void Slider::setMinimumValue(float minimum) {
    m_minimum = m_minimumAllowed = minimum;
    // Keeps the range non-empty: with a maximum of 3, a new minimum of 5 moves the maximum to 6. A
    // value that still fits is then kept without a report.
    if (m_maximum <= m_minimum) m_maximum = m_maximumAllowed = m_minimum + 1;
    if (m_value < m_minimum || m_value > m_maximum) setValue(m_value);
    layout();
}

void Slider::setMaximumValue(float maximum) {
    m_maximum = m_maximumAllowed = maximum;
    if (m_minimum >= m_maximum) m_minimum = m_minimumAllowed = m_maximum - 1;
    if (m_value < m_minimum || m_value > m_maximum) setValue(m_value);
    layout();
}

void Slider::layout() {
    if (!m_track) return;
    const Size size = contentSize();
    const float span = m_maximum - m_minimum;
    // An empty range puts the thumb at the left end instead of dividing by zero.
    const float fraction = span > 0 ? std::clamp((m_value - m_minimum) / span, 0.0f, 1.0f) : 0;
    const float x = size.width * fraction;
    m_thumb->setPosition(x, size.height / 2);
    m_progress->setPosition(0, size.height / 2);
    if (Texture* texture = m_progress->texture()) {
        // The filled part is the left of the progress picture, up to the thumb.
        const Size px = texture->pixelSize();
        m_progress->setTextureRect({0, 0, std::min(x, px.width), px.height});
    }
}

Rect Slider::touchArea() const {
    const Size size = contentSize();
    const Size thumb = m_thumb ? m_thumb->contentSize() : Size{};
    const float height = std::max(size.height, thumb.height);
    // A 200 by 10 track with a 30 by 40 thumb gives x -15, y -15, width 230 and height 40.
    return {-thumb.width / 2, (size.height - height) / 2, size.width + thumb.width, height};
}

bool Slider::isInside(Vec2 p) const {
    return touchArea().containsPoint(p);
}

float Slider::valueAt(Vec2 p) const {
    const float width = contentSize().width;
    const float fraction = width > 0 ? p.x / width : 0;
    // On a 200 wide track with range 0 to 10, x = 50 gives 2.5; an allowed range of 4 to 8 then
    // raises it to 4.
    const float value = m_minimum + fraction * (m_maximum - m_minimum);
    // A range that is inverted by its settings bounds nothing rather than asserting.
    const float low = std::min(m_minimumAllowed, m_maximumAllowed);
    const float high = std::max(m_minimumAllowed, m_maximumAllowed);
    return std::clamp(value, low, high);
}

bool Slider::onTouchBegan(const Touch& touch) {
    if (!m_enabled || m_dragging) return false;
    // A hidden ancestor hides the slider too, so the whole parent chain is checked.
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    // Scaled to nothing it has no area, like any node with an empty box; its inverse
    // transform would map every point onto its origin, inside the track.
    const AffineTransform world = nodeToWorldTransform();
    if (world.a * world.d - world.b * world.c == 0) return false;
    const Vec2 local = convertToNodeSpace(touch.location);
    if (!isInside(local)) return false;
    m_dragging = true;
    setValue(valueAt(local));
    return true;
}

void Slider::onTouchMoved(const Touch& touch) {
    // There is no area test here: a drag goes on when the finger leaves the track, and valueAt
    // clamps the overshoot.
    setValue(valueAt(convertToNodeSpace(touch.location)));
}

void Slider::onTouchEnded(const Touch&) {
    m_dragging = false;
}

}  // namespace engine
