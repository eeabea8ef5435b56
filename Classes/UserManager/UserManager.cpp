/*
 * Keeps the current user record and game record behind one shared object and applies the rules
 * that span several of their fields. Server dictionaries come in through the setters, which build
 * new records from them and swap those in. Wallet and energy changes write to the user record and
 * then pass through userHudUpdate(), which settles the energy countdown before the HUD redraws. A
 * game starts with a fresh game record, collects its level data and progress there, and ends with
 * gameModelGetGameEndData().
 */
#include "UserManager/UserManager.h"

#include <new>

#include "GameScene/GameReplay.h"
#include "UserManager/UserHudView.h"
#include "UserManager/UserModel/AdditionalPropsModel.h"
#include "UserManager/UserModel/BundleModel.h"
#include "UserManager/UserModel/EnvironmentModel.h"
#include "UserManager/UserModel/FlopModel.h"
#include "UserManager/UserModel/LevelModel.h"
#include "UserManager/UserModel/LevelMonsterModel.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/RecordSupport.h"
#include "UserManager/UserModel/TaskWinBonusModel.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/platform/Random.h"

using orv::Array;
using orv::Dictionary;

namespace {

UserManager* sharedManager = nullptr;

constexpr int kPropsTagCount = 20;
constexpr int kJokerKind = 14;
// The first ten mission treasures of a level are free on their first play.
constexpr int kFreeFirstPlayTreasureMax = 10;

}  // namespace

// --- life ----------------------------------------------------------------------------

UserManager* UserManager::sharedUserManager() {
    if (!sharedManager) {
        sharedManager = new (std::nothrow) UserManager();
        // A manager whose records could not be made is deleted and the pointer cleared, so the
        // caller gets null and the next call tries again.
        if (sharedManager && !sharedManager->init()) {
            delete sharedManager;
            sharedManager = nullptr;
        }
    }
    return sharedManager;
}

void UserManager::purgeUserManager() {
    ORV_SAFE_RELEASE_NULL(sharedManager);
}

UserManager::~UserManager() {
    ORV_SAFE_RELEASE(userModel_);
    ORV_SAFE_RELEASE(gameModel_);
}

bool UserManager::init() {
    // The null dictionary gives an empty record, so the forwarding getters have something to read
    // before the first login.
    setUserModel(UserModel::createUserModel(nullptr));
    setGameModel(GameModel::createGameModel());
    return userModel_ && gameModel_;
}

void UserManager::setUserModel(UserModel* model) {
    record_support::replaceRetained(userModel_, model);
}

void UserManager::setGameModel(GameModel* model) {
    record_support::replaceRetained(gameModel_, model);
}

void UserManager::userManagerSetUserInfoData(Dictionary* dict) {
    GameReplay::notePlayerRecord(dict);
    // Replaces the whole record rather than merging: local changes since the last reply are gone,
    // and borrowed prop or skill records may be freed with the old one.
    setUserModel(UserModel::createUserModel(dict));
    userHudUpdate();
}

// --- wallet and energy -----------------------------------------------------------------

void UserManager::userModelAddUserCoin(int coins) {
    userModel_->setUserCoin(userModel_->getUserCoin() + coins);
    userHudUpdate();
}

void UserManager::userModelSubUserCoin(int coins) {
    userModel_->setUserCoin(userModel_->getUserCoin() - coins);
    userHudUpdate();
}

void UserManager::userModelAddUserDiamond(int diamonds) {
    userModel_->setUserDiamond(userModel_->getUserDiamond() + diamonds);
    userHudUpdate();
}

void UserManager::userModelSubUserDiamond(int diamonds) {
    userModel_->setUserDiamond(userModel_->getUserDiamond() - diamonds);
    userHudUpdate();
}

void UserManager::userModelAddUserEnergy(int energy) {
    userModel_->setUserEnergy(userModel_->getUserEnergy() + energy);
    userHudUpdate();
}

void UserManager::userModelSubUserEnergy(int energy) {
    // The cost comes from one pool and is never split: with 2 regular and 3 extra energy, a cost
    // of 1 leaves 1 and 3. The extra pool is touched only once the regular one is at 0 or below.
    if (userModel_->getUserEnergy() > 0) {
        userModel_->setUserEnergy(userModel_->getUserEnergy() - energy);
    } else if (userModel_->getUserExtraEnergyCount() > 0) {
        userModel_->setUserExtraEnergyCount(userModel_->getUserExtraEnergyCount() - energy);
    }
    userHudUpdate();
}

bool UserManager::userModelHasEnoughEnergy() const {
    return userModel_->getUserEnergy() > 0 || userModel_->getUserExtraEnergyCount() > 0;
}

void UserManager::userModelResetUserAddEnergyTimer() {
    // With a cap of 5 and an interval of 600, energy 3 and timer 0 restarts at 600, while timer
    // 250 stays at 250; energy 5 sets it to 0.
    if (userModel_->getUserEnergy() < userModel_->getUserMaxEnergyCount()) {
        if (userModel_->getUserAddEnergyTimer() <= 0) {
            userModel_->setUserAddEnergyTimer(userModel_->getUserAddEnergyInterval());
        }
    } else {
        userModel_->setUserAddEnergyTimer(0);
    }
}

void UserManager::userHudUpdate() {
    // The countdown is settled first so that the HUD redraws after it, not with the old value.
    userModelResetUserAddEnergyTimer();
    if (userHud_)
        userHud_->updateSelf();
}

void UserManager::userHudEnergyObjectCompleteOneTimerCallBack() {
    // The add ends in userHudUpdate(), which starts the next countdown if the energy is still
    // below the cap; the record's setter alone would leave the timer run out.
    userModelAddUserEnergy(1);
}

// --- props, extra props and skills ---------------------------------------------------------

bool UserManager::userModelUserHaveEnoughCoinChargeForPropsTag(int tag) const {
    PropsModel* prop = userModel_->getPropsModel(tag);
    if (!ORV_CHECK(prop != nullptr, "没有这个道具"))
        return false;
    return userModel_->getUserCoin() >= prop->getPropsCoinCount();
}

int UserManager::userModelGetUserPropsLevel(int tag) const {
    PropsModel* prop = userModel_->getPropsModel(tag);
    return prop ? prop->getPropsLevel() : 1;
}

int UserManager::userModelGetUserPropsLevelCache(int tag) const {
    PropsModel* prop = userModel_->getPropsModel(tag);
    return prop ? prop->getPropsLevelCache() : 1;
}

bool UserManager::userModelUserHaveEnoughDiamondChargeForAdditionalPropsTag(int tag) const {
    AdditionalPropsModel* prop = userModel_->getAdditionalPropsModel(tag);
    if (!ORV_CHECK(prop != nullptr, "没有这个额外道具"))
        return false;
    return userModel_->getUserDiamond() >= prop->getAdditionalPropsNeedDiamond();
}

int UserManager::userModelGetAdditionalPropsContentCount(int tag) const {
    AdditionalPropsModel* prop = userModel_->getAdditionalPropsModel(tag);
    return prop ? prop->getAdditionalPropsContentCount() : 0;
}

int UserManager::userModelGetUserSkillModelLevel(int tag) const {
    UserSkillModel* skill = userModel_->getUserSkillModel(tag);
    if (!ORV_CHECK(skill != nullptr, "没有这个灯神技能"))
        return 0;
    return skill->getSkillLevel();
}

// --- prop tags and random cards ----------------------------------------------------------

int UserManager::propsObjectPropsTag2PropsInfo(int tag) {
    // The range test keeps the shift defined, and 1u rather than 1 lets tag 31 reach the top bit.
    // Tag 3 gives 8.
    if (tag < 0 || tag >= 32)
        return 0;
    return static_cast<int>(1u << tag);
}

int UserManager::propsObjectPropsInfo2PropsTag(int info) {
    // Matches one exact bit: 8 gives tag 3, but 0 or a combination such as 6 (bits 1 and 2)
    // matches nothing and falls through to the assertion.
    for (int tag = 0; tag < kPropsTagCount; ++tag) {
        if (propsObjectPropsTag2PropsInfo(tag) == info)
            return tag;
    }
    ORV_ASSERT(false, "错误的道具类型");
    return kPropsTagCount;
}

Array* UserManager::commonInterfaceCardObjectRandomCardsArray(int count) {
    Array* cards = Array::create();
    if (!ORV_CHECK(count >= 1, "错误的卡牌个数"))
        return cards;
    for (int i = 0; i < count; ++i) {
        // The draw is 0 to 13, so adding 1 gives kinds 1 to 14.
        int kind = 1 + static_cast<int>(orv::random::arc4randomUniform(kJokerKind));
        cards->addObject(orv::String::createWithFormat("%d", kind));
    }
    return cards;
}

// --- game record -----------------------------------------------------------------------------

void UserManager::gameModelNew() {
    setGameModel(GameModel::createGameModel());
}

void UserManager::gameSceneNewGame(int map, int level, int treasure) {
    // The new record must come first, since the tags and the level data below are written into
    // whatever record is current.
    gameModelNew();
    gameModel_->setGameMapTag(map);
    gameModel_->setGameLevelTag(level);
    gameModel_->setTaskTreasureTag(treasure);
    gameModelSetLevelDict(GameWorldMapManager::getInstance()->getLevelInfo(level));
}

void UserManager::gameSceneRestartGame() {
    // The three tags are read as arguments before gameSceneNewGame() replaces the record they come
    // from.
    gameSceneNewGame(gameModel_->getGameMapTag(), gameModel_->getGameLevelTag(),
                     gameModel_->getTaskTreasureTag());
}

void UserManager::gameSceneCollectTreasure(int /*chapter*/, int /*level*/, int tag) {
    LevelModel* level = gameModel_->getLevelModel();
    if (!level)
        return;
    level->setTreasureHaveCollect(tag);
    // Tested after the mark, so collecting the last open treasure sets the flag at once.
    if (level->getLevelHaveCollectAllTreasures())
        gameModel_->setGameLevelComplish(true);
}

void UserManager::gameModelSetGameBundleHavelCollectTreasure(int index) {
    if (BundleModel* bundle = gameModel_->getBundleModelForBundleIndex(index)) {
        bundle->setBundleClearAllCards(true);
    }
}

void UserManager::gameModelSetGamePropsInfo(int bits) {
    gameModel_->setGamePropsInfo(bits);
    gameModel_->updateModelRelativePropsInfo();
}

bool UserManager::gameModelWheatherChoosePropsInfo(int info) const {
    // One shared bit is enough: with 5 stored, info 4 and info 6 both pass, while info 2 does not.
    return (gameModel_->getGamePropsInfo() & info) != 0;
}

bool UserManager::gameModelWheatherChoosePropsTag(int tag) const {
    // A tag outside 0 to 31 becomes 0 here, which shares no bit and so answers false.
    return gameModelWheatherChoosePropsInfo(propsObjectPropsTag2PropsInfo(tag));
}

void UserManager::gameModelChangeStarStatus(int star, int status) {
    switch (star) {
        case 0:
            gameModel_->setStar1Status(status);
            break;
        case 1:
            gameModel_->setStar2Status(status);
            break;
        case 2:
            gameModel_->setStar3Status(status);
            break;
        default:
            break;
    }
}

void UserManager::gameModelSetLevelDict(Dictionary* levelDict) {
    GameReplay::noteLevelInfo(levelDict);
    gameModel_->setLevelModel(LevelModel::createLevelModel(levelDict));
}

void UserManager::gameModelSetFlopDict(Dictionary* dict) {
    gameModel_->setFlopModel(FlopModel::createFlopModel(dict));
}

void UserManager::gameModelSetEnvitonmentDict(Dictionary* dict) {
    gameModel_->setEnvironmentModel(EnvironmentModel::createEnvironmentModel(dict));
}

void UserManager::gameModelSetTaskWinBonusDic(Dictionary* dict) {
    gameModel_->setWinBonusModel(TaskWinBonusModel::createTaskWinBonusModel(dict));
}

void UserManager::gameModelSetBundleArray(Array* bundles) {
    // A null input still installs an empty list, so bundles set earlier do not linger.
    Array* models = Array::create();
    if (bundles) {
        int index = 0;
        for (orv::Ref* entry : *bundles) {
            auto* bundleDict = dynamic_cast<Dictionary*>(entry);
            if (BundleModel* bundle = BundleModel::createBundleModel(index, bundleDict)) {
                models->addObject(bundle);
            }
            // Advances even when no model came back, so each bundle keeps its position in the
            // input as its index: if the second of three entries yields none, the list holds
            // bundles 0 and 2.
            ++index;
        }
    }
    gameModel_->setBundleModelArray(models);
}

void UserManager::gameModelSetLevelMonsterDict(Dictionary* dict) {
    gameModel_->setLevelMonsterModel(LevelMonsterModel::createLevelMonsterModel(dict));
    gameModel_->setIsAppearMonster(true);
}

void UserManager::gameModelSetTreasureHaveCollect(int tag) {
    if (LevelModel* level = gameModel_->getLevelModel())
        level->setTreasureHaveCollect(tag);
}

Dictionary* UserManager::gameModelGetGameEndData() {
    int treasure = gameModel_->getTaskTreasureTag();
    // This only ever switches the cost off; otherwise the flag keeps what it had. Treasure 0 or 11
    // skips the first-play lookup, while treasure 10 is free if that lookup answers true.
    if (userModelGetUserIsNew()) {
        gameModel_->setIsCostEnergy(false);
    } else if (treasure >= 1 && treasure <= kFreeFirstPlayTreasureMax &&
               GameWorldMapManager::getInstance()->checkLevelIsFirst2Play(
                   gameModel_->getGameLevelTag(), treasure)) {
        gameModel_->setIsCostEnergy(false);
    }
    // Comes last so that the cost flag is settled before the result is built.
    return gameModel_->getGameEndSendData();
}
