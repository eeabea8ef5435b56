/*
 * Queues request types in an array of string objects, adding at the front and taking from the
 * back.
 */
#include "NetworkManager/GameRequestModel.h"

#include <new>
#include <string>

#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"

GameRequestModel* GameRequestModel::createGameRequestModel() {
    return orv::createAutoreleased(new (std::nothrow) GameRequestModel(), &GameRequestModel::init);
}

GameRequestModel::~GameRequestModel() {
    ORV_SAFE_RELEASE(types_);
}

bool GameRequestModel::init() {
    types_ = orv::Array::create();
    // Keeps the array beyond this call; the destructor gives this reference back.
    types_->retain();
    return true;
}

void GameRequestModel::push(_RequestServerType type) {
    // Pushing 1 and then 2 leaves "2", "1", so pop returns 1 first.
    types_->insertObject(orv::String::create(std::to_string(type)), 0);
}

_RequestServerType GameRequestModel::pop() {
    if (!ORV_CHECK(!isEnd(), "请求队列已经空了"))
        return RequestType_None;
    auto* last = static_cast<orv::String*>(types_->lastObject());
    // Read before the removal below, which may free the string.
    int type = last->intValue();
    types_->removeLastObject();
    return static_cast<_RequestServerType>(type);
}

bool GameRequestModel::isEnd() const {
    return types_->count() == 0;
}

int GameRequestModel::count() const {
    return static_cast<int>(types_->count());
}
