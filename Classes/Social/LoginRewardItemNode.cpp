/*
 * Draws one day's tile on the sign-in board and plays the stamp animation when that day is
 * claimed. create() leads to initWithEntry(), which reads the entry, settles the reward type, then
 * the icon, and finally builds the sprites in buildTile(). The stamp is made there in every case
 * and merely hidden on an unclaimed day, so loginSignIn() has only to reveal it.
 */
#include "Social/LoginRewardItemNode.h"

#include <new>

#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"

namespace {

constexpr float kStampStartScale = 1.5f;
constexpr float kStampDelay = 0.5f;
constexpr float kStampScaleSeconds = 0.8f;
constexpr float kStampFadeSeconds = 0.5f;
constexpr float kPulseSeconds = 0.8f;
constexpr float kAmountHeight = 30;

orv::Sprite* addFrame(orv::Node* parent, const std::string& frame, const orv::Point& position,
                      int zOrder) {
    orv::Sprite* sprite = orv::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

}  // namespace

LoginRewardItemNode* LoginRewardItemNode::create(int index, orv::Dictionary* entry) {
    return orv::createAutoreleased(new (std::nothrow) LoginRewardItemNode(),
                                   &LoginRewardItemNode::initWithEntry, index, entry);
}

std::string LoginRewardItemNode::iconFor(int type, int amount) {
    if (type == LoginRewardType_Diamond)
        return amount > 4 ? "loginSignin_item_diamond_2.png" : "loginSignin_item_diamond_1.png";
    // Each limit belongs to the lower picture, and the tests must stay in ascending order: 2000
    // gives coin_1, 2001 gives coin_2, 8000 gives coin_3 and 8001 gives coin_4. For diamonds the
    // larger picture starts at 5.
    if (amount <= 2000)
        return "loginSignin_item_coin_1.png";
    if (amount <= 5000)
        return "loginSignin_item_coin_2.png";
    if (amount <= 8000)
        return "loginSignin_item_coin_3.png";
    return "loginSignin_item_coin_4.png";
}

orv::Point LoginRewardItemNode::positionFor(int index) {
    // Indexes count from 0. The first four fill the upper row at x = 85, 190, 295 and 400; index 4
    // starts the lower row at 135, shifted by 50, so index 5 lies at 240.
    if (index <= 3)
        return orv::Point(85 + 105 * static_cast<float>(index), 195);
    return orv::Point(135 + 105 * static_cast<float>(index - 4), 95);
}

bool LoginRewardItemNode::initWithEntry(int index, orv::Dictionary* entry) {
    if (!Node::init())
        return false;
    index_ = index;
    // With a null entry nothing is read, and the tile is built from the fields' initial values.
    if (entry) {
        isSign_ = entry->boolForKey("IsSign");
        diamondCount_ = entry->intForKey("Diamonds");
        energyCount_ = entry->intForKey("EnergyCount");
        silverCount_ = entry->intForKey("Silvers");
    }
    // Diamonds win over silver: an entry with 5 diamonds and 3000 silvers shows 5 diamonds. The
    // type must be set before the icon is chosen, because getRewardAmount() depends on it.
    rewardType_ = diamondCount_ != 0 ? LoginRewardType_Diamond : LoginRewardType_Coin;
    iconStr_ = iconFor(rewardType_, getRewardAmount());
    buildTile();
    return true;
}

int LoginRewardItemNode::getRewardAmount() const {
    return rewardType_ == LoginRewardType_Diamond ? diamondCount_ : silverCount_;
}

void LoginRewardItemNode::buildTile() {
    orv::Sprite* background = addFrame(this, "loginSignin_item_bg.png", orv::Point(0, 0), 0);
    setContentSize(background->getContentSize());
    // The node's origin is the tile's centre; the content size is for hit
    // tests and layout only.
    setAnchorPoint(orv::Point(0, 0));
    addFrame(this, "loginSignin_item_shine.png", orv::Point(0, 0), 1);
    addFrame(this, iconStr_, orv::Point(0, -4), 2);

    orv::Sprite* banner = addFrame(this, "loginSignin_times_bg.png", orv::Point(0, -36), 3);
    orv::LabelTTF* day = orv::LabelTTF::create(
        orv::String::createWithFormat("第%d天", index_ + 1)->getString(), "Helvetica Bold", 12);
    // The label is a child of the banner, so half the banner's size puts it in the middle.
    day->setPosition(banner->getContentSize().width / 2, banner->getContentSize().height / 2);
    banner->addChild(day, 1);

    const bool diamonds = rewardType_ == LoginRewardType_Diamond;
    orv::Sprite* unit = orv::Sprite::createWithSpriteFrameName(
        diamonds ? "loginSignin_item_diamond_label.png" : "loginSignin_item_coin_label.png");
    orv::LabelAtlas* amount = orv::LabelAtlas::create(std::to_string(getRewardAmount()),
                                                      "CoinLabelAtlas2.png", 12, 16, '0');
    // The unit picture and the number side by side, the pair centred.
    const float unitWidth = unit->getContentSize().width;
    // If the number label could not be made, its width counts as 0 and the unit picture is centred
    // alone.
    const float amountWidth = amount ? amount->getContentSize().width : 0;
    // With a unit 30 wide and a number 36 wide, left is -33, the unit's centre is at -18 and the
    // number's at -33 + 30 + 18 = 15, so the pair spans -33 to 33.
    const float left = -(unitWidth + amountWidth) / 2;
    unit->setPosition(left + unitWidth / 2, kAmountHeight);
    addChild(unit, 4);
    if (amount) {
        amount->setAnchorPoint(orv::Point(0.5f, 0.5f));
        amount->setPosition(left + unitWidth + amountWidth / 2, kAmountHeight);
        addChild(amount, 4);
    }

    stampSprite_ = addFrame(this, "loginSignin_flag.png", orv::Point(0, 0), 5);
    stampSprite_->setVisible(isSign_);
}

void LoginRewardItemNode::loginSignIn() {
    if (isSign_)
        return;
    // Set before the animation starts, so a second call while it is running returns at once and
    // does not restart it.
    isSign_ = true;
    stampSprite_->setScale(kStampStartScale);
    stampSprite_->setOpacity(0);
    stampSprite_->setVisible(true);
    // After the 0.5 s delay the stamp shrinks for 0.8 s while fading in over the first 0.5 s. The
    // spawn lasts as long as its longer part, so the callback runs 1.3 s after the claim.
    stampSprite_->runAction(orv::Sequence::create({
        orv::DelayTime::create(kStampDelay),
        orv::Spawn::create(orv::ScaleTo::create(kStampScaleSeconds, 1.0f),
                           orv::FadeIn::create(kStampFadeSeconds)),
        orv::CallFunc::create([this] {
            // The pulse moves the whole tile, not only the stamp. Starting at 0.9, the scale each
            // round ends on, keeps the first round the same as the later ones.
            setScale(0.9f);
            runAction(orv::RepeatForever::create(
                orv::Sequence::create(orv::ScaleTo::create(kPulseSeconds, 1.1f),
                                      orv::ScaleTo::create(kPulseSeconds, 0.9f))));
        }),
    }));
}
