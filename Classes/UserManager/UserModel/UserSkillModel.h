#pragma once

#include <string>

#include "orv/base/Ref.h"

namespace orv {
class Dictionary;
}

// One genie skill of the player (an element of "userSkillsItem"). A level
// picked in the store is staged beside the real one until it is committed or
// dropped.
// Invariant: the staged level equals the level whenever nothing is staged.
class UserSkillModel : public orv::Ref {
public:
    // Nothing without a dictionary. Returns an autoreleased object.
    static UserSkillModel* createUserSkillModel(const orv::Dictionary* dict);

    virtual bool initUserSkillModel(const orv::Dictionary* dict);

    virtual int getSkillLevel() const { return skillLevel_; }
    virtual void setSkillLevel(int level) { skillLevel_ = level; }
    virtual const std::string& getSkillName() const { return skillName_; }
    virtual void setSkillName(const std::string& name) { skillName_ = name; }
    virtual const std::string& getSkillNote() const { return skillNote_; }
    virtual void setSkillNote(const std::string& note) { skillNote_ = note; }
    virtual int getSkillParam1() const { return skillParam1_; }
    virtual void setSkillParam1(int value) { skillParam1_ = value; }
    virtual int getSkillParam2() const { return skillParam2_; }
    virtual void setSkillParam2(int value) { skillParam2_ = value; }
    virtual int getSkillTag() const { return skillTag_; }
    virtual void setSkillTag(int tag) { skillTag_ = tag; }
    virtual bool getExistLevelCache() const { return existLevelCache_; }
    virtual void setExistLevelCache(bool exists) { existLevelCache_ = exists; }
    virtual int getSkillLevelCache() const { return skillLevelCache_; }
    // Stages `level` and raises the staged flag.
    virtual void setSkillLevelCache(int level);

    // A staged level becomes the level.
    void attackLevelCacheToRealData();
    // A staged level is dropped: the staged level goes back to the level.
    void cleanLevelCacheData();

protected:
    UserSkillModel() = default;

private:
    int skillLevel_ = 0;
    std::string skillName_;
    std::string skillNote_;
    int skillParam1_ = 0;
    int skillParam2_ = 0;
    int skillTag_ = 0;
    bool existLevelCache_ = false;
    int skillLevelCache_ = 0;
};
