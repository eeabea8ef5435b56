#include "UserManager/UserModel/AdditionalPropsModel.h"

#include <new>

#include "orv/base/Dictionary.h"

AdditionalPropsModel* AdditionalPropsModel::createAdditionalPropsModel(
    const orv::Dictionary* dict) {
    auto* model = new (std::nothrow) AdditionalPropsModel();
    if (model && model->initAdditionalPropsModel(dict)) {
        model->autorelease();
        return model;
    }
    if (model)
        model->release();
    return nullptr;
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
