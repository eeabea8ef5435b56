#pragma once

#include <string>

#include "UserManager/UserModel/GameModel.h"
#include "UserManager/UserModel/UserModel.h"
#include "orv/base/Ref.h"

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

class AdditionalPropsModel;
class AppLoadingLayer;
class PropsModel;
class UserHudView;
class UserSkillModel;

// The one way every scene reads and changes the player's state. It owns the
// user record (replaced whole by every "userBaseInfo" the server sends, never
// stored on the device) and the record of the current or last game, and
// keeps a few flags that scenes hand to one another.
// Operations named userModel... work on the user record, gameModel... on the
// game record, gameScene... set up, restart and close a game.
// Invariants:
// - A user record and a game record always exist.
// - Every change of the user record through the manager ends with
//   userHudUpdate(), so the energy countdown and the wallet HUD follow it.
// - Wallet operations do not check bounds: callers test first
//   (userModelHasEnoughEnergy, userModelUserHaveEnough...).
// Only the main thread touches the manager and its records.
class UserManager : public orv::Ref {
public:
    // Made on first use with an empty user record and a new game record.
    static UserManager* sharedUserManager();
    static void purgeUserManager();
    ~UserManager() override;

    virtual bool init();

    // --- held state ---------------------------------------------------------
    virtual AppLoadingLayer* getAppLoadingLayer() const { return appLoadingLayer_; }
    // Does not retain the layer.
    virtual void setAppLoadingLayer(AppLoadingLayer* layer) { appLoadingLayer_ = layer; }
    virtual UserModel* getUserModel() const { return userModel_; }
    // Retains the record and releases the previous one.
    virtual void setUserModel(UserModel* model);
    // Bit set of prop information values chosen for the next game.
    virtual int getUserChooseProps() const { return userChooseProps_; }
    virtual void setUserChooseProps(int bits) { userChooseProps_ = bits; }
    virtual bool getSceneExchangeLoadingSpriteIsAppear() const { return loadingSpriteAppear_; }
    virtual void setSceneExchangeLoadingSpriteIsAppear(bool shown) { loadingSpriteAppear_ = shown; }
    virtual bool getIsBackMapSceneNoEnergy() const { return isBackMapSceneNoEnergy_; }
    virtual void setIsBackMapSceneNoEnergy(bool value) { isBackMapSceneNoEnergy_ = value; }
    virtual UserHudView* getUserHud() const { return userHud_; }
    // Does not retain the HUD; the HUD clears it when it goes.
    virtual void setUserHud(UserHudView* hud) { userHud_ = hud; }
    virtual bool getIsGameRestart() const { return isGameRestart_; }
    virtual void setIsGameRestart(bool value) { isGameRestart_ = value; }
    virtual GameModel* getGameModel() const { return gameModel_; }
    // Retains the record and releases the previous one.
    virtual void setGameModel(GameModel* model);

    // Replaces the user record with one built from `dict` ("userBaseInfo"),
    // or with an empty one when `dict` is null, then userHudUpdate().
    void userManagerSetUserInfoData(orv::Dictionary* dict);

    // --- user record, forwarded ------------------------------------------------
    bool userModelGetUserIsNew() const { return userModel_->getUserIsNew(); }
    void userModelSetUserIsNew(bool value) { userModel_->setUserIsNew(value); }
    bool userModelGetUserLogin() const { return userModel_->getUserLogin(); }
    void userModelSetUserLogin(bool value) { userModel_->setUserLogin(value); }
    const std::string& userModelGetUserToken() const { return userModel_->getUserToken(); }
    void userModelSetUserToken(const std::string& token) { userModel_->setUserToken(token); }
    const std::string& userModelGetNewServerURL() const { return userModel_->getServerURL(); }
    void userModelSetNewServerURL(const std::string& url) { userModel_->setServerURL(url); }
    const std::string& userModelGetUserAccount() const { return userModel_->getUserAccount(); }
    void userModelSetUserAccount(const std::string& name) { userModel_->setUserAccount(name); }
    const std::string& userModelGetUserNickName() const { return userModel_->getUserNickName(); }
    void userModelSetUserNickName(const std::string& name) { userModel_->setUserNickName(name); }
    const std::string& userModelGetUserPromotCode() const {
        return userModel_->getUserPromoteCode();
    }
    int userModelGetUserCoin() const { return userModel_->getUserCoin(); }
    void userModelSetUserCoin(int coins) { userModel_->setUserCoin(coins); }
    int userModelGetUserDiamond() const { return userModel_->getUserDiamond(); }
    void userModelSetUserDiamond(int diamonds) { userModel_->setUserDiamond(diamonds); }
    int userModelGetUserEnergy() const { return userModel_->getUserEnergy(); }
    void userModelSetUserEnergy(int energy) { userModel_->setUserEnergy(energy); }
    int userModelGetUserAddEnergyTimer() const { return userModel_->getUserAddEnergyTimer(); }
    void userModelSetUserAddEnergyTimer(int seconds) { userModel_->setUserAddEnergyTimer(seconds); }
    int userModelGetUserAddEnergyInterval() const { return userModel_->getUserAddEnergyInterval(); }
    void userModelSetUserAddEnergyInterval(int seconds) {
        userModel_->setUserAddEnergyInterval(seconds);
    }
    int userModelGetUserMaxEnergyCount() const { return userModel_->getUserMaxEnergyCount(); }
    void userModelSetUserMaxEnergyCount(int count) { userModel_->setUserMaxEnergyCount(count); }
    int userModelGetUserExtraEnergyCount() const { return userModel_->getUserExtraEnergyCount(); }
    void userModelSetUserExtraEnergyCount(int count) { userModel_->setUserExtraEnergyCount(count); }
    int userModelGetUserExtraEnergyInterval() const { return userModel_->getExtraEnergyInterval(); }
    int userModelGetUserNewUnLockLevelTag() const { return userModel_->getUserNewUnLockLevelTag(); }
    void userModelSetUserNewUnLockLevelTag(int level) {
        userModel_->setUserNewUnLockLevelTag(level);
    }
    int userModelGetUserCurTaskLevelCount() const { return userModel_->getUserCurTaskLevel(); }
    void userModelSetUserCurTaskLevelCount(int level) { userModel_->setUserCurTaskLevel(level); }
    int userModelGetUserMaxTaskLevelCount() const { return userModel_->getUserMaxTaskLevel(); }
    void userModelSetUserMaxTaskLevelCount(int level) { userModel_->setUserMaxTaskLevel(level); }
    int userModelGetUserWinStreak() const { return userModel_->getUserWinStreak(); }
    void userModelSetUserWinStreak(int wins) { userModel_->setUserWinStreak(wins); }
    int userModelGetUserNewUnLockChapterTag() const {
        return userModel_->getUserNewUnlockChapterTag();
    }
    void userModelSetUserNewUnLockChapterTag(int chapter) {
        userModel_->setUserNewUnlockChapterTag(chapter);
    }
    int userModelGetUserMaxTaskChapterCount() const { return userModel_->getUserMaxTaskChapter(); }
    void userModelSetUserMaxTaskChapterCount(int chapter) {
        userModel_->setUserMaxTaskChapter(chapter);
    }
    int userModelGetUserCurTaskChapterCount() const { return userModel_->getUserCurTaskChapter(); }
    void userModelSetUserCurTaskChapterCount(int chapter) {
        userModel_->setUserCurTaskChapter(chapter);
    }
    const PlayerStatisticsModel& userModelGetUserStatistics() const {
        return userModel_->getUserStatistics();
    }
    // The statistics of one level: the last the server sent in a level
    // scores' or a result's reply (kept across user-data arrivals), zeros
    // before any.
    PlayerStatisticsModel getLevelStatistics(int level) const { return levelStatistics_.of(level); }
    void keepLevelStatistics(orv::Dictionary* reply) { levelStatistics_.keepFromReply(reply); }
    int userModelGetUserTitleTag() const { return userModel_->getUserTitleTag(); }
    void userModelSetUserTitleTag(int tag) { userModel_->setUserTitleTag(tag); }
    // The sign-in data of the login reply ("logins").
    void userModelSetUserLoginSignData(orv::Dictionary* dict) {
        userModel_->setUserLoginSignData(dict);
    }
    bool userModelGetUserIsFirstLoginToday() const { return userModel_->getIsFirstLoginToday(); }
    void userModelSetUserIsFirstLoginToday(bool value) { userModel_->setIsFirstLoginToday(value); }
    orv::Array* userModelGetUserLoginSignItemArray() const {
        return userModel_->getLoginSignItemArray();
    }

    // --- wallet and energy -------------------------------------------------------
    // Each change ends with userHudUpdate().
    void userModelAddUserCoin(int coins);
    void userModelSubUserCoin(int coins);
    void userModelAddUserDiamond(int diamonds);
    void userModelSubUserDiamond(int diamonds);
    void userModelAddUserEnergy(int energy);
    // Takes from the regular energy while there is any, else from the extra
    // energy; with neither it changes nothing.
    void userModelSubUserEnergy(int energy);
    bool userModelHasEnoughEnergy() const;
    // Below the cap a run-out countdown restarts at the refill interval (a
    // running one is kept); at the cap the countdown becomes 0.
    void userModelResetUserAddEnergyTimer();
    // Resets the energy countdown, then asks the registered HUD to redraw.
    void userHudUpdate();
    // One refill point, when the HUD's countdown has run out.
    void userHudEnergyObjectCompleteOneTimerCallBack();
    bool isUserHudDisplay() const { return userHud_ != nullptr; }

    // --- props, extra props and skills -------------------------------------------
    // Records are borrowed from the user record; null when not owned.
    PropsModel* userModelGetUserPropsModel(int tag) const { return userModel_->getPropsModel(tag); }
    int userModelGetUserPropsTotalKindCount() const { return userModel_->getPropsTotalKindCount(); }
    // False as well when the prop is not owned.
    bool userModelUserHaveEnoughCoinChargeForPropsTag(int tag) const;
    // 1 when the prop is not owned.
    int userModelGetUserPropsLevel(int tag) const;
    int userModelGetUserPropsLevelCache(int tag) const;
    AdditionalPropsModel* userModelGetUserAdditionalPropsModel(int tag) const {
        return userModel_->getAdditionalPropsModel(tag);
    }
    // False as well when the extra prop is not on offer.
    bool userModelUserHaveEnoughDiamondChargeForAdditionalPropsTag(int tag) const;
    // 0 when the extra prop is not on offer.
    int userModelGetAdditionalPropsContentCount(int tag) const;
    int userModelGetAdditionalPropsCountForAllPropsType() const {
        return userModel_->getAdditionalPropsCountForAllPropsType();
    }
    int userModelGetAdditionalPropsCountForAdditionalPropsType(int type) const {
        return userModel_->getAdditionalPropsCountForAdditionalPropsType(type);
    }
    UserSkillModel* userModelGetUserSkillModel(int tag) const {
        return userModel_->getUserSkillModel(tag);
    }
    int userModelGetUserSkillModelCount() const { return userModel_->getUserSkillModelCount(); }
    // 0, with an assertion failure, when the player has no such skill.
    int userModelGetUserSkillModelLevel(int tag) const;

    // --- prop tags and random cards ------------------------------------------------
    // 1 << tag; 0 for a tag outside 0 .. 31.
    static int propsObjectPropsTag2PropsInfo(int tag);
    // The smallest tag 0 .. 19 whose bit equals `info`; 20 otherwise.
    static int propsObjectPropsInfo2PropsTag(int info);
    // `count` card kinds "1" .. "14" (14 the joker), each drawn uniformly and
    // independently; empty for a count below 1. Returns an autoreleased array.
    static orv::Array* commonInterfaceCardObjectRandomCardsArray(int count);

    // --- app lifecycle ---------------------------------------------------------------
    // The app goes to the background: a game on the running scene is paused
    // through its pause-menu entry (which refuses while the player's input is
    // locked out or the game is already paused). Makes no game controller.
    void applicationDidEnterBackground();

    // --- game record ---------------------------------------------------------------
    // Replaces the game record with a new one.
    void gameModelNew();
    // A new game record for `level` of chapter `map` with mission treasure
    // `treasure`, its treasures read from the map data.
    void gameSceneNewGame(int map, int level, int treasure);
    // gameSceneNewGame with the current record's map, level and treasure.
    void gameSceneRestartGame();
    bool gameSceneCanStartNewGame() const { return userModelHasEnoughEnergy(); }
    // Marks the level's treasure `tag` collected; with every treasure of the
    // level collected the level counts as accomplished. The chapter and level
    // arguments are not read: the record holds the level being played.
    void gameSceneCollectTreasure(int chapter, int level, int tag);
    void gameModelSetGameBundleHavelCollectTreasure(int index);
    // Props info := bits; the flop and time records follow it.
    void gameModelSetGamePropsInfo(int bits);
    bool gameModelWheatherChoosePropsInfo(int info) const;
    bool gameModelWheatherChoosePropsTag(int tag) const;
    // End time := seconds, play time := end - start.
    void gameModelSetGameTimeEnd(long seconds) { gameModel_->setGameTimeEnd(seconds); }
    // Star 0, 1 or 2 := status; other star numbers are ignored.
    void gameModelChangeStarStatus(int star, int status);
    void gameModelSetLevelDict(orv::Dictionary* levelDict);
    void gameModelSetFlopDict(orv::Dictionary* dict);
    void gameModelSetEnvitonmentDict(orv::Dictionary* dict);
    void gameModelSetTaskWinBonusDic(orv::Dictionary* dict);
    // Rebuilds the bundle list from empty: one BundleModel per element.
    void gameModelSetBundleArray(orv::Array* bundles);
    // Builds the monster and marks the monster as showing.
    void gameModelSetLevelMonsterDict(orv::Dictionary* dict);
    void gameModelSetTreasureHaveCollect(int tag);
    // The result record after the energy rule: a new player's game, and the
    // first play of a mission treasure 1 .. 10, cost no energy. Returns an
    // autoreleased dictionary.
    orv::Dictionary* gameModelGetGameEndData();

    // Sub-records, borrowed; null until the level data arrived.
    BundleModel* gameModelGetBundleModelForBundleIndex(int index) const {
        return gameModel_->getBundleModelForBundleIndex(index);
    }
    FlopModel* gameModelGetFlopModel() const { return gameModel_->getFlopModel(); }
    TimeModel* gameModelGetTimeModel() const { return gameModel_->getTimeModel(); }
    LevelModel* gameModelGetLevelModel() const { return gameModel_->getLevelModel(); }
    EnvironmentModel* gameModelGetEnvironmentModel() const {
        return gameModel_->getEnvironmentModel();
    }
    TaskWinBonusModel* gameModelGetTaskWinBonusModel() const {
        return gameModel_->getWinBonusModel();
    }
    LevelMonsterModel* gameModelGetLevelMonsterModel() const {
        return gameModel_->getLevelMonsterModel();
    }

    // Game record fields, forwarded.
    int gameModelGetGameID() const { return gameModel_->getGameID(); }
    void gameModelSetGameID(int id) { gameModel_->setGameID(id); }
    int gameModelGetGameCardsID() const { return gameModel_->getGameCardsID(); }
    void gameModelSetGameCardsID(int id) { gameModel_->setGameCardsID(id); }
    const std::string& gameModelGetTransactionIDStr() const {
        return gameModel_->getTransactionIDStr();
    }
    void gameModelSetTransactionIDStr(const std::string& id) {
        gameModel_->setTransactionIDStr(id);
    }
    int gameModelGetGameMapTag() const { return gameModel_->getGameMapTag(); }
    void gameModelSetGameMapTag(int tag) { gameModel_->setGameMapTag(tag); }
    int gameModelGetGameLevelTag() const { return gameModel_->getGameLevelTag(); }
    void gameModelSetGameLevelTag(int tag) { gameModel_->setGameLevelTag(tag); }
    bool gameModelGetGameStart() const { return gameModel_->getGameStart(); }
    void gameModelSetGameStart(bool value) { gameModel_->setGameStart(value); }
    bool gameModelGetGameRestart() const { return gameModel_->getGameRestart(); }
    void gameModelSetGameRestart(bool value) { gameModel_->setGameRestart(value); }
    bool gameModelGetGameTutorialRestart() const { return gameModel_->getGameTutorialRestart(); }
    void gameModelSetGameTutorialRestart(bool value) { gameModel_->setGameTutorialRestart(value); }
    bool gameModelGetGameEnd() const { return gameModel_->getGameEnd(); }
    void gameModelSetGameEnd(bool value) { gameModel_->setGameEnd(value); }
    bool gameModelGetGameEndCleanResourceState() const {
        return gameModel_->getGameEndCleanResourceState();
    }
    void gameModelSetGameEndCleanResourceState(bool value) {
        gameModel_->setGameEndCleanResourceState(value);
    }
    bool gameModelGetGameUseAdditionalProps() const {
        return gameModel_->getGameUseAdditionalProps();
    }
    void gameModelSetGameUseAdditionalProps(bool value) {
        gameModel_->setGameUseAdditionalProps(value);
    }
    int gameModelGetGameUseAdditionalPropsTag() const {
        return gameModel_->getGameUseAdditionalPropsTag();
    }
    void gameModelSetGameUseAdditionalPropsTag(int tag) {
        gameModel_->setGameUseAdditionalPropsTag(tag);
    }
    int gameModelGetGameEndType() const { return gameModel_->getGameEndType(); }
    void gameModelSetGameEndType(int type) { gameModel_->setGameEndType(type); }
    bool gameModelGetGameLevelComplish() const { return gameModel_->getGameLevelComplish(); }
    void gameModelSetGameLevelComplish(bool value) { gameModel_->setGameLevelComplish(value); }
    int gameModelGetGamePropsInfo() const { return gameModel_->getGamePropsInfo(); }
    int gameModelGetGameGetScore() const { return gameModel_->getGameGetScore(); }
    void gameModelSetGameGetScore(int score) { gameModel_->setGameGetScore(score); }
    int gameModelGetGameGetCoin() const { return gameModel_->getGameGetCoin(); }
    void gameModelSetGameGetCoin(int coins) { gameModel_->setGameGetCoin(coins); }
    int gameModelGetGameMaxCombo() const { return gameModel_->getGameMaxCombo(); }
    void gameModelSetGameMaxCombo(int combo) { gameModel_->setGameMaxCombo(combo); }
    int gameModelGetGameMaxMulti() const { return gameModel_->getGameMaxMulti(); }
    void gameModelSetGameMaxMulti(int multi) { gameModel_->setGameMaxMulti(multi); }
    long gameModelGetGameTimeStart() const { return gameModel_->getGameTimeStart(); }
    void gameModelSetGameTimeStart(long seconds) { gameModel_->setGameTimeStart(seconds); }
    long gameModelGetGameTimeEnd() const { return gameModel_->getGameTimeEnd(); }
    long gameModelGetGameTimePlay() const { return gameModel_->getGameTimePlay(); }
    bool gameModelGetIsCostEnergy() const { return gameModel_->getIsCostEnergy(); }
    void gameModelSetIsCostEnergy(bool value) { gameModel_->setIsCostEnergy(value); }
    int gameModelGetTaskTreasureTag() const { return gameModel_->getTaskTreasureTag(); }
    void gameModelSetTaskTreasureTag(int tag) { gameModel_->setTaskTreasureTag(tag); }
    // The same, under the name the game controller reads it by.
    int gameModelGetGameTaskTreasureTag() const { return gameModel_->getTaskTreasureTag(); }
    int gameModelGetStar1Status() const { return gameModel_->getStar1Status(); }
    int gameModelGetStar2Status() const { return gameModel_->getStar2Status(); }
    int gameModelGetStar3Status() const { return gameModel_->getStar3Status(); }
    bool gamemodelGetLevelMonsterIsAppear() const { return gameModel_->getIsAppearMonster(); }
    void gameModelSetLevelMonsterIsAppear(bool value) { gameModel_->setIsAppearMonster(value); }
    int gameModelGetGameTaskTime() const { return gameModel_->getGameTaskTime(); }
    void gameModelSetGameTaskTime(int seconds) { gameModel_->setGameTaskTime(seconds); }
    int gameModelGetRewardDiamond() const { return gameModel_->getRewardDiamond(); }
    void gameModelSetRewardDiamond(int count) { gameModel_->setRewardDiamond(count); }
    int gameModelGetRewardSilver() const { return gameModel_->getRewardSilver(); }
    void gameModelSetRewardSilver(int count) { gameModel_->setRewardSilver(count); }
    int gameModelGetRewardEnergy() const { return gameModel_->getRewardEnergy(); }
    void gameModelSetRewardEnergy(int count) { gameModel_->setRewardEnergy(count); }

protected:
    UserManager() = default;

private:
    AppLoadingLayer* appLoadingLayer_ = nullptr;
    UserModel* userModel_ = nullptr;
    int userChooseProps_ = 0;
    bool loadingSpriteAppear_ = false;
    bool isBackMapSceneNoEnergy_ = false;
    UserHudView* userHud_ = nullptr;
    bool isGameRestart_ = false;
    GameModel* gameModel_ = nullptr;
    LevelStatisticsList levelStatistics_;
};
