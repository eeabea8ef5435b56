// The map scene's button row, the panels it opens, the genie skill, its
// alerts, and the delegate callbacks of the panels and requests.

#include "WorldMap/GameWorldMapScene.h"

#include <string>

#include "GameScene/HudObject/GameNewAlterNode.h"
#include "GameScene/HudObject/PauseObject.h"
#include "HelperClass/GameAlterView.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "NetworkManager/GameRequestManager.h"
#include "Social/SocailMessageBox.h"
#include "Social/UserRankLayer.h"
#include "Store/StoreObject.h"
#include "Store/UserHud.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/SystemGoodsModel.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/ImmortalSkillNode.h"
#include "WorldMap/LevelTreasureInfoNode.h"
#include "WorldMap/MapLevelNode.h"
#include "WorldMap/MapPropsView.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/ScrollView.h"

namespace {

constexpr const char* kClickSound = "GameMusic/UI_ClickBtn_1.mp3";
// Marks the alerts that showAlert puts up, so getLastAlert can find them among the children. The
// waiting alert of a running request does not get this tag.
constexpr int kAlertTag = 7001;
constexpr int kAlertSeconds = 2;
constexpr int kEnergySkill = 1;
constexpr int kMinutesPerHour = 60;
// showMessageBox starts its watch under this key, and the watch stops itself by the same key.
constexpr const char* kMessageBoxWatchKey = "mail.watch";

// One entry of the button row. buildButtonMenu turns each entry into a menu item, and clickButton
// picks the action by the tag, so a new entry also needs a case there or its click only makes a
// sound.
struct MapButton {
    int tag;
    const char* frame;
    orv::Point position;
    float scale;
    // A hidden button is still created and added to the menu, only invisible.
    bool hidden;
};

// Positions in screen points on the 480-wide screen.
const MapButton kButtons[] = {
    {GameWorldMapScene::kFriendsTag, "friendsBtn_up.png", {34, 34}, 1, false},
    {GameWorldMapScene::kStoreTag, "gameStoreBtn_up.png", {446, 34}, 1, false},
    {GameWorldMapScene::kSettingsTag, "settingBtn_up.png", {452, 85}, 1, false},
    {GameWorldMapScene::kMessagesTag, "map_reward_energy.png", {452, 125}, 1, true},
    {GameWorldMapScene::kChaptersTag, "mapThumbnail_btn.png", {28, 85}, 0.7f, false},
};

UserManager* user() {
    return UserManager::sharedUserManager();
}

GameWorldMapManager* mapManager() {
    return GameWorldMapManager::getInstance();
}

}  // namespace

// --- the button row -------------------------------------------------------------------------

void GameWorldMapScene::buildWalletLine() {
    // The wallet HUD, its "+" buttons opening the store over the map.
    UserHud* hud = UserHud::userHud();
    // The scene takes both roles: the HUD's input callbacks stop and restart scrolling, and a
    // store's closing arrives in storeObjectClosed.
    hud->setUserHudDelegate(this);
    hud->setStoreObjectDelegate(this);
    addChild(hud, kOverlayZOrder, kHudZOrder);
    walletHud_ = hud;
}

void GameWorldMapScene::buildButtonMenu() {
    buttonMenu_ = orv::Menu::create();
    // With the menu at the origin, the positions in the table count as the scene's own
    // coordinates.
    buttonMenu_->setPosition(0, 0);
    for (const MapButton& button : kButtons) {
        MenuItemScaleSprite* item =
            MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName(button.frame), this,
                                        orv_menu_selector(GameWorldMapScene::clickButton));
        item->setTag(button.tag);
        item->setPosition(button.position);
        item->setScale(button.scale);
        item->setVisible(!button.hidden);
        buttonMenu_->addChild(item);
    }
    addChild(buttonMenu_, 10);
}

void GameWorldMapScene::clickButton(orv::Ref* item) {
    orv::AudioEngine::getInstance()->playEffect(kClickSound);
    // A sender that is no node counts as tag 0 instead of being dereferenced.
    auto* button = dynamic_cast<orv::Node*>(item);
    switch (button ? button->getTag() : 0) {
        case kFriendsTag:
            showRankLayer();
            break;
        case kStoreTag:
            showGameStore(StoreTabType_Diamond);
            break;
        case kSettingsTag:
            // When no settings panel is handed out, the click ends here with just its sound.
            if (PauseObject* settings = PauseObject::pauseObject(true)) {
                addChild(settings, kOverlayZOrder);
                settings->runAppearActionStart();
            }
            break;
        case kMessagesTag:
            showMessageBox();
            break;
        case kChaptersTag:
            enterMapThumbnailScene();
            break;
        default:
            break;
    }
}

// --- panels ---------------------------------------------------------------------------------

void GameWorldMapScene::clickMapLevelNode(MapLevelNode* node) {
    if (!node)
        return;
    // One level panel serves the whole map: while it is open, a click on another level points the
    // open panel at that node instead of building a second one.
    if (treasureInfoNode_) {
        treasureInfoNode_->updateTreasureBtnNode(node);
        return;
    }
    treasureInfoNode_ =
        LevelTreasureInfoNode::showOnMap(this, node->getLevelNumber(), node, this, this);
    updateWheel();
}

// Works the wheel's state out afresh from the touch flag and the panel pointers. Code that sets or
// clears one of these fields must call this afterwards, or the wheel keeps its old state: on
// behind an open panel, or off after the last one has closed.
void GameWorldMapScene::updateWheel() {
    scrollView_->setWheelEnabled(touchFlag_ && !treasureInfoNode_ && !propsView_ &&
                                 !illustrationLayer_ && !rankLayer_ && !signInBoard_ &&
                                 !messageBox_);
}

// Hands the manager's answer back to the panel unchanged.
bool GameWorldMapScene::panelEnterGame(int level, int treasureTag) {
    return mapManager()->enterGame(level, treasureTag);
}

void GameWorldMapScene::panelShowPropsView(int level, int treasureTag) {
    showMapPropsView(level, treasureTag);
}

void GameWorldMapScene::panelShowGameStore(int tab) {
    showGameStore(tab);
}

// While a props view is open, a further call is dropped along with its level and tag; the open
// view stays as it is.
void GameWorldMapScene::showMapPropsView(int level, int tag) {
    if (propsView_)
        return;
    propsView_ = MapPropsView::showOnMap(this, chapter_, level, tag, this, this);
    updateWheel();
}

void GameWorldMapScene::mapPropsViewClosed() {
    // Cleared before updateWheel, which reads a set pointer as an open panel.
    propsView_ = nullptr;
    updateWheel();
}

// The pointer blocks a second layer until userRankLayerClosed clears it.
void GameWorldMapScene::showRankLayer() {
    if (rankLayer_)
        return;
    rankLayer_ = UserRankLayer::showOnMap(this, this);
    raiseOverHud(rankLayer_);
    updateWheel();
}

void GameWorldMapScene::showMessageBox() {
    if (messageBox_)
        return;
    messageBox_ = SocailMessageBox::showOnMap(this);
    raiseOverHud(messageBox_.get());
    updateWheel();
    // The box removes itself when it has flown out and tells no one: the
    // wheel comes back once it has left the map.
    schedule(
        [this](float) {
            // The box is still on the map, so the watch goes on.
            if (messageBox_ && messageBox_->getParent() == this)
                return;
            // The pointer has to be empty before updateWheel runs. Clearing it also lets
            // showMessageBox open a new box, and the watch ends here because its work is done.
            messageBox_ = nullptr;
            unschedule(kMessageBoxWatchKey);
            updateWheel();
        },
        kMessageBoxWatchKey);
}

// Changes only the order, so the panel must already be a child of the scene. Null is ignored,
// which lets callers pass on what they were given without a check.
void GameWorldMapScene::raiseOverHud(orv::Node* panel) {
    // The social panels cover the whole map, the wallet HUD too.
    if (panel)
        reorderChild(panel, kOverlayZOrder);
}

// Between the box leaving the map and the watch's next call, messageBox_ is still set. The parent
// check makes this return null in that gap too.
SocailMessageBox* GameWorldMapScene::getMessageBox() const {
    return messageBox_ && messageBox_->getParent() == this ? messageBox_.get() : nullptr;
}

void GameWorldMapScene::showGameStore(int tab) {
    if (StoreObject* store = StoreObject::create(tab)) {
        // The scene keeps no pointer to the store. It hears of the end through this delegate, set
        // before the store appears.
        store->setDelegate(this);
        addChild(store, kOverlayZOrder);
        store->runAppearActionStart();
    }
}

// Runs as the follow-up of the no-energy alert. It opens the purchase prompt, not a StoreObject,
// and first drops the level selection on the map.
void GameWorldMapScene::showGameStoreObject() {
    mapManager()->cancelAllMapNodeSelected();
    // The energy purchase prompt: one energy pack, for diamonds (or diamonds
    // bought first when they do not suffice).
    if (GameNewAlterNode* prompt = GameNewAlterNode::create("", nullptr, kGameAlterNodePurchase)) {
        prompt->needPayOrders(2, 1);
        addChild(prompt, kOverlayZOrder);
        prompt->show(0.3f);
    }
}

void GameWorldMapScene::showNoEnergyAlert() {
    showAlert("体力不足, 请购买体力!",
              orv_callfunc_selector(GameWorldMapScene::showGameStoreObject));
}

// Shows a timed message; `then` is the scene method handed to the alert as its callback, as
// showNoEnergyAlert does to lead on to the purchase prompt.
void GameWorldMapScene::showAlert(const std::string& text, orv::SEL_CallFunc then) {
    GameAlterView* alert = GameAlterView::create(text, kAlertSeconds, true, this, then);
    alert->setTag(kAlertTag);
    alert->showInScene(this, 0);
}

// Searches from the back of the child list, so of several open alerts the one nearest its end is
// returned, and null when there is none.
GameAlterView* GameWorldMapScene::getLastAlert() const {
    const std::vector<orv::Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->getTag() == kAlertTag)
            return dynamic_cast<GameAlterView*>(*it);
    }
    return nullptr;
}

// --- the genie skill ------------------------------------------------------------------------

void GameWorldMapScene::updateImmortalBtn() {
    // Callers need not check for the node. This runs after the store closes, after the HUD gives
    // up input and after a skill reply with new user data, so the buttons follow the user's
    // current levels.
    if (skillNode_)
        skillNode_->updateSkill();
}

// Handles the energy skill alone and leaves at the first obstacle: a skill not yet owned leads to
// the store, one still running shows its remaining time, and only then is the request sent.
void GameWorldMapScene::playerUseImmortalSkill(int skill) {
    if (skill != kEnergySkill)
        return;
    UserSkillModel* model = user()->userModelGetUserSkillModel(kEnergySkill);
    if (!model || model->getSkillLevel() < 1) {
        showGameStore(StoreTabType_Skill);
        return;
    }
    const int minutes = user()->userModelGetUserExtraEnergyInterval();
    // The time left is in minutes and is split for display: 135 gives 135 / 60 = 2 hours and 135 %
    // 60 = 15 minutes.
    if (minutes > 0) {
        showAlert("加体力技能剩余时间 " + std::to_string(minutes / kMinutesPerHour) + "小时" +
                  std::to_string(minutes % kMinutesPerHour) + "分钟");
        return;
    }
    GameRequestManager* requests = GameRequestManager::shareRequestManager();
    // Set before the request goes out, so that its begin and finish callbacks reach this scene.
    requests->setDelegate(this);
    requests->requestUserImmortalSkill();
}

// Puts up the waiting alert for the skill request only. If one is already up it is kept, so there
// is a single alert to take down.
void GameWorldMapScene::requestDataBegin(_RequestServerType type) {
    if (type != RequestType_ImmortalSkill || waitingAlert_)
        return;
    waitingAlert_ = GameAlterView::create("正在使用灯神技能...", 0, true, nullptr, nullptr);
    // The scene uses this pointer again when the reply comes, so it holds its own reference;
    // removeWaitingAlert gives it back.
    waitingAlert_->retain();
    waitingAlert_->showInScene(this, 0);
}

void GameWorldMapScene::requestDataFinished(bool success, _RequestServerType type,
                                            orv::Dictionary* reply) {
    if (type == RequestType_ImmortalSkill) {
        if (success && reply) {
            if (orv::Dictionary* info = reply->dictionaryForKey("userBaseInfo")) {
                // Written into the reply's dictionary before the user manager receives it.
                info->setObject(orv::String::create("1"), "UserLogin");
                user()->userManagerSetUserInfoData(info);
                // Must follow the new user data, because the buttons read their levels from the
                // user manager.
                updateImmortalBtn();
            }
        }
        // A refused request must not leave the map under an alert that
        // never goes.
        removeWaitingAlert();
        if (!success)
            showAlert("灯神技能未能使用，请稍后再试");
        return;
    }
    if (success && type == RequestType_FriendApplication)
        showAlert("通知: 好友申请已经发出");
}

// Speaks up only while a skill request is waiting; without the waiting alert a lost request passes
// silently here.
void GameWorldMapScene::requestLost() {
    if (!waitingAlert_)
        return;
    removeWaitingAlert();
    showAlert("网络异常，灯神技能未能使用");
}

void GameWorldMapScene::removeWaitingAlert() {
    if (!waitingAlert_)
        return;
    // The field is emptied first, so a call arriving during remove() finds nothing to do. The
    // scene's reference keeps the alert alive through remove() and is released last.
    GameAlterView* alert = waitingAlert_;
    waitingAlert_ = nullptr;
    alert->remove();
    alert->release();
}

// --- other delegate roles -------------------------------------------------------------------

void GameWorldMapScene::levelTreasureInfoNodehideEnd() {
    // Without this the next click on a level would update a panel that has gone instead of opening
    // a new one.
    treasureInfoNode_ = nullptr;
    mapManager()->cancelAllMapNodeSelected();
    updateWheel();
}

void GameWorldMapScene::userHudRegisterFirstReponser(UserHud* hud) {
    static_cast<void>(hud);
    // updateWheel reads this flag, while setTouchEnabled stops dragging; both are needed to hold
    // the map still while the HUD has the input.
    touchFlag_ = false;
    scrollView_->setTouchEnabled(false);
    updateWheel();
}

void GameWorldMapScene::userHudResignedFirstReponser(UserHud* hud) {
    static_cast<void>(hud);
    touchFlag_ = true;
    scrollView_->setTouchEnabled(true);
    // The wheel comes back only if no panel is open as well.
    updateWheel();
    updateImmortalBtn();
}

void GameWorldMapScene::storeObjectClosed(StoreObject* store) {
    static_cast<void>(store);
    updateImmortalBtn();
    // The store may have been opened over the props view, which then plays its appearance again.
    if (propsView_)
        propsView_->runAppearActionBegin(0);
}

void GameWorldMapScene::userRankLayerClosed(UserRankLayer* layer) {
    // A different layer reporting its end leaves the current pointer alone.
    if (layer == rankLayer_)
        rankLayer_ = nullptr;
    updateWheel();
}
