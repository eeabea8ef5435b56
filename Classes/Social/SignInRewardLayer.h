#pragma once

#include "orv/scene/Layer.h"

namespace orv {
class LabelAtlas;
class Sprite;
}  // namespace orv

// The day's reward presented over the sign-in board: its icon over a
// turning shine, "+N" below, and bursts. Any touch takes it away.
// Invariants: while on the stage it swallows every touch at kTouchPriority;
// the first touch removes it.
class SignInRewardLayer : public orv::Layer {
public:
    static constexpr int kTouchPriority = -138;

    // A reward of `type` (LoginRewardType) worth `amount`. Returns an
    // autoreleased object.
    static SignInRewardLayer* create(int type, int amount);
    virtual bool initWithReward(int type, int amount);

    int getRewardType() const { return rewardType_; }
    int getAmount() const { return amount_; }
    orv::Sprite* getIconSprite() const { return iconSprite_; }
    orv::LabelAtlas* getAmountLabel() const { return amountLabel_; }

    void onEnter() override;
    bool onTouchBegan(orv::Touch* touch) override;

protected:
    SignInRewardLayer() = default;

private:
    int rewardType_ = 0;
    int amount_ = 0;
    orv::Sprite* iconSprite_ = nullptr;
    orv::LabelAtlas* amountLabel_ = nullptr;
};
