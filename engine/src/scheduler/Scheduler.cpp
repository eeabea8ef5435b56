/*
 * Runs timed and per-frame callbacks for targets from one update call per frame. Timers are
 * grouped by target in targets_, with targetIndex_ as a lookup for live groups, while per-frame
 * updates sit in updates_ sorted by priority and run before the timers. Callbacks may schedule and
 * unschedule: removal during a pass only sets dead flags and needsPurge_, and the entries are
 * freed by purgeDeadEntries once updatingDepth_ is back at zero. Targets are raw pointers and are
 * not retained here, so a target must be unscheduled before it is destroyed.
 */
#include "orv/scheduler/Scheduler.h"

#include <algorithm>
#include <limits>

namespace orv {

namespace {
// Sums of float frame steps drift; a timer due within this margin fires now.
constexpr double kTimeEpsilon = 1e-4;
}  // namespace

struct Scheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    std::function<void(float)> callback;
    Ref* selectorTarget = nullptr;
    double interval = 0;
    double delay = 0;
    unsigned int repeat = kRepeatForever;
    unsigned int timesFired = 0;
    double elapsed = 0;
    bool dead = false;

    bool matches(SEL_SCHEDULE s) const { return selector != nullptr && selector == s; }
    bool matches(const std::string& k) const { return selector == nullptr && key == k; }

    void fire(float dt) {
        if (selector) {
            (selectorTarget->*selector)(dt);
        } else if (callback) {
            // Copy: the callback may unschedule (and so destroy) this timer.
            auto call = callback;
            call(dt);
        }
    }
    // repeat counts the firings after the first, so a repeat of 2 allows three: timesFired reaches
    // 3, which is greater than 2.
    bool exhausted() const { return repeat != kRepeatForever && timesFired > repeat; }
};

struct Scheduler::TargetEntry {
    void* target = nullptr;
    std::vector<std::unique_ptr<Timer>> timers;
    bool paused = false;
    bool dead = false;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    std::function<void(float)> callback;
    bool paused = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const {
    auto it = targetIndex_.find(target);
    return it == targetIndex_.end() ? nullptr : it->second;
}

// The paused argument counts only when the entry is made; a known target keeps the state it has.
Scheduler::TargetEntry& Scheduler::targetFor(void* target, bool paused) {
    if (TargetEntry* entry = findTarget(target))
        return *entry;
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    TargetEntry* raw = entry.get();
    targets_.push_back(std::move(entry));
    targetIndex_[target] = raw;
    return *raw;
}

void Scheduler::addTimer(void* target, std::unique_ptr<Timer> timer, bool paused) {
    TargetEntry& entry = targetFor(target, paused);
    for (auto& existing : entry.timers) {
        // A dead timer cannot be revived, so scheduling anew in the callback of its last firing
        // adds a fresh timer.
        if (existing->dead)
            continue;
        bool same =
            timer->selector ? existing->matches(timer->selector) : existing->matches(timer->key);
        if (same) {
            // Scheduling again changes the interval and the callback only; the elapsed time,
            // delay, repeat count and firings so far carry on.
            existing->interval = timer->interval;
            existing->callback = std::move(timer->callback);
            return;
        }
    }
    entry.timers.push_back(std::move(timer));
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval,
                                 unsigned int repeat, float delay, bool paused) {
    auto timer = std::make_unique<Timer>();
    timer->selector = selector;
    timer->selectorTarget = target;
    // A negative interval becomes 0, which means once per frame.
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    addTimer(target, std::move(timer), paused);
}

void Scheduler::scheduleFunction(std::function<void(float)> callback, void* target,
                                 const std::string& key, float interval, unsigned int repeat,
                                 float delay, bool paused) {
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    addTimer(target, std::move(timer), paused);
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Ref* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers) {
        if (!timer->dead && timer->matches(selector)) {
            timer->dead = true;
            needsPurge_ = true;
        }
    }
    // Inside a pass the loop in update still holds pointers to timers, so the freeing waits for
    // the end of that pass.
    if (updatingDepth_ == 0)
        purgeDeadEntries();
}

void Scheduler::unscheduleFunction(const std::string& key, void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers) {
        if (!timer->dead && timer->matches(key)) {
            timer->dead = true;
            needsPurge_ = true;
        }
    }
    if (updatingDepth_ == 0)
        purgeDeadEntries();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const auto& t) { return !t->dead && t->matches(selector); });
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const auto& t) { return !t->dead && t->matches(key); });
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused,
                               std::function<void(float)> callback) {
    for (auto& update : updates_) {
        if (!update->dead && update->target == target) {
            // The priority and paused arguments are ignored here; the entry keeps its place and
            // state.
            update->callback = std::move(callback);
            return;
        }
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    // Timers and updates of one target pause together, so the state of existing timers overrides
    // the argument.
    if (TargetEntry* timers = findTarget(target))
        entry->paused = timers->paused;
    entry->callback = std::move(callback);
    // Stable: after every entry of the same priority.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const auto& e) { return p < e->priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& update : updates_) {
        if (!update->dead && update->target == target) {
            update->dead = true;
            needsPurge_ = true;
        }
    }
    if (updatingDepth_ == 0)
        purgeDeadEntries();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (TargetEntry* entry = findTarget(target)) {
        for (auto& timer : entry->timers)
            timer->dead = true;
        entry->dead = true;
        // The index forgets the target at once, so scheduling it again during the same pass builds
        // a new entry instead of reviving this one.
        targetIndex_.erase(target);
        needsPurge_ = true;
    }
    unscheduleUpdate(target);
    if (updatingDepth_ == 0)
        purgeDeadEntries();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : targets_) {
        for (auto& timer : entry->timers)
            timer->dead = true;
        entry->dead = true;
    }
    targetIndex_.clear();
    for (auto& update : updates_)
        update->dead = true;
    needsPurge_ = true;
    if (updatingDepth_ == 0)
        purgeDeadEntries();
}

void Scheduler::pauseTarget(void* target) {
    if (TargetEntry* entry = findTarget(target))
        entry->paused = true;
    for (auto& update : updates_) {
        if (update->target == target)
            update->paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    if (TargetEntry* entry = findTarget(target))
        entry->paused = false;
    for (auto& update : updates_) {
        if (update->target == target)
            update->paused = false;
    }
}

bool Scheduler::isTargetPaused(void* target) const {
    if (TargetEntry* entry = findTarget(target))
        return entry->paused;
    for (const auto& update : updates_) {
        if (!update->dead && update->target == target)
            return update->paused;
    }
    return false;
}

void Scheduler::update(float rawDt) {
    const float dt = rawDt * timeScale_;
    // A depth and not a flag, so that an update called from within a callback does not purge what
    // the outer pass still uses.
    ++updatingDepth_;

    // Entries added during this pass wait for the next frame. A snapshot:
    // an update scheduled now is inserted by priority, which would shift the
    // entries still to run.
    std::vector<UpdateEntry*> updatesNow;
    updatesNow.reserve(updates_.size());
    for (const auto& update : updates_)
        updatesNow.push_back(update.get());
    for (UpdateEntry* update : updatesNow) {
        // Checked right before the call, since an earlier callback in this pass may have ended or
        // paused this entry.
        if (update->dead || update->paused)
            continue;
        // The copy keeps the function alive if the callback replaces its own entry's callback
        // through scheduleUpdate.
        auto call = update->callback;
        call(dt);
    }

    // Callbacks may append to both vectors and move their storage, so the loops go by index up to
    // the old sizes and fetch each pointer anew.
    const std::size_t targetCountNow = targets_.size();
    for (std::size_t t = 0; t < targetCountNow; ++t) {
        TargetEntry* entry = targets_[t].get();
        const std::size_t timerCountNow = entry->timers.size();
        for (std::size_t i = 0; i < timerCountNow; ++i) {
            if (entry->dead || entry->paused)
                break;
            Timer* timer = entry->timers[i].get();
            if (timer->dead)
                continue;
            timer->elapsed += dt;
            // A long frame may owe several firings; at most one per frame for
            // per-frame timers.
            for (;;) {
                // The delay replaces the interval for the first firing only. With a delay of 2 and
                // an interval of 0.5, the timer fires at 2, 2.5 and 3 seconds.
                double due =
                    timer->timesFired == 0 && timer->delay > 0 ? timer->delay : timer->interval;
                if (timer->elapsed + kTimeEpsilon < due)
                    break;
                float firedDt = due > 0 ? static_cast<float>(due) : dt;
                // The remainder carries over so the rhythm does not drift: with an interval of 0.1
                // and a step of 0.25 the timer fires twice, each time with 0.1, and keeps about
                // 0.05. A firing within the margin leaves a slightly negative remainder, which the
                // next one makes up for.
                timer->elapsed = due > 0 ? timer->elapsed - due : 0;
                ++timer->timesFired;
                // Marked dead before the call, so the callback already sees the timer as
                // unscheduled and may schedule it again.
                if (timer->exhausted()) {
                    timer->dead = true;
                    needsPurge_ = true;
                }
                timer->fire(firedDt);
                // A per-frame timer fires once a frame, also in the frame its
                // delay ends.
                if (timer->dead || entry->dead || entry->paused || timer->interval <= 0)
                    break;
            }
        }
    }

    --updatingDepth_;
    if (updatingDepth_ == 0)
        purgeDeadEntries();
}

// Frees what was marked dead and also drops targets whose last timer is gone. It must not run
// during a pass, because that would free objects whose pointers update still holds.
void Scheduler::purgeDeadEntries() {
    if (!needsPurge_)
        return;
    needsPurge_ = false;
    for (auto& entry : targets_) {
        auto& timers = entry->timers;
        timers.erase(
            std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->dead; }),
            timers.end());
        // An entry already dead left the index earlier, and the index may by now hold a newer
        // entry for the same target, so it is not touched.
        if (timers.empty() && !entry->dead) {
            entry->dead = true;
            targetIndex_.erase(entry->target);
        }
    }
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [](const auto& e) { return e->dead; }),
        targets_.end());
    updates_.erase(
        std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return u->dead; }),
        updates_.end());
}

// The real time until something has to run: 0 when an unpaused update other than the ignored
// target's exists, infinity when nothing is waiting. A timer due at 0.5 with 0.3 elapsed has about
// 0.2 left, which at a time scale of 2 makes about 0.1.
double Scheduler::secondsUntilDue(const void* ignored) const {
    for (const auto& update : updates_) {
        if (!update->dead && !update->paused && update->target != ignored)
            return 0;
    }
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : targets_) {
        if (entry->dead || entry->paused || entry->target == ignored)
            continue;
        for (const auto& timer : entry->timers) {
            if (timer->dead)
                continue;
            const double due =
                timer->timesFired == 0 && timer->delay > 0 ? timer->delay : timer->interval;
            soonest = std::min(soonest, std::max(0.0, due - timer->elapsed - kTimeEpsilon));
        }
    }
    // A timer already due fires even in a step of zero length, so this answer comes before the
    // time scale is looked at.
    if (soonest == 0)
        return 0;
    // Stopped time never brings a timer nearer.
    return timeScale_ > 0 ? soonest / timeScale_ : std::numeric_limits<double>::infinity();
}

std::size_t Scheduler::timerCount() const {
    std::size_t count = 0;
    for (const auto& entry : targets_) {
        if (entry->dead)
            continue;
        for (const auto& timer : entry->timers)
            count += timer->dead ? 0 : 1;
    }
    return count;
}

std::size_t Scheduler::updateCount() const {
    return static_cast<std::size_t>(
        std::count_if(updates_.begin(), updates_.end(), [](const auto& u) { return !u->dead; }));
}

}  // namespace orv
