/*
 * Runs the sign-in board from the map's visit to the server's answer. showOnFirstVisit() builds
 * the tiles from the user record, puts the board on the map and flies it in, while onEnter()
 * stamps the current tile and has its reward presented shortly after. The button's request makes
 * the board the request manager's delegate. A good answer updates the user record, flies the board
 * out and tells the host; any other answer to it only brings the button back. waitingForSignIn_
 * marks the time in between and decides whether there is a delegate to give up.
 */
#include "Social/LoginRewardLayer.h"

#include <new>

#include "HelperClass/MenuItemScaleSprite.h"
#include "NetworkManager/GameRequestManager.h"
#include "Social/LoginRewardHost.h"
#include "Social/LoginRewardItemNode.h"
#include "Social/PanelFlight.h"
#include "Social/SignInRewardLayer.h"
#include "UserManager/UserManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/Menu.h"

namespace {

const char* const kFrames = "LoginSigninFrames.plist";
// Has to equal the point panel_flight::flyIn() moves the board to, also (240, 160); if only one
// changes, every tile lands off its place on the screen.
const orv::Point kShownPosition(240, 160);
// Counted from onEnter(). With the zero delay of showOnFirstVisit() the flight takes 1 s, so the
// board has landed and touches are on again before the reward covers it.
constexpr float kPresentationDelay = 1.2f;

UserManager* user() {
    return UserManager::sharedUserManager();
}

void switchTouches(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

}  // namespace

LoginRewardLayer* LoginRewardLayer::create() {
    return orv::createAutoreleased(new (std::nothrow) LoginRewardLayer(), &LoginRewardLayer::init);
}

bool LoginRewardLayer::isDueToday() {
    return user()->userModelGetUserIsFirstLoginToday();
}

LoginRewardLayer* LoginRewardLayer::showOnFirstVisit(orv::Node* map, LoginRewardHost* host) {
    if (!map || !isDueToday())
        return nullptr;
    LoginRewardLayer* board = create();
    if (!board)
        return nullptr;
    board->setMapScene(host);
    map->addChild(board, kMapZOrder);
    board->runAppearActionBegin(0);
    return board;
}

LoginRewardLayer::~LoginRewardLayer() {
    // A board destroyed while its request is still out must not stay behind as the manager's
    // delegate.
    releaseRequestDelegate();
}

bool LoginRewardLayer::init() {
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFrames);
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 150), 480, 320), -1);
    buildBoard();
    return true;
}

orv::Point LoginRewardLayer::randomStartPoint() {
    return panel_flight::randomStart(panel_flight::kBoardStarts);
}

void LoginRewardLayer::buildBoard() {
    board_ = orv::Node::create();
    board_->setPosition(randomStartPoint());
    addChild(board_, 1);
    // The inner layer's origin is the screen's corner when the board stands
    // at its shown position, so the tiles are laid out in screen terms.
    innerLayer_ = orv::Layer::create();
    innerLayer_->setPosition(-kShownPosition.x, -kShownPosition.y);
    board_->addChild(innerLayer_, 0);

    orv::Sprite* background = orv::Sprite::createWithSpriteFrameName("loginSignin_bg.png");
    background->setPosition(kShownPosition);
    innerLayer_->addChild(background, 0);
    orv::Sprite* title = orv::Sprite::createWithSpriteFrameName("loginSignin_title.png");
    // Worked through: 272 in the inner layer is 272 - 160 = 112 above the board's origin, and 112
    // + 160 = 272 on the screen once the board has landed.
    title->setPosition(240, 272);
    innerLayer_->addChild(title, 2);

    orv::Array* signs = user()->userModelGetUserLoginSignItemArray();
    // Without a list the board still comes up with its button, but has no tiles and no current
    // item.
    const int count = signs ? static_cast<int>(signs->count()) : 0;
    for (int i = 0; i < count; ++i) {
        auto* entry = dynamic_cast<orv::Dictionary*>(signs->objectAtIndex(i));
        LoginRewardItemNode* tile = LoginRewardItemNode::create(i, entry);
        if (!tile)
            continue;
        tile->setPosition(LoginRewardItemNode::positionFor(i));
        // The tag follows the list index, not the number of tiles built. If entry 2 gives no tile,
        // entry 3 still has tag 103 and getItem(2) returns null, while itemCount_ is one less than
        // the list.
        innerLayer_->addChild(tile, 1, kTileTagBase + i);
        if (!currentItem_ && !tile->getIsSign())
            currentItem_ = tile;
        ++itemCount_;
    }

    menu_ = orv::Menu::create();
    menu_->setPosition(0, 0);
    // The menu has to be offered a touch before the board, whose onTouchBegan() claims every one;
    // otherwise the button could not be pressed.
    menu_->setHandlerPriority(kMenuTouchPriority);
    innerLayer_->addChild(menu_, 3);
    signInButton_ = MenuItemScaleSprite::create(
        orv::Sprite::createWithSpriteFrameName("loginSignin_signin_btn.png"), this,
        orv_menu_selector(LoginRewardLayer::signInClicked));
    signInButton_->setPosition(240, 25);
    menu_->addChild(signInButton_);
}

LoginRewardItemNode* LoginRewardLayer::getItem(int index) const {
    return dynamic_cast<LoginRewardItemNode*>(innerLayer_->getChildByTag(kTileTagBase + index));
}

void LoginRewardLayer::onEnter() {
    Layer::onEnter();
    // The layer may enter the stage more than once. Without stamped_ the reward would be presented
    // again each time, although loginSignIn() itself ignores a signed day.
    if (stamped_ || !currentItem_)
        return;
    stamped_ = true;
    currentItem_->loginSignIn();
    runAction(orv::Sequence::create(orv::DelayTime::create(kPresentationDelay),
                                    orv::CallFunc::create([this] { presentReward(); })));
}

// Runs only from the action onEnter() starts, which has checked that currentItem_ is set. A type
// that is neither coins nor diamonds is presented with an amount of 0.
void LoginRewardLayer::presentReward() {
    const int type = currentItem_->getRewardType();
    int amount = 0;
    if (type == LoginRewardType_Coin)
        amount = currentItem_->getSilverCount();
    else if (type == LoginRewardType_Diamond)
        amount = currentItem_->getDiamondCount();
    addChild(SignInRewardLayer::create(type, amount), kPresentationZOrder);
}

bool LoginRewardLayer::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    return true;
}

// --- flying --------------------------------------------------------------------------------

void LoginRewardLayer::runAppearActionBegin(float delay) {
    panel_flight::flyIn(board_, delay, [this] { shown_ = true; });
}

void LoginRewardLayer::runDisappearActionBegin(float delay) {
    shown_ = false;
    // The board leaves towards a newly drawn start point, which need not be the one it came from.
    // The layer itself plays the exit sound, so it has to stay on the stage until the flight is
    // over.
    panel_flight::flyOut(this, board_, delay, randomStartPoint(), [this] {
        // The host may take the map (and this board's parent) down.
        orv::RefPtr<LoginRewardLayer> keep(this);
        if (mapScene_)
            mapScene_->loginRewardLayerClosed();
        removeFromParent();
    });
}

// --- the sign-in request -------------------------------------------------------------------

void LoginRewardLayer::signInClicked(orv::Ref* sender) {
    static_cast<void>(sender);
    if (waitingForSignIn_)
        return;
    signInButton_->setVisible(false);
    // The flag and the delegate are set before the request goes out, so an answer that comes
    // within the call finds both in place and releaseRequestDelegate() can undo them.
    waitingForSignIn_ = true;
    GameRequestManager* requests = GameRequestManager::shareRequestManager();
    requests->setDelegate(this);
    requests->requestPlayerLoginSignIn();
}

void LoginRewardLayer::requestDataBegin(_RequestServerType type) {
    static_cast<void>(type);
    switchTouches(false);
}

void LoginRewardLayer::requestDataFinished(bool success, _RequestServerType type,
                                           orv::Dictionary* reply) {
    // Comes ahead of the type check because requestDataBegin() turns touches off for every type of
    // request.
    switchTouches(true);
    if (type != RequestType_LoginSignIn)
        return;
    releaseRequestDelegate();
    orv::Dictionary* info = reply ? reply->dictionaryForKey("userBaseInfo") : nullptr;
    // Success without "userBaseInfo" counts as a failure: there is no record to store, so the
    // board stays and the button returns for another try.
    if (success && info) {
        info->setString("1", "UserLogin");
        user()->userManagerSetUserInfoData(info);
        // Clears the flag isDueToday() reads, so the next visit to the map does not bring the
        // board up again.
        user()->userModelSetUserIsFirstLoginToday(false);
        runDisappearActionBegin(0);
        return;
    }
    signInButton_->setVisible(true);
}

void LoginRewardLayer::releaseRequestDelegate() {
    if (!waitingForSignIn_)
        return;
    waitingForSignIn_ = false;
    GameRequestManager* requests = GameRequestManager::peekRequestManager();
    // Another object may have become the delegate since the request was made; it is left in place.
    // Doing this twice is harmless, as the flag is already down the second time.
    if (requests && requests->getDelegate() == this)
        requests->setDelegate(nullptr);
}
