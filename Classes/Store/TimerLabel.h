#pragma once

#include <string>

#include "orv/scene/Node.h"

namespace orv {
class LabelAtlas;
}

class TimerLabel;

// Told when a countdown has run out.
class TimerLabelDelegate {
public:
    virtual ~TimerLabelDelegate() = default;
    virtual void timerEnd(TimerLabel* label) = 0;
};

// The energy countdown: minutes and seconds in the coin digits, "--:--" when
// not counting. While running it steps down once a second of frame time and
// writes the seconds left back to the user record, so the countdown carries
// over to the next wallet HUD.
// Invariants:
// - timerStart() while running changes nothing.
// - The delegate hears timerEnd() once per countdown, when it reaches 0.
// Does not retain the delegate.
class TimerLabel : public orv::Node {
public:
    // Returns an autoreleased object.
    static TimerLabel* timerLabel();
    bool init() override;

    // "m:ss" of `seconds`.
    static std::string timeText(int seconds);
    void setTime(int seconds);
    void timeDefaultState();
    void timerStart(int seconds);
    void timerUpdate(float dt);
    void timerEnd();

    TimerLabelDelegate* getTimerLabelDelegate() const { return delegate_; }
    // Does not retain the delegate.
    void setTimerLabelDelegate(TimerLabelDelegate* delegate) { delegate_ = delegate; }
    int getOrgTime() const { return orgTime_; }
    int getCurTIme() const { return curTime_; }
    void setCurTIme(int seconds) { curTime_ = seconds; }
    int getTimeMin() const { return curTime_ / 60; }
    int getTimeSec() const { return curTime_ % 60; }
    orv::LabelAtlas* getLabel() const { return label_; }
    bool getTimerRunning() const { return running_; }
    const std::string& getText() const;

protected:
    TimerLabel() = default;

private:
    TimerLabelDelegate* delegate_ = nullptr;
    int orgTime_ = 0;
    int curTime_ = 0;
    bool running_ = false;
    orv::LabelAtlas* label_ = nullptr;
};
