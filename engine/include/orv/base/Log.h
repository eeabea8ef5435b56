#pragma once

#include <functional>
#include <string>

namespace orv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// One line per call. The default sink writes to stderr; tests install their
// own to read what was logged.
using LogSink = std::function<void(LogLevel, const std::string&)>;

void setLogSink(LogSink sink);
void resetLogSink();
// Lines below this level are dropped (default Info; ORV_LOG_LEVEL=debug
// in the environment lowers it).
void setLogLevel(LogLevel level);
LogLevel getLogLevel();

void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reports a broken precondition: "Assert failed: <message>" and the source
// location go to the error log, then the assert handler runs.
void assertFailed(const char* condition, const char* message, const char* file, int line);

// Runs after an assertion failure was logged. A handler that is set replaces
// the default. The default aborts in builds without NDEBUG (Debug and the
// sanitizer presets), so a broken precondition stops the run that found it;
// with NDEBUG (RelWithDebInfo, Release) it does nothing more and the caller
// goes on without a result, unless ORV_ASSERT_ABORT=1 is in the environment.
// Tests that trip an assertion on purpose install a handler.
using AssertHandler = std::function<void(const std::string& message)>;
void setAssertHandler(AssertHandler handler);
void resetAssertHandler();

}  // namespace orv

#define ORV_LOG_DEBUG(...) ::orv::logMessage(::orv::LogLevel::Debug, __VA_ARGS__)
#define ORV_LOG_INFO(...) ::orv::logMessage(::orv::LogLevel::Info, __VA_ARGS__)
#define ORV_LOG_WARNING(...) ::orv::logMessage(::orv::LogLevel::Warning, __VA_ARGS__)
#define ORV_LOG_ERROR(...) ::orv::logMessage(::orv::LogLevel::Error, __VA_ARGS__)

// Precondition with a message a person can act on. Evaluates to the
// condition, so a caller can bail out: `if (!ORV_CHECK(i < 7, "...")) return;`
#define ORV_CHECK(cond, message) \
    ((cond) ? true : (::orv::assertFailed(#cond, message, __FILE__, __LINE__), false))
#define ORV_ASSERT(cond, message) static_cast<void>(ORV_CHECK(cond, message))
