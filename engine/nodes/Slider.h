#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/RefPtr.h"
#include "scene/Node.h"

namespace engine {

class Sprite;
class TouchOneByOneListener;
struct Touch;

/// A horizontal value slider in its own space: a track picture, the progress picture cut to
/// the filled part, and a thumb at the value. Rotate the node for a vertical slider; dragging
/// follows the finger along the track in the slider's space either way. Content size is the
/// track's; anchor its centre.
class Slider : public Node {
public:
    /// Called with the new value whenever it is set, by a drag or by `setValue`.
    using ValueChanged = std::function<void(Slider*, float value)>;

    struct Definition {
        std::string track, progress, thumb;  ///< picture file names
        float minimum = 0, maximum = 1;
        /// Bounds for dragging; unset: the minimum and maximum.
        std::optional<float> minimumAllowed, maximumAllowed;
        float value = 0;
    };

    static Slider* create(const std::string& track, const std::string& progress,
                          const std::string& thumb);
    static Slider* create(const Definition& definition);

    /// Clamped to [minimum, maximum] only, never to the allowed range; always reports.
    void setValue(float value);
    float value() const { return m_value; }
    /// Also resets the minimum allowed value; raises the maximum above it if needed.
    void setMinimumValue(float minimum);
    /// Also resets the maximum allowed value; lowers the minimum below it if needed.
    void setMaximumValue(float maximum);
    float minimumValue() const { return m_minimum; }
    float maximumValue() const { return m_maximum; }
    void setMinimumAllowedValue(float value) { m_minimumAllowed = value; }
    void setMaximumAllowedValue(float value) { m_maximumAllowed = value; }
    float minimumAllowedValue() const { return m_minimumAllowed; }
    float maximumAllowedValue() const { return m_maximumAllowed; }

    void setValueChangedCallback(ValueChanged callback) { m_onChange = std::move(callback); }
    /// A disabled slider claims no touch.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// True while a finger drags the thumb.
    bool isDragging() const { return m_dragging; }

    Sprite* trackSprite() const { return m_track; }
    Sprite* progressSprite() const { return m_progress; }
    Sprite* thumbSprite() const { return m_thumb; }
    /// Where a touch takes the slider, in its own points: the track, the thumb's half past
    /// either end, and the thumb's height.
    Rect touchArea() const;

protected:
    Slider();

private:
    /// The touchable area in the slider's space: the track widened by half a thumb each side.
    bool isInside(Vec2 nodePoint) const;
    /// The value under a point of the slider's space, clamped to the allowed range.
    float valueAt(Vec2 nodePoint) const;
    void layout();
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);

    Sprite* m_track = nullptr;  // children
    Sprite* m_progress = nullptr;
    Sprite* m_thumb = nullptr;
    RefPtr<TouchOneByOneListener> m_listener;
    ValueChanged m_onChange;
    float m_minimum = 0, m_maximum = 1;
    float m_minimumAllowed = 0, m_maximumAllowed = 1;
    float m_value = 0;
    bool m_enabled = true;
    bool m_dragging = false;
};

}  // namespace engine
