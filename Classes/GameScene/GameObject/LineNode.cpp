/*
 * Animates one line across the table: it spreads from the left edge, glows while two particles
 * sweep along it, and shrinks to its middle. Timed sequences end in callbacks, runAppearActionEnd
 * and runDisappearActionEnd, which report to the line object if one is set. The phases share the
 * effect and particle pointers, so runAppearActionStart must have run before
 * runDisappearActionStart, which moves the same particles.
 */
#include "GameScene/GameObject/LineNode.h"

#include <new>

#include "GameScene/GameObject/LineObject.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/scene/Sprite.h"

namespace {

constexpr float kFieldWidth = 480.0f;
constexpr float kHalfWidth = 240.0f;
constexpr float kSweepSeconds = 2.0f;

}  // namespace

LineNode* LineNode::lineNode() {
    return orv::createAutoreleased(new (std::nothrow) LineNode(), &LineNode::init);
}

bool LineNode::init() {
    if (!Node::init())
        return false;
    lineSprite_ = orv::Sprite::createWithSpriteFrameName("timebonus_line.png");
    lineSprite_->setScaleX(0);
    addChild(lineSprite_);
    return true;
}

orv::ParticleSystem* LineNode::addEffect(const char* file, float x) {
    orv::ParticleSystem* effect = orv::ParticleSystem::create(file);
    effect->setPosition(x, 0);
    addChild(effect, 1);
    return effect;
}

void LineNode::runAppearActionStart(int y) {
    setPosition(0, static_cast<float>(y));
    const float width = lineSprite_->getContentSize().width;
    // A picture 240 wide gets a stretch of 2 to fill the 480 field; one without width keeps 1
    // instead of dividing by zero.
    const float stretch = width > 0 ? kFieldWidth / width : 1.0f;
    lineSprite_->runAction(orv::ScaleTo::create(kAppearSeconds, stretch, 1.0f));
    leftEffect_ = addEffect("particle_timeline_node.plist", 0);
    rightEffect_ = addEffect("particle_timeline_node.plist", 0);
    // The node itself travels from x 0 to 240 in the same time, so a piece moving to -240 inside
    // it stays at the left edge while its partner runs to 480.
    leftEffect_->runAction(orv::MoveTo::create(kAppearSeconds, orv::Point(-kHalfWidth, 0)));
    rightEffect_->runAction(orv::MoveTo::create(kAppearSeconds, orv::Point(kHalfWidth, 0)));
    leftParticle_ = addEffect("LineParticle.plist", 0);
    rightParticle_ = addEffect("LineParticle.plist", 0);
    leftParticle_->runAction(orv::MoveBy::create(kAppearSeconds, orv::Point(-kHalfWidth, 0)));
    rightParticle_->runAction(orv::MoveBy::create(kAppearSeconds, orv::Point(kHalfWidth, 0)));
    runAction(orv::Sequence::create(
        orv::MoveTo::create(kAppearSeconds, orv::Point(kHalfWidth, static_cast<float>(y))),
        orv::CallFunc::create([this] { runAppearActionEnd(); })));
}

void LineNode::runAppearActionEnd() {
    removeEndEffects();
    for (orv::ParticleSystem* particle : {leftParticle_, rightParticle_}) {
        particle->stopAllActions();
        const bool left = particle == leftParticle_;
        particle->runAction(orv::RepeatForever::create(orv::Sequence::create(
            orv::MoveTo::create(kSweepSeconds, orv::Point(left ? -kFieldWidth : kFieldWidth, 0)),
            orv::MoveTo::create(kSweepSeconds, orv::Point(left ? kFieldWidth : -kFieldWidth, 0)))));
    }
    if (lineObject_)
        lineObject_->endAppearAction(this);
}

void LineNode::removeEndEffects() {
    if (leftEffect_)
        leftEffect_->removeFromParent();
    if (rightEffect_)
        rightEffect_->removeFromParent();
    leftEffect_ = nullptr;
    rightEffect_ = nullptr;
}

void LineNode::runDisappearActionStart() {
    // Ends a pending appear sequence too, whose callback would otherwise start the sweeps again
    // during the shrinking.
    stopAllActions();
    lineSprite_->stopAllActions();
    lineSprite_->runAction(orv::EaseExponentialOut::create(
        orv::ScaleTo::create(kDisappearSeconds, lineSprite_->getScaleX() * 0.1f, 1.0f)));
    removeEndEffects();
    leftEffect_ = addEffect("particle_timeline_node.plist", -kHalfWidth);
    rightEffect_ = addEffect("particle_timeline_node.plist", kHalfWidth);
    for (orv::Node* piece :
         {static_cast<orv::Node*>(leftEffect_), static_cast<orv::Node*>(rightEffect_),
          static_cast<orv::Node*>(leftParticle_), static_cast<orv::Node*>(rightParticle_)}) {
        // The endless sweep has to stop first, or it would keep moving the particle against the
        // pull to the centre.
        piece->stopAllActions();
        piece->runAction(orv::MoveTo::create(kDisappearSeconds, orv::Point(0, 0)));
    }
    runAction(orv::Sequence::create(orv::DelayTime::create(kDisappearSeconds),
                                    orv::CallFunc::create([this] { runDisappearActionEnd(); })));
}

void LineNode::runDisappearActionEnd() {
    // The line object takes this node off its parent in this call, so nothing of the node may be
    // used after it.
    if (lineObject_)
        lineObject_->endDisapperAction(this);
}
