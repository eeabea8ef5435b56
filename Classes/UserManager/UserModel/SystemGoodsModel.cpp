/*
 * Fills a goods record from one catalogue dictionary and owns its four lists. Each list is fetched
 * with recordListForKey and stored through its setter, which hands the reference counting to
 * replaceRecordList; the destructor gives up the references held at the end. Initialisation has to
 * run before the lists are read, because the slots start out null.
 */
#include "UserManager/UserModel/SystemGoodsModel.h"

#include <new>

#include "UserManager/UserModel/RecordLists.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"

SystemGoodsModel* SystemGoodsModel::createSystemGoodsModel(const orv::Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) SystemGoodsModel(),
                                   &SystemGoodsModel::initSystemGoodsModel, dict);
}

SystemGoodsModel::~SystemGoodsModel() {
    ORV_SAFE_RELEASE(levelNeedDiamonds_);
    ORV_SAFE_RELEASE(levelNeedSilvers_);
    ORV_SAFE_RELEASE(param1_);
    ORV_SAFE_RELEASE(param2_);
}

bool SystemGoodsModel::initSystemGoodsModel(const orv::Dictionary* dict) {
    // Failing here is what makes creation yield nothing without a dictionary; the lists are then
    // still null, which the destructor's release macro tolerates.
    if (!dict)
        return false;
    setGoodsType(dict->intForKey("GoodsType"));
    setGoodsTag(dict->intForKey("GoodsTag"));
    setGoodsName(dict->stringForKey("GoodsName"));
    setFeeType(dict->intForKey("FeeType"));
    setPropsCount(dict->intForKey("PropsCount"));
    setPrice(dict->floatForKey("Price"));
    setNeedDiamondCount(dict->intForKey("NeedDiamondCount"));
    setMaxLevel(dict->intForKey("MaxLevel"));
    // The record gets an array of its own, so adding or removing elements later does not alter the
    // dictionary's array, though the elements themselves are shared.
    setLevelNeedDiamondsArray(recordListForKey(dict, "LevelNeedDiamonds"));
    setLevelNeedSilversArray(recordListForKey(dict, "LevelNeedSilverCount"));
    setPromoteTag(dict->intForKey("PromoteTag"));
    setPromoteStartTime(dict->stringForKey("PromoteStartTime"));
    setPromoteEndTime(dict->stringForKey("PromoteEndTime"));
    setNote(dict->stringForKey("Note"));
    setParam1Array(recordListForKey(dict, "Param1"));
    setParam2Array(recordListForKey(dict, "Param2"));
    return true;
}

void SystemGoodsModel::setLevelNeedDiamondsArray(orv::Array* array) {
    replaceRecordList(levelNeedDiamonds_, array);
}

void SystemGoodsModel::setLevelNeedSilversArray(orv::Array* array) {
    replaceRecordList(levelNeedSilvers_, array);
}

void SystemGoodsModel::setParam1Array(orv::Array* array) {
    replaceRecordList(param1_, array);
}

void SystemGoodsModel::setParam2Array(orv::Array* array) {
    // Null is turned into an empty array here too, so clearing a list through its setter keeps the
    // getter's result non-null.
    replaceRecordList(param2_, array);
}
