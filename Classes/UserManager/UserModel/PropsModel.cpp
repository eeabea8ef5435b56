/*
 * Fills a prop record from a dictionary and handles the staging of a level. setPropsLevelCache
 * stages a value and raises the flag; then either attackCacheToRealData commits it or
 * cleanCacheData drops it, and both do nothing while the flag is down.
 */
#include "UserManager/UserModel/PropsModel.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"

namespace {

constexpr int kPropsKinds = 20;

}  // namespace

PropsModel* PropsModel::createPropsModel(const orv::Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) PropsModel(), &PropsModel::initPropsModel,
                                   dict);
}

int PropsModel::propsTagForInfo(int info) {
    for (int tag = 0; tag < kPropsKinds; ++tag) {
        // The shift binds tighter than the comparison, so 8 gives tag 3, while 0 or a value with
        // several bits such as 6 matches no tag.
        if (info == 1 << tag)
            return tag;
    }
    ORV_ASSERT(false, "错误的道具类型");
    return kPropsKinds;
}

bool PropsModel::initPropsModel(const orv::Dictionary* dict) {
    if (!dict)
        return false;
    setPropsInfo(dict->intForKey("PropsTag"));
    // Derived from the information value, which therefore has to be set first.
    setPropsTag(propsTagForInfo(getPropsInfo()));
    setPropsCoinCount(dict->intForKey("PropsGoldCount"));
    setPropsName(dict->stringForKey("PropsName"));
    setPropsNote(dict->stringForKey("PropsNote"));
    setPropsLevel(dict->intForKey("PropsLevel"));
    setPropsParam1(dict->intForKey("PropsParam1"));
    setPropsParam2(dict->intForKey("PropsParam2"));
    // Written directly because setPropsLevelCache would raise the staged flag.
    propsLevelCache_ = getPropsLevel();
    setExistCacheData(false);
    return true;
}

void PropsModel::setPropsLevelCache(int level) {
    propsLevelCache_ = level;
    setExistCacheData(true);
}

void PropsModel::attackCacheToRealData() {
    if (!getExistCacheData())
        return;
    // The staged value already equals the new level afterwards, so only the flag is left to lower.
    setPropsLevel(propsLevelCache_);
    setExistCacheData(false);
}

void PropsModel::cleanCacheData() {
    if (!getExistCacheData())
        return;
    propsLevelCache_ = getPropsLevel();
    setExistCacheData(false);
}
