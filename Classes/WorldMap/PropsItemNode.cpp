/*
 * Draws one selectable prop and answers questions about it from the user record. The node stores
 * only the prop's index and looks the model up on each call, so the getters follow the record
 * while the two labels change only on refresh. Selection has no field of its own: the mark's
 * visibility is the state. A tap goes to the target given at creation, and this class does not
 * change the selection by itself.
 */
#include "WorldMap/PropsItemNode.h"

#include <cstdio>
#include <new>

#include "HelperClass/AnimationStrong.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/widgets/Menu.h"

namespace {

const char* const kChosenBack = "map_props_item_btn_nor.png";
const char* const kUnchosenBack = "map_props_item_btn_sel.png";
constexpr float kGlowFrameSeconds = 0.125f;
constexpr int kGlowFrames = 10;

// A format with one placeholder simply ignores b, which is why it can default to 0. Text beyond
// 127 bytes would be cut, so longer formats need a larger buffer.
std::string formatted(const char* format, int a, int b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

PropsItemNode* PropsItemNode::create(int index, orv::Ref* target, orv::SEL_MenuHandler selector) {
    return orv::createAutoreleased(new (std::nothrow) PropsItemNode(),
                                   &PropsItemNode::initPropsItem, index, target, selector);
}

bool PropsItemNode::initPropsItem(int index, orv::Ref* target, orv::SEL_MenuHandler selector) {
    if (!Node::init())
        return false;
    index_ = index;
    button_ = MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName(kUnchosenBack),
                                          target, selector);
    // The tag lets the receiver tell which prop was pressed: index 3 gives 1003, and subtracting
    // kButtonTagBase gives the index back.
    button_->setTag(kButtonTagBase + index);
    orv::Menu* menu = orv::Menu::create();
    menu->setPosition(0, 0);
    menu->setHandlerPriority(kButtonTouchPriority);
    menu->addChild(button_);
    addChild(menu);

    orv::Sprite* picture =
        orv::Sprite::createWithSpriteFrameName(formatted("prop_item_%d.png", index + 1));
    picture->setScale(0.6f);
    picture->setPosition(0, 3);
    addChild(picture, 1);
    glow_ = orv::Sprite::createWithSpriteFrameName("map_props_item_effect_1.png");
    glow_->setVisible(false);
    // The animation is started once and repeats while hidden too; selecting only toggles
    // visibility. Ten frames of 0.125 s make a round of 1.25 s.
    glow_->runAction(
        orv::RepeatForever::create(orv::Animate::create(AnimationStrong::animationWithFrameString(
            "map_props_item_effect", 1, kGlowFrames, kGlowFrameSeconds, false))));
    addChild(glow_, 2);
    mark_ = orv::Sprite::createWithSpriteFrameName("map_props_choose_mark.png");
    mark_->setPosition(12, 12);
    mark_->setVisible(false);
    addChild(mark_, 4);
    levelLabel_ = orv::LabelTTF::create("", "Helvetica Bold", 8);
    levelLabel_->setPosition(-9, 14);
    addChild(levelLabel_, 3);
    priceLabel_ = orv::LabelTTF::create("", "Helvetica Bold", 8);
    priceLabel_->setColor(orv::Color3B(255, 220, 90));
    priceLabel_->setPosition(0, -16);
    addChild(priceLabel_, 3);
    // Must come after both labels exist, because refresh writes to them without a check.
    refresh();
    return true;
}

PropsModel* PropsItemNode::getPropsModel() const {
    return UserManager::sharedUserManager()->userModelGetUserPropsModel(index_);
}

// This and the next two getters give 0 for a missing prop, so its labels read "Lv0" and "0".
int PropsItemNode::getPropsInfo() const {
    PropsModel* prop = getPropsModel();
    return prop ? prop->getPropsInfo() : 0;
}

int PropsItemNode::getCoinCount() const {
    PropsModel* prop = getPropsModel();
    return prop ? prop->getPropsCoinCount() : 0;
}

int PropsItemNode::getPropsLevel() const {
    PropsModel* prop = getPropsModel();
    return prop ? prop->getPropsLevel() : 0;
}

// The text is chosen by the model's own tag, not by index_, and the numbers come from its
// parameters. With tag 2 and parameters 3 and 2, the text names 3 cards of one column and 2 of
// another. A missing prop or an unknown tag gives an empty text.
std::string PropsItemNode::getPropsDescription() const {
    PropsModel* prop = getPropsModel();
    if (!prop)
        return "";
    const int first = prop->getPropsParam1();
    switch (prop->getPropsTag()) {
        case 0:
            return formatted("加时间:增加游戏时间%d秒", first);
        case 1:
            return formatted("手雷:炸掉横的一排%d张扑克", first);
        case 2:
            return formatted("雷管:炸掉一列中的%d张,另一列的%d张", first, prop->getPropsParam2());
        case 3:
            return formatted("额外扑克:增加%d张额外的扑克", first);
        case 4:
            return formatted("两连牌:两张连续牌%d处地方随机出现", first);
        default:
            return "";
    }
}

// Valid only after initPropsItem, which creates the mark hidden, so a new item starts unselected.
bool PropsItemNode::getItemIsSelected() const {
    return mark_->isVisible();
}

void PropsItemNode::setItemSelected(bool selected) {
    mark_->setVisible(selected);
    glow_->setVisible(selected);
    // The chosen item takes the plain back and the glow over it.
    button_->getNormalSprite()->setDisplayFrameWithName(selected ? kChosenBack : kUnchosenBack);
}

void PropsItemNode::refresh() {
    levelLabel_->setString(formatted("Lv%d", getPropsLevel()));
    priceLabel_->setString(formatted("%d", getCoinCount()));
}
