// The map manager's scene-facing half: placing the level nodes and the
// footprints, the taps on levels, and the walk to a level just unlocked.

#include "WorldMap/GameWorldMapManager.h"

#include "UserManager/UserManager.h"
#include "WorldMap/DenseFogNode.h"
#include "WorldMap/FootNode.h"
#include "WorldMap/GameWorldMapScene.h"
#include "WorldMap/MapLevelNode.h"
#include "WorldMap/MapTextFormats.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/services/NotificationCenter.h"

namespace {

// The first level node gets 20 and each later one a step less, so the second gets 19 and the
// twentieth 1, the same order as the footprints.
constexpr int kFirstLevelZOrder = 20;
constexpr int kFootprintZOrder = 1;
const orv::Point kGenieOffset(-20, 20);
constexpr float kFirstStepDelay = 0.2f;
constexpr float kGenieStepSeconds = 0.7f;
constexpr float kGenieToLevelSeconds = 0.5f;
constexpr float kRevealDelay = 0.2f;

// Acts on the director's dispatcher, so it stops more than the map's own taps. beginWalkOnMap
// turns it off; mapNodeDisplayFinished turns it on again, or mapNodeDisplayBegin when the level
// has no node.
void setTouchDispatch(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

UserManager* user() {
    return UserManager::sharedUserManager();
}

}  // namespace

// On false the map data is untouched and the map goes on. True means the check passed, even when
// no scene is registered to take the game.
bool GameWorldMapManager::enterGame(int level, int tag) {
    if (!user()->gameSceneCanStartNewGame()) {
        if (mapScene_)
            mapScene_->showNoEnergyAlert();
        return false;
    }
    // Copied before the clean-up, so the call below does not depend on what cleanMapData leaves in
    // mapScene_.
    GameWorldMapScene* scene = mapScene_;
    cleanMapData();
    if (scene)
        scene->enterGame(level, tag);
    return true;
}

// --- placing ------------------------------------------------------------------------------

void GameWorldMapManager::addAllMapNode(GameWorldMapScene* scene) {
    mapScene_ = scene;
    // Both lists and the preselection refer to nodes placed earlier, so they are emptied together
    // before new nodes come in.
    levelNodeArray_->removeAllObjects();
    walkingStepArray_->removeAllObjects();
    preSelectedNode_ = nullptr;
    orv::Node* content = scene->getContentLayer();
    int z = kFirstLevelZOrder;
    for (orv::Ref* entry : *levelArray_) {
        // An entry that is not a dictionary is skipped without using up a z order.
        auto* info = dynamic_cast<orv::Dictionary*>(entry);
        if (!info)
            continue;
        MapLevelNode* node =
            MapLevelNode::create(map_text::pointFromText(info->stringForKey("LevelPosition")),
                                 info->intForKey("LevelSortID"), info->boolForKey("LevelUnLock"));
        // Earlier levels lie over later ones where they meet.
        content->addChild(node, z--);
        levelNodeArray_->addObject(node);
    }
    const MapLayout layout = planMapLayout(user()->userModelGetUserNewUnLockLevelTag(),
                                           user()->userModelGetUserCurTaskLevelCount());
    // Footprints still to be walked are also listed in walkingStepArray_, in the plan's order; the
    // walk takes them from the front.
    for (const MapFootprint& footprint : layout.footprints) {
        FootNode* step =
            FootNode::create(footprint.position, footprint.toBeWalked, footprint.angle);
        content->addChild(step, kFootprintZOrder);
        if (footprint.toBeWalked)
            walkingStepArray_->addObject(step);
    }
    // With a negative scroll index the genie, the fog and the view stay where the scene has put
    // them.
    if (layout.scrollIndex < 0)
        return;
    scene->updateImmortalPosition(layout.geniePosition, orv::Point());
    scene->getFogNode()->updateDenseFog(layout.fogLevelPosition, scene->getMapHeight());
    scene->autoScrollViewToPos(layout.autoScrollTarget.y, false);
}

// Returns null when no node carries the number, so callers check the result. The cast relies on
// the list holding MapLevelNode objects, as addAllMapNode fills it.
MapLevelNode* GameWorldMapManager::getLevelNode(int level) const {
    for (orv::Ref* entry : *levelNodeArray_) {
        auto* node = static_cast<MapLevelNode*>(entry);
        if (node->getLevelNumber() == level)
            return node;
    }
    return nullptr;
}

// --- taps ----------------------------------------------------------------------------------

void GameWorldMapManager::touchBegan(orv::Touch* touch) {
    touchPoint_ = touch->getLocation();
    preSelectedNode_ = nullptr;
    preSelectNodeUnder(touch);
}

// The first hit in list order wins. Earlier levels have the higher z order, so where two nodes
// overlap this picks the one drawn in front.
void GameWorldMapManager::preSelectNodeUnder(orv::Touch* touch) {
    for (orv::Ref* entry : *levelNodeArray_) {
        auto* node = static_cast<MapLevelNode*>(entry);
        if (node->testTouch(touch)) {
            preSelectedNode_ = node;
            node->setPreSelected();
            return;
        }
    }
}

// A preselection ends once the map is dragged or the finger leaves the node. Without one, a finger
// that has not dragged the map can still slide onto a node and preselect it.
void GameWorldMapManager::touchMoved(orv::Touch* touch, bool dragged) {
    if (preSelectedNode_) {
        if (dragged || !preSelectedNode_->testTouch(touch)) {
            preSelectedNode_ = nullptr;
            orv::NotificationCenter::getInstance()->postNotification(
                MapLevelNode::kCancelSelectedNotification);
        }
        return;
    }
    if (!dragged)
        preSelectNodeUnder(touch);
}

void GameWorldMapManager::touchEnded(orv::Touch*) {
    MapLevelNode* node = preSelectedNode_;
    if (!node)
        return;
    // This also cancels the tapped node and sets preSelectedNode_ to null, which is why the node
    // is kept in a local and preselected again before it is selected.
    cancelAllMapNodeSelected();
    preSelectedNode_ = node;
    node->setPreSelected();
    node->setSelected();
}

void GameWorldMapManager::cancelAllMapNodeSelected() {
    preSelectedNode_ = nullptr;
    for (orv::Ref* entry : *levelNodeArray_)
        static_cast<MapLevelNode*>(entry)->cancelSelected();
}

// Selects a level without a touch, in the same steps as touchEnded. A level that has no node or is
// not open leaves the present selection alone.
void GameWorldMapManager::clickLevelNode(int level) {
    MapLevelNode* node = getLevelNode(level);
    if (!node || !node->isOpen())
        return;
    cancelAllMapNodeSelected();
    preSelectedNode_ = node;
    node->setPreSelected();
    node->setSelected();
}

// --- the walk -------------------------------------------------------------------------------

void GameWorldMapManager::beginWalkOnMap() {
    const int level = user()->userModelGetUserNewUnLockLevelTag();
    // A tag of 0 or less means no new level is waiting; mapNodeDisplayBegin sets it to -1.
    if (level <= 0 || !mapScene_)
        return;
    if (walkingStepArray_->count() == 0) {
        // A level the data gives no footprints to is revealed without a walk
        // (once: the reveal forgets the new level).
        MapLevelNode* node = getLevelNode(level);
        // A node that is open or already appearing is left alone, so a repeated call does not
        // start its reveal twice.
        if (node && !node->isOpen() && !node->isAppearing()) {
            setTouchDispatch(false);
            unlockNewMapLevel(level);
            walkArrived(level);
        }
        return;
    }
    setTouchDispatch(false);
    unlockNewMapLevel(level);
    // The footprint, the view and the genie are set going together. Later footprints are started
    // one by one in feetWalkFinish.
    auto* first = static_cast<FootNode*>(walkingStepArray_->objectAtIndex(0));
    first->beginActionWalk(kFirstStepDelay);
    mapScene_->autoScrollViewToPos(first->getPosition().y, true);
    mapScene_->immortalSpriteWalkDestination(first->getPosition(), kGenieOffset, kGenieStepSeconds);
}

void GameWorldMapManager::feetWalkFinish(FootNode* step) {
    // The finished step leaves the list first, so index 0 below is the next one to walk.
    walkingStepArray_->removeObject(step);
    ++walkedStepCount_;
    if (!mapScene_)
        return;
    const int level = user()->userModelGetUserNewUnLockLevelTag();
    const int chapter = mapScene_->getChapter();
    // The count already includes the step just finished. With five steps and an event at step 2,
    // the first call starts the second step and the second call shows the story, leaving three
    // steps in the list.
    if (isLevelWalkEvent(chapter, level) &&
        getTriggerWalkEventStep(chapter, level) == walkedStepCount_) {
        mapScene_->showIllustrationLayer(chapter, level, GameWorldMapScene::kWalkEvent);
        return;
    }
    if (walkingStepArray_->count() > 0) {
        auto* next = static_cast<FootNode*>(walkingStepArray_->objectAtIndex(0));
        next->beginActionWalk(0);
        mapScene_->autoScrollViewToPos(next->getPosition().y, true);
        mapScene_->immortalSpriteWalkDestination(next->getPosition(), kGenieOffset,
                                                 kGenieStepSeconds);
        return;
    }
    if (level >= 1)
        walkArrived(level);
}

// Uses mapScene_ unchecked: both callers have made sure that it is set.
void GameWorldMapManager::walkArrived(int level) {
    const int chapter = mapScene_->getChapter();
    // A start story comes before the reveal. The new level's tag is still set here, so
    // mapNodeDisplayBegin can read it afterwards.
    if (isLevelStartEvent(chapter, level))
        mapScene_->showIllustrationLayer(chapter, level, GameWorldMapScene::kLevelStart);
    else
        mapNodeDisplayBegin();
}

void GameWorldMapManager::mapNodeDisplayBegin() {
    const int level = user()->userModelGetUserNewUnLockLevelTag();
    // Cleared after it is read and before the reveal starts, so a later beginWalkOnMap finds
    // nothing to do.
    user()->userModelSetUserNewUnLockLevelTag(-1);
    MapLevelNode* node = getLevelNode(level);
    if (!node) {
        // Nothing to reveal: give the player the map back.
        setTouchDispatch(true);
        return;
    }
    // The genie sets off for the node at once, while the node's own appearance is given a delay of
    // 0.2 seconds.
    node->runAppearActionStart(kRevealDelay);
    if (mapScene_)
        mapScene_->immortalSpriteWalkDestination(node->getLocationPos(), kGenieOffset,
                                                 kGenieToLevelSeconds);
}

void GameWorldMapManager::mapNodeDisplayFinished(MapLevelNode*) {
    setTouchDispatch(true);
}

// --- forwarded to the scene -------------------------------------------------------------

void GameWorldMapManager::showMapPropsView(int level, int tag) {
    if (mapScene_)
        mapScene_->showMapPropsView(level, tag);
}

void GameWorldMapManager::showGameStoreView(int tab) {
    if (mapScene_)
        mapScene_->showGameStore(tab);
}

void GameWorldMapManager::playLevelVideo(int level) {
    if (mapScene_)
        mapScene_->playerMapLevelVideo(level);
}

void GameWorldMapManager::useImmortalSkill(int skill) {
    if (mapScene_)
        mapScene_->playerUseImmortalSkill(skill);
}
