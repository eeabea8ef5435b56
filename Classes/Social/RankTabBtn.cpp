/*
 * Builds a tab from two sprites and keeps its selection state. It stores the target and selector
 * but does not call them: its owner asks containsWorldPoint() about a touch and reads them through
 * the getters.
 */
#include "Social/RankTabBtn.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Sprite.h"

RankTabBtn* RankTabBtn::create(int type, orv::Ref* target, orv::SEL_MenuHandler selector) {
    return orv::createAutoreleased(new (std::nothrow) RankTabBtn(), &RankTabBtn::initWithType, type,
                                   target, selector);
}

bool RankTabBtn::initWithType(int type, orv::Ref* target, orv::SEL_MenuHandler selector) {
    if (!Node::init())
        return false;
    type_ = type;
    target_ = target;
    selector_ = selector;
    background_ = orv::Sprite::createWithSpriteFrameName("srank_tab_btn.png");
    // The node takes the background's size, so the icon's place and the touch area both follow the
    // picture.
    setContentSize(background_->getContentSize());
    setAnchorPoint(orv::Point(0.5f, 0.5f));
    // Children are placed from the node's lower left corner: in a 100 x 40 tab both sprites go to
    // (50, 20).
    const orv::Point centre(getContentSize().width / 2, getContentSize().height / 2);
    background_->setPosition(centre);
    addChild(background_, 0);
    const char* icon = "srank_all_rank.png";
    if (type == SocialRankType_Friends)
        icon = "srank_friend_rank.png";
    else if (type == SocialRankType_Invite)
        icon = "srank_invite.png";
    orv::Sprite* iconSprite = orv::Sprite::createWithSpriteFrameName(icon);
    iconSprite->setPosition(centre);
    addChild(iconSprite, 1);
    setSelected(false);
    return true;
}

void RankTabBtn::setSelected(bool selected) {
    selected_ = selected;
    // White leaves the picture in its own colours.
    background_->setColor(selected ? orv::Color3B(255, 0, 0) : orv::Color3B(255, 255, 255));
}

bool RankTabBtn::containsWorldPoint(const orv::Point& world) const {
    // In node space the button's corner is (0, 0) wherever the tab stands, so the test needs no
    // position of its own.
    const orv::Point local = convertToNodeSpace(world);
    return orv::Rect(orv::Point(0, 0), getContentSize()).containsPoint(local);
}
