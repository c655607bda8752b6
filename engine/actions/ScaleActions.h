#pragma once

#include "time/Action.h"

namespace engine {

/// Multiplies the target's x and y scale by the given factors.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    /// Null when a factor is 0 (nothing undoes it).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleBy(float duration, float factorX, float factorY);

    float m_factorX, m_factorY;
    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

/// Scales the target to the given x and y scale; ends exactly there.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY);

    float m_toX, m_toY;
    float m_startX = 1, m_startY = 1;
};

}  // namespace engine
