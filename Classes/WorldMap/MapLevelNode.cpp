/*
 * Runs a level's marker on the map through two small state changes: closed to open, and resting to
 * pressed to chosen. Boolean flags gate both, and timed actions on the back picture and number
 * show them. A press must come before a selection, and the selection reports to the map scene only
 * when its spring animation ends, so a cancel before then also drops the report. The appearance
 * runs timers on the node itself next to the growth of its two pictures, then opens the node and
 * tells the map manager.
 */
#include "WorldMap/MapLevelNode.h"

#include <new>
#include <string>

#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/GameWorldMapScene.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/input/Touch.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/NotificationCenter.h"

namespace {

constexpr const char* kClosedFrame = "mapLevel_bg1_close.png";
constexpr const char* kOpenFrame = "mapLevel_bg1_open.png";
constexpr const char* kNumberFont = "MapLevelNumber.fnt";
constexpr const char* kOpenSound = "GameMusic/map_level_open.mp3";
constexpr const char* kUnlockSound = "GameMusic/map_unlockLevel.mp3";
const orv::Color3B kPressedTint(166, 166, 166);
const orv::Color3B kWhite(255, 255, 255);
// A closed level waits this small for its appearance.
constexpr float kHiddenScale = 0.1f;

}  // namespace

MapLevelNode* MapLevelNode::create(const orv::Point& position, int level, bool open) {
    return orv::createAutoreleased(new (std::nothrow) MapLevelNode(), &MapLevelNode::initWithLevel,
                                   position, level, open);
}

bool MapLevelNode::initWithLevel(const orv::Point& position, int level, bool open) {
    if (!Node::init())
        return false;
    level_ = level;
    location_ = position;
    open_ = open;
    setPosition(position);
    back_ = orv::Sprite::createWithSpriteFrameName(kClosedFrame);
    back_->setScale(kRestScale);
    addChild(back_, 0);
    // The data numbers the first tutorial level 0; the map shows it as 1.
    label_ = orv::LabelBMFont::create(std::to_string(level == 0 ? 1 : level), kNumberFont);
    label_->setPosition(5, -2);
    label_->setScale(kLabelScale);
    addChild(label_, 1);
    // Both pictures shrink and turn transparent one by one, because the appearance later grows
    // each to its own scale: 0.5 for the back, 0.7 for the number.
    if (!open) {
        for (orv::Node* part : {static_cast<orv::Node*>(back_), static_cast<orv::Node*>(label_)}) {
            part->setScale(kHiddenScale);
            part->setOpacity(0);
        }
    }
    return true;
}

// The observer's lambda holds a bare pointer to this node, so onExit must remove it; otherwise a
// later notification could call into a destroyed node.
void MapLevelNode::onEnter() {
    Node::onEnter();
    orv::NotificationCenter::getInstance()->addObserver(
        this, [this](orv::Ref*) { cancelSelected(); }, kCancelSelectedNotification);
}

void MapLevelNode::onExit() {
    orv::NotificationCenter::getInstance()->removeObserver(this, kCancelSelectedNotification);
    Node::onExit();
}

// The back picture's bounding box is in this node's space, so the touch is converted to that space
// first. The box follows the picture's current scale and is therefore smaller while the node is
// pressed.
bool MapLevelNode::testTouch(const orv::Touch* touch) const {
    if (!open_ || appearing_ || !touch)
        return false;
    return back_->boundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

void MapLevelNode::setPreSelected() {
    if (preSelected_)
        return;
    preSelected_ = true;
    label_->setVisible(false);
    back_->setScale(kPressedScale);
    back_->setColor(kPressedTint);
}

// preSelected_ stays true after selection, so selected_ is what stops a second call from playing
// the sound and opening the level again.
void MapLevelNode::setSelected() {
    if (!preSelected_ || selected_)
        return;
    selected_ = true;
    orv::AudioEngine::getInstance()->playEffect(kOpenSound);
    label_->setVisible(false);
    back_->setDisplayFrameWithName(kOpenFrame);
    back_->setScale(kPressedScale);
    back_->setColor(kPressedTint);
    // Running actions are stopped first so that no older scale or tint competes with the spring.
    back_->stopAllActions();
    // The back goes from 0.4 to 0.65 in 0.1 s, then settles at 0.5 in 0.05 s, so the map hears of
    // the tap about 0.15 s after selection.
    back_->runAction(orv::Sequence::create({
        orv::Spawn::create(orv::EaseExponentialIn::create(orv::ScaleTo::create(0.1f, 0.65f)),
                           orv::TintTo::create(0.1f, 255, 255, 255)),
        orv::ScaleTo::create(0.05f, kRestScale),
        orv::CallFunc::create([this]() {
            if (GameWorldMapScene* scene = GameWorldMapManager::getInstance()->getMapScene())
                scene->clickMapLevelNode(this);
        }),
    }));
}

// Stopping the back's actions also discards a pending clickMapLevelNode call. The early return
// matters as well: the cancel notification reaches every node on the stage, and one that is just
// growing in must keep its actions.
void MapLevelNode::cancelSelected() {
    if (!preSelected_ && !selected_)
        return;
    preSelected_ = false;
    selected_ = false;
    back_->stopAllActions();
    back_->setScale(kRestScale);
    back_->setColor(kWhite);
    back_->setDisplayFrameWithName(kClosedFrame);
    label_->setVisible(true);
}

// With a delay of 1 s the sound plays at 1.0 s, the pictures are opaque at 1.5 s, and at 1.8 s
// they reach full size and the node opens. The final wait of delay + 0.8 must stay in step with
// the 0.8 s growth.
void MapLevelNode::runAppearActionStart(float delay) {
    appearing_ = true;
    runAction(orv::Sequence::create(orv::DelayTime::create(delay), orv::CallFunc::create([]() {
                                        orv::AudioEngine::getInstance()->playEffect(kUnlockSound);
                                    })));
    const struct {
        orv::Node* part;
        float scale;
    } parts[] = {{back_, kRestScale}, {label_, kLabelScale}};
    for (const auto& grow : parts) {
        grow.part->runAction(orv::Sequence::create(
            orv::DelayTime::create(delay),
            orv::Spawn::create(
                orv::EaseElasticOut::create(orv::ScaleTo::create(0.8f, grow.scale), 0.3f),
                orv::FadeIn::create(0.5f))));
    }
    runAction(orv::Sequence::create(orv::DelayTime::create(delay + 0.8f),
                                    orv::CallFunc::create([this]() { appearFinished(); })));
}

// The flags change before the manager is told, so code reacting to the call already finds an open,
// touchable node.
void MapLevelNode::appearFinished() {
    appearing_ = false;
    open_ = true;
    GameWorldMapManager::getInstance()->mapNodeDisplayFinished(this);
}
