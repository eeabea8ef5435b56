/*
 * Shows a pause panel over the game, or a settings panel on the world map, and turns one button
 * choice into a game action. The pause page and the settings page hang under one moving node that
 * flies between an off-screen point and the middle. A choice travels from a click handler through
 * flyOut, which records it, to runDisappearActionStart, which saves the volumes, and on to
 * handleMenuEvent, which tells the GameManager and removes the panel. Two flight flags block the
 * page and close buttons in between. The caller must add the panel to a parent and then call
 * runAppearActionStart, because building leaves it off screen.
 */
#include "GameScene/HudObject/PauseObject.h"

#include <algorithm>
#include <new>

#include "GameScene/GameManager.h"
#include "Store/StoreObject.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/services/UserDefault.h"
#include "orv/widgets/ControlSlider.h"
#include "orv/widgets/Menu.h"

namespace {

const char* const kSheet = "PauseObject.plist";
const char* const kSheetTexture = "PauseObject.pvr.ccz";
// The middle of the 480 x 320 area that the dimming layer covers.
const orv::Point kShownPosition(240, 160);
constexpr float kFlightSeconds = 1.0f;
constexpr float kElasticPeriod = 0.8f;
// Counted from the start of the fly-out: with a flight of 1.0 s the sound begins 0.4 s before the
// panel is gone.
constexpr float kOutSoundDelay = 0.6f;
constexpr float kMenuPriorityDelay = 0.2f;
constexpr float kArrowStep = 0.1f;

// Counts panels that got past Layer::init and are not yet destroyed. Going from 0 to 1 loads the
// shared sheet, going from 1 to 0 releases it.
int livePanels = 0;

UserManager* user() {
    return UserManager::sharedUserManager();
}

orv::AudioEngine* audio() {
    return orv::AudioEngine::getInstance();
}

void playClick() {
    audio()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
}

// The game's springy button over one frame.
MenuItemScaleSprite* frameButton(const char* frame, orv::Ref* target,
                                 orv::SEL_MenuHandler selector) {
    return MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName(frame), target,
                                       selector);
}

// The position is relative to the parent. The sprite is handed back so that a caller can hide it
// later, as buildPausePage does with an icon.
orv::Sprite* addFrame(orv::Node* parent, const char* frame, const orv::Point& position,
                      int zOrder = 0) {
    orv::Sprite* sprite = orv::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

orv::Menu* addMenu(orv::Node* parent, int zOrder) {
    orv::Menu* menu = orv::Menu::create();
    // With the menu at the parent's origin, item positions are in the same coordinates as the
    // frames placed beside them.
    menu->setPosition(0, 0);
    parent->addChild(menu, zOrder);
    return menu;
}

}  // namespace

int PauseObject::livePanelCount() {
    return livePanels;
}

PauseObject* PauseObject::pauseObject(bool mapMode) {
    return orv::createAutoreleased(new (std::nothrow) PauseObject(), &PauseObject::initPauseObject,
                                   mapMode);
}

PauseObject::~PauseObject() {
    // A panel whose Layer::init failed never raised the count, so it must not lower it; otherwise
    // the sheet could go while another panel still draws from it.
    if (!sheetHeld_)
        return;
    // With two panels alive the first to die takes the count from 2 to 1 and leaves the sheet
    // alone; the second reaches 0 and releases it.
    if (--livePanels == 0) {
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
        orv::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
    }
}

bool PauseObject::initPauseObject(bool mapMode) {
    if (!Layer::init())
        return false;
    mapMode_ = mapMode;
    // Set together with the count below, so the destructor gives back exactly what was taken here.
    sheetHeld_ = true;
    // The sheet has to be loaded before the build calls, since they create their sprites by frame
    // name.
    if (livePanels++ == 0)
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    // Added to the panel and not to baseNode_, so the dimming stays still and covers the scene
    // while the body flies. At z -1 it lies under the body, which is at 1.
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 180), 480, 320), -1);
    buildBase();
    buildPausePage();
    buildOptionPage();
    // Lower numbers are served first: menus at -143, then sliders at -138, then the panel at -133,
    // which swallows whatever they left.
    setTouchPriority(kPanelTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// --- building ---------------------------------------------------------------------------

void PauseObject::buildBase() {
    baseNode_ = orv::Node::create();
    // Starts off screen, so the body stays out of sight until runAppearActionStart moves it in.
    baseNode_->setPosition(getRandomDisappearPosition());
    addChild(baseNode_, 1);
    addFrame(baseNode_, "pauseNode_bg.png", orv::Point(0, 0));
    orv::Menu* closeMenu = addMenu(baseNode_, 3);
    closeItem_ = frameButton("pauseNode_close_btn.png", this,
                             orv_menu_selector(PauseObject::clickCloseItemCallback));
    closeItem_->setPosition(85, 86);
    closeMenu->addChild(closeItem_);
    // This menu gets its priority at once, while the two page menus wait for setMenuPriority.
    closeMenu->setHandlerPriority(kMenuTouchPriority);
}

MenuItemScaleSprite* PauseObject::addButton(orv::Menu* menu, orv::Node* page, const char* frame,
                                            const char* icon, const orv::Point& position) {
    // All four page buttons share one callback, which tells them apart by comparing the sender
    // with the stored item pointers.
    MenuItemScaleSprite* item =
        frameButton(frame, this, orv_menu_selector(PauseObject::clickPauseMenu));
    item->setPosition(position);
    menu->addChild(item);
    // The icon is drawn over the button, on the page above the menu.
    lastIcon_ = addFrame(page, icon, orv::Point(-50, position.y), 2);
    return item;
}

void PauseObject::buildPausePage() {
    pauseNode_ = orv::Node::create();
    baseNode_->addChild(pauseNode_, 1);
    addFrame(pauseNode_, "pauseNode_pause_title.png", orv::Point(0, 65));
    pauseMenu_ = addMenu(pauseNode_, 1);
    continueItem_ = addButton(pauseMenu_, pauseNode_, "pauseNode_continue_nor.png",
                              "pauseNode_continue_icon.png", orv::Point(12, 35));
    restartItem_ = addButton(pauseMenu_, pauseNode_, "pauseNode_restart_nor.png",
                             "pauseNode_restart_icon.png", orv::Point(12, 0));
    optionItem_ = addButton(pauseMenu_, pauseNode_, "pauseNode_setting_nor.png",
                            "pauseNode_setting_icon.png", orv::Point(12, -35));
    // Must stay the last button added, because the code below relies on lastIcon_ being this
    // button's icon.
    returnItem_ = addButton(pauseMenu_, pauseNode_, "pauseNode_worldMap_nor.png",
                            "pauseNode_worldMap_icon.png", orv::Point(12, -70));
    // A new user gets no way back to the map. The icon is a child of the page and not of the
    // button, so each has to be hidden separately.
    if (user()->userModelGetUserIsNew()) {
        returnItem_->setVisible(false);
        lastIcon_->setVisible(false);
    }
}

orv::ControlSlider* PauseObject::addSlider(const char* thumb, float y, float value) {
    orv::ControlSlider* slider = orv::ControlSlider::create(
        orv::Sprite::createWithSpriteFrameName("pauseNode_sliderBg.png"),
        orv::Sprite::createWithSpriteFrameName("pauseNode_sliderContent.png"),
        orv::Sprite::createWithSpriteFrameName(thumb));
    if (!slider)
        return nullptr;
    // The range is set before the value, and the value before the callback is registered, so
    // filling in a stored volume does not reach sliderValueChanged.
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    slider->setValue(value);
    slider->setPosition(0, y);
    slider->setTouchPriority(kSliderTouchPriority);
    slider->addTargetWithActionForControlEvents(
        this, orv_control_selector(PauseObject::sliderValueChanged),
        orv::ControlEvent::ValueChanged);
    optionNode_->addChild(slider, 1);
    return slider;
}

void PauseObject::addArrow(int tag, float x, float y, bool mirrored) {
    MenuItemScaleSprite* arrow = frameButton("pauseNode_setting_arrow_l.png", this,
                                             orv_menu_selector(PauseObject::arrowItemCallback));
    // One frame serves both directions; the right-hand arrows show it flipped.
    arrow->getNormalSprite()->setFlipX(mirrored);
    arrow->setPosition(x, y);
    // The tag is how arrowItemCallback knows which slider to move and which way, and how
    // getArrowItem finds the button.
    arrow->setTag(tag);
    optionMenu_->addChild(arrow);
}

void PauseObject::buildOptionPage() {
    optionNode_ = orv::Node::create();
    optionNode_->setVisible(false);
    baseNode_->addChild(optionNode_, 2);
    addFrame(optionNode_, "pauseNode_music_set_icon.png", orv::Point(-86, 87));
    addFrame(optionNode_, "pauseNode_music_title.png", orv::Point(0, 65));
    addFrame(optionNode_, "pauseNode_setting_title1.png", orv::Point(0, 39));
    addFrame(optionNode_, "pauseNode_setting_title2.png", orv::Point(0, -12));
    orv::UserDefault* settings = orv::UserDefault::getInstance();
    musicSlider_ = addSlider("pauseNode_sliderBar1.png", 18,
                             settings->getFloatForKey(settings_keys::kMusicVolumnSettting));
    soundSlider_ = addSlider("pauseNode_sliderBar2.png", -37,
                             settings->getFloatForKey(settings_keys::kSoundVolumnSetting));
    optionMenu_ = addMenu(optionNode_, 2);
    backItem_ = frameButton("pauseNode_back_nor.png", this,
                            orv_menu_selector(PauseObject::clickOptionMenu));
    backItem_->setPosition(0, -72);
    optionMenu_->addChild(backItem_);
    addArrow(kMusicLeftTag, -70, 17, false);
    addArrow(kMusicRightTag, 70, 17, true);
    addArrow(kSoundLeftTag, -70, -38, false);
    addArrow(kSoundRightTag, 70, -38, true);
}

orv::MenuItem* PauseObject::getArrowItem(int tag) const {
    // Null before the settings page is built, and for a tag that no arrow carries.
    return optionMenu_ ? dynamic_cast<orv::MenuItem*>(optionMenu_->getChildByTag(tag)) : nullptr;
}

// Keeps exactly one page visible. The click handlers read optionNode_'s visibility to decide
// whether their page is the active one, so change pages through here.
void PauseObject::showOptionPage(bool shown) {
    pauseNode_->setVisible(!shown);
    optionNode_->setVisible(shown);
}

// --- touches -------------------------------------------------------------------------------

bool PauseObject::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    // Every touch stops here, so nothing under the panel reacts.
    return true;
}

void PauseObject::onEnter() {
    Layer::onEnter();
    // Until then the panel's own handler, served first, holds the menus
    // back too.
    runAction(orv::Sequence::create(orv::DelayTime::create(kMenuPriorityDelay),
                                    orv::CallFunc::create([this] { setMenuPriority(); })));
}

// Lifts both page menus ahead of the sliders and the panel. They share one priority even though
// one page is hidden, so the click handlers also check which page is showing.
void PauseObject::setMenuPriority() {
    pauseMenu_->setHandlerPriority(kMenuTouchPriority);
    optionMenu_->setHandlerPriority(kMenuTouchPriority);
}

// --- flying --------------------------------------------------------------------------------

orv::Point PauseObject::getRandomDisappearPosition() {
    // The remainder is 0 to 3, and 3 falls to the default. The points lie above, below, left and
    // right of the 480 x 320 area, for example x = 600 is 120 beyond the right edge.
    switch (orv::random::arc4random() % 4) {
        case 0:
            return orv::Point(240, 450);
        case 1:
            return orv::Point(240, -150);
        case 2:
            return orv::Point(-150, 160);
        default:
            return orv::Point(600, 160);
    }
}

void PauseObject::runAppearActionStart() {
    // Blocks the page and close buttons until runAppearActionEnd clears it at the end of the
    // flight.
    appearAnimation_ = true;
    // On the world map there is no game to pause, so the panel goes straight to the settings page.
    if (mapMode_)
        showOptionPage(true);
    audio()->playEffect("GameMusic/UI_Scene_In.mp3");
    // Drops any flight still running on the body, so two moves never pull it towards different
    // points.
    baseNode_->stopAllActions();
    baseNode_->runAction(orv::Sequence::create(
        orv::EaseElasticOut::create(orv::MoveTo::create(kFlightSeconds, kShownPosition),
                                    kElasticPeriod),
        orv::CallFunc::create([this] { runAppearActionEnd(); })));
}

void PauseObject::runAppearActionEnd() {
    appearAnimation_ = false;
}

bool PauseObject::getDisappearActionNeedAnimation(int type) {
    return type != kPauseMenuRestart && type != kPauseMenuReturn;
}

void PauseObject::storeVolumes() {
    orv::UserDefault* settings = orv::UserDefault::getInstance();
    settings->setFloatForKey(settings_keys::kSoundVolumnSetting, soundSlider_->getValue());
    settings->setFloatForKey(settings_keys::kMusicVolumnSettting, musicSlider_->getValue());
    settings->flush();
}

// Expects pauseMenuType_ to be set already, as flyOut does, since the type decides both whether
// there is a flight and what happens after it.
void PauseObject::runDisappearActionStart() {
    disappearAnimation_ = true;
    // Saved first, while the sliders surely exist: the end of the fly-out removes the panel.
    storeVolumes();
    if (!getDisappearActionNeedAnimation(pauseMenuType_)) {
        // For restart and return this carries the action out within the same call and may destroy
        // the panel, so nothing may touch a member after it.
        runDisappearActionEnd();
        return;
    }
    // The sound timer runs on the panel and the flight on baseNode_, so both run side by side:
    // sound at 0.6 s, end at 1.0 s.
    runAction(orv::Sequence::create(orv::DelayTime::create(kOutSoundDelay),
                                    orv::CallFunc::create([this] { runDisappearMusicStart(); })));
    baseNode_->runAction(orv::Sequence::create(
        orv::EaseElasticIn::create(
            orv::MoveTo::create(kFlightSeconds, getRandomDisappearPosition()), kElasticPeriod),
        orv::CallFunc::create([this] { runDisappearActionEnd(); })));
}

void PauseObject::runDisappearMusicStart() {
    audio()->playEffect("GameMusic/UI_Scene_Out.mp3");
}

void PauseObject::runDisappearActionEnd() {
    // Cleared before the action is handled, because the panel may no longer exist once
    // handleMenuEvent returns.
    disappearAnimation_ = false;
    handleMenuEvent(pauseMenuType_);
}

void PauseObject::flyOut(int type) {
    setPauseMenuType(type);
    runDisappearActionStart();
}

void PauseObject::handleMenuEvent(int type) {
    // Restart and return may take the game (and this panel's parent) down.
    orv::RefPtr<PauseObject> keep(this);
    // May be null; the game call is then skipped, but the panel is still removed.
    GameManager* manager = GameManager::sharedGameManagerIfAny();
    switch (type) {
        case kPauseMenuRestart:
            // Both records are written before the manager is called, so they are in place when it
            // restarts the game. The return case keeps the same order.
            user()->gameModelSetGameTutorialRestart(true);
            user()->gameModelSetGameEndType(kGameEndLeave);
            if (manager)
                manager->gameStateRestart();
            break;
        case kPauseMenuContinue:
            if (manager)
                manager->gameStateResume();
            break;
        case kPauseMenuReturn:
            user()->gameModelSetGameTutorialRestart(true);
            user()->gameModelSetGameEndType(kGameEndLeave);
            if (manager)
                manager->gameStateReturn();
            break;
        case kPauseMenuClose:
            break;
        // Any other type, such as kPauseMenuWaitStore (-1), leaves the panel where it is.
        default:
            return;
    }
    removeFromParent();
}

// --- buttons ---------------------------------------------------------------------------------

void PauseObject::clickPauseMenu(orv::Ref* item) {
    // Ignores clicks during a flight, and clicks that reach this menu while the settings page
    // covers it.
    if (isFlying() || optionNode_->isVisible())
        return;
    playClick();
    if (item == continueItem_) {
        flyOut(kPauseMenuContinue);
    } else if (item == restartItem_) {
        // When a new game cannot start, the panel does not fly out: it stays up with the store
        // above it, and the player chooses again after the store closes.
        if (!user()->gameSceneCanStartNewGame()) {
            // Just a marker while the store is open; the next flyOut overwrites it.
            setPauseMenuType(kPauseMenuWaitStore);
            storeObjectInitAndAppear();
            return;
        }
        flyOut(kPauseMenuRestart);
    } else if (item == optionItem_) {
        showOptionPage(true);
    } else if (item == returnItem_) {
        flyOut(kPauseMenuReturn);
    }
}

void PauseObject::clickOptionMenu(orv::Ref* item) {
    if (isFlying() || !optionNode_->isVisible())
        return;
    playClick();
    if (item != backItem_)
        return;
    // In map mode there is no pause page to go back to, so the back button closes the panel.
    if (mapMode_)
        flyOut(kPauseMenuClose);
    else
        showOptionPage(false);
}

void PauseObject::clickCloseItemCallback(orv::Ref* item) {
    static_cast<void>(item);
    // A second fly-out over the first would carry the action out twice.
    if (isFlying())
        return;
    // Closing during a game means continuing it, so the game is resumed rather than left paused.
    // This works from either page.
    flyOut(mapMode_ ? kPauseMenuClose : kPauseMenuContinue);
}

void PauseObject::arrowItemCallback(orv::Ref* item) {
    auto* arrow = dynamic_cast<orv::Node*>(item);
    if (!arrow)
        return;
    // Both values are read although one arrow changes just one of them; the other is written back
    // as it was.
    float music = musicSlider_->getValue();
    float sound = soundSlider_->getValue();
    switch (arrow->getTag()) {
        case kMusicLeftTag:
            music -= kArrowStep;
            break;
        case kMusicRightTag:
            music += kArrowStep;
            break;
        case kSoundLeftTag:
            sound -= kArrowStep;
            break;
        case kSoundRightTag:
            sound += kArrowStep;
            break;
        default:
            return;
    }
    // Keeps a step inside the slider range: 0.95 + 0.1 gives 1.05 and becomes 1, while 0.05 - 0.1
    // becomes 0.
    music = std::clamp(music, 0.0f, 1.0f);
    sound = std::clamp(sound, 0.0f, 1.0f);
    musicSlider_->setValue(music);
    soundSlider_->setValue(sound);
    audio()->setEffectsVolume(music);
    audio()->setBackgroundMusicVolume(sound);
}

// The music slider sets the effect volume and the sound slider the music
// volume: the stored keys are named the other way round.
void PauseObject::sliderValueChanged(orv::Ref* sender, orv::ControlEvent event) {
    // The event is tested as a set of flags, so a change is still recognised when other flags come
    // with it.
    if (!orv::hasControlEvent(event, orv::ControlEvent::ValueChanged))
        return;
    if (sender == musicSlider_)
        audio()->setEffectsVolume(musicSlider_->getValue());
    else if (sender == soundSlider_)
        audio()->setBackgroundMusicVolume(soundSlider_->getValue());
}

// --- the store ---------------------------------------------------------------------------------

void PauseObject::storeObjectInitAndAppear() {
    // The energy tab over the panel; its close flies the panel in again.
    if (StoreObject* store = StoreObject::create(kEnergyStoreTab)) {
        // The panel is made the delegate before the store appears, so that storeObjectClosed is
        // called on it. If no store could be created, the panel simply stays usable.
        store->setDelegate(this);
        addChild(store, kStoreZOrder);
        store->runAppearActionStart();
    }
}

void PauseObject::storeObjectClosed(StoreObject* store) {
    static_cast<void>(store);
    // The flight starts from wherever the body stands, and the buttons are blocked again until it
    // ends.
    runAppearActionStart();
}
