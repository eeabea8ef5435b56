/*
 * Turns the server's user dictionary into the player's record and answers lookups on it. An update
 * runs in a fixed order: plain values, then the three item lists, then the new-player flag, which
 * depends on the level just read. The lists are built anew and swapped in through their setters,
 * so a record pointer fetched earlier must not be kept across an update. Sign-in data has its own
 * path through setUserLoginSignData() and is untouched by an update.
 */
#include "UserManager/UserModel/UserModel.h"

#include <algorithm>
#include <new>
#include <vector>

#include "UserManager/UserModel/AdditionalPropsModel.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/RecordSupport.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"

using orv::Array;
using orv::Dictionary;
using record_support::replaceRetained;

namespace {

// Records built from the dictionaries of one reply array, in order. Entries
// that are not dictionaries are skipped: the server sends none, and a record
// made from nothing would only hide the mistake.
template <class Record, class Factory>
Array* buildRecordList(Dictionary* dict, const char* key, Factory factory) {
    Array* list = Array::create();
    Array* source = dict ? dict->arrayForKey(key) : nullptr;
    if (!source)
        return list;
    for (orv::Ref* entry : *source) {
        auto* entryDict = dynamic_cast<Dictionary*>(entry);
        // Skipping closes the gap: a dictionary, a string and a dictionary give two records, so a
        // position in the list need not match the position in the reply.
        if (!entryDict)
            continue;
        // A null from the factory is left out, so code that walks the list can use its entries
        // without a null check.
        if (Record* record = factory(entryDict))
            list->addObject(record);
    }
    return list;
}

// The first match wins when tags repeat. The cast is unchecked, so the list must hold only
// `Record` objects; buildRecordList() ensures that for the lists it makes, and callers of the
// public list setters have to keep to it too.
template <class Record, class TagOf>
Record* findFirst(const Array* list, int tag, TagOf tagOf) {
    if (!list)
        return nullptr;
    for (orv::Ref* entry : *list) {
        auto* record = static_cast<Record*>(entry);
        if (tagOf(record) == tag)
            return record;
    }
    return nullptr;
}

// A list not yet set counts as empty.
int countOf(const Array* list) {
    return list ? static_cast<int>(list->count()) : 0;
}

}  // namespace

UserModel* UserModel::createUserModel(Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) UserModel(), &UserModel::initUserModel, dict);
}

UserModel::~UserModel() {
    // These balance the retain made by each list setter. The sign-in list may still be null here,
    // as none exists before sign-in data arrives.
    ORV_SAFE_RELEASE(propsItemArray_);
    ORV_SAFE_RELEASE(additionalPropsItemArray_);
    ORV_SAFE_RELEASE(userSkillsItemArray_);
    ORV_SAFE_RELEASE(loginSignItemArray_);
}

bool UserModel::initUserModel(Dictionary* dict) {
    if (dict) {
        updateUserModel(dict);
    } else {
        // Gives the three lists their empty arrays; without this call they would stay null in a
        // fresh record.
        readItemLists(nullptr);
    }
    return true;
}

// A null dictionary keeps the plain values but empties the three item lists. The flag is set last
// because it needs the level from readScalars() and must override the value stored there: level -3
// makes the player new, level -2 does not.
void UserModel::updateUserModel(Dictionary* dict) {
    readScalars(dict);
    readItemLists(dict);
    // The level decides, whatever "BNewUser" said: the server marks a player
    // who has not played the tutorial games with a level below -2.
    setUserIsNew(getUserCurTaskLevel() < -2);
}

// Each value is assigned whether or not its key is present, so a missing key does not preserve
// what an earlier reply had set.
void UserModel::readScalars(Dictionary* dict) {
    if (!dict)
        return;
    // Provisional: updateUserModel() overwrites this flag once the level is known.
    setUserIsNew(dict->boolForKey("BNewUser"));
    setUserLogin(dict->boolForKey("UserLogin"));
    setServerURL(dict->stringForKey("ServerUrl"));
    setUserPromoteCode(dict->stringForKey("PromoteCode"));
    setRankChangeNum(dict->intForKey("RankChange"));
    setUserRankNumber(dict->intForKey("RankNo"));
    setUserDeckID(dict->intForKey("NDeckID"));
    setUserMaxScore(dict->intForKey("NMaxScore"));
    setUserToken(dict->stringForKey("UserToken"));
    setUserAccount(dict->stringForKey("UserAccount"));
    setUserNickName(dict->stringForKey("UserNickName"));
    setUserCoin(dict->intForKey("UserCoin"));
    setUserDiamond(dict->intForKey("UserDiamond"));
    setUserEnergy(dict->intForKey("UserEnergy"));
    setUserAddEnergyTimer(dict->intForKey("UserAddEnergyTimer"));
    setUserAddEnergyInterval(dict->intForKey("UserAddEnergyInterval"));
    setUserMaxEnergyCount(dict->intForKey("UserMaxEnergyCount"));
    setUserExtraEnergyCount(dict->intForKey("ExtraEnergyCount"));
    setExtraEnergyInterval(dict->intForKey("ExtraEnergyInterval"));
    setUserCurTaskLevel(dict->intForKey("CurTaskLevel"));
    setUserNewUnLockLevelTag(dict->intForKey("NewUnLockLevelTag"));
    setUserMaxTaskLevel(dict->intForKey("MaxTaskLevel"));
    setUserWinStreak(dict->intForKey("WinStreak"));
    setUserCurTaskChapter(dict->intForKey("CurTaskChapter"));
    setUserNewUnlockChapterTag(dict->intForKey("NewUnLockChapterTag"));
    setUserMaxTaskChapter(dict->intForKey("MaxTaskChapter"));
    setUserTitleTag(dict->intForKey("PlayerTitleTag"));
    setUserLastUseProps(dict->intForKey("LastUseProps"));
    // Replaced as a whole, in place, so a reference from getUserStatistics() shows the new figures
    // after an update.
    userStatistics_ =
        PlayerStatisticsModel::fromDictionary(dict->dictionaryForKey("PlayerStatistics"));
}

// A missing key replaces the former list with an empty one instead of keeping it.
void UserModel::readItemLists(Dictionary* dict) {
    setPropsItemArray(buildRecordList<PropsModel>(
        dict, "userPropsItem", [](Dictionary* d) { return PropsModel::createPropsModel(d); }));
    setAdditionalPropsItemArray(buildRecordList<AdditionalPropsModel>(
        dict, "userAdditionalPropsItem",
        [](Dictionary* d) { return AdditionalPropsModel::createAdditionalPropsModel(d); }));
    setUserSkillsItemArray(buildRecordList<UserSkillModel>(
        dict, "userSkillsItem",
        [](Dictionary* d) { return UserSkillModel::createUserSkillModel(d); }));
}

void UserModel::setUserLoginSignData(Dictionary* dict) {
    // Sign-in data that arrived earlier stays as it is.
    if (!dict)
        return;
    setIsFirstLoginToday(dict->boolForKey("IsFirstLoginToday"));
    // The sort works on a copy of the pointers, so the reply's own array keeps its order. Without
    // "signs" the copy is empty and an empty list is stored, which differs from the null seen
    // before any sign-in data.
    std::vector<orv::Ref*> entries;
    if (Array* signs = dict->arrayForKey("signs"))
        entries = signs->data();
    // Days 3, 1, 2 come out as 1, 2, 3. An entry that is not a dictionary is kept and counts as
    // day 0, so it lands before day 1.
    auto dayOf = [](orv::Ref* entry) {
        auto* sign = dynamic_cast<Dictionary*>(entry);
        return sign ? sign->intForKey("DayNum") : 0;
    };
    // Stable, so that two entries of one day keep the order they came in.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](orv::Ref* a, orv::Ref* b) { return dayOf(a) < dayOf(b); });
    Array* sorted = Array::createWithCapacity(entries.size());
    for (orv::Ref* entry : entries)
        sorted->addObject(entry);
    setLoginSignItemArray(sorted);
}

void UserModel::setPropsItemArray(Array* list) {
    replaceRetained(propsItemArray_, list);
}

void UserModel::setAdditionalPropsItemArray(Array* list) {
    replaceRetained(additionalPropsItemArray_, list);
}

void UserModel::setUserSkillsItemArray(Array* list) {
    replaceRetained(userSkillsItemArray_, list);
}

void UserModel::setLoginSignItemArray(Array* list) {
    replaceRetained(loginSignItemArray_, list);
}

PropsModel* UserModel::getPropsModel(int tag) const {
    return findFirst<PropsModel>(propsItemArray_, tag,
                                 [](PropsModel* p) { return p->getPropsTag(); });
}

AdditionalPropsModel* UserModel::getAdditionalPropsModel(int tag) const {
    return findFirst<AdditionalPropsModel>(
        additionalPropsItemArray_, tag,
        [](AdditionalPropsModel* p) { return p->getAdditionalPropsTag(); });
}

UserSkillModel* UserModel::getUserSkillModel(int tag) const {
    return findFirst<UserSkillModel>(userSkillsItemArray_, tag,
                                     [](UserSkillModel* s) { return s->getSkillTag(); });
}

int UserModel::getPropsTotalKindCount() const {
    return countOf(propsItemArray_);
}

int UserModel::getAdditionalPropsCountForAllPropsType() const {
    return countOf(additionalPropsItemArray_);
}

int UserModel::getAdditionalPropsCountForAdditionalPropsType(int type) const {
    if (!additionalPropsItemArray_)
        return 0;
    int count = 0;
    for (orv::Ref* entry : *additionalPropsItemArray_) {
        // The cast is unchecked, as in findFirst(). For records of types 1, 2 and 1, asking for
        // type 1 gives 2.
        if (static_cast<AdditionalPropsModel*>(entry)->getAdditionalPropsType() == type)
            ++count;
    }
    return count;
}

int UserModel::getUserSkillModelCount() const {
    return countOf(userSkillsItemArray_);
}
