#include "UserManager/UserModel/TimeModel.h"

#include <new>

#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "orv/base/CreateAutoreleased.h"

namespace {
constexpr int kExtraTimePropsTag = 0;
}

TimeModel* TimeModel::createTimeModel() {
    return orv::createAutoreleased(new (std::nothrow) TimeModel(), &TimeModel::initTimeModel);
}

bool TimeModel::initTimeModel() {
    return true;
}

void TimeModel::updatePropsRelative() {
    UserManager* manager = UserManager::sharedUserManager();
    setUseAdditionalTimeProps(manager->gameModelWheatherChoosePropsTag(kExtraTimePropsTag));
}

int TimeModel::getInitTime() const {
    UserManager* manager = UserManager::sharedUserManager();
    int seconds = manager->gameModelGetGameTaskTime();
    if (getUseAdditionalTimeProps()) {
        if (PropsModel* prop = manager->userModelGetUserPropsModel(kExtraTimePropsTag)) {
            seconds += prop->getPropsParam1();
        }
    }
    return seconds;
}
