/*
 * Feeds clock readings to the step counter and checks how many fixed steps of 1/60 s each one
 * yields, for uneven, fast, slow, stalled and backward clocks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrameSteps.h"

using lumisette::FrameSteps;

namespace {

constexpr double kStep = 1.0 / 60.0;

// One counter takes all the readings in turn, since each result depends on those before it.
std::vector<int> stepsAt(const std::vector<double>& millis) {
    FrameSteps steps(kStep, 4);
    std::vector<int> out;
    for (const double ms : millis) out.push_back(steps.advance(ms / 1000.0));
    return out;
}

}  // namespace

TEST(FrameSteps, AnimationFramesBecomeGameFrames) {
    struct Case {
        const char* what;
        std::vector<double> millis;
        std::vector<int> steps;
    };
    // In the last case 133.4 yields one step, for the 16.7 ms since 116.7; measured from 50 it
    // would be 83.4 ms and reach the limit of four.
    const Case cases[] = {
        {"60 Hz with jitter: one a frame",
         {1000, 1016.4, 1033.6, 1049.9, 1066.9, 1083.2},
         {1, 1, 1, 1, 1, 1}},
        {"120 Hz: every other frame",
         {0, 8.333, 16.667, 25, 33.333, 41.667, 50},
         {1, 0, 1, 0, 1, 0, 1}},
        {"30 Hz: two a frame", {0, 33.3, 66.7, 100, 133.3}, {1, 2, 2, 2, 2}},
        {"a stall runs at most four, then the debt is gone",
         {0, 16.7, 1016.7, 1033.4, 1050},
         {1, 1, 4, 1, 1}},
        {"a clock that goes back counts as no time", {100, 116.7, 50, 133.4}, {1, 1, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(stepsAt(c.millis), c.steps) << c.what;
}

TEST(FrameSteps, KeepsSixtyFramesASecondAtAnyRefreshRate) {
    for (const double hertz : {50.0, 59.94, 75.0, 90.0, 144.0, 165.0}) {
        FrameSteps steps(kStep, 4);
        int total = 0;
        const int frames = int(hertz * 10);  // ten seconds
        for (int i = 0; i <= frames; ++i) total += steps.advance(i / hertz);
        // The first reading yields one step by itself, and ten seconds add 600.
        EXPECT_NEAR(total, 601, 1) << hertz << " Hz";
    }
}
