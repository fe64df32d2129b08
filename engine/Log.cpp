/*
 * Formats each message on the caller's stack and hands it to the sink, or prints it when there is
 * none. Sink and switch are atomics, so they may change while other threads log.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::atomic<LogSink> g_sink { nullptr };
std::atomic<bool> g_enabled { true };
std::mutex g_writeMutex;

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    }
    return "?";
}
} // namespace

void log(LogLevel level, const char* format, ...)
{
    if (!g_enabled.load()) {
        return;
    }
    char line[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // The sink runs outside the mutex, so it may be called from several threads at once.
    if (LogSink sink = g_sink.load()) {
        sink(level, line);
        return;
    }
    std::lock_guard<std::mutex> lock(g_writeMutex);
    std::fprintf(stdout, "[%s] %s\n", levelName(level), line);
    std::fflush(stdout);
}

void setLogSink(LogSink sink) { g_sink.store(sink); }

void setLogEnabled(bool enabled) { g_enabled.store(enabled); }

} // namespace engine
