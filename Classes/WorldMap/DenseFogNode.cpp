#include "WorldMap/DenseFogNode.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/GradientLayer.h"

DenseFogNode* DenseFogNode::create() {
    return orv::createAutoreleased(new (std::nothrow) DenseFogNode(), &DenseFogNode::init);
}

bool DenseFogNode::init() {
    if (!Layer::init())
        return false;
    const orv::Size screen = orv::Director::getInstance()->getWinSize();
    setContentSize(orv::Size(0, 0));
    solid_ = orv::ColorLayer::create(orv::Color4B(0, 0, 0, kFogAlpha), screen.width, 0);
    solid_->setVisible(false);
    addChild(solid_);
    // Clear at its top, as dark as the solid part at its bottom.
    gradient_ = orv::GradientLayer::create(orv::Color4B(0, 0, 0, 0),
                                           orv::Color4B(0, 0, 0, kFogAlpha), orv::Point(0, -1));
    gradient_->setContentSize(orv::Size(screen.width, screen.height / 2));
    gradient_->setVisible(false);
    addChild(gradient_);
    return true;
}

void DenseFogNode::updateDenseFog(const orv::Point& point, float mapHeight) {
    // The gradient covers the map's width whatever its height; the height
    // only bounds what lies under the fog.
    static_cast<void>(mapHeight);
    const orv::Size screen = orv::Director::getInstance()->getWinSize();
    const float edge = point.y - fogOffsetY_ - screen.height / 2;
    gradient_->setVisible(true);
    gradient_->setPosition(0, edge);
    solid_->setVisible(true);
    solid_->setPosition(0, 0);
    solid_->setContentSize(orv::Size(screen.width, std::max(0.0f, edge)));
}
