/*
 * Copies a treasure's tag, name and collected flag out of a dictionary, so later changes to the
 * record leave the dictionary alone.
 */
#include "UserManager/UserModel/TreasureModel.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"

TreasureModel* TreasureModel::createTreasureModel(orv::Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) TreasureModel(),
                                   &TreasureModel::initTreasureModel, dict);
}

bool TreasureModel::initTreasureModel(orv::Dictionary* dict) {
    // Counts as success: the fields simply keep their defaults.
    if (!dict)
        return true;
    setTreasureTag(dict->intForKey("TreasureTag"));
    setTreasureName(dict->stringForKey("TreasureName"));
    setTreasureHaveCollect(dict->boolForKey("HaveCollect"));
    return true;
}
