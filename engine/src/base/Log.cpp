/*
 * Formats log lines, drops those below a minimum level and passes the rest to a replaceable sink.
 * Failed asserts are logged the same way, then go to a handler if one is set, or else may abort.
 * One mutex guards the sink, the level and the handler, which are function statics built on first
 * use, so logging works even while other static objects are being constructed.
 */
#include "orv/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace orv {

namespace {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

void writeToStderr(LogLevel level, const std::string& line) {
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

LogLevel levelFromEnvironment() {
    const char* value = std::getenv("ORV_LOG_LEVEL");
    if (value == nullptr)
        return LogLevel::Info;
    if (std::strcmp(value, "debug") == 0)
        return LogLevel::Debug;
    if (std::strcmp(value, "warning") == 0)
        return LogLevel::Warning;
    if (std::strcmp(value, "error") == 0)
        return LogLevel::Error;
    // An unset or unknown value ends at Info. The comparison is case-sensitive, so "DEBUG" also
    // gives Info.
    return LogLevel::Info;
}

// The HTTP worker and the updater's worker may log too.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to shared state, so callers hold logMutex while they use it; the same goes
// for the next two accessors.
LogSink& sink() {
    static LogSink current = writeToStderr;
    return current;
}

LogLevel& minimumLevel() {
    static LogLevel level = levelFromEnvironment();
    return level;
}

AssertHandler& assertHandler() {
    static AssertHandler handler;
    return handler;
}

}  // namespace

void setLogSink(LogSink newSink) {
    std::lock_guard<std::mutex> lock(logMutex());
    // An empty sink selects stderr again, which is what resetLogSink relies on.
    sink() = newSink ? std::move(newSink) : LogSink(writeToStderr);
}

void resetLogSink() {
    setLogSink(nullptr);
}

void setLogLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(logMutex());
    minimumLevel() = level;
}

LogLevel getLogLevel() {
    std::lock_guard<std::mutex> lock(logMutex());
    return minimumLevel();
}

void logMessage(LogLevel level, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 2047 characters plus the terminator. Formatting happens before
    // the lock so that it does not hold up other threads.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(logMutex());
    if (level < minimumLevel())
        return;
    // The sink runs under the lock, which keeps lines from different threads apart. It must not
    // log or change log settings itself, because the mutex is not recursive.
    sink()(level, buffer);
}

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    logMessage(LogLevel::Error, "Assert failed: %s", message);
    logMessage(LogLevel::Error, "  (%s) at %s:%d", condition, file, line);
    AssertHandler handler;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        // Copied under the lock and called after it is dropped, so a handler may log or replace
        // itself.
        handler = assertHandler();
    }
    if (handler) {
        handler(message);
        return;
    }
#ifdef NDEBUG
    const char* abortSetting = std::getenv("ORV_ASSERT_ABORT");
    // With NDEBUG a failure without a handler returns to the caller unless the variable is exactly
    // "1".
    if (abortSetting == nullptr || std::strcmp(abortSetting, "1") != 0) {
        return;
    }
#endif
    std::abort();
}

void setAssertHandler(AssertHandler handler) {
    std::lock_guard<std::mutex> lock(logMutex());
    assertHandler() = std::move(handler);
}

void resetAssertHandler() {
    setAssertHandler(nullptr);
}

}  // namespace orv
