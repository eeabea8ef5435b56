/*
 * Reads a skill from its dictionary and holds a picked level apart from the real one. After
 * setSkillLevelCache() stages a level, it is either committed or dropped, and both calls do
 * nothing unless the staged flag is up. From level 2 with 3 staged, committing leaves both at 3
 * and dropping leaves both at 2.
 */
#include "UserManager/UserModel/UserSkillModel.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"

UserSkillModel* UserSkillModel::createUserSkillModel(const orv::Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) UserSkillModel(),
                                   &UserSkillModel::initUserSkillModel, dict);
}

bool UserSkillModel::initUserSkillModel(const orv::Dictionary* dict) {
    // Reports failure, so a skill without data is not passed off as one with default values.
    if (!dict)
        return false;
    setSkillLevel(dict->intForKey("SkillLevel"));
    setSkillName(dict->stringForKey("SkillName"));
    setSkillNote(dict->stringForKey("SkillNote"));
    setSkillParam1(dict->intForKey("SkillParam1"));
    setSkillParam2(dict->intForKey("SkillParam2"));
    setSkillTag(dict->intForKey("SkillTag"));
    setExistLevelCache(false);
    // Written directly because setSkillLevelCache() would raise the staged flag; the level must
    // already have been read.
    skillLevelCache_ = getSkillLevel();
    return true;
}

void UserSkillModel::setSkillLevelCache(int level) {
    skillLevelCache_ = level;
    setExistLevelCache(true);
}

void UserSkillModel::attackLevelCacheToRealData() {
    if (!getExistLevelCache())
        return;
    setSkillLevel(skillLevelCache_);
    setExistLevelCache(false);
}

void UserSkillModel::cleanLevelCacheData() {
    if (!getExistLevelCache())
        return;
    skillLevelCache_ = getSkillLevel();
    setExistLevelCache(false);
}
