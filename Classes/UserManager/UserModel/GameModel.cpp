/*
 * Keeps the record of one game and turns it into the dictionary posted to the server. A new record
 * starts with only its time record; the other sub-records arrive through setters that retain the
 * new object and release the old, and the destructor gives up whatever is still held. Once the
 * results and the end time are filled in, the send method reads them back through the getters and
 * writes each value as text. The bundle list supplies the seven treasure tags, while the flop and
 * time records can be told to reread the props.
 */
#include "UserManager/UserModel/GameModel.h"

#include <cstdint>
#include <new>
#include <optional>

#include "HelperClass/StringCipher.h"
#include "UserManager/UserModel/BundleModel.h"
#include "UserManager/UserModel/EnvironmentModel.h"
#include "UserManager/UserModel/FlopModel.h"
#include "UserManager/UserModel/LevelModel.h"
#include "UserManager/UserModel/LevelMonsterModel.h"
#include "UserManager/UserModel/RecordSupport.h"
#include "UserManager/UserModel/TaskWinBonusModel.h"
#include "UserManager/UserModel/TimeModel.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"

using orv::Dictionary;
using orv::String;
using record_support::replaceRetained;

namespace {

constexpr int kBundleCount = 7;

// Takes long long so that int tags and long times share one format and reach the record as decimal
// text.
void putInt(Dictionary* record, const char* key, long long value) {
    record->setObject(String::createWithFormat("%lld", value), key);
}

void putFlag(Dictionary* record, const char* key, bool value) {
    putInt(record, key, value ? 1 : 0);
}

// An id too short to have a check value (the server's ids and the default
// are longer) is sent with 0, which the server does not accept as genuine.
long long transactionCheckValue(const std::string& id) {
    std::optional<std::int64_t> check = encryptInputString(id.c_str());
    return check ? static_cast<long long>(*check) : 0;
}

}  // namespace

GameModel* GameModel::createGameModel() {
    return orv::createAutoreleased(new (std::nothrow) GameModel(), &GameModel::initGameModel);
}

GameModel::~GameModel() {
    ORV_SAFE_RELEASE(environmentModel_);
    ORV_SAFE_RELEASE(timeModel_);
    ORV_SAFE_RELEASE(bundleModelArray_);
    ORV_SAFE_RELEASE(flopModel_);
    ORV_SAFE_RELEASE(levelModel_);
    ORV_SAFE_RELEASE(winBonusModel_);
    ORV_SAFE_RELEASE(levelMonsterModel_);
}

bool GameModel::initGameModel() {
    // The setter retains the autoreleased time record; without that it would not outlive the
    // current autorelease pool.
    setTimeModel(TimeModel::createTimeModel());
    return timeModel_ != nullptr;
}

// The start time must be set first, because changing it later does not recompute the play time. A
// start of 100 and an end of 160 give 60 seconds.
void GameModel::setGameTimeEnd(long seconds) {
    gameTimeEnd_ = seconds;
    gameTimePlay_ = gameTimeEnd_ - gameTimeStart_;
}

void GameModel::setEnvironmentModel(EnvironmentModel* model) {
    replaceRetained(environmentModel_, model);
}
void GameModel::setTimeModel(TimeModel* model) {
    replaceRetained(timeModel_, model);
}
void GameModel::setBundleModelArray(orv::Array* bundles) {
    replaceRetained(bundleModelArray_, bundles);
}
void GameModel::setFlopModel(FlopModel* model) {
    replaceRetained(flopModel_, model);
}
void GameModel::setLevelModel(LevelModel* model) {
    replaceRetained(levelModel_, model);
}
void GameModel::setWinBonusModel(TaskWinBonusModel* model) {
    replaceRetained(winBonusModel_, model);
}
void GameModel::setLevelMonsterModel(LevelMonsterModel* model) {
    replaceRetained(levelMonsterModel_, model);
}

BundleModel* GameModel::getBundleModelForBundleIndex(int index) const {
    // A missing list counts as zero bundles, so every index then fails the check below and the
    // caller gets null instead of a crash.
    int count = bundleModelArray_ ? static_cast<int>(bundleModelArray_->count()) : 0;
    if (!ORV_CHECK(index >= 0 && index < count, "错误的卡牌束下标"))
        return nullptr;
    return static_cast<BundleModel*>(bundleModelArray_->objectAtIndex(index));
}

// Call this after the chosen props change. Either sub-record may be absent, as the flop is until
// level data arrives, and is then skipped.
void GameModel::updateModelRelativePropsInfo() {
    if (flopModel_)
        flopModel_->updatePropsRelative();
    if (timeModel_)
        timeModel_->updatePropsRelative();
}

void GameModel::writeBundleAwardTags(Dictionary* record) const {
    // Keys count from 1 and bundles from 0, so bundle 0 is written under "C1BTag" and bundle 6
    // under "C7BTag".
    static const char* const keys[kBundleCount] = {"C1BTag", "C2BTag", "C3BTag", "C4BTag",
                                                   "C5BTag", "C6BTag", "C7BTag"};
    int count = bundleModelArray_ ? static_cast<int>(bundleModelArray_->count()) : 0;
    for (int i = 0; i < kBundleCount; ++i) {
        // A record without level data (a game that never got its cards) has
        // won no bundle treasure.
        int tag = -1;
        // All seven keys are written even when the list is short or missing. A bundle whose
        // treasure was not won also reports -1, so the two cases look the same in the record.
        if (i < count) {
            tag =
                static_cast<BundleModel*>(bundleModelArray_->objectAtIndex(i))->getBundleAwardTag();
        }
        putInt(record, keys[i], tag);
    }
}

Dictionary* GameModel::getGameEndSendData() const {
    Dictionary* record = Dictionary::create();
    record->setString(getTransactionIDStr(), "TransactionID");
    // The check value is computed from the same id that was stored just above, so the two entries
    // always match.
    putInt(record, "TransactionID1", transactionCheckValue(getTransactionIDStr()));
    putInt(record, "TaskID", getGameID());
    putInt(record, "TaskCardsID", getGameCardsID());
    putInt(record, "TotalScore", getGameGetScore());
    putInt(record, "TotalSilver", getGameGetCoin());
    putInt(record, "LongestRun", getGameMaxCombo());
    putInt(record, "MaxMultiplier", getGameMaxMulti());
    writeBundleAwardTags(record);
    putFlag(record, "BWin", getGameLevelComplish());
    putInt(record, "StartTimeTicks", getGameTimeStart());
    putInt(record, "EndTimeTicks", getGameTimeEnd());
    // This is the stored play time, not a fresh subtraction, so the end time must have been set
    // before the record is built.
    putInt(record, "UseTimeSeconds", getGameTimePlay());
    putInt(record, "FailureReason", getGameEndType());
    putInt(record, "UsedProps", getGamePropsInfo());
    putInt(record, "UseExtraProps", getGameUseAdditionalPropsTag());
    putFlag(record, "IsCostHP", getIsCostEnergy());
    putInt(record, "StarID", getTaskTreasureTag());
    // The keys count stars from 0 and the getters from 1: the first star's status goes under
    // "Star0" and the third's under "Star2".
    putInt(record, "Star0", getStar1Status());
    putInt(record, "Star1", getStar2Status());
    putInt(record, "Star2", getStar3Status());
    return record;
}
