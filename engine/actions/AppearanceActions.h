#pragma once

#include <cstdint>

#include "base/Color.h"
#include "time/Action.h"

namespace engine {

/// Fades the target's own opacity (0-255) to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity);

    std::uint8_t m_to;
    std::uint8_t m_start = 255;
};

/// Fades from the current opacity to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

/// Fades from the current opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

/// Tints the target's colour to `color`.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo(float duration, Color3B color);

    Color3B m_to;
    Color3B m_start;
};

/// Hides and shows the target `times` times; leaves its visibility as it found it.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Blink(float duration, int times);

    int m_times;
    bool m_wasVisible = true;
};

}  // namespace engine
