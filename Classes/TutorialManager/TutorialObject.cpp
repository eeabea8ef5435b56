/*
 * Draws the steps of the guided games: a picture with words, an optional confirm button, a
 * pointing arrow, spotlights and an animated genie. Each show method describes its step to
 * showStep(), which clears the last step, moves the tutorial index and opens or closes the table
 * for touches; arrows and spotlights are added after it, because it wipes content_. A confirm
 * press goes through menuMethodCallback() to TutorialManager, which reports it to the game. Table
 * touches are handed to TutorialManager as well, which decides what the game gets. update() keeps
 * the arrow on its target.
 */
#include "TutorialManager/TutorialObject.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleCard.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/FlopObject.h"
#include "HelperClass/AnimationStrong.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "NetworkManager/GameRequestManager.h"
#include "TutorialManager/TutorialManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/widgets/Menu.h"

namespace {

constexpr const char* kSheet = "TutorailFrames.plist";
constexpr const char* kSheetTexture = "TutorailFrames.pvr.ccz";
// The 16-frame flights last 16 * 0.08 = 1.28 seconds, and the moves and the wait after the welcome
// step are computed from the same product.
constexpr float kGenieFrameDelay = 0.08f;
constexpr float kWatchInterval = 0.2f;
// Where the pieces stand on the 480 x 320 field: a picture over the dimmed
// table with its confirm button below it, or a picture in the bottom band.
const orv::Point kPictureAt(240, 185);
const orv::Point kConfirmAt(240, 85);
const orv::Point kBandPictureAt(270, 45);
const orv::Point kGenieMiddle(240, 272);
const orv::Point kGenieCorner(50, 45);
// 80 points beyond the right edge of the 480-wide field, so the genie flies in from outside.
const orv::Point kGenieEntry(560, 272);
constexpr float kBandHeight = 90;
constexpr float kArrowDistance = 55;
constexpr float kStockArrowDegrees = 20;
constexpr float kFadeInSeconds = 0.5f;

TutorialManager* tutorial() {
    return TutorialManager::getInstance();
}

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

// Counts the guides sharing the sheet: the first init() loads it and the last destructor drops it.
int liveSheets = 0;

}  // namespace

const char* TutorialObject::stepText(const std::string& picture) {
    static const struct {
        const char* picture;
        const char* text;
    } kTexts[] = {
        {"tutorail_step1_0.png", "欢迎！我是灯神，带你熟悉怎么玩。"},
        {"tutorail_step1_1.png", "牌可以和比它大1或小1的牌搭配，K和A也能相连。点一张能搭配的牌。"},
        {"tutorail_step1_2.png", "很好！再点一张能搭配的牌。"},
        {"tutorail_step1_3.png", "接着收，连得越多分越高。"},
        {"tutorail_step1_4.png", "没有牌能搭配时，点牌堆翻一张新牌。"},
        {"tutorail_step1_5.png", "翻出新牌了，继续收集吧。"},
        {"tutorail_step1_6.png", "干得好！试着把一列牌全部收走。"},
        {"tutorail_step1_7.png", "一列牌收完，它下面的宝物就归你了。"},
        {"tutorail_step1_8.png", "大鬼可以和任意牌搭配！"},
        {"tutorail_step1_9.png", "收完的牌列下的宝物，游戏结束时都能拿到。"},
        {"tutorail_step2_1.png", "这一局只有60秒，抓紧时间！"},
        {"tutorail_step2_2.png", "把时间线上面的牌都收走，就能加时间。"},
        {"tutorail_step2_3.png", "在桌面上向右滑，也能翻牌。"},
    };
    // picture is a std::string, so this compares the characters, not the pointers.
    for (const auto& entry : kTexts) {
        if (picture == entry.picture)
            return entry.text;
    }
    return "";
}

TutorialObject* TutorialObject::createTutorialObject() {
    return orv::createAutoreleased(new (std::nothrow) TutorialObject(), &TutorialObject::init);
}

TutorialObject::~TutorialObject() {
    if (--liveSheets == 0) {
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
        orv::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
    }
}

bool TutorialObject::init() {
    // Counted before Layer::init() can fail, because the destructor lowers the count without
    // checking how far init() got.
    if (liveSheets++ == 0)
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (!Layer::init())
        return false;
    // Drawing order from back to front is dark_ at -1, band_ at 0, content_ at 1 and genie_ at 2.
    // A step swaps only the children of content_; the other three are kept and shown or hidden.
    dark_ = orv::ColorLayer::create(orv::Color4B(0, 0, 0, 180), 480, 320);
    dark_->setVisible(false);
    addChild(dark_, -1);
    band_ = orv::ColorLayer::create(orv::Color4B(0, 0, 0, 255), 480, kBandHeight);
    band_->setVisible(false);
    addChild(band_, 0);
    content_ = orv::Node::create();
    addChild(content_, 1);
    genie_ = orv::Sprite::createWithSpriteFrameName("Tutorial_Immortal_FlyIn_1.png");
    genie_->setVisible(false);
    addChild(genie_, 2);
    setTouchPriority(kTouchPriority);
    // A touch claimed in onTouchBegan() goes no further by itself; the game then sees it only if
    // TutorialManager passes it on.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Drives update(), which moves the arrow every frame.
    scheduleUpdate();
    return true;
}

void TutorialObject::onEnter() {
    Layer::onEnter();
    tutorial()->setTutorialObject(this);
}

void TutorialObject::onExit() {
    // hasInstance() comes first because tutorial() would create a new manager if the old one had
    // already been destroyed. The second test leaves the registration of another guide alone.
    if (TutorialManager::hasInstance() && tutorial()->getTutorialObject() == this)
        tutorial()->setTutorialObject(nullptr);
    Layer::onExit();
}

// --- touches ------------------------------------------------------------------------

bool TutorialObject::onTouchBegan(orv::Touch* touch) {
    // Hidden while the game is paused: the pause panel takes the touches.
    return isVisible() && tutorial()->tutorialTouchBegan(touch);
}

void TutorialObject::onTouchMoved(orv::Touch* touch) {
    tutorial()->tutorialTouchMoved(touch);
}

void TutorialObject::onTouchEnded(orv::Touch* touch) {
    tutorial()->tutorialTouchEnded(touch);
}

void TutorialObject::onTouchCancelled(orv::Touch* touch) {
    static_cast<void>(touch);
}

void TutorialObject::menuMethodCallback(orv::Ref* item) {
    auto* button = dynamic_cast<orv::MenuItem*>(item);
    // Only the button of the current step counts; once confirmItem_ is cleared, a second press of
    // the same button ends here.
    if (!button || button != confirmItem_)
        return;
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
    // One answer per step.
    confirmItem_->setEnabled(false);
    confirmItem_ = nullptr;
    TutorialManager* manager = tutorial();
    // The tag is the confirmTag given to showStep(): 0 is the welcome, 1 the rules, 2 the cleared
    // column, 3 the treasure, and 4 and 5 the first two steps of the second game.
    switch (button->getTag()) {
        case 0:
            cleanScene();
            immortalRunMoveToCornerAction();
            // Waits 1.28 seconds, the length of the genie's flight to the corner, before the game
            // is told. The action runs on the layer, as children of content_ were just removed.
            runAction(orv::Sequence::create(
                orv::DelayTime::create(16 * kGenieFrameDelay),
                orv::CallFunc::create([] { tutorial()->tutorialFinishedCallback(); })));
            break;
        case 1:
            // The picture and the dimming stay up until the next showStep() replaces them, and
            // touches stay as they were.
            manager->tutorialFinishedCallback();
            break;
        case 2:
        case 3:
        case 4:
            // The game is told first, so a step shown from inside this callback would be wiped by
            // the cleanScene() that follows.
            manager->tutorialFinishedCallback();
            cleanScene();
            // The guide steps aside: nothing stays dimmed over the game.
            dark_->setVisible(false);
            band_->setVisible(false);
            // Undoes the shift made by showHighLightCollectionTreasure(), since showStep() only
            // shows or hides the band.
            band_->setPosition(0, 0);
            manager->setTouchValid(true);
            break;
        case 5:
            // Unlike the cases above, this one does not clear the picture, so it can stay in view
            // while the table opens for play.
            manager->tutorialFinishedCallback();
            manager->setTouchValid(true);
            break;
        default:
            break;
    }
}

// Runs `step` once after `delay` seconds, a negative delay counting as 0. The wait is an action of
// this layer and holds its own copy of `step`.
void TutorialObject::delayShowTutorialScene(float delay, std::function<void()> step) {
    runAction(orv::Sequence::create(orv::DelayTime::create(delay < 0 ? 0 : delay),
                                    orv::CallFunc::create([step] { step(); })));
}

bool TutorialObject::isWaitingForConfirm() const {
    // The button is created at once in the welcome step, but does not count as ready until the
    // fade has ended.
    return confirmItem_ && confirmItem_->isEnabled() && !fadingIn_;
}

void TutorialObject::cleanScene() {
    content_->removeAllChildren();
    // These pointers refer to children just removed. update() tests arrow_ every frame, so a stale
    // value would be used on the next one.
    arrow_ = nullptr;
    arrowTarget_ = nullptr;
    confirmItem_ = nullptr;
    pictureName_.clear();
}

// --- genie --------------------------------------------------------------------------------

orv::Animate* TutorialObject::getImmortalAnimate(int type) const {
    // Indexed by animation type. The two flights must keep 16 frames to stay in time with the
    // moves that use 16 * kGenieFrameDelay.
    static const struct {
        const char* prefix;
        int frames;
    } kAnimations[] = {
        {"Tutorial_Immortal_FlyIn", 16},
        {"Tutorial_Immortal_Middle_Idle", 13},
        {"Tutorial_Immortal_GotoCorner", 16},
        {"Tutorial_Immortal_CornerIdle", 11},
    };
    // A type outside 0 to 3 falls back to the fly-in.
    const auto& a = kAnimations[type >= 0 && type <= 3 ? type : 0];
    return orv::Animate::create(
        AnimationStrong::animationWithFrameString(a.prefix, 1, a.frames, kGenieFrameDelay, false));
}

void TutorialObject::immortalRunMiddelIdleAction() {
    cornerIdle_ = false;
    genie_->stopAllActions();
    genie_->runAction(orv::RepeatForever::create(getImmortalAnimate(kTutorialImmortalMiddleIdle)));
}

void TutorialObject::immortalRunMoveToCornerAction() {
    cornerIdle_ = false;
    genie_->stopAllActions();
    // Spawn runs the frames and the move side by side, both 1.28 seconds long; the corner idle
    // loop starts when they are done.
    genie_->runAction(orv::Sequence::create(
        orv::Spawn::create(getImmortalAnimate(kTutorialImmortalGotoCorner),
                           orv::MoveTo::create(16 * kGenieFrameDelay, kGenieCorner)),
        orv::CallFunc::create([this] { immortalRunCornerIdleAction(); })));
}

void TutorialObject::immortalRunCornerIdleAction() {
    cornerIdle_ = true;
    genie_->stopAllActions();
    // Set outright because showGenieInCorner() can get here without a flight before it.
    genie_->setPosition(kGenieCorner);
    genie_->runAction(orv::RepeatForever::create(getImmortalAnimate(kTutorialImmortalCornerIdle)));
}

void TutorialObject::showGenieInCorner() {
    genie_->setVisible(true);
    // Skips the restart when the idle loop is already running, so it does not jump to its first
    // frame at each new step.
    if (!cornerIdle_)
        immortalRunCornerIdleAction();
}

// --- pieces of a step -------------------------------------------------------------------

void TutorialObject::showStep(const Step& step) {
    // Removes the arrow, button, words and spotlights of the last step, so callers must add their
    // own extras after showStep() returns.
    cleanScene();
    TutorialManager* manager = tutorial();
    manager->setTutorialIndex(step.index);
    dark_->setVisible(step.dark);
    band_->setVisible(step.band);
    // 1 opens the table, 0 closes it and a negative value keeps the last state. The second collect
    // step passes -1 and so stays open from the first one's 1.
    if (step.touch >= 0)
        manager->setTouchValid(step.touch == 1);
    if (step.picture) {
        pictureName_ = step.picture;
        orv::Sprite* picture = orv::Sprite::createWithSpriteFrameName(step.picture);
        // With the band but no dimming the picture sits low in the band, leaving the table visible
        // for play; otherwise it stands over the middle.
        picture->setPosition(step.band && !step.dark ? kBandPictureAt : kPictureAt);
        content_->addChild(picture, 0);
        // The step's plate carries its words.
        const orv::Size plate = picture->getContentSize();
        // The text box is 16 points narrower and 8 lower than the plate, which leaves 8 at each
        // side and 4 above and below.
        orv::LabelTTF* words =
            orv::LabelTTF::create(stepText(step.picture), "Helvetica Bold", 13,
                                  orv::Size(plate.width - 16, plate.height - 8),
                                  orv::TextHAlignment::Center, orv::TextVAlignment::Center);
        words->setPosition(plate.width / 2, plate.height / 2);
        picture->addChild(words);
    }
    if (step.confirmTag >= 0) {
        orv::Sprite* normal = orv::Sprite::createWithSpriteFrameName("tutorail_confirm_nor.png");
        MenuItemScaleSprite* confirm = MenuItemScaleSprite::create(
            normal, this, orv_menu_selector(TutorialObject::menuMethodCallback));
        confirm->setTag(step.confirmTag);
        confirm->setPosition(kConfirmAt);
        orv::Menu* menu = orv::Menu::createWithItem(confirm);
        menu->setPosition(0, 0);
        // The menu has a touch priority of its own, apart from the layer's, so that the button can
        // be pressed while the layer claims and drops the other touches.
        menu->setTouchPriority(kMenuTouchPriority);
        content_->addChild(menu, 2);
        confirmItem_ = confirm;
    }
    // The two steps that only hide a reminder pass 0 and report nothing.
    if (step.event > 0)
        GameRequestManager::shareRequestManager()->requestForBIAction(step.event);
}

// Expects a preceding showStep(), which removed the previous arrow; a second call without it would
// leave the first arrow standing still in content_.
void TutorialObject::pointArrow(ArrowTarget target) {
    arrow_ = orv::Sprite::createWithSpriteFrameName("tutorial_arrow.png");
    content_->addChild(arrow_, 1);
    arrowTarget_ = std::move(target);
    arrowPhase_ = 0;
    // Placed at once, so the arrow is not drawn at its default position before the first update().
    placeArrow();
}

void TutorialObject::update(float dt) {
    if (!arrow_)
        return;
    arrowPhase_ += dt;
    placeArrow();
}

void TutorialObject::placeArrow() {
    orv::Point target;
    float degrees = 0;
    // Without a target the arrow is only hidden. The lookup runs again on the next frame, so it
    // comes back as soon as there is something to point at.
    if (!arrowTarget_ || !arrowTarget_(target, degrees)) {
        arrow_->setVisible(false);
        return;
    }
    // Drawn pointing up, turned clockwise by `degrees`; it stands back from
    // its target along the way it points and moves 5 points to it and back
    // every second. The target is looked up every frame, so the arrow
    // follows cards that are still moving in.
    const float radians = degrees * 3.14159265f / 180.0f;
    // Sine goes to x and cosine to y because the angle is measured clockwise from up: 0 gives (0,
    // 1) and 90 gives (1, 0).
    const orv::Point along(std::sin(radians), std::cos(radians));
    const float phase = std::fmod(arrowPhase_, 1.0f);
    // A triangle wave: phase 0.25 gives 2.5, 0.5 gives 5 and 0.75 gives 2.5 again, so the distance
    // to the target runs from 55 to 50 and back.
    const float nudge = 5.0f * (phase < 0.5f ? phase * 2 : (1 - phase) * 2);
    arrow_->setVisible(true);
    arrow_->setRotation(degrees);
    // At 140 degrees and full distance the arrow stands about 35 points left of the target and 42
    // above it, pointing down to the right.
    arrow_->setPosition(target - along * (kArrowDistance - nudge));
}

void TutorialObject::addSpotlight(int mask, float scale, const orv::Point& at,
                                  const orv::Point& anchor) {
    char name[32];
    std::snprintf(name, sizeof name, "Tutorial_Mask_%d.png", mask);
    orv::Sprite* light = orv::Sprite::createWithSpriteFrameName(name);
    light->setScale(scale);
    light->setAnchorPoint(anchor);
    light->setPosition(at);
    // Source times destination plus destination: black parts of the mask change nothing and
    // brighter parts lighten what is already drawn. At -1 the light lies behind the picture but
    // still above dark_, since content_ itself is in front of it.
    light->setBlendFunc(orv::BlendFunc{orv::BlendFactor::DstColor, orv::BlendFactor::One});
    content_->addChild(light, -1);
}

void TutorialObject::pointAtCollect(float degrees) {
    // Asked again every frame, so when the tip card is taken or changes the arrow moves on without
    // a new step. The fallback to the stock matches stepTakesTouch(), which accepts the stock when
    // no card can be collected.
    pointArrow([degrees](orv::Point& target, float& angle) {
        GameManager* manager = game();
        if (!manager)
            return false;
        if (Card* card = manager->tipObjectGetCollectTipCard()) {
            target = card->getCardWorldPos();
            angle = degrees;
            return true;
        }
        // Nothing on the table can go: the stock.
        if (Card* stock = manager->tipObjectGetFlopTipCard()) {
            target = stock->getCardWorldPos();
            angle = kStockArrowDegrees;
            return true;
        }
        return false;
    });
}

// --- the first game ----------------------------------------------------------------------

void TutorialObject::showWelcomeScene() {
    showStep({1, "tutorail_step1_0.png", 0, false, false, -1, 2002});
    // Fades in the picture and the button's menu, the direct children of content_; the genie is
    // not among them.
    for (orv::Node* piece : content_->getChildren()) {
        piece->setOpacity(0);
        piece->runAction(orv::FadeIn::create(kFadeInSeconds));
    }
    // Holds isWaitingForConfirm() at false for the half second of the fade, so expectedMove()
    // reports nothing to do until the button is fully shown.
    fadingIn_ = true;
    runAction(orv::Sequence::create(orv::DelayTime::create(kFadeInSeconds),
                                    orv::CallFunc::create([this] { fadingIn_ = false; })));
    genie_->setVisible(true);
    genie_->setPosition(kGenieEntry);
    // The genie is leaving or has never reached the corner, so a later showGenieInCorner() must
    // place it again.
    cornerIdle_ = false;
    genie_->stopAllActions();
    genie_->runAction(orv::Sequence::create(
        orv::Spawn::create(getImmortalAnimate(kTutorialImmortalFlyIn),
                           orv::MoveTo::create(16 * kGenieFrameDelay, kGenieMiddle)),
        orv::CallFunc::create([this] { immortalRunMiddelIdleAction(); })));
}

void TutorialObject::showGameRuleDescription() {
    showStep({2, "tutorail_step1_1.png", 1, true, true, -1, 2003});
}

void TutorialObject::showRemindPlayerCollectionCard1() {
    // The same picture as the rules step, now without a button and with the table opened, so the
    // player tries what was just explained.
    showStep({3, "tutorail_step1_1.png", -1, false, true, 1, 2004});
    pointAtCollect(140);
}

void TutorialObject::showRemindPlayerCollectionCard2() {
    showStep({4, "tutorail_step1_2.png", -1, false, true, -1, 2005});
    // The negative angle mirrors the first collect step: the arrow stands to the upper right of
    // the card instead of the upper left.
    pointAtCollect(-140);
}

void TutorialObject::showRemindPlayerCollectionCard3() {
    showStep({5, "tutorail_step1_3.png", -1, false, true, -1, 2006});
    pointAtCollect(-140);
}

void TutorialObject::showRemindPlayerClickFlopObject() {
    showStep({6, "tutorail_step1_4.png", -1, false, true, -1, 2007});
    // Points at the stock alone, since this step asks for a new card; the arrow hides while the
    // game offers no stock card.
    pointArrow([](orv::Point& target, float& angle) {
        GameManager* manager = game();
        Card* stock = manager ? manager->tipObjectGetFlopTipCard() : nullptr;
        if (!stock)
            return false;
        target = stock->getCardWorldPos();
        angle = kStockArrowDegrees;
        return true;
    });
}

void TutorialObject::showRemindPlayerCollectionCard4() {
    showStep({7, "tutorail_step1_5.png", -1, false, true, -1, 2008});
    // From this step on, the columns are checked every 0.2 seconds. The flag keeps a repeated call
    // from scheduling the check again.
    if (!watching_) {
        watching_ = true;
        schedule(orv_schedule_selector(TutorialObject::monitorBundleCleared), kWatchInterval);
    }
}

void TutorialObject::showRemindPlayerGoodJob() {
    showStep({8, "tutorail_step1_6.png", -1, false, true, -1, 2009});
}

void TutorialObject::monitorBundleCleared(float dt) {
    static_cast<void>(dt);
    GameManager* manager = game();
    orv::Array* bundles = manager ? manager->getBundleObjects() : nullptr;
    // Without a game the check just waits for its next turn; reservedShown_ lets the
    // cleared-column step appear only once.
    if (!bundles || reservedShown_)
        return;
    for (std::size_t i = 0; i < bundles->count(); ++i) {
        // One empty column is enough. The check is unscheduled before the step is shown, and the
        // step may cut in whichever reminder is up at that moment.
        if (static_cast<BundleObject*>(bundles->data()[i])->getCurCardCount() == 0) {
            reservedShown_ = true;
            unschedule(orv_schedule_selector(TutorialObject::monitorBundleCleared));
            showRemindPlayerCollectionReservedCards();
            return;
        }
    }
}

void TutorialObject::showRemindPlayerCollectionReservedCards() {
    // Closes the table until the button is pressed; the tag 2 case in menuMethodCallback() opens
    // it again.
    showStep({9, "tutorail_step1_7.png", 2, false, false, 0, 2010});
}

void TutorialObject::showRemindPlayerJokerAbility() {
    showStep({10, "tutorail_step1_8.png", -1, false, true, 1, 2011});
    showGenieInCorner();
    pointArrow([](orv::Point& target, float& angle) {
        GameManager* manager = game();
        orv::Array* bundles = manager ? manager->getBundleObjects() : nullptr;
        // Takes the first column whose top card is a joker. The arrow hides while a joker is
        // covered and once it has been collected.
        for (std::size_t i = 0; bundles && i < bundles->count(); ++i) {
            BundleCard* top = static_cast<BundleObject*>(bundles->data()[i])->getTopCard();
            if (top && top->getCardKind() == kJokerKind) {
                target = top->getCardWorldPos();
                angle = 150;
                return true;
            }
        }
        return false;
    });
}

void TutorialObject::showHideRemindPlayerJoker() {
    // An empty step that clears the joker's picture and arrow. Index 11 lies past the guided
    // steps, so TutorialManager leaves touches unclaimed and the game takes them directly.
    showStep({11, nullptr, -1, false, false, 1, 0});
    genie_->setVisible(false);
}

void TutorialObject::showHighLightCollectionTreasure() {
    showStep({12, "tutorail_step1_9.png", 3, true, true, 0, 2012});
    showGenieInCorner();
    // Lowers the 90-point band so that its top edge is at 63, below the spotlight's centre at 87.
    // The tag 3 case puts it back.
    band_->setPosition(0, -27);
    addSpotlight(1, 3, orv::Point(307, 87), orv::Point(0.5f, 0.5f));
}

// --- the second game -----------------------------------------------------------------------

void TutorialObject::showTutorial2_60sToPlayGame() {
    // The table stays closed while this is read; confirming with tag 4 clears the picture and
    // opens it.
    showStep({1, "tutorail_step2_1.png", 4, false, false, 0, 2013});
    showGenieInCorner();
}

void TutorialObject::showTutorial2_TimeLineAbility() {
    showStep({2, "tutorail_step2_2.png", 5, false, false, 0, 2014});
    showGenieInCorner();
    // Anchored at the middle of its left edge and placed at x -5, so the light begins just outside
    // the left side of the field.
    addSpotlight(4, 1, orv::Point(-5, 187), orv::Point(0, 0.5f));
}

void TutorialObject::showTutorial2_ClickFlopObject() {
    // Index 3 is the swipe step in TutorialManager, which passes on the start and moves of a touch
    // but not its end.
    showStep({3, "tutorail_step2_3.png", -1, false, true, 1, 2015});
    showGenieInCorner();
}

void TutorialObject::showTutorial2_HideRemindClickFlopObject() {
    // Moving to index 4 ends the swipe-only rule. Touch is left as it was, so the table stays open
    // and the game takes touches itself.
    showStep({4, nullptr, -1, false, false, -1, 0});
    genie_->setVisible(false);
}
