/*
 * Turns one dictionary into an extra-prop record: the factory passes a new object to the
 * initialiser, which refuses a null dictionary and otherwise copies four integers through the
 * virtual setters, so the record keeps no reference to the dictionary.
 */
#include "UserManager/UserModel/AdditionalPropsModel.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"

AdditionalPropsModel* AdditionalPropsModel::createAdditionalPropsModel(
    const orv::Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) AdditionalPropsModel(),
                                   &AdditionalPropsModel::initAdditionalPropsModel, dict);
}

bool AdditionalPropsModel::initAdditionalPropsModel(const orv::Dictionary* dict) {
    if (!dict)
        return false;
    setAdditionalPropsTag(dict->intForKey("addPropsTag"));
    setAdditionalPropsType(dict->intForKey("addPropsType"));
    setAdditionalPropsNeedDiamond(dict->intForKey("addPropsNeedDiamond"));
    setAdditionalPropsContentCount(dict->intForKey("addPropsContentCount"));
    return true;
}
