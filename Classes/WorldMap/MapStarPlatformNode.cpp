/*
 * Builds a chapter's star plate from two counts given at creation: the plate picture lies at the
 * bottom with one "won/total" label above it, so 5 and 24 read "5/24". The counts themselves are
 * not stored, only the finished text.
 */
#include "WorldMap/MapStarPlatformNode.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/String.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"

MapStarPlatformNode* MapStarPlatformNode::create(int won, int total) {
    return orv::createAutoreleased(new (std::nothrow) MapStarPlatformNode(),
                                   &MapStarPlatformNode::initWithStars, won, total);
}

bool MapStarPlatformNode::initWithStars(int won, int total) {
    if (!Node::init())
        return false;
    addChild(orv::Sprite::createWithSpriteFrameName("map_t_starplatform.png"), 0);
    starLabel_ = orv::LabelTTF::create(
        orv::String::createWithFormat("%d/%d", won, total)->getString(), "Helvetica Bold", 9);
    starLabel_->setPosition(6, 1);
    addChild(starLabel_, 1);
    return true;
}
