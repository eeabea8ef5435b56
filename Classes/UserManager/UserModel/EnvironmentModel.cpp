#include "UserManager/UserModel/EnvironmentModel.h"

#include <new>

#include "orv/base/Dictionary.h"

EnvironmentModel* EnvironmentModel::createEnvironmentModel(orv::Dictionary* dict) {
    auto* model = new (std::nothrow) EnvironmentModel();
    if (model && model->initEnvironmentModel(dict)) {
        model->autorelease();
        return model;
    }
    delete model;
    return nullptr;
}

bool EnvironmentModel::initEnvironmentModel(orv::Dictionary* dict) {
    if (!dict)
        return true;
    setEnvironmentScreenMoveCount(dict->intForKey("EnvironmentScreenMoveCount"));
    setEnvironmentType(dict->intForKey("EnvironmentType"));
    return true;
}
