/*
 * Lets a test assert on log output: a sink registered for the object's lifetime stores each line
 * as "tag: text", and `count` searches those lines.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"

/// Collects log lines while alive and keeps them off stderr.
class LogCapture {
public:
    LogCapture() {
        engine::setStderrLogging(false);
        m_sink = engine::addLogSink(
            [this](engine::LogPriority, std::string_view tag, std::string_view text) {
                m_lines.push_back(std::string(tag) + ": " + std::string(text));
            });
    }
    ~LogCapture() {
        // The sink holds `this`, so it has to be gone before the stored lines are destroyed.
        engine::removeLogSink(m_sink);
        engine::setStderrLogging(true);
    }
    const std::vector<std::string>& lines() const { return m_lines; }
    /// Lines that contain `text`.
    std::size_t count(const std::string& text) const {
        return std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

private:
    int m_sink = 0;
    std::vector<std::string> m_lines;
};
