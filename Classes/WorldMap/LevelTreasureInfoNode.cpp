/*
 * Shows a level's treasures on a card that flies out of the level node, unrolls, and later goes
 * back the same way. runAppearActionBegin() rebuilds the buttons from the level record and starts
 * the flight, and unroll() then opens the list. Closing or choosing stores pendingAction_ and
 * calls runPickupAction(), whose last step, finishPickup(), acts on the stored value once the card
 * is back. shown_ is set as the unrolling starts and cleared as the rolling up starts, and both
 * input and button state depend on it. updateTreasureBtnNode() has to run before the card unrolls,
 * because it creates list_.
 */
#include "WorldMap/LevelTreasureInfoNode.h"

#include <algorithm>
#include <new>

#include "HelperClass/MenuItemScaleSprite.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/LevelTreasureInfoNodeDelegate.h"
#include "WorldMap/MapPanelHost.h"
#include "WorldMap/TreasureButtonNode.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/ProgressTimer.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/ScrollView.h"

namespace {

const char* const kSheet = "GameMapTreasureFrames.plist";
const orv::Point kOpenPosition(240, 180);
const orv::Size kListSize(300, 100);
// Minus half of kListSize, which centres the list on the card's origin.
const orv::Point kListOrigin(-150, -50);
constexpr float kButtonStep = TreasureButtonNode::kWidth;
constexpr float kEnableTolerance = 15;
// Distance of each stick from the card's centre. Rolled up they stand 28 apart, open 320 apart; 28
// / 320 is 8.75 percent, which is kRolledPercent, so sticks and paper agree at both ends. Change
// these three values together.
constexpr float kStickRolled = 14;
constexpr float kStickOpen = 160;
constexpr float kFlyOutSeconds = 0.4f;
constexpr float kFlyBackSeconds = 0.2f;
constexpr float kRollSeconds = 0.1f;
constexpr int kSwayTag = 77;

// Acts on the whole engine's dispatcher, not just this panel, so each switch off needs its switch
// on: the opening flight's comes at the end of unroll(), the closing flight's in finishPickup().
void switchTouches(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

// One cycle lasts 1.4 seconds. The two moves cancel out (-3, then +3), so the arrow does not drift
// however long it repeats.
orv::Action* swayAndBlink() {
    return orv::RepeatForever::create(orv::Sequence::create({
        orv::Spawn::create(orv::MoveBy::create(0.7f, orv::Point(-3, 0)),
                           orv::FadeTo::create(0.7f, 90)),
        orv::Spawn::create(orv::MoveBy::create(0.7f, orv::Point(3, 0)),
                           orv::FadeTo::create(0.7f, 255)),
    }));
}

}  // namespace

LevelTreasureInfoNode* LevelTreasureInfoNode::create(int level) {
    return orv::createAutoreleased(new (std::nothrow) LevelTreasureInfoNode(),
                                   &LevelTreasureInfoNode::initTreasureInfoNode, level);
}

LevelTreasureInfoNode* LevelTreasureInfoNode::showOnMap(orv::Node* map, int level,
                                                        orv::Node* levelNode,
                                                        LevelTreasureInfoNodeDelegate* delegate,
                                                        MapPanelHost* host) {
    LevelTreasureInfoNode* panel = create(level);
    if (!panel)
        return nullptr;
    // Delegate and host are set before the opening starts, because unroll() already reports to the
    // delegate and finishPickup() needs both.
    panel->setDelegate(delegate);
    panel->setHost(host);
    map->addChild(panel, kMapZOrder);
    panel->runAppearActionBegin(0, levelNode);
    return panel;
}

LevelTreasureInfoNode::~LevelTreasureInfoNode() {
    orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
}

bool LevelTreasureInfoNode::initTreasureInfoNode(int level) {
    if (!Layer::init())
        return false;
    level_ = level;
    // The atlas has to be in the cache before buildCard(), which makes its sprites by frame name.
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 100), 480, 320), -1);
    buildCard();
    return true;
}

// Builds the card rolled up and at scale 0, with its buttons hidden. The treasure list is not made
// here but in updateTreasureBtnNode(), between the paper (0) and the sticks (3) in z-order.
void LevelTreasureInfoNode::buildCard() {
    card_ = orv::Node::create();
    card_->setPosition(kOpenPosition);
    card_->setScale(0);
    addChild(card_, 1);
    back_ =
        orv::ProgressTimer::create(orv::Sprite::createWithSpriteFrameName("map_treasure_bg.png"));
    back_->setType(orv::ProgressTimerType::Bar);
    // Midpoint and change rate make the paper grow from its centre in width only, matching the two
    // sticks moving apart.
    back_->setMidpoint(orv::Point(0.5f, 0.5f));
    back_->setBarChangeRate(orv::Point(1, 0));
    back_->setPercentage(kRolledPercent);
    card_->addChild(back_, 0);
    leftStick_ = orv::Sprite::createWithSpriteFrameName("map_treasure_stick_left.png");
    leftStick_->setPosition(-kStickRolled, 0);
    card_->addChild(leftStick_, 3);
    rightStick_ = orv::Sprite::createWithSpriteFrameName("map_treasure_stick_left.png");
    rightStick_->setFlipX(true);
    rightStick_->setPosition(kStickRolled, 0);
    card_->addChild(rightStick_, 3);

    menu_ = orv::Menu::create();
    menu_->setPosition(0, 0);
    menu_->setHandlerPriority(kMenuTouchPriority);
    card_->addChild(menu_, 4);
    struct Button {
        const char* frame;
        int tag;
        orv::Point at;
        bool flipped;
    };
    const Button buttons[] = {
        {"map_treasure_close.png", kCloseTag, orv::Point(163, 90), false},
        {"map_treasure_arrow_left.png", kLeftArrowTag, orv::Point(-159, 0), false},
        {"map_treasure_arrow_left.png", kRightArrowTag, orv::Point(159, 0), true},
    };
    for (const Button& b : buttons) {
        orv::Sprite* sprite = orv::Sprite::createWithSpriteFrameName(b.frame);
        sprite->setFlipX(b.flipped);
        MenuItemScaleSprite* item = MenuItemScaleSprite::create(
            sprite, this, orv_menu_selector(LevelTreasureInfoNode::clickButton));
        item->setTag(b.tag);
        item->setPosition(b.at);
        item->setVisible(false);
        menu_->addChild(item);
        if (b.tag != kCloseTag) {
            orv::Action* sway = swayAndBlink();
            sway->setTag(kSwayTag);
            sprite->runAction(sway);
            // The arrows start hidden, so their sway is paused at once; updateArrowsAndButtons()
            // resumes it when an arrow appears and pauses it again when the arrow goes.
            sprite->pauseSchedulerAndActions();
        }
    }
}

orv::Node* LevelTreasureInfoNode::getMenuButton(int tag) const {
    return menu_->getChildByTag(tag);
}

// Claims each touch that reaches the layer. Together with the swallowing set in
// initTreasureInfoNode() this keeps touches from the map below.
bool LevelTreasureInfoNode::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    return true;
}

// --- the treasure buttons --------------------------------------------------------------------

void LevelTreasureInfoNode::updateTreasureBtnNode(orv::Node* levelNode) {
    if (levelNode)
        levelNode_ = levelNode;
    // The old list is cut off from this delegate before it is removed, so it can't call back
    // during the rebuild. Its buttons go with it, which is why the plain pointers in buttons_ are
    // cleared right after.
    if (list_) {
        list_->setDelegate(nullptr);
        list_->removeFromParent();
        list_ = nullptr;
    }
    buttons_.clear();
    orv::Dictionary* info = GameWorldMapManager::getInstance()->getLevelInfo(level_);
    // A missing level record or treasure array counts as zero treasures and gives an empty list,
    // so list_ exists in either case.
    orv::Array* treasures = info ? info->arrayForKey("LevelTreasureArray") : nullptr;
    const int count = treasures ? static_cast<int>(treasures->count()) : 0;
    orv::Node* container = orv::Node::create();
    container->setContentSize(
        orv::Size(kButtonStep * static_cast<float>(count) + 30, kListSize.height));
    for (int i = 0; i < count; ++i) {
        TreasureButtonNode* button = TreasureButtonNode::create(level_, i);
        if (!button)
            continue;
        button->setTreasureInfoNode(this);
        // Placed by record index, so an entry whose button could not be created leaves a gap and
        // the others keep their places. The y of 50 is the middle of the 100 point high list.
        button->setPosition(kButtonStep * static_cast<float>(i) + 60, 50);
        container->addChild(button);
        buttons_.push_back(button);
    }
    list_ = orv::ScrollView::create(kListSize, container);
    list_->setDirection(orv::ScrollView::Direction::Horizontal);
    list_->setTouchPriority(kListTouchPriority);
    list_->setPosition(kListOrigin);
    // A rebuild while the panel is open shows the new list at once; before the opening it stays
    // hidden until unroll() has finished.
    list_->setVisible(shown_);
    list_->setDelegate(this);
    card_->addChild(list_, 2);
    updateArrowsAndButtons();
}

void LevelTreasureInfoNode::scrollViewDidScroll(orv::ScrollView* view) {
    if (view != list_)
        return;
    // A finger that is down but has not moved does not count as a drag, so a plain tap can still
    // choose a treasure.
    dragging_ = list_->isDragging() && list_->isTouchMoved();
    updateArrowsAndButtons();
}

// Derives arrows and button state from the list offset, which is 0 at the left end and falls
// toward minContainerOffset() as the content moves left. It has to run after each change to the
// offset, shown_ or the list's visibility.
void LevelTreasureInfoNode::updateArrowsAndButtons() {
    if (!list_)
        return;
    const float offset = list_->getContentOffset().x;
    const bool open = shown_ && list_->isVisible();
    // The half point of slack on both sides keeps rounding at an end of the list from showing an
    // arrow that leads nowhere.
    const bool showLeft = open && offset < -0.5f;
    const bool showRight = open && offset > list_->minContainerOffset().x + 0.5f;
    const bool arrows[] = {showLeft, showRight};
    const int tags[] = {kLeftArrowTag, kRightArrowTag};
    for (int i = 0; i < 2; ++i) {
        auto* item = static_cast<MenuItemScaleSprite*>(getMenuButton(tags[i]));
        // Touches only arrows whose state changes, since this runs on each scroll step.
        if (item->isVisible() == arrows[i])
            continue;
        item->setVisible(arrows[i]);
        if (arrows[i])
            item->getNormalSprite()->resumeSchedulerAndActions();
        else
            item->getNormalSprite()->pauseSchedulerAndActions();
    }
    for (TreasureButtonNode* button : buttons_) {
        // The button's centre in list coordinates. With a list 300 wide, a right edge at 315 still
        // counts as inside and one at 316 does not.
        const float x = button->getPositionX() + offset;
        const float half = kButtonStep / 2;
        button->setMenuItemEnable(open && x - half >= -kEnableTolerance &&
                                  x + half <= kListSize.width + kEnableTolerance);
    }
}

// Moves the content by dx, held between the lowest offset and 0. With a lowest offset of -200,
// going from -150 by -90 would give -240 and stops at -200. If the content is narrower than the
// list the lowest offset is positive, and the outer min gives 0.
void LevelTreasureInfoNode::scrollListBy(float dx) {
    const float lowest = list_->minContainerOffset().x;
    const float target = std::min(0.0f, std::max(lowest, list_->getContentOffset().x + dx));
    list_->setContentOffset(orv::Point(target, 0), true);
}

void LevelTreasureInfoNode::scrollToFirstUncollected() {
    int first = 0;
    while (first < static_cast<int>(buttons_.size()) &&
           buttons_[static_cast<std::size_t>(first)]->getIsComplete())
        ++first;
    // With everything collected, or no buttons at all, the list starts at its beginning.
    if (first >= static_cast<int>(buttons_.size()))
        first = 0;
    // Short lists and the first three places need no scrolling. Otherwise the target becomes the
    // third visible button: for index 4 the content moves left by two steps, so index 2 comes
    // first.
    if (buttons_.size() < 4 || first < 3)
        list_->setContentOffset(orv::Point(1, 0), false);
    else
        list_->setContentOffset(orv::Point(-kButtonStep * static_cast<float>(first - 2), 0), true);
    updateArrowsAndButtons();
}

// --- opening ----------------------------------------------------------------------------------

orv::Point LevelTreasureInfoNode::levelNodePosition() const {
    if (!levelNode_)
        return kOpenPosition;
    return convertToNodeSpace(levelNode_->convertToWorldSpace(orv::Point(
        levelNode_->getContentSize().width / 2, levelNode_->getContentSize().height / 2)));
}

// The level node is kept as a plain pointer through the delay and until the closing flight, so it
// must outlive the panel's use of it.
void LevelTreasureInfoNode::runAppearActionBegin(float delay, orv::Node* levelNode) {
    runAction(orv::Sequence::create(
        orv::DelayTime::create(std::max(0.0f, delay)), orv::CallFunc::create([this, levelNode] {
            switchTouches(false);
            // Has to come before levelNodePosition(), which reads the levelNode_ stored here.
            updateTreasureBtnNode(levelNode);
            const orv::Point from = levelNodePosition();
            card_->setPosition(from);
            card_->setRotation(90);
            card_->setScale(0);
            orv::BezierConfig curve;
            // Bends the path toward the centre. From (100, 50) the control points are (200, 50)
            // and (240, 50), so the card leaves sideways and then rises to (240, 180).
            const float towardCentre = from.x < kOpenPosition.x ? 100.0f : -100.0f;
            curve.controlPoint1 = orv::Point(from.x + towardCentre, from.y);
            curve.controlPoint2 = orv::Point(kOpenPosition.x, from.y);
            curve.endPosition = kOpenPosition;
            card_->runAction(
                orv::Sequence::create(orv::EaseExponentialIn::create(orv::Spawn::create({
                                          orv::BezierTo::create(kFlyOutSeconds, curve),
                                          orv::RotateTo::create(kFlyOutSeconds, 0),
                                          orv::ScaleTo::create(kFlyOutSeconds, 1),
                                      })),
                                      orv::CallFunc::create([this] { unroll(); })));
        })));
}

void LevelTreasureInfoNode::unroll() {
    // Set before the delegate is told, so getIsShow() is already true during that call, although
    // touches stay off until the sticks stop.
    shown_ = true;
    if (delegate_)
        delegate_->levelTreasureInfoNodeShowEnd();
    orv::AudioEngine::getInstance()->playEffect("GameMusic/map_scroll_spread.mp3");
    back_->runAction(orv::ProgressTo::create(kRollSeconds, 100));
    leftStick_->runAction(orv::MoveTo::create(kRollSeconds, orv::Point(-kStickOpen, 0)));
    // Paper and sticks all take kRollSeconds, so the callback on the right stick stands for the
    // end of all three.
    rightStick_->runAction(orv::Sequence::create(
        orv::MoveTo::create(kRollSeconds, orv::Point(kStickOpen, 0)), orv::CallFunc::create([this] {
            switchTouches(true);
            getMenuButton(kCloseTag)->setVisible(true);
            // The list must be visible before scrollToFirstUncollected(), whose arrow and button
            // update treats a hidden list as closed.
            list_->setVisible(true);
            scrollToFirstUncollected();
        })));
}

// --- choosing and closing --------------------------------------------------------------------

void LevelTreasureInfoNode::clickButton(orv::Ref* sender) {
    auto* item = dynamic_cast<orv::Node*>(sender);
    if (!item || !shown_)
        return;
    switch (item->getTag()) {
        case kCloseTag:
            pendingAction_ = kCloseTag;
            runPickupAction();
            break;
        case kLeftArrowTag:
            // The left arrow raises the offset, moving the content right to uncover the buttons
            // before it; the right arrow does the opposite.
            scrollListBy(kButtonStep);
            break;
        case kRightArrowTag:
            scrollListBy(-kButtonStep);
            break;
        default:
            break;
    }
}

void LevelTreasureInfoNode::chooseTreasure(int index) {
    // Lifting a finger that dragged the list is no choice.
    if (!shown_ || dragging_ || (list_ && list_->isTouchMoved()))
        return;
    orv::Dictionary* info = GameWorldMapManager::getInstance()->getLevelInfo(level_);
    orv::Array* treasures = info ? info->arrayForKey("LevelTreasureArray") : nullptr;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. A bad index or entry leaves the panel open.
    if (!treasures || index < 0 || static_cast<std::size_t>(index) >= treasures->count())
        return;
    auto* treasure =
        dynamic_cast<orv::Dictionary*>(treasures->objectAtIndex(static_cast<std::size_t>(index)));
    if (!treasure)
        return;
    // Tag and action are stored before the flight starts, because finishPickup() reads them only
    // at its end.
    chosenTag_ = treasure->intForKey("TreasureTag");
    pendingAction_ = kTreasureChosen;
    runPickupAction();
}

void LevelTreasureInfoNode::runDisappearActionBegin(float delay) {
    runAction(orv::Sequence::create(orv::DelayTime::create(std::max(0.0f, delay)),
                                    orv::CallFunc::create([this] {
                                        // A choice already stored is kept; without one this counts
                                        // as a plain close.
                                        if (pendingAction_ == 0)
                                            pendingAction_ = kCloseTag;
                                        runPickupAction();
                                    })));
}

void LevelTreasureInfoNode::runPickupAction() {
    if (!shown_)
        return;
    // Cleared first, so a second close or choice stops at the test above and the flight starts
    // only once.
    shown_ = false;
    switchTouches(false);
    getMenuButton(kCloseTag)->setVisible(false);
    list_->setVisible(false);
    // With shown_ false and the list hidden, this hides both arrows and disables the treasure
    // buttons.
    updateArrowsAndButtons();
    back_->runAction(orv::ProgressFromTo::create(kRollSeconds, 100, kRolledPercent));
    leftStick_->runAction(orv::MoveTo::create(kRollSeconds, orv::Point(-kStickRolled, 0)));
    rightStick_->runAction(orv::MoveTo::create(kRollSeconds, orv::Point(kStickRolled, 0)));
    const orv::Point to = levelNodePosition();
    orv::BezierConfig curve;
    // The way out, mirrored: leave at the centre's height toward the level.
    curve.controlPoint1 = orv::Point(to.x, kOpenPosition.y);
    curve.controlPoint2 = orv::Point(to.x + (to.x < kOpenPosition.x ? 100.0f : -100.0f), to.y);
    curve.endPosition = to;
    // The delay lets the scroll finish rolling up before the card leaves, so finishPickup() runs
    // 0.3 seconds after the start.
    card_->runAction(orv::Sequence::create({
        orv::DelayTime::create(kRollSeconds),
        orv::Spawn::create({
            orv::BezierTo::create(kFlyBackSeconds, curve),
            orv::RotateTo::create(kFlyBackSeconds, 90),
            orv::ScaleTo::create(kFlyBackSeconds, 0),
        }),
        orv::CallFunc::create([this] { finishPickup(); }),
    }));
}

void LevelTreasureInfoNode::finishPickup() {
    switchTouches(true);
    // The host and the delegate may take the map (and this panel) down.
    orv::RefPtr<LevelTreasureInfoNode> keep(this);
    if (pendingAction_ == kTreasureChosen && host_)
        host_->panelShowPropsView(level_, chosenTag_);
    // This may drop the last outside reference to the panel; keep holds it so that delegate_ can
    // still be read below.
    removeFromParent();
    if (delegate_)
        delegate_->levelTreasureInfoNodehideEnd();
}
