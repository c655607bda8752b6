/*
 * Keeps a balance of owed time between calls and pays it off in whole steps.
 */
#include "FrameSteps.h"

#include <algorithm>

namespace lumisette {

int FrameSteps::advance(double nowSeconds) {
    if (!m_started) {
        m_started = true;
        m_last = nowSeconds;
        return 1;
    }
    m_owed += std::max(nowSeconds - m_last, 0.0);
    m_last = std::max(m_last, nowSeconds);
    m_owed = std::min(m_owed, m_step * m_maxSteps);
    int steps = 0;
    // The balance may go below zero: with a 16 ms step, 10 ms owed runs one frame and leaves -6
    // ms.
    while (steps < m_maxSteps && m_owed >= m_step * 0.55) {
        m_owed -= m_step;
        ++steps;
    }
    return steps;
}

}  // namespace lumisette
