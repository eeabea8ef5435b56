/*
 * Puts a letter board over the map behind a dimming layer, with every visible part hung on one
 * node so that the panel_flight helpers can move them together. The table asks this object for its
 * rows and gets none, so the board shows a fixed notice instead. The continue button starts the
 * flight out, whose callback takes the box off its parent. Two flags follow this life: one is true
 * between arrival and leaving, the other lets the box leave once.
 */
#include "Social/SocailMessageBox.h"

#include <new>

#include "HelperClass/MenuItemScaleSprite.h"
#include "Social/PanelFlight.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/TableView.h"
#include "orv/widgets/TableViewCell.h"

namespace {

const char* const kFrames = "AchieveGiftFrames.plist";
// A cell is as wide as the table, and four fit in its height: 4 * 35 = 140.
const orv::Size kCellSize(201, 35);
const orv::Size kTableSize(201, 140);

void playEffect(const char* name) {
    orv::AudioEngine::getInstance()->playEffect(name);
}

}  // namespace

SocailMessageBox* SocailMessageBox::create(orv::Array* messages) {
    return orv::createAutoreleased(new (std::nothrow) SocailMessageBox(),
                                   &SocailMessageBox::initWithMessages, messages);
}

// Without a map the new box is left to the autorelease pool and null is returned.
SocailMessageBox* SocailMessageBox::showOnMap(orv::Node* map) {
    SocailMessageBox* box = create(nullptr);
    if (!box || !map)
        return nullptr;
    map->addChild(box, kMapZOrder);
    box->runAppearAnimationBegin(0);
    return box;
}

bool SocailMessageBox::initWithMessages(orv::Array* messages) {
    static_cast<void>(messages);
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The sheet has to be in the cache before the sprites below are made from its frame names.
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFrames);
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 190), 480, 320), -1);

    board_ = orv::Node::create();
    // The board waits at a start point of the flight until runAppearAnimationBegin() brings it in.
    board_->setPosition(randomStartPoint());
    addChild(board_, 1);
    board_->addChild(orv::Sprite::createWithSpriteFrameName("gift_bg.png"), 0);
    orv::Sprite* mail = orv::Sprite::createWithSpriteFrameName("gift_mail.png");
    mail->setPosition(0, 96);
    board_->addChild(mail, 1);

    table_ = orv::TableView::create(this, kTableSize);
    table_->setDirection(orv::ScrollView::Direction::Vertical);
    table_->setVerticalFillOrder(orv::TableView::VerticalFillOrder::TopDown);
    // The table and the button's menu run at -193, one step ahead of the box's own -192, or the
    // box would swallow their touches first.
    table_->setTouchPriority(kMenuTouchPriority);
    // Half the size to the left and down, -100.5 and -70, centres the 201 x 140 table on the
    // board's origin.
    table_->setPosition(-kTableSize.width / 2, -70);
    board_->addChild(table_, 2);
    orv::LabelTTF* empty = orv::LabelTTF::create("暂时没有新消息", "Helvetica Bold", 13);
    empty->setPosition(0, 0);
    board_->addChild(empty, 3);

    MenuItemScaleSprite* button = MenuItemScaleSprite::create(
        orv::Sprite::createWithSpriteFrameName("gift_continue_btn_nor.png"), this,
        orv_menu_selector(SocailMessageBox::continueClicked));
    button->setTag(kContinueTag);
    button->setPosition(0, -100);
    continueButton_ = button;
    orv::Menu* menu = orv::Menu::create();
    menu->setPosition(0, 0);
    menu->setHandlerPriority(kMenuTouchPriority);
    menu->addChild(button);
    board_->addChild(menu, 4);
    return true;
}

orv::Point SocailMessageBox::randomStartPoint() {
    return panel_flight::randomStart(panel_flight::kPanelStarts);
}

void SocailMessageBox::runAppearAnimationBegin(float delay) {
    panel_flight::flyIn(board_, delay, [this] { shown_ = true; });
}

void SocailMessageBox::runDisappearAnimationBegin(float delay) {
    // leaving_ is not reset, so pressing continue again during the flight plays the click but
    // starts no second flight.
    if (leaving_)
        return;
    leaving_ = true;
    shown_ = false;
    panel_flight::flyOut(this, board_, delay, randomStartPoint(), [this] {
        // The parent may hold the last reference; `keep` lets the box outlive its own removal
        // until the callback ends.
        orv::RefPtr<SocailMessageBox> keep(this);
        removeFromParent();
    });
}

void SocailMessageBox::continueClicked(orv::Ref* sender) {
    static_cast<void>(sender);
    playEffect("GameMusic/UI_ClickBtn_1.mp3");
    runDisappearAnimationBegin(0);
}

orv::Size SocailMessageBox::cellSizeForTable(orv::TableView* table) {
    static_cast<void>(table);
    return kCellSize;
}

// The row count of 0 gives the table no index to ask for; a call would still return an empty cell,
// reused when one is free.
orv::TableViewCell* SocailMessageBox::tableCellAtIndex(orv::TableView* table, unsigned int idx) {
    static_cast<void>(idx);
    orv::TableViewCell* cell = table->dequeueCell();
    return cell ? cell : orv::TableViewCell::create();
}

unsigned int SocailMessageBox::numberOfCellsInTableView(orv::TableView* table) {
    static_cast<void>(table);
    return 0;
}

// Claiming every touch, together with swallowing, keeps the map below from reacting.
bool SocailMessageBox::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    return true;
}
