/*
 * Builds a level's treasure records from its dictionary and answers questions about them by index
 * or by tag. Index lookups go through getTreasureModelForIndex, which clamps. Public tag lookups
 * first turn the tag into an index, so an unknown tag lands on the first treasure, while the
 * private findTreasure reports it as null. Collecting a treasure changes the record inside the
 * list, which getLevelHaveCollectAllTreasures later reads.
 */
#include "UserManager/UserModel/LevelModel.h"

#include <algorithm>
#include <new>

#include "UserManager/UserModel/RecordSupport.h"
#include "UserManager/UserModel/TreasureModel.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"

using orv::Array;
using orv::Dictionary;

LevelModel* LevelModel::createLevelModel(Dictionary* levelDict) {
    return orv::createAutoreleased(new (std::nothrow) LevelModel(), &LevelModel::initLevelModel,
                                   levelDict);
}

LevelModel::~LevelModel() {
    ORV_SAFE_RELEASE(treasureModelArray_);
}

bool LevelModel::initLevelModel(Dictionary* levelDict) {
    Array* treasures = Array::create();
    Array* source = levelDict ? levelDict->arrayForKey("LevelTreasureArray") : nullptr;
    if (source) {
        for (orv::Ref* entry : *source) {
            auto* treasureDict = dynamic_cast<Dictionary*>(entry);
            // Entries that are not dictionaries are skipped without leaving a gap, so an index
            // here can differ from the position in the source: in dictionary, text, dictionary the
            // last one gets index 1.
            if (!treasureDict)
                continue;
            if (TreasureModel* treasure = TreasureModel::createTreasureModel(treasureDict)) {
                treasures->addObject(treasure);
            }
        }
    }
    setTreasureModelArray(treasures);
    return true;
}

void LevelModel::setTreasureModelArray(Array* list) {
    record_support::replaceRetained(treasureModelArray_, list);
}

int LevelModel::getTreasureCount() const {
    return treasureModelArray_ ? static_cast<int>(treasureModelArray_->count()) : 0;
}

int LevelModel::treasureTag2TreasureIndex(int tag) const {
    for (int i = 0; i < getTreasureCount(); ++i) {
        if (getTreasureModelForIndex(i)->getTreasureTag() == tag)
            return i;
    }
    // 0 is also a valid index, so a caller cannot tell a miss from a match on the first treasure.
    return 0;
}

int LevelModel::treasureIndex2TreasureTag(int index) const {
    TreasureModel* treasure = getTreasureModelForIndex(index);
    return treasure ? treasure->getTreasureTag() : 0;
}

TreasureModel* LevelModel::getTreasureModelForIndex(int index) const {
    int count = getTreasureCount();
    if (count == 0)
        return nullptr;
    // The empty list has to be handled before this, since std::clamp needs its low bound not above
    // its high one and a count of 0 would give 0 and -1. With three treasures, index -1 becomes 0
    // and 7 becomes 2.
    index = std::clamp(index, 0, count - 1);
    // The unchecked cast relies on the list holding only TreasureModel objects, as initLevelModel
    // builds it; a list given to the setter must do the same.
    return static_cast<TreasureModel*>(treasureModelArray_->objectAtIndex(index));
}

TreasureModel* LevelModel::getTreasureModelForTag(int tag) const {
    return getTreasureModelForIndex(treasureTag2TreasureIndex(tag));
}

TreasureModel* LevelModel::findTreasure(int tag) const {
    for (int i = 0; i < getTreasureCount(); ++i) {
        TreasureModel* treasure = getTreasureModelForIndex(i);
        if (treasure->getTreasureTag() == tag)
            return treasure;
    }
    return nullptr;
}

void LevelModel::setTreasureHaveCollect(int tag) {
    // Not through getTreasureModelForTag: its fallback to the first treasure
    // would mark a treasure the player never won.
    if (TreasureModel* treasure = findTreasure(tag))
        treasure->setTreasureHaveCollect(true);
}

bool LevelModel::getLevelHaveCollectAllTreasures() const {
    for (int i = 0; i < getTreasureCount(); ++i) {
        if (!getTreasureModelForIndex(i)->getTreasureHaveCollect())
            return false;
    }
    return true;
}
