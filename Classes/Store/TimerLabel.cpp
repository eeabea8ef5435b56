/*
 * Shows a countdown by rewriting one digit label from a one-second scheduler tick. timerStart()
 * arms the tick, timerUpdate() lowers and stores the count, and timerEnd() disarms it, restores
 * the idle text and tells the delegate.
 */
#include "Store/TimerLabel.h"

#include <cstdio>
#include <new>

#include "UserManager/UserManager.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/LabelAtlas.h"

namespace {
const char* const kIdleText = "--:--";
const char* const kTickKey = "timerUpdate";
}  // namespace

TimerLabel* TimerLabel::timerLabel() {
    return orv::createAutoreleased(new (std::nothrow) TimerLabel(), &TimerLabel::init);
}

bool TimerLabel::init() {
    if (!Node::init())
        return false;
    label_ = orv::LabelAtlas::create(kIdleText, "CoinLabelAtlas.png", 32, 32, '+');
    if (!label_)
        return false;
    label_->setAnchorPoint(orv::Point(0.5f, 0.5f));
    label_->setScale(0.3f);
    addChild(label_);
    return true;
}

// The format string supplies the leading zero: 65 splits into 1 and 5 and gives "1:05", while 600
// gives "10:00".
std::string TimerLabel::timeText(int seconds) {
    char text[24];
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::snprintf(text, sizeof text, rest > 9 ? "%d:%d" : "%d:0%d", minutes, rest);
    return text;
}

const std::string& TimerLabel::getText() const {
    return label_->getString();
}

void TimerLabel::setTime(int seconds) {
    label_->setString(timeText(seconds));
}

void TimerLabel::timeDefaultState() {
    label_->setString(kIdleText);
}

void TimerLabel::timerStart(int seconds) {
    if (running_)
        return;
    running_ = true;
    orgTime_ = seconds;
    curTime_ = seconds;
    setTime(seconds);
    schedule([this](float dt) { timerUpdate(dt); }, kTickKey, 1.0f);
}

void TimerLabel::timerUpdate(float dt) {
    static_cast<void>(dt);
    --curTime_;
    UserManager::sharedUserManager()->userModelSetUserAddEnergyTimer(curTime_);
    // From 1 the tick stores 0 and shows "0:00", which timerEnd() replaces with the idle text in
    // the same call.
    setTime(curTime_ > 0 ? curTime_ : 0);
    if (curTime_ <= 0)
        timerEnd();
}

void TimerLabel::timerEnd() {
    if (!running_)
        return;
    // Cleared before the delegate is called, so the delegate may start a new countdown from inside
    // its timerEnd().
    running_ = false;
    unschedule(kTickKey);
    timeDefaultState();
    if (delegate_)
        delegate_->timerEnd(this);
}
