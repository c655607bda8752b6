/*
 * Formats printf-style messages and passes each to stderr and to the registered sinks. The four
 * level functions build the text and call logMessage, which works on one process-wide state
 * holding the sinks and the stderr settings.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    bool toStderr = true;
    LogPriority lowest = LogPriority::Debug;
};

// Built on first use, so logging already works from the initializers of other static objects.
LogState& state() {
    static LogState s;
    return s;
}

std::string format(const char* fmt, va_list args) {
    // The first vsnprintf only measures and uses up its argument list, so it gets a copy and
    // `args` stays fresh for the second.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    // The length leaves out the terminator, which the string has room for: "x=%d" with 12 measures
    // 4 and passes 5.
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}

char letter(LogPriority p) {
    switch (p) {
        case LogPriority::Debug:
            return 'D';
        case LogPriority::Info:
            return 'I';
        case LogPriority::Warning:
            return 'W';
        case LogPriority::Error:
            return 'E';
    }
    return '?';
}

}  // namespace

void logMessage(LogPriority priority, std::string_view tag, std::string_view text) {
    LogState& s = state();
    // The switch and the level filter stderr alone; sinks get every message. The views need not
    // end in a null, so lengths are passed along.
    if (s.toStderr && priority >= s.lowest) {
        std::fprintf(stderr, "%c/%.*s: %.*s\n", letter(priority), static_cast<int>(tag.size()),
                     tag.data(), static_cast<int>(text.size()), text.data());
    }
    // Copy: a sink may add or remove sinks.
    const auto sinks = s.sinks;
    for (const auto& [id, sink] : sinks) sink(priority, tag, text);
}

// A macro because va_start must run inside the variadic function itself.
#define ENGINE_LOG_FORWARD(name, priority)             \
    void name(const char* tag, const char* fmt, ...) { \
        va_list args;                                  \
        va_start(args, fmt);                           \
        const std::string text = format(fmt, args);    \
        va_end(args);                                  \
        logMessage(priority, tag, text);               \
    }
ENGINE_LOG_FORWARD(logDebug, LogPriority::Debug)
ENGINE_LOG_FORWARD(logInfo, LogPriority::Info)
ENGINE_LOG_FORWARD(logWarning, LogPriority::Warning)
ENGINE_LOG_FORWARD(logError, LogPriority::Error)
#undef ENGINE_LOG_FORWARD

int addLogSink(LogSink sink) {
    LogState& s = state();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids are not reused after a removal, so an old id cannot remove a newer sink.
    return s.nextId++;
}

void removeLogSink(int id) {
    auto& sinks = state().sinks;
    // An unknown id matches nothing. A sink removed while a message is being delivered may still
    // get that message from the copied list.
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void setStderrLogging(bool enabled) {
    state().toStderr = enabled;
}

void setStderrLevel(LogPriority lowest) {
    state().lowest = lowest;
}

}  // namespace engine
