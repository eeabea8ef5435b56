/*
 * Builds the log's lines and hands each one to the sink while holding the mutex, so lines from
 * different threads do not mix.
 */
#include "game/RequestLog.h"

#include <cstdio>
#include <ctime>

namespace gameserver {

namespace {

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the local struct; plain gmtime may return one shared between threads.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

RequestLog::RequestLog()
    : sink_([](const std::string& line) {
          std::fprintf(stderr, "%s %s\n", timestamp().c_str(), line.c_str());
      }) {}

void RequestLog::request(int command, std::int64_t player, const std::string& outcome,
                         double milliseconds) {
    // Silences the request lines only; note() does not look at this flag.
    if (!enabled_) {
        return;
    }
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.2f", milliseconds);
    std::string line = "cmd=" + std::to_string(command) +
                       " player=" + (player > 0 ? std::to_string(player) : std::string("-")) +
                       " result=" + outcome + " ms=" + duration;
    // The mutex is not recursive, so a sink must not log through the same object.
    std::lock_guard<std::mutex> lock(mutex_);
    sink_(line);
}

void RequestLog::note(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    sink_(text);
}

}  // namespace gameserver
