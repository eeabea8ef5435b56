#pragma once

#include <string>

#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {
class LabelAtlas;
class LabelBMFont;
class Sprite;
}  // namespace orv

class CardCollectModel;

// The score panel: the running score, the combo counter, the multiplier and
// the coins earned in the game. It prices each collect from how quickly it
// followed the previous one, how long the combo runs and the multiplier;
// shows the combo, the multiplier badge and the counting score; runs the
// victory score sequence; and converts a score into coins.
// Invariants:
// - 1 <= CurMulti <= 9, and neither the multiplier nor MaxMulti ever falls
//   during a game; MaxCombo >= every combo reached.
// - PreScore is 0 exactly while the combo is fresh (nothing scored since the
//   last break).
// - The collect-interval clock (SecondCount) only advances while
//   IsNeedSchedule is true and the panel's clock is scheduled, which starts
//   when the panel's entrance ends.
// - The digits show ShownScore, which is CurScore or counts towards it; it
//   never passes it.
class ScoreObject : public orv::Node {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static ScoreObject* scoreObject();
    ~ScoreObject() override;

    virtual bool initObject();

    virtual int getPreScore() const { return preScore_; }
    virtual void setPreScore(int points) { preScore_ = points; }
    virtual int getCurScore() const { return curScore_; }
    virtual void setCurScore(int score) { curScore_ = score; }
    virtual int getCoinCount() const { return coinCount_; }
    virtual void setCoinCount(int coins) { coinCount_ = coins; }
    virtual int getCurCombo() const { return curCombo_; }
    virtual void setCurCombo(int combo) { curCombo_ = combo; }
    virtual int getCurMulti() const { return curMulti_; }
    virtual void setCurMulti(int multi) { curMulti_ = multi; }
    virtual int getMaxCombo() const { return maxCombo_; }
    virtual void setMaxCombo(int combo) { maxCombo_ = combo; }
    virtual int getMaxMulti() const { return maxMulti_; }
    virtual void setMaxMulti(int multi) { maxMulti_ = multi; }
    virtual bool getIsNeedSchedule() const { return isNeedSchedule_; }
    virtual void setIsNeedSchedule(bool running) { isNeedSchedule_ = running; }
    virtual float getSecondCount() const { return secondCount_; }
    virtual void setSecondCount(float seconds) { secondCount_ = seconds; }
    virtual int getCurFastCombo() const { return curFastCombo_; }
    virtual void setCurFastCombo(int count) { curFastCombo_ = count; }
    virtual int getScoreEveryCombo() const { return scoreEveryCombo_; }
    virtual void setScoreEveryCombo(int points) { scoreEveryCombo_ = points; }
    virtual int getScoreEveryFastClick() const { return scoreEveryFastClick_; }
    virtual void setScoreEveryFastClick(int points) { scoreEveryFastClick_ = points; }
    virtual int getScoreEveryNormalClick() const { return scoreEveryNormalClick_; }
    virtual void setScoreEveryNormalClick(int points) { scoreEveryNormalClick_ = points; }
    virtual int getScoreEveryPunishable() const { return scoreEveryPunishable_; }
    virtual void setScoreEveryPunishable(int points) { scoreEveryPunishable_ = points; }
    virtual int getScoreBaseLine() const { return scoreBaseLine_; }
    virtual void setScoreBaseLine(int points) { scoreBaseLine_ = points; }
    virtual int getFastClickInterval() const { return fastClickInterval_; }
    virtual void setFastClickInterval(int interval) { fastClickInterval_ = interval; }
    virtual bool getFastClick() const { return fastClick_; }
    virtual void setFastClick(bool fast) { fastClick_ = fast; }
    virtual bool getGameEndAddScore() const { return gameEndAddScore_; }
    virtual void setGameEndAddScore(bool counting) { gameEndAddScore_ = counting; }
    // The number the digits show while they count towards CurScore.
    int getShownScore() const { return shownScore_; }
    virtual orv::LabelAtlas* getScoreLabel() const { return scoreLabel_; }
    virtual void setScoreLabel(orv::LabelAtlas* label) { scoreLabel_ = label; }
    virtual orv::Sprite* getMultiSprite() const { return multiSprite_; }
    virtual void setMultiSprite(orv::Sprite* sprite) { multiSprite_ = sprite; }
    virtual orv::Sprite* getWinSprite() const { return winSprite_; }
    virtual void setWinSprite(orv::Sprite* sprite) { winSprite_ = sprite; }
    virtual orv::LabelAtlas* getWinStreakLabel() const { return winStreakLabel_; }
    virtual void setWinStreakLabel(orv::LabelAtlas* label) { winStreakLabel_ = label; }
    virtual orv::Sprite* getWinStreakSprite() const { return winStreakSprite_; }
    virtual void setWinStreakSprite(orv::Sprite* sprite) { winStreakSprite_ = sprite; }
    virtual orv::LabelAtlas* getComboLabel() const { return comboLabel_; }
    virtual void setComboLabel(orv::LabelAtlas* label) { comboLabel_ = label; }
    virtual orv::Sprite* getComboSprite() const { return comboSprite_; }
    virtual void setComboSprite(orv::Sprite* sprite) { comboSprite_ = sprite; }
    virtual bool getUseMultiProp() const { return useMultiProp_; }
    virtual void setUseMultiProp(bool used) { useMultiProp_ = used; }
    virtual bool getScoreAnimation() const { return scoreAnimation_; }
    virtual void setScoreAnimation(bool running) { scoreAnimation_ = running; }
    virtual orv::LabelBMFont* getAddScoreEffectLabel() const { return addScoreEffectLabel_; }
    virtual void setAddScoreEffectLabel(orv::LabelBMFont* label) { addScoreEffectLabel_ = label; }
    virtual bool getAppearAnimation() const { return appearAnimation_; }
    virtual void setAppearAnimation(bool running) { appearAnimation_ = running; }
    virtual bool getDisappearAnimation() const { return disappearAnimation_; }
    virtual void setDisappearAnimation(bool running) { disappearAnimation_ = running; }

    // --- scoring -------------------------------------------------------------
    // Scores one collect or blast for the controller: combo, sounds, a
    // multiplier gain (with its badge flight and the genie's cheer), the
    // points, the points shown at the receiving slot, and the clock restarted.
    void handleOneScoreLogic(CardCollectModel* model);
    // Points of one collect from the collect-interval clock, the combo and the
    // multiplier; `gained` tells that the multiplier was just raised. Stores
    // the result as PreScore.
    int caculateScore(bool gained);
    int caculateScore() { return caculateScore(false); }
    // The second argument is always false in this game.
    void addScore(int points, bool effect);
    void addCombo(int n);
    void addMulti(int n);
    void addCoin(int n);
    // Each stores the value and drives the display.
    void setComboValue(int combo);
    void setMultiValue(int multi);
    void setScoreValue(int score);
    // Breaks the combo: the next collect starts again from the base points.
    void interruptCombo();

    // --- the collect-interval clock --------------------------------------------
    void stopTimeCaculateSchedule();
    void startTimeCaculateSchedule();
    void timeCaculateSchedule(float dt);

    // --- display -----------------------------------------------------------------
    // Shows the panel badge for CurMulti.
    void displayMutiSprite();
    orv::Point getMultiLabelPosition() const;
    orv::Point getScoreLabelPosition() const;
    void runAppearActionStart(float delay);
    void runDisappearActionStart(float delay);
    void runScoreActionStart();
    void runScoreActionPause();
    void runScoreActionStep(float dt);
    // The victory score sequence; each returns its duration (1 s).
    float runGameEndActionGoStart(float delay);
    float runGameEndActionBackStart(float delay);

    // --- rules --------------------------------------------------------------------
    // Coins for a final score, by the game's fixed table.
    static int convertCoinForScore(int score);
    // The win streak as the streak atlas writes it: the atlas draws '0' as
    // the sign for ten, so 12 reads one-ten-two ("102"); 20 stays "20".
    static std::string winStreakText(int streak);

protected:
    ScoreObject() = default;

private:
    void buildPieces();
    void playCollectSound(int combo);
    bool decideMultiplierGain(int combo, CardCollectModel* model);
    void flyMultiplierBadge(const orv::Point& from);
    // Stores the number and writes it on the digits.
    void showScore(int score);

    int preScore_ = 0;
    int curScore_ = 0;
    int coinCount_ = 0;
    int curCombo_ = 0;
    int curMulti_ = 1;
    int maxCombo_ = 0;
    int maxMulti_ = 1;
    bool isNeedSchedule_ = true;
    float secondCount_ = 0;
    int curFastCombo_ = 0;
    int scoreEveryCombo_ = 30;
    int scoreEveryFastClick_ = 100;
    int scoreEveryNormalClick_ = 60;
    int scoreEveryPunishable_ = 100;
    int scoreBaseLine_ = 200;
    int fastClickInterval_ = 0;
    bool fastClick_ = false;
    bool gameEndAddScore_ = false;
    int shownScore_ = 0;
    orv::LabelAtlas* scoreLabel_ = nullptr;
    orv::Sprite* multiSprite_ = nullptr;
    orv::Sprite* winSprite_ = nullptr;
    orv::LabelAtlas* winStreakLabel_ = nullptr;
    orv::Sprite* winStreakSprite_ = nullptr;
    orv::LabelAtlas* comboLabel_ = nullptr;
    orv::Sprite* comboSprite_ = nullptr;
    bool useMultiProp_ = false;
    bool scoreAnimation_ = false;
    orv::LabelBMFont* addScoreEffectLabel_ = nullptr;
    bool appearAnimation_ = false;
    bool disappearAnimation_ = false;
};
