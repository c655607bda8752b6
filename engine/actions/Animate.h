#pragma once

#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "time/Action.h"

namespace engine {

class Sprite;
class Texture;

/// Frame animation: shows each picture (a file name for `Sprite::setTexture`) for
/// `delayPerFrame` seconds, the whole list `loops` times. With `restoreOriginalFrame` the
/// sprite gets back the picture it had when the animation ends or is stopped. A target that is
/// not a Sprite is left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(std::vector<std::string> frames, float delayPerFrame, unsigned loops = 1,
                           bool restoreOriginalFrame = false);
    Animate* clone() const override;
    /// The frames in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    const std::vector<std::string>& frames() const { return m_frames; }

protected:
    Animate(std::vector<std::string> frames, float delayPerFrame, unsigned loops, bool restore);

private:
    std::vector<std::string> m_frames;
    float m_delay;
    unsigned m_loops;
    bool m_restore;

    Sprite* m_sprite = nullptr;
    RefPtr<Texture> m_originalTexture;
    std::string m_originalFile;
    long m_shown = -1;  // index into the looped frame list, -1 before the first
};

}  // namespace engine
