/*
 * Shows one entry of the player's props list as a tile and passes taps on to the panel. The tile
 * keeps only an index and looks the record up each time, since an update of the user data replaces
 * the list and its records. A tap goes to the panel first, and the tile's look changes afterwards.
 * The panel is not retained, so it must stay alive as long as the tile can be tapped.
 */
#include "UserManager/UserObject/PropsInfoNode.h"

#include <cstdio>
#include <new>

#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/UserModel.h"
#include "UserManager/UserObject/PropsObjectV2.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

std::string format(const char* pattern, int value) {
    // Holds 31 characters and the terminator; longer text is cut. The longest pattern used here,
    // the picture name, needs at most 25 with any int.
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

PropsInfoNode* PropsInfoNode::create(int index, PropsObjectV2* panel) {
    return orv::createAutoreleased(new (std::nothrow) PropsInfoNode(),
                                   &PropsInfoNode::initWithIndex, index, panel);
}

bool PropsInfoNode::initWithIndex(int index, PropsObjectV2* panel) {
    if (!Node::init())
        return false;
    index_ = index;
    panel_ = panel;
    // Reads index_, so that must be set first. Checking before any child is made lets a bad index
    // fail early.
    if (!getPropsModel())
        return false;
    back_ = orv::Sprite::createWithSpriteFrameName("prop_item_bg_nor.png");
    addChild(back_, 0);
    // Picture names count from 1: index 0 uses "prop_item_1.png".
    const std::string picture = format("prop_item_%d.png", index + 1);
    // The callback holds a bare `this`, so the button must not fire once the tile is gone.
    button_ = orv::MenuItemSprite::create(orv::Sprite::createWithSpriteFrameName(picture),
                                          orv::Sprite::createWithSpriteFrameName(picture),
                                          [this](orv::Ref*) { touched(); });
    orv::Menu* menu = orv::Menu::createWithItem(button_);
    menu->setPosition(0, 0);
    addChild(menu, 1);
    level_ = orv::LabelTTF::create("", "Helvetica", 10);
    level_->setAnchorPoint(orv::Point(0, 1));
    level_->setPosition(-24, 33);
    addChild(level_, 2);
    price_ = orv::LabelTTF::create("", "Helvetica", 10);
    price_->setAnchorPoint(orv::Point(1, 0));
    price_->setPosition(23, -32);
    addChild(price_, 2);
    mark_ = orv::Sprite::createWithSpriteFrameName("prop_item_selected.png");
    mark_->setVisible(false);
    addChild(mark_, 3);
    // Fills both labels, so it has to come after they are created.
    updateLabelInfo();
    return true;
}

PropsModel* PropsInfoNode::getPropsModel() const {
    // The player's props in the order the record lists them.
    orv::Array* props = UserManager::sharedUserManager()->getUserModel()->getPropsItemArray();
    // With 3 props, indexes 0 to 2 pass. A list that has shrunk since the tile was made gives
    // null, which callers must expect.
    if (!props || index_ < 0 || static_cast<std::size_t>(index_) >= props->count())
        return nullptr;
    return static_cast<PropsModel*>(props->data()[static_cast<std::size_t>(index_)]);
}

void PropsInfoNode::updateLabelInfo() {
    // Without a record the labels keep their last text.
    if (PropsModel* props = getPropsModel()) {
        level_->setString(format("Lv%d", props->getPropsLevel()));
        price_->setString(format("%d", props->getPropsCoinCount()));
    }
}

// Changes only the flag and the look; the panel is not told, which is left to touched().
void PropsInfoNode::setSelected(bool selected) {
    selected_ = selected;
    mark_->setVisible(selected);
    back_->setDisplayFrame(orv::SpriteFrameCache::getInstance()->spriteFrameByName(
        selected ? "prop_item_bg_sel.png" : "prop_item_bg_nor.png"));
}

void PropsInfoNode::touched() {
    PropsModel* props = getPropsModel();
    if (!props || !panel_ || panel_->isFlying())
        return;
    // Cancelling always clears the tile, while choosing can be refused: if the panel returns
    // false, the tile stays unselected.
    if (selected_) {
        panel_->userCancelChooseProps(index_, props->getPropsInfo(), props->getPropsCoinCount());
        setSelected(false);
    } else if (panel_->userChooseProps(index_, props->getPropsInfo(), props->getPropsCoinCount())) {
        setSelected(true);
    }
}
