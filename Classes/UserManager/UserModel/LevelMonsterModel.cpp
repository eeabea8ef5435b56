/*
 * Fills a monster record from a dictionary and draws its effect duration and trigger time at
 * random from the stored bounds. Each call draws again, so a caller that needs one stable value
 * must keep the result.
 */
#include "UserManager/UserModel/LevelMonsterModel.h"

#include <new>

#include "UserManager/UserModel/RecordSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"

LevelMonsterModel* LevelMonsterModel::createLevelMonsterModel(orv::Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) LevelMonsterModel(),
                                   &LevelMonsterModel::initLevelMonsterModel, dict);
}

bool LevelMonsterModel::initLevelMonsterModel(orv::Dictionary* dict) {
    // Still a success: the record is created and keeps the member defaults.
    if (!dict)
        return true;
    setMonsterType(dict->intForKey("MonsterType"));
    setMonsterLevel(dict->intForKey("MonsterLevel"));
    setMonsterAttackType(dict->intForKey("MonsterAttackType"));
    setMonsterAttackValue1(dict->intForKey("MonsterAttackValue1"));
    setMonsterAttackValue2(dict->intForKey("MonsterAttackValue2"));
    setEffectExistMaxTime(dict->intForKey("EffectExistMaxTime"));
    setEffectExistMinTime(dict->intForKey("EffectExistMinTime"));
    setTriggerTime(dict->intForKey("TriggerTime"));
    setTriggerTimeVar(dict->intForKey("TriggerTimeVar"));
    return true;
}

int LevelMonsterModel::getExactEffectExistTime() const {
    int span = getEffectExistMaxTime() - getEffectExistMinTime();
    // The cast drops the fraction and the random factor stays below 1, so the longest time itself
    // is not reached: with 10 and 17, a draw of 0.5 gives 10 + int(3.5) = 13, and the highest
    // result is 16.
    return getEffectExistMinTime() + static_cast<int>(record_support::randomFraction() * span);
}

int LevelMonsterModel::getExactTriggerTime() const {
    // With 15 and a spread of 15 the result runs from 15 to 29.
    return getTriggerTime() +
           static_cast<int>(record_support::randomFraction() * getTriggerTimeVar());
}
