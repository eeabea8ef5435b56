/*
 * Builds one result figure around the node's own origin: create() passes kind and value to
 * initDataItem(), which looks up the picture pair for that kind and stacks back, picture, caption
 * and number label.
 */
#include "WorldMap/FinishDataItemNode.h"

#include <new>
#include <string>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"

namespace {

struct Pictures {
    const char* picture;
    const char* caption;
};

// Indexed by Kind, so the rows must keep the enum's order: kind 2 (kCombo) takes the third pair.
const Pictures kPictures[] = {
    {"gameFinish_coin.png", "gameFinish_coin_t.png"},
    {"gameFinish_score.png", "gameFinish_score_t.png"},
    {"gameFinish_combo.png", "gameFinish_combo_t.png"},
    {"gameFinish_winstreak.png", "gameFinish_winstreak_t.png"},
};

}  // namespace

FinishDataItemNode* FinishDataItemNode::create(int kind, int value) {
    return orv::createAutoreleased(new (std::nothrow) FinishDataItemNode(),
                                   &FinishDataItemNode::initDataItem, kind, value);
}

bool FinishDataItemNode::initDataItem(int kind, int value) {
    // The range check has to stand before kPictures[kind] is read; a kind of -1 or 4 makes the
    // init fail here.
    if (!Node::init() || kind < kCoins || kind > kWinStreak)
        return false;
    kind_ = kind;
    const Pictures& pictures = kPictures[kind];
    addChild(orv::Sprite::createWithSpriteFrameName("gameFinish_item_bg.png"));
    orv::Sprite* picture = orv::Sprite::createWithSpriteFrameName(pictures.picture);
    picture->setPosition(0, 10);
    addChild(picture, 1);
    orv::Sprite* caption = orv::Sprite::createWithSpriteFrameName(pictures.caption);
    caption->setPosition(0, -8);
    addChild(caption, 1);
    valueLabel_ = orv::LabelTTF::create(std::to_string(value), "Helvetica Bold", 11);
    valueLabel_->setPosition(0, -21);
    addChild(valueLabel_, 2);
    return true;
}
