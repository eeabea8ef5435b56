/*
 * Shows a level's card in one of two forms: the entry form, where props are picked before a game,
 * and the summary of a finished game. The card is built off the screen, flies in, and accepts
 * buttons only once it has landed. A button press merely records its tag and sends the card away;
 * the action itself happens after the flight out, when the tag decides between closing, starting,
 * opening the store and continuing. Touch dispatch is switched off for the whole stage during
 * flights, so each flight has to reach its end callback to switch it on again. Coins for chosen
 * props are paid while the card is up and go back unless a game starts or the card is only making
 * way for the store.
 */
#include "WorldMap/MapPropsView.h"

#include <new>
#include <string>

#include "GameScene/GameManager.h"
#include "GameScene/HudObject/MapPropsViewDelegate.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/SystemGoodsModel.h"
#include "WorldMap/FinishDataItemNode.h"
#include "WorldMap/MapConditionNode.h"
#include "WorldMap/MapFriendRanking.h"
#include "WorldMap/MapPanelHost.h"
#include "WorldMap/PropsItemNode.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/widgets/Menu.h"

namespace {

const char* const kCommonSheet = "GameCommonPVFrames";
const char* const kEntrySheet = "GameMapPropsFrames";
const char* const kSummarySheet = "GameFinishFrames";
const orv::Point kShownPosition(240, 155);
constexpr float kFlightSeconds = 1.0f;
constexpr float kElasticPeriod = 0.8f;
constexpr float kOutSoundDelay = 0.6f;
constexpr int kDataItemTagBase = 500;

UserManager* user() {
    return UserManager::sharedUserManager();
}

void switchTouches(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

void playEffect(const char* name) {
    orv::AudioEngine::getInstance()->playEffect(name);
}

// The constructor path and the destructor both ask here, so the sheet that is loaded is also the
// one removed.
const char* formSheet(bool entryForm) {
    return entryForm ? kEntrySheet : kSummarySheet;
}

orv::Sprite* addFrame(orv::Node* parent, const char* frame, const orv::Point& position,
                      int zOrder = 0) {
    orv::Sprite* sprite = orv::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

}  // namespace

MapPropsView::MapPropsView() = default;

MapPropsView* MapPropsView::create(int chapter, int level, int treasureTag, bool entryForm) {
    return orv::createAutoreleased(new (std::nothrow) MapPropsView(), &MapPropsView::initPropsView,
                                   chapter, level, treasureTag, entryForm);
}

// The delegate and host are set before the card joins the map, so they are in place before any
// button can work. Adding it to the map also keeps the autoreleased card alive. Returns null when
// the card could not be built.
MapPropsView* MapPropsView::showOnMap(orv::Node* map, int chapter, int level, int treasureTag,
                                      MapPropsViewDelegate* delegate, MapPanelHost* host) {
    MapPropsView* card = create(chapter, level, treasureTag, true);
    if (!card)
        return nullptr;
    card->setDelegate(delegate);
    card->setHost(host);
    map->addChild(card, kMapZOrder);
    card->runAppearActionBegin(0);
    return card;
}

// entryForm_ must not change after initPropsView, since it selects which form's frames and texture
// are dropped here along with the common ones.
MapPropsView::~MapPropsView() {
    releaseRequestDelegate();
    for (const std::string& sheet :
         {std::string(kCommonSheet), std::string(formSheet(entryForm_))}) {
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet + ".plist");
        orv::TextureCache::getInstance()->removeTextureForKey(sheet + ".pvr.ccz");
    }
}

// Builds either form. Touch settings and sprite sheets come first, because the card, its buttons
// and the form's contents are created from frames in those sheets.
bool MapPropsView::initPropsView(int chapter, int level, int treasureTag, bool entryForm) {
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    entryForm_ = entryForm;
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(kCommonSheet) +
                                                                  ".plist");
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        std::string(formSheet(entryForm)) + ".plist");
    // The ranking is keyed by the level too: the chapter is not kept.
    level_ = level;
    rankingKey_ = level;
    treasureTag_ = treasureTag;
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 100), 480, 320), -1);
    buildCard();
    // A new user gets neither ranking nor condition node; conditionNode_ then stays unset, which
    // onEnter checks for.
    if (!user()->userModelGetUserIsNew()) {
        buildRankingArea();
        conditionNode_ = MapConditionNode::create(chapter, level, treasureTag);
        conditionNode_->setPosition(29, -70);
        conditionNode_->setOnThirdStarShown([this] { delayShowRewardLayer(); });
        cardNode_->addChild(conditionNode_, 2);
    }
    menu_ = orv::Menu::create();
    menu_->setPosition(0, 0);
    // The menu has its own priority because this layer swallows every touch it is offered; the
    // buttons must get theirs first.
    menu_->setHandlerPriority(kMenuTouchPriority);
    cardNode_->addChild(menu_, 5);
    addButton(menu_, "map_props_close_btn.png", kCloseTag, orv::Point(172, 118));
    if (entryForm_) {
        addButton(menu_, "prop_menu_start_btn.png", kStartTag, orv::Point(150, -110));
        addButton(menu_, "prop_menu_store_btn.png", kStoreTag, orv::Point(150, -72));
        // The store button rocks to catch the eye.
        orv::Node* store = getButton(kStoreTag);
        // Starting at 3 degrees makes the swing even: -6 leads to -3 and +6 back to 3. From 0 it
        // would rock between 0 and -6.
        store->setRotation(3);
        store->runAction(orv::RepeatForever::create(orv::Sequence::create(
            orv::RotateBy::create(1.5f, -6), orv::RotateBy::create(1.5f, 6))));
        buildPropsArea();
        buildStatisticsLine();
    } else {
        addButton(menu_, "gameFinish_continue.png", kContinueTag, orv::Point(145, -100));
        buildSummary();
    }
    return true;
}

// The pictures, labels and menu hang on cardNode_, so moving that one node flies the whole card
// while the dark backdrop stays in place.
void MapPropsView::buildCard() {
    cardNode_ = orv::Node::create();
    cardNode_->setPosition(randomOffScreenPoint());
    addChild(cardNode_, 1);
    addFrame(cardNode_, "game_common_bg1.png", orv::Point(0, 0));
    addFrame(cardNode_, "game_common_mask1.png", orv::Point(0, 0), 1);
}

// All buttons share clickButton as their target, and the tag is what tells them apart there and in
// getButton.
void MapPropsView::addButton(orv::Menu* menu, const char* frame, int tag,
                             const orv::Point& position) {
    MenuItemScaleSprite* item =
        MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName(frame), this,
                                    orv_menu_selector(MapPropsView::clickButton));
    item->setPosition(position);
    item->setTag(tag);
    menu->addChild(item);
}

// The game's results: won or lost, the four figures and the score in large
// type; the stars light up once the card is on the stage.
void MapPropsView::buildSummary() {
    const bool victory = user()->gameModelGetGameEndType() == kGameEndVictory;
    titleLabel_ = orv::LabelTTF::create(victory ? "挑战成功" : "挑战失败", "Helvetica Bold", 14);
    titleLabel_->setPosition(72, 118);
    titleLabel_->setColor(victory ? orv::Color3B(255, 220, 90) : orv::Color3B(200, 200, 210));
    cardNode_->addChild(titleLabel_, 3);
    GameModel* record = user()->getGameModel();
    // The order is fixed by the item kinds 0 to 3: coins, score, best combo, win streak.
    const int values[] = {record->getGameGetCoin(), record->getGameGetScore(),
                          record->getGameMaxCombo(), user()->userModelGetUserWinStreak()};
    for (int i = 0; i < 4; ++i) {
        FinishDataItemNode* item = FinishDataItemNode::create(i, values[i]);
        // The items stand 57 apart from -13, so at x = -13, 44, 101 and 158 on the card.
        item->setPosition(57.0f * static_cast<float>(i) - 13, 44);
        cardNode_->addChild(item, 2, kDataItemTagBase + i);
    }
    addFrame(cardNode_, "gameFinish_ scroll.png", orv::Point(72, 92), 2);
    scoreLabel_ =
        orv::LabelTTF::create(std::to_string(record->getGameGetScore()), "Helvetica Bold", 15);
    scoreLabel_->setColor(orv::Color3B(0, 0, 0));
    scoreLabel_->setPosition(72, 92);
    cardNode_->addChild(scoreLabel_, 3);
}

// Returns null before the menu exists or when this form has no button with the tag, such as the
// start button on a summary.
orv::Node* MapPropsView::getButton(int tag) const {
    return menu_ ? menu_->getChildByTag(tag) : nullptr;
}

orv::Node* MapPropsView::getDataItem(int kind) const {
    return cardNode_->getChildByTag(kDataItemTagBase + kind);
}

// Claiming every touch, together with swallowing, keeps taps from reaching the map beneath the
// card.
bool MapPropsView::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    return true;
}

// The check waits until the card is on the stage. Its argument is true only for the summary form.
// Without a condition node the ranking is not fetched either.
void MapPropsView::onEnter() {
    Layer::onEnter();
    if (!conditionNode_)
        return;
    conditionNode_->checkCompleteCondition(!entryForm_);
    fetchRanking();
}

// --- flying --------------------------------------------------------------------------------

orv::Point MapPropsView::randomOffScreenPoint() {
    // One of four points, each past a different edge of the 480 x 320 stage and level with the
    // shown position on the other axis, so the card flies straight in or out.
    switch (orv::random::arc4random() % 4) {
        case 0:
            return orv::Point(-600, 155);
        case 1:
            return orv::Point(240, 500);
        case 2:
            return orv::Point(900, 155);
        default:
            return orv::Point(240, -400);
    }
}

// May run more than once on the same card, as after a visit to the store, so it picks a new
// starting edge each time. A negative delay counts as 0.
void MapPropsView::runAppearActionBegin(float delay) {
    runAction(orv::Sequence::create(
        orv::DelayTime::create(delay < 0 ? 0 : delay), orv::CallFunc::create([this] {
            switchTouches(false);
            playEffect("GameMusic/UI_Scene_In.mp3");
            cardNode_->setPosition(randomOffScreenPoint());
            cardNode_->runAction(orv::Sequence::create(
                orv::EaseElasticOut::create(orv::MoveTo::create(kFlightSeconds, kShownPosition),
                                            kElasticPeriod),
                orv::CallFunc::create([this] {
                    // Only now do buttons respond. Last time's props are chosen after landing, and
                    // again on each later landing of an entry card.
                    shown_ = true;
                    switchTouches(true);
                    if (entryForm_)
                        preselectLastProps();
                })));
        })));
}

// Presses are ignored until the card has landed and once it has begun to leave, so one press leads
// to one action. The tag is kept in pressedTag_ for runDisappearActionEnd.
void MapPropsView::clickButton(orv::Ref* item) {
    auto* button = dynamic_cast<orv::Node*>(item);
    if (!button || disappearing_ || !shown_)
        return;
    const int tag = button->getTag();
    playEffect("GameMusic/UI_ClickBtn_1.mp3");
    pressedTag_ = tag;
    if (tag == kStartTag)
        runHeartFlight();
    else
        runDisappearActionBegin(0);
}

// The energy a game costs flies to the energy counter; the card leaves
// once the heart has faded.
void MapPropsView::runHeartFlight() {
    // Set here and not only in runDisappearActionBegin, because the heart takes about 1.6 s (1.0
    // flight, 0.2 pause, 0.4 fade) before that method is called, and a second press must not start
    // in between.
    disappearing_ = true;
    switchTouches(false);
    orv::Sprite* heart = orv::Sprite::createWithSpriteFrameName("energy_heart.png");
    heart->setScale(1.5f);
    heart->setPosition(460, 300);
    addChild(heart, 20);
    orv::ParticleSystem* trail = orv::ParticleSystem::create("followHeartParticle.plist");
    // The trail is a child of the heart, so half the heart's content size puts it at the centre
    // and it moves along without an action of its own.
    trail->setPosition(heart->getContentSize().width / 2, heart->getContentSize().height / 2);
    heart->addChild(trail, -1);
    orv::BezierConfig curve;
    curve.controlPoint1 = orv::Point(290, 225);
    curve.controlPoint2 = orv::Point(300, 130);
    curve.endPosition = orv::Point(395, 57);
    // The trail goes before the heart swells to 3.0 and fades; as a child it would otherwise grow
    // with it. The heart is removed before the card starts its own flight.
    heart->runAction(orv::Sequence::create({
        orv::EaseOut::create(orv::BezierTo::create(1.0f, curve), 1.8f),
        orv::DelayTime::create(0.2f),
        orv::CallFunc::create([trail] { trail->removeFromParent(); }),
        orv::Spawn::create(orv::ScaleTo::create(0.4f, 3.0f), orv::FadeOut::create(0.4f)),
        orv::CallFunc::create([this, heart] {
            heart->removeFromParent();
            runDisappearActionBegin(0);
        }),
    }));
}

// The out sound starts 0.6 s into the 1 s flight, since the elastic ease-in makes its large
// movement near the end. The card may leave by another edge than the one it came in by.
void MapPropsView::runDisappearActionBegin(float delay) {
    disappearing_ = true;
    runAction(orv::Sequence::create(
        orv::DelayTime::create(delay < 0 ? 0 : delay), orv::CallFunc::create([this] {
            switchTouches(false);
            runAction(orv::Sequence::create(
                orv::DelayTime::create(kOutSoundDelay),
                orv::CallFunc::create([] { playEffect("GameMusic/UI_Scene_Out.mp3"); })));
            cardNode_->runAction(orv::Sequence::create(
                orv::EaseElasticIn::create(
                    orv::MoveTo::create(kFlightSeconds, randomOffScreenPoint()), kElasticPeriod),
                orv::CallFunc::create([this] { runDisappearActionEnd(); })));
        })));
}

void MapPropsView::runDisappearActionEnd() {
    // The flags are reset before the action runs, because after a store visit the same card is
    // flown in again and must accept presses.
    shown_ = false;
    disappearing_ = false;
    switchTouches(true);
    // The delegate may take the scene (and this card's parent) down.
    orv::RefPtr<MapPropsView> keep(this);
    // In the closing and starting cases the coins and the game are settled before the delegate
    // hears of it, and the card removes itself last.
    switch (pressedTag_) {
        case kCloseTag:
            // Props chosen for a game that is not played cost nothing.
            choice_.giveAllBack();
            if (delegate_)
                delegate_->mapPropsViewClosed();
            removeFromParent();
            break;
        case kStartTag:
            startGame();
            if (delegate_)
                delegate_->mapPropsViewClosed();
            removeFromParent();
            break;
        // Chosen props stay chosen and paid for while the store is open; nothing is given back
        // here.
        case kStoreTag:
            // The card stays, off the screen; the map flies it in again when
            // the store closes.
            if (delegate_)
                delegate_->mapPropsViewShowGameStore();
            if (host_)
                host_->panelShowGameStore(StoreTabType_Diamond);
            break;
        // The card neither refunds nor removes itself in this case; what follows is left to the
        // delegate.
        case kContinueTag:
            if (delegate_)
                delegate_->mapPropsViewContinueGame();
            break;
        default:
            break;
    }
}

// The mask is stored before the host is asked, so the chosen props are already on the user record
// when the game is entered. If it starts, the coins stay spent. Without a host, or when the host
// refuses, the coins go back and the stored mask is cleared to 0, so the props are not left on
// record unpaid.
void MapPropsView::startGame() {
    user()->setUserChooseProps(choice_.mask());
    const bool started = host_ && host_->panelEnterGame(level_, treasureTag_);
    if (!started) {
        // No game (no energy): nothing is taken for the props.
        choice_.giveAllBack();
        user()->setUserChooseProps(0);
    }
}
