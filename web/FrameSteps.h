#pragma once

namespace lumisette {

/// Turns the browser's animation-frame times into game frames of a fixed step: real time
/// accumulates and each step's worth is one frame, whatever the display's refresh rate. A
/// frame runs once a little over half a step is owed, so a 60 Hz display's jitter gives one
/// frame each time, not none and then two (and the mark is no simple fraction of a step, so
/// that 120 Hz or 75 Hz frames do not land on it and flip with rounding); the time owed
/// carries over, so the rate stays exact.
/// After a stall (a hidden tab, a slow frame) at most `maxSteps` frames run back to back and
/// the rest of the time is dropped: the game slows down rather than racing to catch up.
class FrameSteps {
public:
    explicit FrameSteps(double stepSeconds = 1.0 / 60.0, int maxSteps = 4)
        : m_step(stepSeconds), m_maxSteps(maxSteps) {}

    /// How many frames to run for the animation frame at `nowSeconds`; the first runs one.
    /// A clock that goes backwards counts as no time passed.
    int advance(double nowSeconds);

private:
    double m_step;
    int m_maxSteps;
    bool m_started = false;
    double m_last = 0;
    double m_owed = 0;
};

}  // namespace lumisette
