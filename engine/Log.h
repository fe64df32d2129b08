#pragma once

// The engine's log: one line per call on standard output (the device build also writes the platform
// log). Lines carry events and numbers, never secrets: no passwords, keys, frame bytes or login texts.

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests may silence the log or capture it; the sink receives each finished line without a newline.
using LogSink = void (*)(LogLevel level, const char* line);
void setLogSink(LogSink sink);
void setLogEnabled(bool enabled);

} // namespace engine

#define ENGINE_LOG(...) ::engine::log(::engine::LogLevel::Info, __VA_ARGS__)
#define ENGINE_WARN(...) ::engine::log(::engine::LogLevel::Warning, __VA_ARGS__)
#define ENGINE_ERROR(...) ::engine::log(::engine::LogLevel::Error, __VA_ARGS__)
