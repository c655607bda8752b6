#pragma once

#include <algorithm>

#include "base/RefPtr.h"
#include "scene/Scene.h"

namespace engine {

/// Replaces the running scene through a fade through a colour: the old scene fades out during
/// the first half, the new one fades in during the second. The new scene enters the stage when
/// the fade starts; input is blocked until it ends.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = colors::black);

    Scene* inScene() const { return m_in.get(); }
    float duration() const { return m_duration; }
    /// Until the middle, where the new scene is drawn instead of the old one; 0 from there.
    double secondsUntilInShown() const { return std::max(0.0, m_duration / 2.0 - m_elapsed); }
    std::string displayName() const override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              std::uint8_t displayedOpacity) override;

private:
    TransitionFade(float duration, Scene* scene, Color3B color);
    void finish();

    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    float m_duration;
    double m_elapsed = 0;
    bool m_finished = false;
};

}  // namespace engine
