/*
 * Flies a multiplier badge to the score panel as one action sequence: a rise, a short pause, a
 * curve, then a callback that informs the game manager and removes the badge.
 */
#include "GameScene/GameObject/MultiObject.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "GameScene/GameManager.h"
#include "HelperClass/BezierToAndRotationAction.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Sprite.h"

namespace {

constexpr float kRise = 80.0f;
constexpr float kCurveSpeed = 200.0f;

}  // namespace

MultiObject* MultiObject::createMultiObject(int multi) {
    return orv::createAutoreleased(new (std::nothrow) MultiObject(), &MultiObject::initMultiObject,
                                   multi);
}

bool MultiObject::initMultiObject(int multi) {
    if (!Node::init())
        return false;
    multiNum_ = multi;
    char frame[48];
    std::snprintf(frame, sizeof frame, "gamelayer_multi_%d_16.png", multi);
    mainSprite_ = orv::Sprite::createWithSpriteFrameName(frame);
    // The panel's own multiplier picture has the same top-centre anchor, so the arriving badge
    // covers it exactly.
    mainSprite_->setAnchorPoint(orv::Point(0.5f, 1));
    addChild(mainSprite_);
    return true;
}

float MultiObject::curveDuration(const orv::Point& from, const orv::Point& to) {
    // The panel lies to the right of every bundle; the magnitude keeps the
    // duration sound should a start ever lie right of the panel.
    return std::fabs(to.x - from.x) / kCurveSpeed;
}

void MultiObject::runActionStart(const orv::Point& from, const orv::Point& to) {
    startPos_ = from;
    endPos_ = to;
    setPosition(from);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Signed, unlike the duration: it scales how far the control points stand off the ends. For dx
    // 200 and dy 150 it is 1, which puts the first point 100 above the risen start and the second
    // 150 below the target.
    const float k = dx / kCurveSpeed;
    const orv::Point risen = from + orv::Point(0, kRise);
    orv::BezierConfig curve;
    curve.controlPoint1 = orv::Point(risen.x, risen.y + (dy - 50) * k);
    curve.controlPoint2 = to - orv::Point(0, dy * k);
    curve.endPosition = to;
    // The sequence lasts half a second plus the curve; a dx of 300 adds 1.5 s.
    runAction(orv::Sequence::create({
        orv::MoveBy::create(0.2f, orv::Point(0, kRise)),
        orv::DelayTime::create(0.3f),
        BezierToAndRotationAction::create(curveDuration(from, to), curve),
        orv::CallFunc::create([this] { runActionEnd(); }),
    }));
}

void MultiObject::runActionEnd() {
    if (GameManager* manager = GameManager::sharedGameManagerIfAny())
        manager->scoreObjectSetMultiDisplay();
    removeFromParent();
}
