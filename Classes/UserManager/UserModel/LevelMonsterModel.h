#pragma once

#include "orv/base/Ref.h"

namespace orv {
class Dictionary;
}

// The monster disaster of a level, from the card-data reply's
// "levelMonster". Without a dictionary the monster keeps the defaults the
// game ships with (type 1, level 1, effect 10 to 17 s, trigger 15 s + up to
// 15 s).
class LevelMonsterModel : public orv::Ref {
public:
    // Returns an autoreleased object.
    static LevelMonsterModel* createLevelMonsterModel(orv::Dictionary* dict);

    virtual bool initLevelMonsterModel(orv::Dictionary* dict);

    virtual int getMonsterType() const { return monsterType_; }
    virtual void setMonsterType(int value) { monsterType_ = value; }
    virtual int getMonsterLevel() const { return monsterLevel_; }
    virtual void setMonsterLevel(int value) { monsterLevel_ = value; }
    virtual int getMonsterAttackType() const { return monsterAttackType_; }
    virtual void setMonsterAttackType(int value) { monsterAttackType_ = value; }
    virtual int getMonsterAttackValue1() const { return monsterAttackValue1_; }
    virtual void setMonsterAttackValue1(int value) { monsterAttackValue1_ = value; }
    virtual int getMonsterAttackValue2() const { return monsterAttackValue2_; }
    virtual void setMonsterAttackValue2(int value) { monsterAttackValue2_ = value; }
    virtual int getEffectExistMaxTime() const { return effectExistMaxTime_; }
    virtual void setEffectExistMaxTime(int value) { effectExistMaxTime_ = value; }
    virtual int getEffectExistMinTime() const { return effectExistMinTime_; }
    virtual void setEffectExistMinTime(int value) { effectExistMinTime_ = value; }
    virtual int getTriggerTime() const { return triggerTime_; }
    virtual void setTriggerTime(int value) { triggerTime_ = value; }
    virtual int getTriggerTimeVar() const { return triggerTimeVar_; }
    virtual void setTriggerTimeVar(int value) { triggerTimeVar_ = value; }

    // Shortest + int(r x (longest - shortest)), r in [0, 1) drawn anew.
    int getExactEffectExistTime() const;
    // Trigger time + int(r x spread), r in [0, 1) drawn anew.
    int getExactTriggerTime() const;

protected:
    LevelMonsterModel() = default;

private:
    int monsterType_ = 1;
    int monsterLevel_ = 1;
    int monsterAttackType_ = 0;
    int monsterAttackValue1_ = 1;
    int monsterAttackValue2_ = 0;
    int effectExistMaxTime_ = 17;
    int effectExistMinTime_ = 10;
    int triggerTime_ = 15;
    int triggerTimeVar_ = 15;
};
