#pragma once

#include <string>

#include "orv/scene/Sprite.h"

// One prop button of the props bar: the grenade or one of the two
// detonators, waiting under a table card until that card comes on top.
// Invariants:
// - PropsFunc is the card function of its prop (2 grenade, 4 detonator);
//   CurIndex tells the two detonators apart (0 or 1; 0 for the grenade).
// - BundleObjectIndex is -1 until the prop has been hidden in a bundle.
class GamePropsItem : public orv::Sprite {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static GamePropsItem* createGamePropsItem(const std::string& frameName, int propsFunc,
                                              int index);
    bool initGamePropsItem(const std::string& frameName, int propsFunc, int index);

    virtual int getPropsFunc() const { return propsFunc_; }
    virtual void setPropsFunc(int func) { propsFunc_ = func; }
    virtual int getCurIndex() const { return curIndex_; }
    virtual void setCurIndex(int index) { curIndex_ = index; }
    virtual int getBundleObjectIndex() const { return bundleObjectIndex_; }
    virtual void setBundleObjectIndex(int index) { bundleObjectIndex_ = index; }

    // Floats up and down by kFloatHeight every kFloatSeconds, for ever.
    void runFloatAction();

    static constexpr float kFloatHeight = 5.0f;
    static constexpr float kFloatSeconds = 0.5f;
    static constexpr int kFloatActionTag = 77;

protected:
    GamePropsItem() = default;

private:
    int propsFunc_ = 0;
    int curIndex_ = 0;
    int bundleObjectIndex_ = -1;
};
