#pragma once

#include <string>

#include "orv/base/Ref.h"

namespace orv {
class Dictionary;
}

// One prop the player owns (an element of "userPropsItem"). Its tag is
// derived from its information value, the prop's bit (tag t has bit 1 << t).
// A level picked in a panel is staged beside the real one until it is
// committed or dropped.
// Invariant: the staged level equals the level whenever nothing is staged.
class PropsModel : public orv::Ref {
public:
    // Nothing without a dictionary. Returns an autoreleased object.
    static PropsModel* createPropsModel(const orv::Dictionary* dict);

    // The smallest tag 0..19 whose bit is `info`; 20 for any other value,
    // which is also reported as an assertion failure.
    static int propsTagForInfo(int info);

    virtual bool initPropsModel(const orv::Dictionary* dict);

    virtual int getPropsTag() const { return propsTag_; }
    virtual void setPropsTag(int tag) { propsTag_ = tag; }
    virtual int getPropsInfo() const { return propsInfo_; }
    virtual void setPropsInfo(int info) { propsInfo_ = info; }
    virtual int getPropsCoinCount() const { return propsCoinCount_; }
    virtual void setPropsCoinCount(int count) { propsCoinCount_ = count; }
    virtual const std::string& getPropsName() const { return propsName_; }
    virtual void setPropsName(const std::string& name) { propsName_ = name; }
    virtual const std::string& getPropsNote() const { return propsNote_; }
    virtual void setPropsNote(const std::string& note) { propsNote_ = note; }
    virtual int getPropsLevel() const { return propsLevel_; }
    virtual void setPropsLevel(int level) { propsLevel_ = level; }
    virtual int getPropsParam1() const { return propsParam1_; }
    virtual void setPropsParam1(int value) { propsParam1_ = value; }
    virtual int getPropsParam2() const { return propsParam2_; }
    virtual void setPropsParam2(int value) { propsParam2_ = value; }
    virtual int getPropsLevelCache() const { return propsLevelCache_; }
    // Stages `level` and raises the staged flag.
    virtual void setPropsLevelCache(int level);
    virtual bool getExistCacheData() const { return existCacheData_; }
    virtual void setExistCacheData(bool exists) { existCacheData_ = exists; }

    // A staged level becomes the level.
    void attackCacheToRealData();
    // A staged level is dropped: the staged level goes back to the level.
    void cleanCacheData();

protected:
    PropsModel() = default;

private:
    int propsTag_ = -1;
    int propsInfo_ = 0;
    int propsCoinCount_ = 0;
    std::string propsName_;
    std::string propsNote_;
    int propsLevel_ = 0;
    int propsParam1_ = 0;
    int propsParam2_ = 0;
    int propsLevelCache_ = 0;
    bool existCacheData_ = false;
};
