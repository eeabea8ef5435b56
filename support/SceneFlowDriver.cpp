#include "SceneFlowDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "AppDelegate.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameLoadingLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/TimeObject.h"
#include "GameScene/HudObject/EndObject.h"
#include "GameScene/HudObject/PauseObject.h"
#include "HelperClass/AppLoadingLayer.h"
#include "HelperClass/LoadingSprite.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "HelperClass/OPLayer.h"
#include "MapLevelChoice.h"
#include "NetworkManager/ZKAssetsManager.h"
#include "Social/LoginRewardLayer.h"
#include "Social/RankTabBtn.h"
#include "Social/SignInRewardLayer.h"
#include "Social/SocailMessageBox.h"
#include "Social/UserRankLayer.h"
#include "Store/StoreObject.h"
#include "TutorialManager/TutorialManager.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/GameLaunchVideoLayer.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/GameWorldMapScene.h"
#include "WorldMap/LevelTreasureInfoNode.h"
#include "WorldMap/MapChapterNode.h"
#include "WorldMap/MapLevelNode.h"
#include "WorldMap/MapPropsView.h"
#include "WorldMap/MapThumbnailScene.h"
#include "WorldMap/PropsItemNode.h"
#include "WorldMap/TreasureButtonNode.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/net/HttpClient.h"
#include "orv/scene/Scene.h"
#include "orv/services/UserDefault.h"
#include "orv/widgets/EditBox.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItem.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

// How long the driver looks at a scene before it acts, in game seconds.
constexpr float kGlance = 0.3f;
constexpr float kVideoMoment = 0.5f;
// Frames the window stays minimised.
constexpr int kBackgroundFrames = 10;
// Failed exchanges sent again per scene before it counts as a dead end.
constexpr int kRetries = 3;
// The sign-in board presents the day's reward this long after it arrives.
constexpr float kRewardMoment = 1.5f;

orv::Director* director() {
    return orv::Director::getInstance();
}

UserManager* user() {
    return UserManager::sharedUserManager();
}

orv::Node* stageLayer() {
    orv::Scene* scene = director()->getRunningScene();
    if (!scene || scene->getChildren().empty())
        return nullptr;
    return scene->getChildren().front();
}

template <class Layer>
Layer* stageLayerAs() {
    return dynamic_cast<Layer*>(stageLayer());
}

void tapNode(const orv::Node* node) {
    if (!node)
        return;
    const orv::Size size = node->getContentSize();
    director()->getTouchDispatcher()->injectTap(
        node->convertToWorldSpace(orv::Point(size.width / 2, size.height / 2)));
}

PauseObject* pausePanel(orv::Node* layer) {
    if (!layer)
        return nullptr;
    for (orv::Node* child : layer->getChildren()) {
        if (auto* panel = dynamic_cast<PauseObject*>(child))
            return panel;
    }
    return nullptr;
}

MapPropsView* resultCard() {
    GameManager* game = GameManager::sharedGameManagerIfAny();
    EndObject* end = game ? game->getEndObject() : nullptr;
    if (!end)
        return nullptr;
    // The end object's own pointer outlives the card; its children do not.
    for (orv::Node* child : end->getChildren()) {
        if (auto* card = dynamic_cast<MapPropsView*>(child))
            return card;
    }
    return nullptr;
}

bool nameEntered() {
    return !orv::UserDefault::getInstance()->getStringForKey(settings_keys::kSocialName).empty();
}

DesktopPlatformSide* desktopSide() {
    PlatformBridge* bridge = PlatformBridge::peekInstance();
    return bridge ? dynamic_cast<DesktopPlatformSide*>(bridge->getSide()) : nullptr;
}

bool videoPlaying() {
    DesktopPlatformSide* side = desktopSide();
    return side && side->isVideoPlaying();
}

// The first menu item under `node`, depth first, or null.
orv::MenuItem* firstMenuItem(orv::Node* node) {
    if (!node)
        return nullptr;
    if (auto* item = dynamic_cast<orv::MenuItem*>(node))
        return item;
    for (orv::Node* child : node->getChildren()) {
        if (orv::MenuItem* item = firstMenuItem(child))
            return item;
    }
    return nullptr;
}

bool shown(const orv::Node* node) {
    return node && node->isVisible();
}

template <class Child>
Child* childOf(orv::Node* node) {
    if (!node)
        return nullptr;
    for (orv::Node* child : node->getChildren()) {
        if (auto* found = dynamic_cast<Child*>(child))
            return found;
    }
    return nullptr;
}

// A card's ranking (or another answer) is still to come: a player reads it
// before pressing on.
bool answerOnItsWay() {
    return orv::HttpClient::getInstance()->pendingRequestCount() > 0;
}

// The map on the stage has started to leave (for a game or the overview).
bool mapLeaving() {
    auto* map = stageLayerAs<GameWorldMapScene>();
    return map && map->getExitTarget() != GameWorldMapScene::kExitNone;
}

orv::Dictionary* treasureOf(int level, int index) {
    orv::Dictionary* info = GameWorldMapManager::getInstance()->getLevelInfo(level);
    orv::Array* list = info ? info->arrayForKey("LevelTreasureArray") : nullptr;
    if (!list || index < 0 || index >= static_cast<int>(list->count()))
        return nullptr;
    return dynamic_cast<orv::Dictionary*>(list->objectAtIndex(static_cast<std::size_t>(index)));
}

// The map takes a tap: its curtain is open, no walk, reveal or video holds
// the touches, and no alert covers it.
bool mapIsSettled(GameWorldMapScene* map) {
    LoadingSprite* curtain = map->getLoadingSprite();
    if (!curtain || curtain->getAppearState() ||
        !director()->getTouchDispatcher()->isDispatchEvents() || map->isVideoPlaying() ||
        map->getLastAlert() || map->getExitTarget() != GameWorldMapScene::kExitNone)
        return false;
    // A walk still to go, or a level still growing in.
    GameWorldMapManager* manager = GameWorldMapManager::getInstance();
    if (manager->getWalkingStepArray()->count() > 0)
        return false;
    for (orv::Ref* entry : *manager->getLevelNodeArray()) {
        if (static_cast<MapLevelNode*>(entry)->isAppearing())
            return false;
    }
    return true;
}

}  // namespace

// One stay in one scene or panel.
struct SceneFlowDriver::Visit {
    std::string name;
    // Game time spent here, and wall time spent waiting for answers.
    float seconds = 0;
    double waited = 0;
    // The game time of the last step taken by the scene's handler.
    float lastAction = 0;
    int stage = 0;
    int retries = 0;
    bool settled = false;
};

SceneFlowDriver::SceneFlowDriver(Plan plan, Host host, AppDelegate* app)
    : plan_(std::move(plan)), host_(std::move(host)), app_(app) {}

std::string SceneFlowDriver::sceneName() {
    orv::Node* layer = stageLayer();
    if (!director()->getRunningScene())
        return "none";
    if (dynamic_cast<GameLaunchVideoLayer*>(layer))
        return "launch-video";
    if (auto* loading = dynamic_cast<AppLoadingLayer*>(layer))
        return loading->getNameBox() && !nameEntered() ? "name-entry" : "app-loading";
    if (dynamic_cast<GameLoadingLayer*>(layer))
        return "game-loading";
    if (dynamic_cast<GameLayer*>(layer)) {
        if (resultCard())
            return "result";
        return pausePanel(layer) ? "pause" : "game";
    }
    if (auto* map = dynamic_cast<GameWorldMapScene*>(layer)) {
        if (map->getSignInBoard())
            return "sign-in";
        if (map->getRankLayer())
            return "rankings";
        if (map->getMessageBox())
            return "messages";
        if (map->getIllustrationLayer() || map->isVideoPlaying())
            return "story";
        if (map->getPropsView())
            return "entry-panel";
        if (map->getTreasureInfoNode())
            return "treasure-panel";
        for (orv::Node* child : map->getChildren()) {
            if (dynamic_cast<StoreObject*>(child))
                return "store";
        }
        return "map";
    }
    if (dynamic_cast<MapThumbnailScene*>(layer))
        return "chapters";
    return "unknown";
}

void SceneFlowDriver::frame(bool draw) {
    // While an answer or a resource archive is on its way the game's clock
    // stands.
    const bool waiting = orv::HttpClient::getInstance()->pendingRequestCount() > 0 ||
                         ZKAssetsManager::isTransferRunning();
    const float dt = waiting ? 0.0f : kFrame;
    if (host_.step)
        host_.step(dt, draw);
    else
        director()->mainLoop(dt);
    if (dt == 0)
        std::this_thread::yield();
}

void SceneFlowDriver::settle(Visit& visit) {
    if (visit.settled)
        return;
    visit.settled = true;
    frame(true);
    ++shots_;
    if (host_.sceneSettled)
        host_.sceneSettled(shots_, visit.name);
}

void SceneFlowDriver::cancelVideo() {
    if (host_.cancelVideo) {
        host_.cancelVideo();
    } else if (DesktopPlatformSide* side = desktopSide()) {
        side->skipVideo();
    }
}

bool SceneFlowDriver::run() {
    Visit visit;
    using Clock = std::chrono::steady_clock;
    while (true) {
        std::string name = sceneName();
        // A map on its way out (behind the closing curtain) is still the
        // panel or map that sent it.
        if (name == "map" && !visit.name.empty() && mapLeaving())
            name = visit.name;
        if (name != visit.name) {
            visit = Visit();
            visit.name = name;
            // Before the first scene runs there is nothing to pass.
            if (name != "none") {
                passed_.push_back(name);
                if (host_.sceneChanged)
                    host_.sceneChanged(static_cast<int>(passed_.size()), name);
            }
        }
        const float limit = name == "game" ? plan_.gameTimeLimit : plan_.sceneTimeLimit;
        if (visit.seconds > limit || visit.waited > plan_.answerTimeLimit) {
            deadEnd_ = name;
            return false;
        }
        if (!act(visit))
            return true;
        const double before = director()->getTotalTime();
        const auto wallBefore = Clock::now();
        frame(false);
        const float moved = static_cast<float>(director()->getTotalTime() - before);
        visit.seconds += moved > 0 ? moved : 0;
        if (moved <= 0)
            visit.waited += std::chrono::duration<double>(Clock::now() - wallBefore).count();
    }
}

// The curtain's boxes, on any scene that has one: the download question is
// answered yes, a failed exchange is sent again (a few times per scene).
bool SceneFlowDriver::answerCurtain(Visit& visit) {
    auto* layer = dynamic_cast<OPLayer*>(stageLayer());
    LoadingSprite* curtain = layer ? layer->getLoadingSprite() : nullptr;
    if (!curtain || visit.seconds - visit.lastAction < kGlance)
        return false;
    orv::Node* box = nullptr;
    if (shown(curtain->getDownloadQuestion()))
        box = curtain->getDownloadQuestion();
    else if (shown(curtain->getErrorAlert()) && visit.retries < kRetries) {
        box = curtain->getErrorAlert();
        ++visit.retries;
    }
    if (!box)
        return false;
    tapNode(firstMenuItem(box));
    visit.lastAction = visit.seconds;
    return true;
}

// False when the plan is done.
bool SceneFlowDriver::act(Visit& visit) {
    const std::string& name = visit.name;
    if (answerCurtain(visit))
        return true;
    if (name == "launch-video")
        onLaunchVideo(visit);
    else if (name == "name-entry")
        onNameEntry(visit);
    else if (name == "app-loading")
        onAppLoading(visit);
    else if (name == "game-loading")
        settle(visit);
    else if (name == "game")
        onGame(visit);
    else if (name == "pause")
        onPause(visit);
    else if (name == "result")
        onResult(visit);
    else if (name == "map")
        return onMap(visit);
    else if (name == "treasure-panel")
        onTreasurePanel(visit);
    else if (name == "entry-panel")
        onEntryPanel(visit);
    else if (name == "story")
        onStory(visit);
    else if (name == "sign-in")
        onSignIn(visit);
    else if (name == "rankings")
        onRankings(visit);
    else if (name == "messages")
        onMessages(visit);
    else if (name == "chapters")
        return onChapters(visit);
    else if (name == "store")
        onStore(visit);
    return true;
}

void SceneFlowDriver::onLaunchVideo(Visit& visit) {
    if (visit.stage == 0 && visit.seconds >= kVideoMoment && videoPlaying()) {
        settle(visit);
        cancelVideo();
        visit.stage = 1;
    }
}

void SceneFlowDriver::onNameEntry(Visit& visit) {
    auto* layer = stageLayerAs<AppLoadingLayer>();
    orv::EditBox* box = layer ? layer->getNameBox() : nullptr;
    if (!box)
        return;
    const float since = visit.seconds - visit.lastAction;
    if (visit.stage == 0 && since >= kGlance) {
        box->beginEditing();
        box->insertText(plan_.playerName);
        visit.stage = 1;
        visit.lastAction = visit.seconds;
    } else if (visit.stage == 1 && since >= kGlance) {
        settle(visit);
        // Enter ends the editing, as the keyboard's return does.
        box->insertText("\n");
        visit.stage = 2;
        visit.lastAction = visit.seconds;
    } else if (visit.stage == 2 && since >= kGlance && layer->getEnterButton()->isVisible()) {
        tapNode(layer->getEnterButton());
        visit.stage = 3;
        visit.lastAction = visit.seconds;
    }
}

void SceneFlowDriver::onAppLoading(Visit& visit) {
    auto* layer = stageLayerAs<AppLoadingLayer>();
    if (!layer)
        return;
    // The start video of a first launch is skipped like the launch video.
    if (videoPlaying()) {
        if (visit.seconds - visit.lastAction >= kVideoMoment) {
            cancelVideo();
            visit.lastAction = visit.seconds;
        }
        return;
    }
    if (layer->getLoadingSprite() && layer->getLoadingSprite()->getAppearState() &&
        visit.seconds >= 1.0f)
        settle(visit);
}

void SceneFlowDriver::onGame(Visit& visit) {
    GameManager* game = GameManager::sharedGameManagerIfAny();
    if (!game)
        return;
    // A game is looked at once it can be played; one that has ended (the
    // way out after its result card) is not looked at again.
    // A tutorial guide waiting for its confirm counts as playable too.
    const bool guideWaits =
        TutorialManager::hasInstance() && TutorialManager::getInstance()->getTutorialObject() &&
        TutorialManager::getInstance()->expectedMove() == kTutorialExpectConfirm;
    if ((game->commonInterfaceIsEnableUserGameLogicHandle() || guideWaits) && !game->getGameEnd()) {
        settle(visit);
        if (tableOpenedAt_ < 0)
            tableOpenedAt_ = director()->getTotalTime();
    } else if (!visit.settled && !game->getGameEnd())
        return;
    const bool firstMapGame = inMapGame_ && mapGamesStarted_ == 1;
    if (firstMapGame && !game->getGameEnd() && game->commonInterfaceIsEnableUserGameLogicHandle()) {
        TimeObject* clock = game->getTimeObject();
        if (plan_.pauseInFirstMapGame && !volumeChanged_ && clock && clock->getPauseItem() &&
            visit.seconds >= 1.0f) {
            tapNode(clock->getPauseItem());
            return;
        }
        if (plan_.backgroundInFirstMapGame && !wentToBackground_ &&
            (volumeChanged_ || !plan_.pauseInFirstMapGame) && visit.seconds >= 1.0f) {
            wentToBackground_ = true;
            if (host_.enterBackground)
                host_.enterBackground();
            else if (app_)
                app_->applicationDidEnterBackground();
            for (int i = 0; i < kBackgroundFrames; ++i)
                frame(false);
            if (host_.enterForeground)
                host_.enterForeground();
            else if (app_)
                app_->applicationWillEnterForeground();
            return;
        }
    }
    if (visit.stage++ % TableBot::kFramesPerMove == 0)
        TableBot::playOneMove(outcome_);
}

void SceneFlowDriver::onPause(Visit& visit) {
    PauseObject* panel = pausePanel(stageLayer());
    if (!panel || panel->getAppearAnimation() || panel->getDisappearAnimation())
        return;
    const float since = visit.seconds - visit.lastAction;
    if (since < kGlance)
        return;
    visit.lastAction = visit.seconds;
    if (volumeChanged_ || visit.stage >= 3) {
        // Seen once already (the way back from the background): go on.
        settle(visit);
        tapNode(panel->getContinueItem());
        return;
    }
    switch (visit.stage++) {
        case 0:
            tapNode(panel->getOptionItem());
            break;
        case 1:
            // The music one step down.
            tapNode(panel->getArrowItem(PauseObject::kSoundLeftTag));
            break;
        default:
            settle(visit);
            volumeChanged_ = true;
            tapNode(panel->getCloseItem());
            break;
    }
}

void SceneFlowDriver::onResult(Visit& visit) {
    MapPropsView* card = resultCard();
    if (!card || !card->isShown() || card->isDisappearing() || visit.stage > 0 || answerOnItsWay())
        return;
    if (visit.seconds - visit.lastAction < kGlance)
        return;
    settle(visit);
    if (host_.gameEnded) {
        GameManager* game = GameManager::sharedGameManagerIfAny();
        outcome_.ended = game && game->getGameEnd() && game->getGameEndResultStored();
        outcome_.endType = user()->gameModelGetGameEndType();
        outcome_.seconds = tableOpenedAt_ < 0
                               ? 0
                               : static_cast<float>(director()->getTotalTime() - tableOpenedAt_);
        host_.gameEnded(outcome_);
    }
    // A tutorial game's card goes on; a map game's card is closed.
    const bool tutorial = user()->userModelGetUserIsNew();
    tapNode(card->getButton(tutorial ? MapPropsView::kContinueTag : MapPropsView::kCloseTag));
    visit.stage = 1;
    ++gamesPlayed_;
    outcome_ = TableBot::Outcome();
    tableOpenedAt_ = -1;
    inMapGame_ = false;
}

bool SceneFlowDriver::onMap(Visit& visit) {
    auto* map = stageLayerAs<GameWorldMapScene>();
    if (!map)
        return true;
    // Between the panels of a level being entered the map shows for a
    // moment; it is not a new visit.
    if (visit.stage == 1 || inMapGame_) {
        applyPlanTreasure(map);
        return true;
    }
    // The map is ready once its curtain is open and a walk or reveal has
    // given the touches back.
    if (!mapIsSettled(map) || visit.seconds - visit.lastAction < kGlance)
        return true;
    settle(visit);
    if (mapGamesStarted_ >= plan_.mapGames) {
        if (plan_.relaunchAtEnd && !relaunched_ && app_) {
            relaunched_ = true;
            app_->applicationDidFinishLaunching();
            visit.stage = 1;
            return true;
        }
        // The social panels, each leading back here.
        if (plan_.visitSocialPanels && !rankingsVisited_) {
            rankingsVisited_ = true;
            tapNode(map->getButtonMenu()->getChildByTag(GameWorldMapScene::kFriendsTag));
            visit.stage = 1;
            return true;
        }
        if (plan_.visitSocialPanels && !messagesVisited_) {
            messagesVisited_ = true;
            // Hidden while there are no messages: no touch reaches it.
            if (auto* mail = dynamic_cast<orv::MenuItem*>(
                    map->getButtonMenu()->getChildByTag(GameWorldMapScene::kMessagesTag)))
                mail->activate();
            visit.stage = 1;
            return true;
        }
        if (plan_.visitStore && !storeVisited_) {
            tapNode(map->getButtonMenu()->getChildByTag(GameWorldMapScene::kStoreTag));
            visit.stage = 1;
            return true;
        }
        // Last, a look at the chapter overview, which leads back here.
        if (plan_.visitChapters && !chaptersVisited_) {
            tapNode(map->getButtonMenu()->getChildByTag(GameWorldMapScene::kChaptersTag));
            visit.stage = 1;
            return true;
        }
        return false;
    }
    visit.stage = 1;
    ++mapGamesStarted_;
    inMapGame_ = true;
    int wanted = user()->userModelGetUserCurTaskLevelCount();
    if (plan_.level > 0 && (mapGamesStarted_ == 1 || !plan_.levelForFirstMapGameOnly))
        wanted = plan_.level;
    const MapLevelChoice choice = MapLevelChoice::choose(wanted);
    plannedLevel_ = choice.level;
    // The level's own node when the map shows it, into its treasure panel;
    // another chapter's level, or one not unlocked, goes the map's way
    // without the panels.
    MapLevelNode* node = GameWorldMapManager::getInstance()->getLevelNode(choice.level);
    if (choice.wantedUnlocked && node && node->isOpen())
        director()->getTouchDispatcher()->injectTap(node->convertToWorldSpace(orv::Point()));
    else
        MapLevelChoice::enterFromMap(map, wanted, host_.notes ? host_.notes : stderr);
    applyPlanTreasure(map);
    return true;
}

// The store over the map: looked at once it has flown in, then closed.
void SceneFlowDriver::onStore(Visit& visit) {
    auto* map = stageLayerAs<GameWorldMapScene>();
    if (!map)
        return;
    StoreObject* store = nullptr;
    for (orv::Node* child : map->getChildren()) {
        if (auto* found = dynamic_cast<StoreObject*>(child))
            store = found;
    }
    if (!store || !store->isShown() || store->getDisappearAnimation() ||
        visit.seconds - visit.lastAction < kGlance)
        return;
    settle(visit);
    storeVisited_ = true;
    tapNode(store->getCloseButton());
    visit.lastAction = visit.seconds;
}

// The treasure panel, unrolled: the plan's treasure, else the first one not
// yet collected.
void SceneFlowDriver::onTreasurePanel(Visit& visit) {
    auto* map = stageLayerAs<GameWorldMapScene>();
    LevelTreasureInfoNode* panel = map ? map->getTreasureInfoNode() : nullptr;
    if (!panel || visit.stage > 0 || !panel->getIsShow())
        return;
    const std::vector<TreasureButtonNode*>& buttons = panel->getTreasureButtons();
    if (buttons.empty() || !buttons.front()->isMenuItemEnabled() || visit.seconds < kGlance)
        return;
    settle(visit);
    if (!inMapGame_) {
        // The map reopened the panel of a level just lost: it is the next
        // map game when the plan has one, else it is closed.
        if (mapGamesStarted_ >= plan_.mapGames) {
            tapNode(panel->getMenuButton(LevelTreasureInfoNode::kCloseTag));
            visit.stage = 1;
            return;
        }
        ++mapGamesStarted_;
        inMapGame_ = true;
        plannedLevel_ = panel->getLevelNum();
    }
    std::size_t chosen = 0;
    const int wantedTag = plan_.treasure;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        orv::Dictionary* treasure =
            treasureOf(panel->getLevelNum(), buttons[i]->getTreasureIndex());
        if (wantedTag > 0 ? treasure && treasure->intForKey("TreasureTag") == wantedTag
                          : !buttons[i]->getIsComplete()) {
            chosen = i;
            break;
        }
    }
    tapNode(buttons[chosen]->getButton());
    visit.stage = 1;
}

// The level's entry panel: in the first map game the plan's props are
// chosen (one tap each, as far as the coins go), then the start.
void SceneFlowDriver::onEntryPanel(Visit& visit) {
    auto* map = stageLayerAs<GameWorldMapScene>();
    MapPropsView* card = map ? map->getPropsView() : nullptr;
    if (!card || !card->isShown() || card->isDisappearing() || visit.stage > 1)
        return;
    if (answerOnItsWay() || visit.seconds - visit.lastAction < kGlance)
        return;
    const bool firstMapGame = mapGamesStarted_ == 1;
    const int props = firstMapGame ? plan_.propsInFirstMapGame : 0;
    if (visit.stage == 0 && props > 0 && !card->getPropsItems().empty()) {
        for (int i = 0; i < props && i < static_cast<int>(card->getPropsItems().size()); ++i)
            tapNode(card->getPropsItems()[static_cast<std::size_t>(i)]->getButton());
        visit.stage = 1;
        visit.lastAction = visit.seconds;
        return;
    }
    settle(visit);
    tapNode(card->getButton(MapPropsView::kStartTag));
    visit.stage = 2;
}

// A story on the map, told by a story layer (a tap moves it on, entry by
// entry) or by a video (watched a moment, then skipped).
void SceneFlowDriver::onStory(Visit& visit) {
    if (visit.seconds - visit.lastAction < kVideoMoment)
        return;
    settle(visit);
    if (videoPlaying())
        cancelVideo();
    else
        director()->getTouchDispatcher()->injectTap(orv::Point(240, 160));
    visit.lastAction = visit.seconds;
}

// The day's sign-in board: the reward it presents on arrival is touched
// away, then the sign-in button is pressed (again, a few times, when the
// server refused and the button came back).
void SceneFlowDriver::onSignIn(Visit& visit) {
    auto* map = stageLayerAs<GameWorldMapScene>();
    LoginRewardLayer* board = map ? map->getSignInBoard() : nullptr;
    if (!board || !board->isShown() || answerOnItsWay() ||
        visit.seconds - visit.lastAction < kGlance)
        return;
    if (childOf<SignInRewardLayer>(board)) {
        director()->getTouchDispatcher()->injectTap(orv::Point(240, 160));
        visit.lastAction = visit.seconds;
        return;
    }
    // A day to sign brings its reward a moment after the board.
    if (board->getCurrentItem() && visit.stage == 0 && visit.seconds < kRewardMoment)
        return;
    if (!board->getSignInButton()->isVisible() || visit.stage > kRetries)
        return;
    settle(visit);
    tapNode(board->getSignInButton());
    ++visit.stage;
    visit.lastAction = visit.seconds;
}

// The friends ranking, once its lists are in: another tab, then closed.
void SceneFlowDriver::onRankings(Visit& visit) {
    auto* map = stageLayerAs<GameWorldMapScene>();
    UserRankLayer* panel = map ? map->getRankLayer() : nullptr;
    if (!panel || !panel->isShown() || !panel->hasDataArrived() || answerOnItsWay() ||
        visit.seconds - visit.lastAction < kGlance)
        return;
    if (visit.stage == 0) {
        settle(visit);
        tapNode(panel->getTabButton(SocialRankType_Friends));
    } else if (visit.stage == 1) {
        tapNode(panel->getButton(UserRankLayer::kCloseTag));
    } else {
        return;
    }
    ++visit.stage;
    visit.lastAction = visit.seconds;
}

// The mail panel: looked at, then its continue button.
void SceneFlowDriver::onMessages(Visit& visit) {
    auto* map = stageLayerAs<GameWorldMapScene>();
    SocailMessageBox* box = map ? map->getMessageBox() : nullptr;
    if (!box || !box->isShown() || visit.stage > 0 || visit.seconds - visit.lastAction < kGlance)
        return;
    settle(visit);
    tapNode(box->getContinueButton());
    visit.stage = 1;
}

// The chapter overview: the chapter the player stands in opens again.
bool SceneFlowDriver::onChapters(Visit& visit) {
    auto* overview = stageLayerAs<MapThumbnailScene>();
    if (!overview || !overview->isArrived() || visit.stage > 0 || visit.seconds < kGlance)
        return true;
    settle(visit);
    chaptersVisited_ = true;
    const int chapter = std::max(1, user()->userModelGetUserCurTaskChapterCount());
    if (MapChapterNode* node = overview->getChapterNode(chapter))
        tapNode(node->getTileItem());
    visit.stage = 1;
    return true;
}

// The map sets a game up with a treasure of its own choice; the plan's goes
// in before the game loading scene asks for the cards.
void SceneFlowDriver::applyPlanTreasure(GameWorldMapScene* map) {
    if (plan_.treasure > 0 && plannedLevel_ > 0 &&
        map->getExitTarget() == GameWorldMapScene::kExitGame && !user()->gameModelGetGameStart() &&
        user()->gameModelGetGameLevelTag() == plannedLevel_) {
        user()->gameModelSetTaskTreasureTag(plan_.treasure);
        plannedLevel_ = 0;
    }
}
