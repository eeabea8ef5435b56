#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "orv/base/Ref.h"

namespace orv {

// Runs timed callbacks and per-frame updates, driven by the director's frame
// loop. Does not retain targets: a target unschedules itself before it dies
// (nodes do so in cleanup and in their destructor).
// Invariants:
// - Per-frame updates run first, lower priority numbers earlier, then the
//   timers of each target in the order the targets were first scheduled.
// - A paused target's callbacks do not run and its timers do not advance.
// - Callbacks may schedule or unschedule anything, including themselves.
class Scheduler {
public:
    static constexpr unsigned int kRepeatForever = 0xfffffffe;
    // The action manager updates before every other update.
    static constexpr int kPrioritySystem = -0x7fffffff;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Scales every dt handed to update(); 1 is real time.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Fires `repeat` + 1 times (forever with kRepeatForever), first after
    // `delay` (or `interval` when delay is 0), then every `interval`
    // seconds; interval 0 means every frame. Scheduling a selector again
    // updates its interval and keeps its place.
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleFunction(std::function<void(float)> callback, void* target, const std::string& key,
                          float interval, unsigned int repeat, float delay, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, Ref* target);
    void unscheduleFunction(const std::string& key, void* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    bool isScheduled(const std::string& key, const void* target) const;

    // Calls `callback(dt)` every frame.
    void scheduleUpdate(void* target, int priority, bool paused,
                        std::function<void(float)> callback);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Advances every timer by dt times the time scale.
    void update(float dt);

    // Seconds of update() time (before the time scale) until a callback is
    // next due: 0 when a per-frame update or timer is live, infinity when
    // nothing would ever run. `ignored` is left out (the action manager,
    // which the director asks about its actions instead).
    double secondsUntilDue(const void* ignored = nullptr) const;

    // Number of timers and updates registered, for tests and leak checks.
    std::size_t timerCount() const;
    std::size_t updateCount() const;

private:
    struct Timer;
    struct TargetEntry;
    struct UpdateEntry;

    TargetEntry* findTarget(const void* target) const;
    TargetEntry& targetFor(void* target, bool paused);
    void addTimer(void* target, std::unique_ptr<Timer> timer, bool paused);
    void purgeDeadEntries();

    std::vector<std::unique_ptr<TargetEntry>> targets_;
    std::unordered_map<const void*, TargetEntry*> targetIndex_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    float timeScale_ = 1.0f;
    int updatingDepth_ = 0;
    bool needsPurge_ = false;
};

}  // namespace orv
