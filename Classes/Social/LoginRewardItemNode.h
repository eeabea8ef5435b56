#pragma once

#include <string>

#include "orv/scene/Node.h"

namespace orv {
class Dictionary;
class Sprite;
}  // namespace orv

// The kinds of a day's reward, as the board and the presentation name them.
enum LoginRewardType {
    LoginRewardType_None = 0,
    LoginRewardType_Coin = 1,
    LoginRewardType_Diamond = 2,
};

// One day of the sign-in board: the reward's icon on a shining tile, the day
// number on a banner, the amount, and the stamp of a signed day.
// Invariants:
// - The reward is diamonds when the entry's "Diamonds" is not 0, otherwise
//   coins; the energy is kept but not shown.
// - The stamp is visible exactly when the day is signed, from the moment
//   loginSignIn() stamps it.
class LoginRewardItemNode : public orv::Node {
public:
    // The tile of the entry at `index` of the sign-in list ("IsSign",
    // "Diamonds", "EnergyCount", "Silvers"). Returns an autoreleased object.
    static LoginRewardItemNode* create(int index, orv::Dictionary* entry);
    virtual bool initWithEntry(int index, orv::Dictionary* entry);

    // The icon frame of a reward of `type` worth `amount`.
    static std::string iconFor(int type, int amount);
    // Where tile `index` stands in the board's inner layer.
    static orv::Point positionFor(int index);

    // Stamps the day: the stamp lands and the tile pulses for ever. Nothing
    // when the day is signed already.
    void loginSignIn();

    int getRewardType() const { return rewardType_; }
    int getIndex() const { return index_; }
    bool getIsSign() const { return isSign_; }
    void setIsSign(bool value) { isSign_ = value; }
    int getSilverCount() const { return silverCount_; }
    int getEnergyCount() const { return energyCount_; }
    int getDiamondCount() const { return diamondCount_; }
    // The amount the tile shows: diamonds or coins by the reward type.
    int getRewardAmount() const;
    const std::string& getIconStr() const { return iconStr_; }
    void setIconStr(const std::string& frame) { iconStr_ = frame; }
    orv::Sprite* getStampSprite() const { return stampSprite_; }

protected:
    LoginRewardItemNode() = default;

private:
    void buildTile();

    int rewardType_ = LoginRewardType_Coin;
    int index_ = 0;
    bool isSign_ = false;
    int silverCount_ = 0;
    int energyCount_ = 0;
    int diamondCount_ = 0;
    std::string iconStr_;
    orv::Sprite* stampSprite_ = nullptr;
};
