/*
 * Drives the end of a game as a chain of delayed actions and one polling timer. With no treasures
 * waiting, the start leads straight to the result panel; otherwise the code polls until the
 * treasures have appeared, shows the collect button and waits for reports of collected treasures
 * and of the genie's exit. Storing the result and opening the panel are separate tracks, each
 * guarded by its own flag because several callbacks can trigger it. The panel's answer comes back
 * through the delegate methods, which either restart the level or return to the map.
 */
#include "GameScene/HudObject/EndObject.h"

#include <algorithm>
#include <new>

#include "GameScene/GameManager.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "WorldMap/MapPropsView.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/UserDefault.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

constexpr float kCheckInterval = 0.1f;
constexpr float kPanelAfterGenie = 2.5f;
// Above the sparkles, which sit at z-order 10 in the same parent.
constexpr int kPanelZOrder = 1000;

// Can return null, so callers test the pointer before using it.
GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

UserManager* user() {
    return UserManager::sharedUserManager();
}

// Acts on the director's shared dispatcher, so it affects touches for the whole game and not just
// this node. Both branches that follow runAppearActionStart end by switching it on; a new branch
// that skipped this would leave touches off if they were off before.
void switchTouches(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

void addSparkle(orv::Node* parent, const char* file) {
    orv::ParticleSystem* sparkle = orv::ParticleSystem::create(file);
    // The emitter removes itself when it finishes, which is why no pointer to it is kept.
    sparkle->setAutoRemoveOnFinish(true);
    parent->addChild(sparkle, 10);
}

}  // namespace

EndObject* EndObject::endObject() {
    return orv::createAutoreleased(new (std::nothrow) EndObject(), &EndObject::initEndObject);
}

bool EndObject::initEndObject() {
    if (!Node::init())
        return false;
    // The menu, a child of this node, holds the item; collectItem_ is a plain pointer that stays
    // usable as long as that menu does. The press handler captures this for the same reason: the
    // button lives inside this node.
    collectItem_ =
        orv::MenuItemSprite::create(orv::Sprite::createWithSpriteFrameName("oneclick_btn_nor.png"),
                                    orv::Sprite::createWithSpriteFrameName("oneclick_btn_sel.png"),
                                    [this](orv::Ref*) { clickCollectTreasures(); });
    // Hidden until runCollectPanAppearActionStart finds treasures still waiting.
    collectItem_->setVisible(false);
    orv::Menu* menu = orv::Menu::createWithItem(collectItem_);
    menu->setPosition(240, 130);
    addChild(menu);
    if (user()->gameModelGetGameEndType() == kGameEndVictory) {
        addSparkle(this, "particle_game_victory_start_L.plist");
        addSparkle(this, "particle_game_victory_start_R.plist");
    }
    return true;
}

void EndObject::runAppearActionStart(float delay) {
    runAction(orv::Sequence::create(
        orv::DelayTime::create(std::max(delay, 0.0f)), orv::CallFunc::create([this] {
            // The check runs when the delay ends, not when the method is called, so it sees the
            // treasures as they are at that moment.
            GameManager* manager = game();
            if (!manager || manager->bundleObjectWhetherClearTreasures()) {
                switchTouches(true);
                // This also sets panelScheduled_, so a later allTreasuresCollectedFinish cannot
                // queue a second panel.
                runEndPanAppearActionStart(0);
                storeResultWhenReady();
                return;
            }
            // From here on storeResultWhenReady also demands genieFinished_, so clearing the last
            // treasure is not enough by itself to store the result.
            collecting_ = true;
            schedule(orv_schedule_selector(EndObject::scheduleTreasureAppearComplete),
                     kCheckInterval);
        })));
}

// Runs every kCheckInterval seconds. A missing manager ends the polling too, since nothing could
// then report the treasures as shown.
void EndObject::scheduleTreasureAppearComplete(float dt) {
    static_cast<void>(dt);
    GameManager* manager = game();
    if (manager && !manager->bundleObjectTreasureAppearComplete())
        return;
    // Stopped before the next step starts; otherwise each further tick would queue another
    // appearance of the button.
    unschedule(orv_schedule_selector(EndObject::scheduleTreasureAppearComplete));
    runCollectPanAppearActionStart(0.1f);
}

void EndObject::runCollectPanAppearActionStart(float delay) {
    runAction(orv::Sequence::create(
        orv::DelayTime::create(std::max(delay, 0.0f)), orv::CallFunc::create([this] {
            // Treasures touched meanwhile may have
            // left nothing to collect.
            GameManager* manager = game();
            if (manager && !manager->bundleObjectWhetherClearTreasures())
                collectItem_->setVisible(true);
            // Touches come back even when the button stays hidden, because the result panel still
            // needs them.
            switchTouches(true);
        })));
}

void EndObject::runCollectPanDisappearActionStart(float delay) {
    runAction(
        orv::Sequence::create(orv::DelayTime::create(std::max(delay, 0.0f)),
                              orv::CallFunc::create([this] { collectItem_->setVisible(false); })));
}

// The visibility test makes a repeated press harmless: the first press hides the button, so the
// next one returns before asking for the collection again.
void EndObject::clickCollectTreasures() {
    if (!collectItem_->isVisible())
        return;
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
    collectItem_->setVisible(false);
    if (GameManager* manager = game())
        manager->bundleObjectCollectAllTreasures();
}

// Called for each treasure, but acts only once the manager counts none left. Until then the button
// stays up for the rest.
void EndObject::CollectionOneTreasure() {
    GameManager* manager = game();
    if (manager && !manager->bundleObjectWhetherClearTreasures())
        return;
    collectItem_->setVisible(false);
    if (manager)
        manager->immortalObjectCollectionFinished();
    storeResultWhenReady();
}

// Starts the 2.5 s wait for the panel and tries to store the result. The last treasure and the
// genie's exit may arrive in either order, since both handlers call storeResultWhenReady and the
// later one gets through.
void EndObject::allTreasuresCollectedFinish() {
    genieFinished_ = true;
    if (!panelScheduled_)
        runEndPanAppearActionStart(kPanelAfterGenie);
    storeResultWhenReady();
}

void EndObject::storeResultWhenReady() {
    if (resultStored_)
        return;
    GameManager* manager = game();
    if (manager && !manager->bundleObjectWhetherClearTreasures())
        return;
    // With treasures collected, wait for the genie's collect or leave
    // animation; with none to collect there is none to wait for.
    if (collecting_ && !genieFinished_)
        return;
    // Set before the manager is called, so a call that leads back here stops at the first test and
    // the result is not stored twice.
    resultStored_ = true;
    if (manager)
        manager->endObjectHaveSchedulePlayerCollectAllTreasuresCallBack();
}

void EndObject::runEndPanAppearActionStart(float delay) {
    if (panelScheduled_)
        return;
    // Set when the panel is queued, not when it opens, so the first request wins. After a request
    // with delay 0, one with 2.5 changes nothing.
    panelScheduled_ = true;
    runAction(orv::Sequence::create(orv::DelayTime::create(std::max(delay, 0.0f)),
                                    orv::CallFunc::create([this] { openGameFinishView(); })));
}

void EndObject::openGameFinishView() {
    if (gameFinishViewOpened_)
        return;
    // Separate from panelScheduled_ because this public method can also be called directly,
    // without the delayed action.
    gameFinishViewOpened_ = true;
    MapPropsView* view =
        MapPropsView::create(user()->gameModelGetGameMapTag(), user()->gameModelGetGameLevelTag(),
                             user()->gameModelGetTaskTreasureTag(), false);
    if (!view)
        return;
    // Set before the card appears, so its close and continue choices have a receiver from the
    // start.
    view->setDelegate(this);
    addChild(view, kPanelZOrder);
    setGameFinishView(view);
    view->runAppearActionBegin(0);
}

// Passing -1 means no level panel is to open on the map; otherwise the value is the level's tag.
// The setting is written and flushed before the game state changes, so it is already stored when
// the map takes over.
void EndObject::returnToMap(int autoOpenLevel) {
    orv::UserDefault* settings = orv::UserDefault::getInstance();
    settings->setIntegerForKey(settings_keys::kAutoOpenLevelNode, autoOpenLevel);
    settings->flush();
    if (GameManager* manager = game())
        manager->gameStateReturn();
}

void EndObject::mapPropsViewClosed() {
    // The card removes itself once it has told us.
    setGameFinishView(nullptr);
    if (choiceMade_)
        return;
    // Shared with mapPropsViewContinueGame: whichever choice arrives first counts, and a later one
    // cannot restart or leave the game a second time.
    choiceMade_ = true;
    if (user()->userModelGetUserIsNew()) {
        if (GameManager* manager = game())
            manager->gameStateRestart();
        return;
    }
    returnToMap(-1);
}

void EndObject::mapPropsViewContinueGame() {
    if (choiceMade_)
        return;
    choiceMade_ = true;
    if (user()->userModelGetUserIsNew()) {
        if (GameManager* manager = game())
            manager->gameStateRestart();
        return;
    }
    // A level not yet completed opens its entry panel again on the map.
    returnToMap(user()->gameModelGetGameLevelComplish() ? -1 : user()->gameModelGetGameLevelTag());
}
