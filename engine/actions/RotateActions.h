#pragma once

#include "time/Action.h"

namespace engine {

/// Turns the target by `degrees` (positive clockwise) from its rotation when run.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees);

    float m_degrees;
    float m_start = 0;
};

/// Turns the target to `degrees` the short way (at most 180° either side). It ends on an angle
/// equal to `degrees` modulo 360, exactly `degrees` when no full turn lies between.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees);

    float m_to;
    float m_start = 0;
    float m_diff = 0;
    float m_end = 0;
};

}  // namespace engine
