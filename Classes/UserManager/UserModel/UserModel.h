#pragma once

#include <string>

#include "UserManager/UserModel/PlayerStatisticsModel.h"
#include "orv/base/Ref.h"

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

class AdditionalPropsModel;
class PropsModel;
class UserSkillModel;

// The player's record as the server last sent it in a "userBaseInfo"
// dictionary. It is never stored on the device: every arrival of user data
// replaces the whole record.
// Invariants:
// - Every number reads 0, every flag false and every text empty until a
//   dictionary fills it, except the new unlocked level, which starts at -1.
// - The three item lists always exist (empty when the reply had none) and
//   hold PropsModel, AdditionalPropsModel and UserSkillModel records.
// - The player is new exactly when the current level is below -2; the
//   "BNewUser" entry of the reply does not decide it.
// - The sign-in data does not come with "userBaseInfo", so a freshly built
//   record has none until setUserLoginSignData() is given the login reply's
//   "logins".
class UserModel : public orv::Ref {
public:
    // Returns an autoreleased object; a null dictionary gives a fresh empty
    // record.
    static UserModel* createUserModel(orv::Dictionary* dict = nullptr);
    ~UserModel() override;

    virtual bool initUserModel(orv::Dictionary* dict);
    // Reads every user-data key of `dict` and rebuilds the three item lists.
    void updateUserModel(orv::Dictionary* dict);
    // Reads "IsFirstLoginToday" and replaces the sign-in list with the
    // "signs" entries sorted by their "DayNum", smallest first.
    void setUserLoginSignData(orv::Dictionary* dict);

    virtual bool getUserIsNew() const { return userIsNew_; }
    virtual void setUserIsNew(bool value) { userIsNew_ = value; }
    virtual bool getUserLogin() const { return userLogin_; }
    virtual void setUserLogin(bool value) { userLogin_ = value; }
    virtual int getUserDeckID() const { return userDeckID_; }
    virtual void setUserDeckID(int value) { userDeckID_ = value; }
    virtual const std::string& getUserToken() const { return userToken_; }
    virtual void setUserToken(const std::string& value) { userToken_ = value; }
    virtual const std::string& getServerURL() const { return serverURL_; }
    virtual void setServerURL(const std::string& value) { serverURL_ = value; }
    virtual const std::string& getUserPromoteCode() const { return userPromoteCode_; }
    virtual void setUserPromoteCode(const std::string& value) { userPromoteCode_ = value; }
    virtual int getRankChangeNum() const { return rankChangeNum_; }
    virtual void setRankChangeNum(int value) { rankChangeNum_ = value; }
    virtual int getUserRankNumber() const { return userRankNumber_; }
    virtual void setUserRankNumber(int value) { userRankNumber_ = value; }
    virtual const std::string& getUserAccount() const { return userAccount_; }
    virtual void setUserAccount(const std::string& value) { userAccount_ = value; }
    virtual const std::string& getUserNickName() const { return userNickName_; }
    virtual void setUserNickName(const std::string& value) { userNickName_ = value; }
    virtual int getUserMaxScore() const { return userMaxScore_; }
    virtual void setUserMaxScore(int value) { userMaxScore_ = value; }
    virtual int getUserCoin() const { return userCoin_; }
    virtual void setUserCoin(int value) { userCoin_ = value; }
    virtual int getUserDiamond() const { return userDiamond_; }
    virtual void setUserDiamond(int value) { userDiamond_ = value; }
    virtual int getUserEnergy() const { return userEnergy_; }
    virtual void setUserEnergy(int value) { userEnergy_ = value; }
    virtual int getUserExtraEnergyCount() const { return userExtraEnergyCount_; }
    virtual void setUserExtraEnergyCount(int value) { userExtraEnergyCount_ = value; }
    virtual int getExtraEnergyInterval() const { return extraEnergyInterval_; }
    virtual void setExtraEnergyInterval(int value) { extraEnergyInterval_ = value; }
    virtual int getUserAddEnergyTimer() const { return userAddEnergyTimer_; }
    virtual void setUserAddEnergyTimer(int value) { userAddEnergyTimer_ = value; }
    virtual int getUserAddEnergyInterval() const { return userAddEnergyInterval_; }
    virtual void setUserAddEnergyInterval(int value) { userAddEnergyInterval_ = value; }
    virtual int getUserMaxEnergyCount() const { return userMaxEnergyCount_; }
    virtual void setUserMaxEnergyCount(int value) { userMaxEnergyCount_ = value; }
    virtual int getUserNewUnLockLevelTag() const { return userNewUnLockLevelTag_; }
    virtual void setUserNewUnLockLevelTag(int value) { userNewUnLockLevelTag_ = value; }
    virtual int getUserNewUnlockChapterTag() const { return userNewUnlockChapterTag_; }
    virtual void setUserNewUnlockChapterTag(int value) { userNewUnlockChapterTag_ = value; }
    virtual int getUserCurTaskLevel() const { return userCurTaskLevel_; }
    virtual void setUserCurTaskLevel(int value) { userCurTaskLevel_ = value; }
    virtual int getUserMaxTaskLevel() const { return userMaxTaskLevel_; }
    virtual void setUserMaxTaskLevel(int value) { userMaxTaskLevel_ = value; }
    virtual int getUserCurTaskChapter() const { return userCurTaskChapter_; }
    virtual void setUserCurTaskChapter(int value) { userCurTaskChapter_ = value; }
    virtual int getUserMaxTaskChapter() const { return userMaxTaskChapter_; }
    virtual void setUserMaxTaskChapter(int value) { userMaxTaskChapter_ = value; }
    virtual int getUserTitleTag() const { return userTitleTag_; }
    virtual void setUserTitleTag(int value) { userTitleTag_ = value; }
    virtual int getUserWinStreak() const { return userWinStreak_; }
    virtual void setUserWinStreak(int value) { userWinStreak_ = value; }
    // Every game together ("PlayerStatistics"); zeros from a server without.
    const PlayerStatisticsModel& getUserStatistics() const { return userStatistics_; }
    virtual orv::Array* getPropsItemArray() const { return propsItemArray_; }
    // Retains the list and releases the previous one.
    virtual void setPropsItemArray(orv::Array* list);
    virtual orv::Array* getAdditionalPropsItemArray() const { return additionalPropsItemArray_; }
    // Retains the list and releases the previous one.
    virtual void setAdditionalPropsItemArray(orv::Array* list);
    virtual int getUserLastUseProps() const { return userLastUseProps_; }
    virtual void setUserLastUseProps(int value) { userLastUseProps_ = value; }
    virtual orv::Array* getUserSkillsItemArray() const { return userSkillsItemArray_; }
    // Retains the list and releases the previous one.
    virtual void setUserSkillsItemArray(orv::Array* list);
    virtual bool getIsFirstLoginToday() const { return isFirstLoginToday_; }
    virtual void setIsFirstLoginToday(bool value) { isFirstLoginToday_ = value; }
    // The sign-in entries (dictionaries), or null before the login reply.
    virtual orv::Array* getLoginSignItemArray() const { return loginSignItemArray_; }
    // Retains the list and releases the previous one.
    virtual void setLoginSignItemArray(orv::Array* list);

    // Lookups walk the list in order and return the first record whose tag
    // matches, or null. Borrowed: the record stays owned by the list.
    PropsModel* getPropsModel(int tag) const;
    AdditionalPropsModel* getAdditionalPropsModel(int tag) const;
    UserSkillModel* getUserSkillModel(int tag) const;
    int getPropsTotalKindCount() const;
    int getAdditionalPropsCountForAllPropsType() const;
    int getAdditionalPropsCountForAdditionalPropsType(int type) const;
    int getUserSkillModelCount() const;

protected:
    UserModel() = default;

private:
    void readScalars(orv::Dictionary* dict);
    void readItemLists(orv::Dictionary* dict);

    bool userIsNew_ = false;
    bool userLogin_ = false;
    int userDeckID_ = 0;
    std::string userToken_;
    std::string serverURL_;
    std::string userPromoteCode_;
    int rankChangeNum_ = 0;
    int userRankNumber_ = 0;
    std::string userAccount_;
    std::string userNickName_;
    int userMaxScore_ = 0;
    int userCoin_ = 0;
    int userDiamond_ = 0;
    int userEnergy_ = 0;
    int userExtraEnergyCount_ = 0;
    int extraEnergyInterval_ = 0;
    int userAddEnergyTimer_ = 0;
    int userAddEnergyInterval_ = 0;
    int userMaxEnergyCount_ = 0;
    int userNewUnLockLevelTag_ = -1;
    int userNewUnlockChapterTag_ = 0;
    int userCurTaskLevel_ = 0;
    int userMaxTaskLevel_ = 0;
    int userCurTaskChapter_ = 0;
    int userMaxTaskChapter_ = 0;
    int userTitleTag_ = 0;
    int userWinStreak_ = 0;
    PlayerStatisticsModel userStatistics_;
    orv::Array* propsItemArray_ = nullptr;
    orv::Array* additionalPropsItemArray_ = nullptr;
    int userLastUseProps_ = 0;
    orv::Array* userSkillsItemArray_ = nullptr;
    bool isFirstLoginToday_ = false;
    orv::Array* loginSignItemArray_ = nullptr;
};
