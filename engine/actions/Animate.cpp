/*
 * Plays a list of pictures on a sprite by mapping progress to an index over all loops.
 * `startWithTarget` finds the sprite and, if asked, notes its picture; `update` changes the
 * texture only when the index changes; `stop` puts the noted picture back.
 */
#include "actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionSupport.h"
#include "scene/Sprite.h"

namespace engine {

Animate::Animate(std::vector<std::string> frames, float delayPerFrame, unsigned loops, bool restore)
    : m_frames(std::move(frames)), m_delay(delayPerFrame), m_loops(loops), m_restore(restore) {
    // Four frames of 0.1 s looped twice give 0.8 s.
    initWithDuration(static_cast<float>(m_frames.size()) * delayPerFrame *
                     static_cast<float>(loops));
}

Animate* Animate::create(std::vector<std::string> frames, float delayPerFrame, unsigned loops,
                         bool restoreOriginalFrame) {
    return detail::autoreleased(
        new Animate(std::move(frames), delayPerFrame, loops, restoreOriginalFrame));
}

Animate* Animate::clone() const {
    return create(m_frames, m_delay, m_loops, m_restore);
}

Animate* Animate::reverse() const {
    return create({m_frames.rbegin(), m_frames.rend()}, m_delay, m_loops, m_restore);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    // Forces the first update to set a picture, also on a rerun.
    m_shown = -1;
    if (m_sprite && m_restore) {
        m_originalTexture = m_sprite->texture();
        m_originalFile = m_sprite->fileName();
    }
}

void Animate::update(float t) {
    if (!m_sprite || m_frames.empty() || m_loops == 0) return;
    // With 4 frames and 2 loops, t = 0.6 gives 4.8, so index 4, which wraps to the first frame of
    // the second loop. At t = 1 the product would be one past the end, hence the last frame is
    // chosen directly.
    const long total = static_cast<long>(m_frames.size() * m_loops);
    // A frame boundary met within float rounding of `t` counts as met.
    const long index =
        t >= 1 ? total - 1
               : std::clamp(static_cast<long>(std::floor(t * total + 1e-4f)), 0L, total - 1);
    if (index == m_shown) return;
    m_shown = index;
    m_sprite->setTexture(m_frames[static_cast<std::size_t>(index) % m_frames.size()]);
}

void Animate::stop() {
    if (m_sprite && m_restore) {
        // A file name is preferred; the held texture serves sprites without one.
        if (!m_originalFile.empty()) {
            m_sprite->setTexture(m_originalFile);
        } else {
            m_sprite->setTexture(m_originalTexture.get());
        }
    }
    // Clearing the sprite makes a second `stop` change nothing.
    m_sprite = nullptr;
    m_originalTexture = RefPtr<Texture>();
    ActionInterval::stop();
}

}  // namespace engine
