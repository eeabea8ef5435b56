/*
 * Reads a level's two scenery numbers from a dictionary. A null dictionary counts as success here
 * and leaves both at zero, so a level without scenery data still gets a record.
 */
#include "UserManager/UserModel/EnvironmentModel.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"

EnvironmentModel* EnvironmentModel::createEnvironmentModel(orv::Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) EnvironmentModel(),
                                   &EnvironmentModel::initEnvironmentModel, dict);
}

bool EnvironmentModel::initEnvironmentModel(orv::Dictionary* dict) {
    if (!dict)
        return true;
    setEnvironmentScreenMoveCount(dict->intForKey("EnvironmentScreenMoveCount"));
    setEnvironmentType(dict->intForKey("EnvironmentType"));
    return true;
}
