#pragma once
// One-line logging with a replaceable sink (standard error by default; the headless player traces it).

#include <functional>
#include <string>

namespace engine {

/// How serious a log line is.
enum class LogLevel { Debug, Info, Warning, Error };

/// Writes one log line.
void log(LogLevel level, const std::string& message);
/// Writes one printf-style log line at Info level.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one printf-style log line at the given level.
void logfLevel(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// Replaces the sink for every later line (thread-safe); an empty function restores standard error.
void setLogSink(std::function<void(LogLevel, const std::string&)> sink);

} // namespace engine
