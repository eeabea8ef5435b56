/*
 * Tells the time in seconds since the system clock's epoch, from a fixed value if one is set, else
 * from a replacement function, else from the system clock. A mutex guards the shared settings.
 */
#include "orv/platform/WallClock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace orv {

namespace {

struct ClockState {
    std::mutex mutex;
    std::function<double()> source;
    bool fixed = false;
    double fixedSeconds = 0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

double WallClock::nowSeconds() {
    ClockState& s = state();
    std::function<double()> source;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.fixed)
            return s.fixedSeconds;
        // Copied so that the replacement runs outside the lock and may itself use the clock.
        source = s.source;
    }
    return source ? source() : systemSeconds();
}

long long WallClock::nowMilliseconds() {
    // Rounds to the nearest millisecond: 2.0006 seconds gives 2001.
    return static_cast<long long>(std::llround(nowSeconds() * 1000.0));
}

void WallClock::setFixed(double seconds) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fixed = true;
    s.fixedSeconds = seconds;
}

void WallClock::advance(double seconds) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Moves the fixed time: setFixed(10) followed by advance(2.5) reads 12.5.
    s.fixedSeconds += seconds;
}

void WallClock::setSource(std::function<double()> source) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fixed = false;
    s.source = std::move(source);
}

void WallClock::reset() {
    // An empty source also clears the fixed time, which brings back the system clock.
    setSource(nullptr);
}

}  // namespace orv
