#pragma once

#include <string>
#include <vector>

#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {
class LabelAtlas;
class MenuItemSprite;
class Sprite;
}  // namespace orv

class ClockFireNode;
class TimeModel;

// The game's clock: a dial with the time left as minutes and seconds and
// twelve fires that go out one by one during the last minute. It counts down
// once a second while running, reports each elapsed second, switches to the
// red digits for the last 20 seconds, makes the genie nervous for the last
// 15, gains and loses time, calls the controller when time runs out, and at
// a victory turns the seconds left into points.
// Invariants:
// - TimeMin and TimeSec always describe CurTime as last written by setTime.
// - Exactly one of the two digit labels is visible once the entrance has
//   shown them; the red one only while 1..20 seconds were left at the last
//   countdown step (or the time was set while it showed).
// - The countdown step is scheduled only between timeObjectStart and a pause
//   or the stop; TimePause tells a pause (or the stop), and once stopped
//   for the game's end nothing restarts it.
// - 0 <= lit fires <= 12.
class TimeObject : public orv::Node {
public:
    // The clock for the level's time. Returns an autoreleased object, or null
    // without a time record.
    static TimeObject* createTimeObject(TimeModel* model);
    ~TimeObject() override;

    virtual bool initTimeObject(TimeModel* model);

    virtual int getOrgTime() const { return orgTime_; }
    virtual void setOrgTime(int seconds) { orgTime_ = seconds; }
    virtual int getCurTime() const { return curTime_; }
    virtual void setCurTime(int seconds) { curTime_ = seconds; }
    virtual int getLeaveTime() const { return leaveTime_; }
    virtual void setLeaveTime(int seconds) { leaveTime_ = seconds; }
    virtual int getTimeMin() const { return timeMin_; }
    virtual void setTimeMin(int minutes) { timeMin_ = minutes; }
    virtual int getTimeSec() const { return timeSec_; }
    virtual void setTimeSec(int seconds) { timeSec_ = seconds; }
    virtual bool getTimePause() const { return timePause_; }
    virtual void setTimePause(bool paused) { timePause_ = paused; }
    virtual orv::Sprite* getTimeSprite() const { return timeSprite_; }
    virtual void setTimeSprite(orv::Sprite* sprite) { timeSprite_ = sprite; }
    virtual orv::LabelAtlas* getTimeFullLabel() const { return timeFullLabel_; }
    virtual void setTimeFullLabel(orv::LabelAtlas* label) { timeFullLabel_ = label; }
    virtual orv::LabelAtlas* getTimeLessLabel() const { return timeLessLabel_; }
    virtual void setTimeLessLabel(orv::LabelAtlas* label) { timeLessLabel_ = label; }
    virtual int getPreZorder() const { return preZorder_; }
    virtual void setPreZorder(int zOrder) { preZorder_ = zOrder; }
    virtual int getTimeLineWillAddCount() const { return timeLineWillAddCount_; }
    virtual void setTimeLineWillAddCount(int count) { timeLineWillAddCount_ = count; }
    virtual bool getUsePropsTime() const { return usePropsTime_; }
    virtual void setUsePropsTime(bool used) { usePropsTime_ = used; }
    virtual int getCostTime() const { return costTime_; }
    virtual void setCostTime(int seconds) { costTime_ = seconds; }
    virtual bool getAppearAnimation() const { return appearAnimation_; }
    virtual void setAppearAnimation(bool running) { appearAnimation_ = running; }
    virtual bool getDisappearAnimation() const { return disappearAnimation_; }
    virtual void setDisappearAnimation(bool running) { disappearAnimation_ = running; }
    virtual orv::MenuItemSprite* getPauseItem() const { return pauseItem_; }
    virtual void setPauseItem(orv::MenuItemSprite* item) { pauseItem_ = item; }

    // --- time --------------------------------------------------------------------
    // CurTime := seconds; the digits and the fires follow.
    void setTime(int seconds);
    void addTime(int seconds);
    // Never below 0.
    void subTime(int seconds);
    // The digits' text for a time: "1:05", "0:09", "1:00".
    static std::string timeText(int seconds);

    // --- countdown ---------------------------------------------------------------------
    void timeObjectStart();
    // Pause and resume by the game's features (props, hints); the same as
    // pauseTime()/resumeTime() used by the monster and the prompts.
    void timeObjectPause();
    void timeObjectResume();
    void pauseTime();
    void resumeTime();
    // The game has ended: LeaveTime := the time left; the countdown stops
    // for good.
    void timeObjectStop();
    // Stops every schedule of the timer.
    void timeObjectEnd();
    // One countdown step (every second while running).
    void timeObjectSchedule(float dt);

    // --- movement and effects --------------------------------------------------------------
    void runAppearActionStart(float delay);
    void runDisappearActionStart(float delay);
    // The genie has lit the clock: fire i + 1 lights after i x 0.1 s.
    void runLightFireActionStart();
    // The victory's bonus: one second off and 1200 points every 0.04 s.
    // Returns the seconds the count takes.
    float runAddScoreActionStart(float delay);

    // World positions of the time digits and of fire `number`.
    orv::Point getTimePosition() const;
    orv::Point getFirePosition(int number) const;

    int getLitFireCount() const { return litFires_; }
    ClockFireNode* getFire(int number) const;
    // Whether the red digits are the visible ones.
    bool isShowingLessLabel() const;
    // The text the visible digits show.
    const std::string& getShownTimeText() const;

    static constexpr int kFireCount = 12;
    static constexpr int kLessTimeLimit = 20;
    static constexpr int kNervousTimeLimit = 15;
    static constexpr int kPointsPerSecond = 1200;
    static constexpr int kPropsTimeKeptFromBonus = 30;
    static constexpr float kBonusStepSeconds = 0.04f;

protected:
    TimeObject() = default;

private:
    void buildPieces();
    void buildFireAnimations();
    void updateFires();
    void refreshFires();
    void showDigitsAtEntrance();
    void finishEntrance();
    void addScoreStep(float dt);
    void scheduleCountdown();
    void unscheduleCountdown();
    void clickPause(orv::Ref* sender);

    int orgTime_ = 0;
    int curTime_ = 0;
    int leaveTime_ = 0;
    int timeMin_ = 0;
    int timeSec_ = 0;
    bool timePause_ = false;
    orv::Sprite* timeSprite_ = nullptr;
    orv::LabelAtlas* timeFullLabel_ = nullptr;
    orv::LabelAtlas* timeLessLabel_ = nullptr;
    int preZorder_ = 0;
    int timeLineWillAddCount_ = 0;
    bool usePropsTime_ = false;
    int costTime_ = 0;
    bool appearAnimation_ = false;
    bool disappearAnimation_ = false;
    orv::MenuItemSprite* pauseItem_ = nullptr;

    // Children; the node owns them.
    std::vector<ClockFireNode*> fires_;
    int litFires_ = kFireCount;
    bool started_ = false;
    bool stopped_ = false;
};
