/*
 * Runs the cycle of bonus lines, one at a time. startLineLogic picks a depth and creates the node,
 * endAppearAction arms the bonus, and a timer then asks the game manager to complete the line once
 * its depth is clear. completeTimeLine starts the shrinking, and endDisapperAction drops the node
 * and begins the cycle again until the positions run out or the game ends.
 */
#include "GameScene/GameObject/LineObject.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/LineNode.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"

namespace {

constexpr float kCheckInterval = 0.3f;

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

bool depthCleared(int depth) {
    GameManager* manager = game();
    // Without a manager a depth counts as not cleared, so no line completes and the search in
    // startLineLogic stops.
    return manager && manager->bundleObjectHaveClearForCardIndex(depth);
}

}  // namespace

LineObject* LineObject::lineObject() {
    return orv::createAutoreleased(new (std::nothrow) LineObject(), &LineObject::init);
}

bool LineObject::init() {
    return Node::init();
}

void LineObject::runAppearActionStart(float delay) {
    runAction(orv::Sequence::create(orv::DelayTime::create(std::max(delay, 0.0f)),
                                    orv::CallFunc::create([this] { startLineLogic(); })));
}

void LineObject::startLineLogic() {
    if (gameEndDisappearAction_ || lineNode_)
        return;
    // With depths 0 and 3 already cleared, the first call passes counts 1 and 2 and stops at count
    // 3 with depth 6. After depth 9 the count becomes 5 and the search returns without a line.
    do {
        ++lineCount_;
        if (cardIndex_ == -1) {
            cardIndex_ = 0;
        } else if (lineCount_ > kLinePositions) {
            return;  // the last position has been used: no more lines
        } else {
            cardIndex_ += kDepthStep;
        }
    } while (depthCleared(cardIndex_));

    GameManager* manager = game();
    const orv::Point world =
        manager ? manager->bundleObjectPositionForCardIndex(cardIndex_) : orv::Point();
    LineNode* node = LineNode::lineNode();
    if (!node)
        return;
    node->setLineObject(this);
    addChild(node);
    lineNode_ = node;
    node->runAppearActionStart(static_cast<int>(std::lround(convertToNodeSpace(world).y)));
    schedule(orv_schedule_selector(LineObject::scheduleTimeLine), kCheckInterval);
}

bool LineObject::canCompleteTimeLine() const {
    return activeLineBonus_ && depthCleared(cardIndex_);
}

void LineObject::scheduleTimeLine(float dt) {
    static_cast<void>(dt);
    if (!canCompleteTimeLine())
        return;
    if (GameManager* manager = game())
        manager->lineObjectRunComplishActionStart();
}

void LineObject::completeTimeLine() {
    activeLineBonus_ = false;
    unschedule(orv_schedule_selector(LineObject::scheduleTimeLine));
    if (lineNode_)
        lineNode_->runDisappearActionStart();
}

void LineObject::endAppearAction(LineNode* node) {
    if (node == lineNode_ && !gameEndDisappearAction_)
        activeLineBonus_ = true;
}

void LineObject::endDisapperAction(LineNode* node) {
    if (node != lineNode_)
        return;
    const orv::Point world = convertToWorldSpace(node->getPosition());
    // The pointer must be null before startLineLogic runs below, since that returns at once while
    // a line is recorded.
    lineNode_ = nullptr;
    node->removeFromParent();
    if (GameManager* manager = game())
        manager->lineObjectAddLineBonusEffectStart(world);
    startLineLogic();
}

void LineObject::runDisappearActionStart(float delay) {
    // Set before the delay rather than after it, so that a line which finishes shrinking in the
    // meantime starts no successor.
    gameEndDisappearAction_ = true;
    activeLineBonus_ = false;
    unschedule(orv_schedule_selector(LineObject::scheduleTimeLine));
    runAction(
        orv::Sequence::create(orv::DelayTime::create(std::max(delay, 0.0f)), orv::Hide::create()));
}
