/*
 * Creates an autoreleased collect record; its starting values come from the class's member
 * initialisers, not from init().
 */
#include "GameScene/GameObject/CardCollectModel.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"

CardCollectModel* CardCollectModel::createCardCollectModel() {
    return orv::createAutoreleased(new (std::nothrow) CardCollectModel(), &CardCollectModel::init);
}

bool CardCollectModel::init() {
    return true;
}
