/*
 * Builds a prop sprite from a cached frame and gives it an endless bob. The createGamePropsItem
 * factory passes its arguments on to initGamePropsItem, while runFloatAction is a separate call.
 */
#include "GameScene/GameObject/GamePropsItem.h"

#include <new>

#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/services/SpriteFrameCache.h"

GamePropsItem* GamePropsItem::createGamePropsItem(const std::string& frameName, int propsFunc,
                                                  int index) {
    return orv::createAutoreleased(new (std::nothrow) GamePropsItem(),
                                   &GamePropsItem::initGamePropsItem, frameName, propsFunc, index);
}

bool GamePropsItem::initGamePropsItem(const std::string& frameName, int propsFunc, int index) {
    orv::SpriteFrame* frame = orv::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    // The prop fields are set only after the sprite has its picture, so a missing frame ends here.
    if (!frame || !initWithSpriteFrame(frame))
        return false;
    propsFunc_ = propsFunc;
    curIndex_ = index;
    return true;
}

void GamePropsItem::runFloatAction() {
    // Without this stop, a second call would run two bobs at once and their moves would add up.
    stopActionByTag(kFloatActionTag);
    orv::Action* bob = orv::RepeatForever::create(
        orv::Sequence::create(orv::MoveBy::create(kFloatSeconds, orv::Point(0, kFloatHeight)),
                              orv::MoveBy::create(kFloatSeconds, orv::Point(0, -kFloatHeight))));
    bob->setTag(kFloatActionTag);
    runAction(bob);
}
