#pragma once

#include <string>

#include "orv/base/Ref.h"

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

class BundleModel;
class EnvironmentModel;
class FlopModel;
class LevelModel;
class LevelMonsterModel;
class TaskWinBonusModel;
class TimeModel;

// The record of one game: the level and mission treasure chosen on the map,
// the level's data as the server delivered it, the rewards on offer, and the
// results the game controller fills in. At the end it yields the result
// record posted to the server.
// Invariants:
// - The record owns its sub-records; each setter retains the new one and
//   releases the one it replaces. A new record has a TimeModel and no other
//   sub-record.
// - The bundle list, once set, holds BundleModel records for bundles 0 to 6.
// - Setting the end time sets the play time to end minus start.
class GameModel : public orv::Ref {
public:
    // Returns an autoreleased object with the initial values.
    static GameModel* createGameModel();
    ~GameModel() override;

    virtual bool initGameModel();

    virtual int getGameID() const { return gameID_; }
    virtual void setGameID(int id) { gameID_ = id; }
    virtual int getGameCardsID() const { return gameCardsID_; }
    virtual void setGameCardsID(int id) { gameCardsID_ = id; }
    virtual const std::string& getTransactionIDStr() const { return transactionIDStr_; }
    virtual void setTransactionIDStr(const std::string& id) { transactionIDStr_ = id; }
    virtual int getGameMapTag() const { return gameMapTag_; }
    virtual void setGameMapTag(int tag) { gameMapTag_ = tag; }
    virtual int getGameLevelTag() const { return gameLevelTag_; }
    virtual void setGameLevelTag(int tag) { gameLevelTag_ = tag; }
    virtual bool getGameStart() const { return gameStart_; }
    virtual void setGameStart(bool value) { gameStart_ = value; }
    virtual bool getGameRestart() const { return gameRestart_; }
    virtual void setGameRestart(bool value) { gameRestart_ = value; }
    virtual bool getGameTutorialRestart() const { return gameTutorialRestart_; }
    virtual void setGameTutorialRestart(bool value) { gameTutorialRestart_ = value; }
    virtual bool getGameEnd() const { return gameEnd_; }
    virtual void setGameEnd(bool value) { gameEnd_ = value; }
    virtual bool getGameEndCleanResourceState() const { return gameEndCleanResourceState_; }
    virtual void setGameEndCleanResourceState(bool value) { gameEndCleanResourceState_ = value; }
    virtual bool getGameUseAdditionalProps() const { return gameUseAdditionalProps_; }
    virtual void setGameUseAdditionalProps(bool value) { gameUseAdditionalProps_ = value; }
    virtual int getGameUseAdditionalPropsTag() const { return gameUseAdditionalPropsTag_; }
    virtual void setGameUseAdditionalPropsTag(int tag) { gameUseAdditionalPropsTag_ = tag; }
    virtual int getGameEndType() const { return gameEndType_; }
    virtual void setGameEndType(int type) { gameEndType_ = type; }
    virtual bool getGameLevelComplish() const { return gameLevelComplish_; }
    virtual void setGameLevelComplish(bool value) { gameLevelComplish_ = value; }
    virtual int getGamePropsInfo() const { return gamePropsInfo_; }
    virtual void setGamePropsInfo(int bits) { gamePropsInfo_ = bits; }
    virtual int getGameGetScore() const { return gameGetScore_; }
    virtual void setGameGetScore(int score) { gameGetScore_ = score; }
    virtual int getGameGetCoin() const { return gameGetCoin_; }
    virtual void setGameGetCoin(int coins) { gameGetCoin_ = coins; }
    virtual int getGameMaxCombo() const { return gameMaxCombo_; }
    virtual void setGameMaxCombo(int combo) { gameMaxCombo_ = combo; }
    virtual int getGameMaxMulti() const { return gameMaxMulti_; }
    virtual void setGameMaxMulti(int multi) { gameMaxMulti_ = multi; }
    virtual long getGameTimeStart() const { return gameTimeStart_; }
    virtual void setGameTimeStart(long seconds) { gameTimeStart_ = seconds; }
    virtual long getGameTimeEnd() const { return gameTimeEnd_; }
    // Also sets the play time: end time minus start time.
    virtual void setGameTimeEnd(long seconds);
    virtual long getGameTimePlay() const { return gameTimePlay_; }
    virtual void setGameTimePlay(long seconds) { gameTimePlay_ = seconds; }
    virtual EnvironmentModel* getEnvironmentModel() const { return environmentModel_; }
    virtual void setEnvironmentModel(EnvironmentModel* model);
    virtual TimeModel* getTimeModel() const { return timeModel_; }
    virtual void setTimeModel(TimeModel* model);
    virtual orv::Array* getBundleModelArray() const { return bundleModelArray_; }
    virtual void setBundleModelArray(orv::Array* bundles);
    virtual FlopModel* getFlopModel() const { return flopModel_; }
    virtual void setFlopModel(FlopModel* model);
    virtual LevelModel* getLevelModel() const { return levelModel_; }
    virtual void setLevelModel(LevelModel* model);
    virtual TaskWinBonusModel* getWinBonusModel() const { return winBonusModel_; }
    virtual void setWinBonusModel(TaskWinBonusModel* model);
    virtual bool getIsCostEnergy() const { return isCostEnergy_; }
    virtual void setIsCostEnergy(bool value) { isCostEnergy_ = value; }
    virtual int getTaskTreasureTag() const { return taskTreasureTag_; }
    virtual void setTaskTreasureTag(int tag) { taskTreasureTag_ = tag; }
    virtual int getStar1Status() const { return star1Status_; }
    virtual void setStar1Status(int status) { star1Status_ = status; }
    virtual int getStar2Status() const { return star2Status_; }
    virtual void setStar2Status(int status) { star2Status_ = status; }
    virtual int getStar3Status() const { return star3Status_; }
    virtual void setStar3Status(int status) { star3Status_ = status; }
    virtual bool getIsAppearMonster() const { return isAppearMonster_; }
    virtual void setIsAppearMonster(bool value) { isAppearMonster_ = value; }
    virtual LevelMonsterModel* getLevelMonsterModel() const { return levelMonsterModel_; }
    virtual void setLevelMonsterModel(LevelMonsterModel* model);
    virtual int getGameTaskTime() const { return gameTaskTime_; }
    virtual void setGameTaskTime(int seconds) { gameTaskTime_ = seconds; }
    virtual int getRewardDiamond() const { return rewardDiamond_; }
    virtual void setRewardDiamond(int count) { rewardDiamond_ = count; }
    virtual int getRewardSilver() const { return rewardSilver_; }
    virtual void setRewardSilver(int count) { rewardSilver_ = count; }
    virtual int getRewardEnergy() const { return rewardEnergy_; }
    virtual void setRewardEnergy(int count) { rewardEnergy_ = count; }

    // Bundle `index` (0 to 6); null, with an assertion failure, outside the
    // list. Borrowed.
    BundleModel* getBundleModelForBundleIndex(int index) const;
    // The flop and time records read the props info again.
    void updateModelRelativePropsInfo();

    // The result record posted to the server: every value a string object,
    // numbers in decimal. Returns an autoreleased dictionary.
    orv::Dictionary* getGameEndSendData() const;

protected:
    GameModel() = default;

private:
    void writeBundleAwardTags(orv::Dictionary* record) const;

    int gameID_ = -1;
    int gameCardsID_ = -1;
    std::string transactionIDStr_ = "Transaction_default";
    int gameMapTag_ = -1;
    int gameLevelTag_ = -1;
    bool gameStart_ = false;
    bool gameRestart_ = false;
    bool gameTutorialRestart_ = false;
    bool gameEnd_ = false;
    bool gameEndCleanResourceState_ = false;
    bool gameUseAdditionalProps_ = false;
    int gameUseAdditionalPropsTag_ = -1;
    int gameEndType_ = 0;
    bool gameLevelComplish_ = false;
    int gamePropsInfo_ = 0;
    int gameGetScore_ = 0;
    int gameGetCoin_ = 0;
    int gameMaxCombo_ = 0;
    int gameMaxMulti_ = 0;
    long gameTimeStart_ = 0;
    long gameTimeEnd_ = 0;
    long gameTimePlay_ = 0;
    EnvironmentModel* environmentModel_ = nullptr;
    TimeModel* timeModel_ = nullptr;
    orv::Array* bundleModelArray_ = nullptr;
    FlopModel* flopModel_ = nullptr;
    LevelModel* levelModel_ = nullptr;
    TaskWinBonusModel* winBonusModel_ = nullptr;
    bool isCostEnergy_ = false;
    int taskTreasureTag_ = 0;
    int star1Status_ = 0;
    int star2Status_ = 0;
    int star3Status_ = 0;
    bool isAppearMonster_ = false;
    LevelMonsterModel* levelMonsterModel_ = nullptr;
    int gameTaskTime_ = 0;
    int rewardDiamond_ = 0;
    int rewardSilver_ = 0;
    int rewardEnergy_ = 0;
};
