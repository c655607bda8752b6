#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Warning: something the player or a parent would want to know (a photo not kept, settings
/// not saved), yet the run goes on and does not fail as after an error.
enum class LogPriority { Debug, Info, Warning, Error };

/// Receives every log line; the harness and the trace writer install one.
using LogSink = std::function<void(LogPriority, std::string_view tag, std::string_view text)>;

/// Writes one tagged line to stderr (unless switched off) and to every sink.
void logMessage(LogPriority priority, std::string_view tag, std::string_view text);
void logDebug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logInfo(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logWarning(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Returns an id for `removeLogSink`.
int addLogSink(LogSink sink);
void removeLogSink(int id);
/// Tests switch the stderr copy off to keep their output readable.
void setStderrLogging(bool enabled);
/// Lines below `lowest` are left out of the stderr copy (the sinks get every line). Debug
/// (everything) unless set; the runner keeps stderr to warnings and errors.
void setStderrLevel(LogPriority lowest);

}  // namespace engine
