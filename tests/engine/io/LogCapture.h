/*
 * Registers a sink with the engine's log for the life of one object and stores what it receives,
 * so that a test can count lines by text and priority.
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
            [this](engine::LogPriority priority, std::string_view tag, std::string_view text) {
                m_lines.push_back(std::string(tag) + ": " + std::string(text));
                m_priorities.push_back(priority);
            });
    }
    // Unregisters the sink first: its lambda holds `this` and writes to the two vectors, which are
    // destroyed right after this body.
    ~LogCapture() {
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
    /// Lines of that priority that contain `text`.
    std::size_t count(const std::string& text, engine::LogPriority priority) const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            n += m_priorities[i] == priority && m_lines[i].find(text) != std::string::npos;
        return n;
    }

private:
    // Handle from addLogSink, kept so the destructor can remove this very sink.
    int m_sink = 0;
    std::vector<std::string> m_lines;
    // Runs parallel to m_lines: entry i is the priority of line i.
    std::vector<engine::LogPriority> m_priorities;
};
