#pragma once

// RequestLog: the server's one-line-per-request log and its own notes.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace gameserver {

// One line per request: command, player, outcome and duration. What goes in
// is chosen by the dispatcher and never holds a token or a receipt.
class RequestLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Writes to standard error with a UTC time stamp.
    RequestLog();
    explicit RequestLog(Sink sink) : sink_(std::move(sink)) {}

    void setEnabled(bool enabled) { enabled_ = enabled; }
    void request(int command, std::int64_t player, const std::string& outcome, double milliseconds);
    // Start-up, shut-down and failures of the server itself.
    void note(const std::string& text);

private:
    std::mutex mutex_;
    Sink sink_;
    bool enabled_ = true;
};

}  // namespace gameserver
