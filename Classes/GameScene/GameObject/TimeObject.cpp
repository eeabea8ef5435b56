/*
 * Runs the game clock: its entrance, the one-second countdown, the ring of fires for the last
 * minute, and the payout of leftover seconds as score. The entrance is a chain of callbacks that
 * ends by starting the countdown. From then on each tick changes the time through setTime, which
 * keeps digits and fires in step, and reports to GameManager. The flags started_, timePause_ and
 * stopped_ together decide whether the countdown may be scheduled; once stopped_ is set, neither
 * start nor resume schedules it.
 */
#include "GameScene/GameObject/TimeObject.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/ClockFireNode.h"
#include "GameScene/GameObject/ImmortalAnimationType.h"
#include "HelperClass/AnimationStrong.h"
#include "UserManager/UserModel/TimeModel.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AnimationCache.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

// Positions of the clock are in its parent's coordinates, those of the digits in the clock's own.
// With the clock at home, the enlarged digits first appear at (50 + 190, 260 - 90) = (240, 170) in
// the parent.
const orv::Point kClockHome(50, 260);
const orv::Point kClockEntry(50, 400);
const orv::Point kDigitsHome(0, 10);
const orv::Point kDigitsAtEntrance(190, -90);
constexpr float kDigitsEntranceScale = 2.5f;
constexpr int kRaisedZOrder = 1000;
constexpr int kPauseItemTag = 11;
constexpr float kStepSeconds = 1.0f;
constexpr float kFireFrameDelay = 0.08f;
constexpr int kFireFrames = 9;

// May return null, so each use tests it and the clock also runs without a manager.
GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

void genie(int type) {
    if (GameManager* manager = game())
        manager->immortalObjectUpdateState(type);
}

}  // namespace

TimeObject* TimeObject::createTimeObject(TimeModel* model) {
    return orv::createAutoreleased(new (std::nothrow) TimeObject(), &TimeObject::initTimeObject,
                                   model);
}

TimeObject::~TimeObject() {
    orv::AnimationCache* cache = orv::AnimationCache::getInstance();
    // The cache is shared and outlives the clock, so the entries added by buildFireAnimations are
    // taken out under the same names.
    for (int n = 1; n <= kFireCount; ++n)
        cache->removeAnimationByName(ClockFireNode::animationName(n));
}

bool TimeObject::initTimeObject(TimeModel* model) {
    if (!ORV_CHECK(model != nullptr, "没有时间数据") || !Node::init())
        return false;
    orgTime_ = model->getInitTime();
    curTime_ = orgTime_;
    // The fields are filled directly because setTime needs the labels and fires, which buildPieces
    // has yet to create.
    timeMin_ = curTime_ / 60;
    timeSec_ = curTime_ % 60;
    usePropsTime_ = model->getUseAdditionalTimeProps();
    buildFireAnimations();
    buildPieces();
    return true;
}

void TimeObject::buildFireAnimations() {
    orv::AnimationCache* cache = orv::AnimationCache::getInstance();
    for (int n = 1; n <= kFireCount; ++n) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "clock_%d", n);
        cache->addAnimation(AnimationStrong::animationWithFrameString(prefix, 1, kFireFrames,
                                                                      kFireFrameDelay, false),
                            ClockFireNode::animationName(n));
    }
}

void TimeObject::buildPieces() {
    timeSprite_ = orv::Sprite::createWithSpriteFrameName("clock_bg.png");
    addChild(timeSprite_);

    const std::string text = timeText(curTime_);
    timeFullLabel_ = orv::LabelAtlas::create(text, "TimeNormalAtlas.png", 13, 16, '+');
    timeFullLabel_->setAnchorPoint(orv::Point(0.5f, 0.5f));
    timeFullLabel_->setPosition(kDigitsHome);
    addChild(timeFullLabel_, 2);
    // Both digit labels sit on the same spot and at most one is visible. The hidden one keeps its
    // old text until it is shown and written again.
    timeLessLabel_ = orv::LabelAtlas::create(text, "TimeLessAtlas.png", 13, 16, '+');
    timeLessLabel_->setAnchorPoint(orv::Point(0.5f, 0.5f));
    timeLessLabel_->setPosition(kDigitsHome);
    timeLessLabel_->setVisible(false);
    addChild(timeLessLabel_, 2);

    for (int n = 1; n <= kFireCount; ++n) {
        ClockFireNode* fire = ClockFireNode::clockFireNode(n);
        addChild(fire, 1);
        fires_.push_back(fire);
    }

    pauseItem_ =
        orv::MenuItemSprite::create(orv::Sprite::createWithSpriteFrameName("clock_pause_up.png"),
                                    orv::Sprite::createWithSpriteFrameName("clock_pause_down.png"),
                                    [this](orv::Ref* sender) { clickPause(sender); });
    pauseItem_->setTag(kPauseItemTag);
    // Stays hidden until finishEntrance, so the game cannot be paused from here while the clock is
    // flying in.
    pauseItem_->setVisible(false);
    orv::Menu* menu = orv::Menu::createWithItem(pauseItem_);
    menu->setPosition(1, -41);
    addChild(menu, 3);
}

void TimeObject::clickPause(orv::Ref* sender) {
    static_cast<void>(sender);
    if (GameManager* manager = game())
        manager->timeObjectClickPauseMenuCallBack();
}

// --- time
// ------------------------------------------------------------------------------------------

std::string TimeObject::timeText(int seconds) {
    // Expects zero or more seconds, since a negative rest would print its sign after the padding
    // zero. 65 gives "1:05" and 75 gives "1:15".
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, rest <= 9 ? "%d:0%d" : "%d:%d", minutes, rest);
    return text;
}

void TimeObject::setTime(int seconds) {
    curTime_ = seconds;
    timeMin_ = seconds / 60;
    timeSec_ = seconds % 60;
    const std::string text = timeText(seconds);
    // Only the visible label is written. During the entrance both are hidden at first, so a change
    // then reaches the digits through showDigitsAtEntrance.
    if (timeFullLabel_->isVisible()) {
        timeFullLabel_->setString(text);
    } else if (timeLessLabel_->isVisible()) {
        timeLessLabel_->setString(text);
    }
    updateFires();
}

void TimeObject::updateFires() {
    if (timeMin_ > 0) {
        litFires_ = kFireCount;
        refreshFires();
        return;
    }
    const int due = timeSec_ / 5;
    // A countdown keeps one fire more than the full five-second steps left, so a difference of 1
    // is normal. With 11 lit at 49 seconds, due is 9: the count drops to 10 and fires_[10] goes
    // out. At most one fire goes out per call, so after a large subtraction the ring catches up
    // over the following calls.
    if (litFires_ > due && litFires_ - due > 1) {
        --litFires_;
        fires_[static_cast<std::size_t>(litFires_)]->runPutOutAction();
    } else if (litFires_ < due) {
        // Time was added within the last minute. With 3 lit and 42 seconds now left, due is 8 and
        // 9 fires are lit.
        litFires_ = due + 1;
        refreshFires();
    }
}

void TimeObject::refreshFires() {
    // Intended: a refresh darkens from fire 1 on while a countdown puts
    // fires out from 12 o'clock backwards, so time added in the last minute
    // relights every fire but the first ones.
    for (int i = 0; i < kFireCount; ++i)
        fires_[static_cast<std::size_t>(i)]->setFireLit(i >= kFireCount - litFires_);
}

void TimeObject::addTime(int seconds) {
    setTime(curTime_ + seconds);
    timeFullLabel_->runAction(
        orv::Sequence::create(orv::ScaleTo::create(0.2f, 1.1f), orv::ScaleTo::create(0.2f, 1.0f)));
    char text[16];
    std::snprintf(text, sizeof text, "+%d", seconds);
    orv::LabelBMFont* label = orv::LabelBMFont::create(text, "Fnt_Cooper.fnt");
    label->setPosition(6, 20);
    addChild(label, 4);
    label->runAction(
        orv::Sequence::create(orv::Spawn::create(orv::MoveBy::create(1.0f, orv::Point(0, 10)),
                                                 orv::FadeOut::create(1.0f)),
                              orv::RemoveSelf::create()));
    if (curTime_ > kNervousTimeLimit)
        genie(kImmortalIdleAgain);
}

void TimeObject::subTime(int seconds) {
    // Stops at 0 so that no negative time reaches the digits: 5 less 10 gives 0.
    setTime(std::max(curTime_ - seconds, 0));
}

// --- countdown
// ----------------------------------------------------------------------------------------

void TimeObject::scheduleCountdown() {
    schedule(orv_schedule_selector(TimeObject::timeObjectSchedule), kStepSeconds);
}

void TimeObject::unscheduleCountdown() {
    unschedule(orv_schedule_selector(TimeObject::timeObjectSchedule));
}

void TimeObject::timeObjectStart() {
    if (stopped_ || started_)
        return;
    started_ = true;
    // A pause asked for during the entrance holds until its resume.
    if (!timePause_)
        scheduleCountdown();
}

void TimeObject::timeObjectPause() {
    pauseTime();
}

void TimeObject::timeObjectResume() {
    resumeTime();
}

void TimeObject::pauseTime() {
    if (timePause_)
        return;
    timePause_ = true;
    unscheduleCountdown();
}

void TimeObject::resumeTime() {
    // A stopped clock cannot be resumed, and resuming one that is not paused does nothing, so the
    // countdown is not scheduled twice.
    if (!timePause_ || stopped_)
        return;
    timePause_ = false;
    // Before its start the countdown waits for timeObjectStart.
    if (started_)
        scheduleCountdown();
}

// Records the time left before stopping. Only the countdown selector is removed here, while
// timeObjectEnd removes every selector, the bonus steps included.
void TimeObject::timeObjectStop() {
    // The time that ran out counts as none left.
    leaveTime_ = std::max(curTime_, 0);
    stopped_ = true;
    timePause_ = true;
    unscheduleCountdown();
}

void TimeObject::timeObjectEnd() {
    stopped_ = true;
    timePause_ = true;
    unscheduleAllSelectors();
}

void TimeObject::timeObjectSchedule(float dt) {
    static_cast<void>(dt);
    --curTime_;
    // The labels are swapped before setTime because setTime writes only the visible one. The
    // second branch brings the normal digits back on the first tick after added time lifts the
    // clock above the limit.
    if (curTime_ >= 1 && curTime_ <= kLessTimeLimit && timeFullLabel_->isVisible() &&
        !timeLessLabel_->isVisible()) {
        timeLessLabel_->setVisible(true);
        timeFullLabel_->setVisible(false);
    } else if (curTime_ > kLessTimeLimit && timeLessLabel_->isVisible()) {
        timeFullLabel_->setVisible(true);
        timeLessLabel_->setVisible(false);
    }
    if (curTime_ >= 0) {
        setTime(curTime_);
        ++costTime_;
        if (GameManager* manager = game())
            manager->timeObjectCallbackPerSecond(costTime_);
    }
    // The tick that reaches 0 puts out the first fire, which updateFires leaves burning: with 1
    // lit and 0 due the difference is only 1. If the clock is not stopped, later ticks go below 0
    // and report the overtime again, but leave digits and costTime_ alone.
    if (curTime_ <= 0) {
        if (curTime_ == 0) {
            fires_.front()->runPutOutAction();
            genie(kImmortalIdle);
        }
        if (GameManager* manager = game())
            manager->timeObjectUseOverTime();
        // The controller may have ended the game and stopped the clock.
        if (stopped_)
            return;
    }
    if (curTime_ >= 1 && curTime_ <= kNervousTimeLimit)
        genie(kImmortalTimeOut);
}

// --- movement and effects
// ---------------------------------------------------------------------------

void TimeObject::runAppearActionStart(float delay) {
    appearAnimation_ = true;
    setVisible(true);
    // The order is saved before the clock is raised above its siblings, and finishEntrance
    // restores it.
    preZorder_ = getZOrder();
    if (orv::Node* parent = getParent())
        parent->reorderChild(this, kRaisedZOrder);
    timeFullLabel_->setVisible(false);
    timeLessLabel_->setVisible(false);
    setPosition(kClockEntry);
    runAction(orv::Sequence::create({
        orv::DelayTime::create(std::max(delay, 0.0f)),
        orv::EaseElasticOut::create(orv::MoveTo::create(1.0f, kClockHome), 0.8f),
        orv::CallFunc::create([this] { showDigitsAtEntrance(); }),
    }));
}

void TimeObject::showDigitsAtEntrance() {
    // Picks the label by the time as it stands now, and writes it afresh because changes made
    // while both labels were hidden did not reach them.
    orv::LabelAtlas* digits = curTime_ > kLessTimeLimit ? timeFullLabel_ : timeLessLabel_;
    digits->setString(timeText(curTime_));
    digits->setVisible(true);
    digits->setScale(kDigitsEntranceScale);
    digits->setPosition(kDigitsAtEntrance);
    digits->runAction(orv::Sequence::create({
        orv::DelayTime::create(1.0f),
        orv::Spawn::create(orv::EaseExponentialOut::create(orv::MoveTo::create(1.0f, kDigitsHome)),
                           orv::EaseExponentialOut::create(orv::ScaleTo::create(1.0f, 1.0f))),
        orv::CallFunc::create([this] { finishEntrance(); }),
    }));
}

void TimeObject::finishEntrance() {
    if (orv::Node* parent = getParent())
        parent->reorderChild(this, preZorder_);
    pauseItem_->setVisible(true);
    appearAnimation_ = false;
    if (GameManager* manager = game())
        manager->timeObjectStartScheduleCallBack();
    // Counted from the end of the delay, the drop, the hold and the flight of the digits take 1
    // second each. With this half second the countdown is scheduled after 3.5 seconds and first
    // ticks a second later. If the clock was stopped meanwhile, timeObjectStart does nothing.
    runAction(orv::Sequence::create(orv::DelayTime::create(0.5f),
                                    orv::CallFunc::create([this] { timeObjectStart(); })));
}

void TimeObject::runDisappearActionStart(float delay) {
    // Also ends the bonus steps, whose last call starts this exit.
    unscheduleAllSelectors();
    stopped_ = true;
    timePause_ = true;
    disappearAnimation_ = true;
    runAction(orv::Sequence::create({
        orv::DelayTime::create(std::max(delay, 0.0f)),
        orv::EaseExponentialOut::create(orv::MoveBy::create(1.0f, orv::Point(0, 120))),
        orv::CallFunc::create([this] { disappearAnimation_ = false; }),
    }));
}

void TimeObject::runLightFireActionStart() {
    for (int i = 0; i < kFireCount; ++i) {
        ClockFireNode* fire = fires_[static_cast<std::size_t>(i)];
        // A fire already out stays out; the rest light one after another.
        if (fire->isFireLit())
            fire->runLightFireAction(0.1f * static_cast<float>(i));
    }
}

float TimeObject::runAddScoreActionStart(float delay) {
    unscheduleCountdown();
    stopped_ = true;
    timePause_ = true;
    // Seconds bought with the time prop are not paid out again.
    const int countable = std::max(curTime_ - (usePropsTime_ ? kPropsTimeKeptFromBonus : 0), 0);
    setTime(countable);
    // Leaving here also protects the repeat count below, where 0 - 1 as an unsigned value would
    // become huge.
    if (countable == 0) {
        runDisappearActionStart(0);
        return 0;
    }
    // The repeat count excludes the first run, so 3 seconds are scheduled with 2 repeats and paid
    // in three steps, 3 to 2 to 1 to 0. The returned length covers the steps only, without the
    // delay.
    schedule(orv_schedule_selector(TimeObject::addScoreStep), kBonusStepSeconds,
             static_cast<unsigned int>(countable - 1), std::max(delay, 0.0f) + kBonusStepSeconds);
    return kBonusStepSeconds * static_cast<float>(countable);
}

void TimeObject::addScoreStep(float dt) {
    static_cast<void>(dt);
    setTime(curTime_ - 1);
    if (GameManager* manager = game())
        manager->timeObjetAddScoreForTime(1);
    // The last paid second sends the clock away.
    if (curTime_ <= 0)
        runDisappearActionStart(0);
}

orv::Point TimeObject::getTimePosition() const {
    // Gives the resting place of the digits, even while they are still flying in.
    return convertToWorldSpace(kDigitsHome);
}

orv::Point TimeObject::getFirePosition(int number) const {
    return convertToWorldSpace(ClockFireNode::positionForNumber(number));
}

ClockFireNode* TimeObject::getFire(int number) const {
    // Fires are numbered from 1 while the list starts at 0; a number outside the ring gives null.
    if (number < 1 || number > kFireCount)
        return nullptr;
    return fires_[static_cast<std::size_t>(number - 1)];
}

bool TimeObject::isShowingLessLabel() const {
    return timeLessLabel_->isVisible();
}

const std::string& TimeObject::getShownTimeText() const {
    // While both labels are hidden this returns the text of the normal label, which may lag behind
    // curTime_.
    return timeLessLabel_->isVisible() ? timeLessLabel_->getString() : timeFullLabel_->getString();
}
