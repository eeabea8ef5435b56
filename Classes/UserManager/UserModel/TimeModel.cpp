/*
 * Works out the time a game's clock starts from, taking both the base time and the prop's bonus
 * from the shared user manager. The chosen flag is a copy taken by updatePropsRelative(), so that
 * has to run before getInitTime() for a newly chosen prop to count.
 */
#include "UserManager/UserModel/TimeModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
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
    // Summed wide and held to the int range: both figures come from the
    // server and their sum must not wrap round.
    std::int64_t seconds = manager->gameModelGetGameTaskTime();
    if (getUseAdditionalTimeProps()) {
        // The flag alone is not enough: without a record for the tag nothing is added. A base of
        // 60 with a parameter of 10 gives 70.
        if (PropsModel* prop = manager->userModelGetUserPropsModel(kExtraTimePropsTag)) {
            seconds += prop->getPropsParam1();
        }
    }
    // The explicit type lets the int limits be compared with the wide sum; 2147483647 + 10 yields
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
