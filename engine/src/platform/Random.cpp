/*
 * Supplies random numbers through two independent channels, each of which can be redirected away
 * from the platform's generator. arc4random() prefers scripted values, then a seeded generator,
 * then a replacement function, and lastly the platform; lrand48() knows only a replacement and the
 * platform. The shared state sits behind one mutex.
 */
#include "orv/platform/Random.h"

#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>

namespace orv {
namespace random {

namespace {

struct Sources {
    std::mutex mutex;
    std::function<std::uint32_t()> arc4;
    std::function<long()> lrand;
    std::mt19937 seeded{0};
    std::deque<std::uint32_t> script;
    bool scripted = false;
};

Sources& sources() {
    static Sources s;
    return s;
}

}  // namespace

std::uint32_t arc4random() {
    Sources& s = sources();
    std::function<std::uint32_t()> source;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.scripted) {
            // After scriptArc4random({7, 9}) two calls return 7 and 9, and the third falls through
            // to the seeded generator.
            if (!s.script.empty()) {
                std::uint32_t value = s.script.front();
                s.script.pop_front();
                return value;
            }
            return static_cast<std::uint32_t>(s.seeded());
        }
        // Copied so that the function runs after the lock is gone; it may then call back into this
        // module without deadlocking.
        source = s.arc4;
    }
    if (source)
        return source();
    return ::arc4random();
}

std::uint32_t arc4randomUniform(std::uint32_t bound) {
    // A draw of 27 with bound 10 gives 7. A zero bound returns 0 without consuming a draw.
    return bound == 0 ? 0 : arc4random() % bound;
}

void srand48(long seed) {
    Sources& s = sources();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.lrand)
            return;  // a replacement ignores reseeding by the game
    }
    ::srand48(seed);
}

long lrand48() {
    Sources& s = sources();
    std::function<long()> source;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        source = s.lrand;
    }
    return source ? source() : ::lrand48();
}

void seedArc4random(std::uint32_t seed) {
    Sources& s = sources();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.seeded.seed(seed);
    // Leftover scripted values would otherwise be returned before the newly seeded sequence.
    s.script.clear();
    s.scripted = true;
}

void scriptArc4random(const std::vector<std::uint32_t>& values) {
    Sources& s = sources();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.script.assign(values.begin(), values.end());
    s.scripted = true;
}

void setArc4randomSource(std::function<std::uint32_t()> source) {
    Sources& s = sources();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.arc4 = std::move(source);
    // Scripted mode takes precedence in arc4random(), so it has to end for the new source to be
    // heard.
    s.scripted = false;
    s.script.clear();
}

void setLrand48Source(std::function<long()> source) {
    Sources& s = sources();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lrand = std::move(source);
}

void resetSources() {
    Sources& s = sources();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The seeded generator keeps its state; only seedArc4random() restarts it.
    s.arc4 = nullptr;
    s.lrand = nullptr;
    s.scripted = false;
    s.script.clear();
}

}  // namespace random
}  // namespace orv
