#include "UserManager/UserModel/TreasureModel.h"

#include <new>

#include "orv/base/Dictionary.h"

TreasureModel* TreasureModel::createTreasureModel(orv::Dictionary* dict) {
    auto* model = new (std::nothrow) TreasureModel();
    if (model && model->initTreasureModel(dict)) {
        model->autorelease();
        return model;
    }
    delete model;
    return nullptr;
}

bool TreasureModel::initTreasureModel(orv::Dictionary* dict) {
    if (!dict)
        return true;
    setTreasureTag(dict->intForKey("TreasureTag"));
    setTreasureName(dict->stringForKey("TreasureName"));
    setTreasureHaveCollect(dict->boolForKey("HaveCollect"));
    return true;
}
