#include "GameScene/GameObject/CardCollectModel.h"

#include <new>

CardCollectModel* CardCollectModel::createCardCollectModel() {
    auto* model = new (std::nothrow) CardCollectModel();
    if (model && model->init()) {
        model->autorelease();
        return model;
    }
    delete model;
    return nullptr;
}

bool CardCollectModel::init() {
    return true;
}
