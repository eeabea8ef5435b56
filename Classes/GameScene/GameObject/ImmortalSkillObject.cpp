/*
 * Builds a bar of skill buttons from the user's skill records, slides it in and out, and passes a
 * press on to the GameManager. Initialisation loads the atlases, creates the array and the menu,
 * adds the buttons and then lays them out; addSkillButton relies on both containers. A press runs
 * clickImmortalMenu, which asks canClickImmortalMenu, retires the button and launches the skill
 * named by its tag. The layout and the two slide animations each raise a flag that blocks presses
 * until they are done.
 */
#include "GameScene/GameObject/ImmortalSkillObject.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "GameScene/GameManager.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Sprite.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

// The hidden bar sits 50 below its shown place, which puts the button centres at y = 25 - 50 =
// -25.
const orv::Point kBarHome(0, -50);
const orv::Point kBarShown(0, 0);
constexpr float kButtonY = 25;
constexpr float kButtonStep = 55;
constexpr float kLayoutPause = 0.8f;
const char* const kLayoutKey = "immortal_skill_layout";

std::string formatted(const char* format, int value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

}  // namespace

ImmortalSkillObject* ImmortalSkillObject::createImmortalSkillObject() {
    return orv::createAutoreleased(new (std::nothrow) ImmortalSkillObject(),
                                   &ImmortalSkillObject::initImmortalSkillObject);
}

ImmortalSkillObject::~ImmortalSkillObject() {
    // Balances the retain taken in setImmortalItemArray.
    ORV_SAFE_RELEASE(immortalItemArray_);
    orv::SpriteFrameCache* frames = orv::SpriteFrameCache::getInstance();
    frames->removeSpriteFramesFromFile("Immortal_Skill_Frames.plist");
    frames->removeSpriteFramesFromFile("SkillEffectFrames.plist");
    orv::TextureCache::getInstance()->removeTextureForKey("Immortal_Skill_Frames.pvr.ccz");
    orv::TextureCache::getInstance()->removeTextureForKey("SkillEffectFrames.pvr.ccz");
}

void ImmortalSkillObject::setImmortalItemArray(orv::Array* items) {
    // Retaining before releasing keeps the array alive when the same one is set again.
    ORV_SAFE_RETAIN(items);
    ORV_SAFE_RELEASE(immortalItemArray_);
    immortalItemArray_ = items;
}

bool ImmortalSkillObject::initImmortalSkillObject() {
    if (!Node::init())
        return false;
    orv::SpriteFrameCache* frames = orv::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Immortal_Skill_Frames.plist");
    frames->addSpriteFramesWithFile("SkillEffectFrames.plist");
    setPosition(kBarHome);
    setImmortalItemArray(orv::Array::create());
    menu_ = orv::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_);

    UserManager* user = UserManager::sharedUserManager();
    // Read before the new-player return, so the count is stored even when the bar stays empty.
    immortalSkillCount_ = user->userModelGetUserSkillModelCount();
    // A new player's games have no skills.
    if (user->userModelGetUserIsNew())
        return true;
    // The order of this list is the order of the buttons, both in the array and from left to
    // right. A skill without a record or at level 0 gets no button.
    for (int skill : {kAutoPlaySkill, kMagnetSkill}) {
        UserSkillModel* record = user->userModelGetUserSkillModel(skill);
        if (record && record->getSkillLevel() > 0)
            addSkillButton(skill, record->getSkillLevel());
    }
    adjustImmortalItemPosition(false);
    return true;
}

void ImmortalSkillObject::addSkillButton(int skill, int level) {
    orv::MenuItemSprite* item = orv::MenuItemSprite::create(
        orv::Sprite::createWithSpriteFrameName(formatted("immortal_skill_%d_nor.png", skill)),
        orv::Sprite::createWithSpriteFrameName(formatted("immortal_skill_%d_sel.png", skill)),
        [this](orv::Ref* sender) { clickImmortalMenu(sender); });
    // The tag carries the skill number; getSkillItem searches by it and clickImmortalMenu launches
    // by it.
    item->setTag(skill);
    orv::Sprite* badge =
        orv::Sprite::createWithSpriteFrameName(formatted("Immortal_skill_num%d.png", level));
    badge->setPosition(37, 11);
    item->addChild(badge, 5);
    menu_->addChild(item);
    immortalItemArray_->addObject(item);
}

// Only visible buttons get a place, so the remaining ones close the gap of a used one when this is
// called again.
void ImmortalSkillObject::adjustImmortalItemPosition(bool animated) {
    std::vector<orv::MenuItem*> shown;
    for (std::size_t i = 0; i < immortalItemArray_->count(); ++i) {
        auto* item = static_cast<orv::MenuItem*>(immortalItemArray_->data()[i]);
        if (item->isVisible())
            shown.push_back(item);
    }
    const float n = static_cast<float>(shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // One visible button goes to x = 240 - 1 - 27.5 = 211.5; two go to 210.5 and 265.5.
        const orv::Point place(240 - n - 27.5f + kButtonStep * static_cast<float>(k), kButtonY);
        // An earlier slide still running would otherwise pull the button away from its new place.
        shown[k]->stopAllActions();
        if (animated) {
            shown[k]->runAction(orv::MoveTo::create(0.3f, place));
        } else {
            shown[k]->setPosition(place);
        }
    }
    // The 0.8 s lock outlasts the 0.3 s slide, so no press is accepted while buttons move.
    layingOut_ = true;
    scheduleOnce([this](float) { layingOut_ = false; }, kLayoutKey, kLayoutPause);
}

// Also false when there is no GameManager, which lets clickImmortalMenu use game() without a null
// check of its own.
bool ImmortalSkillObject::canClickImmortalMenu() const {
    GameManager* manager = game();
    return !appearAnimation_ && !disappearAnimation_ && !layingOut_ && manager &&
           manager->commonInterfaceIsEnableUserGameLogicHandle();
}

void ImmortalSkillObject::clickImmortalMenu(orv::Ref* item) {
    auto* button = dynamic_cast<orv::MenuItem*>(item);
    if (!button || !button->isVisible() || !canClickImmortalMenu())
        return;
    // Once per game.
    button->setVisible(false);
    // The button is retired before the launch, so a repeated press fails the visibility test. It
    // stays in the array, and the others keep their places until the next layout.
    button->setEnabled(false);
    game()->immortalSkillObjectLanchImmortalSkill(button->getTag());
}

// Finds used buttons too, since they are hidden but never removed from the array here.
orv::MenuItem* ImmortalSkillObject::getSkillItem(int skill) const {
    for (std::size_t i = 0; i < immortalItemArray_->count(); ++i) {
        auto* item = static_cast<orv::MenuItem*>(immortalItemArray_->data()[i]);
        if (item->getTag() == skill)
            return item;
    }
    return nullptr;
}

void ImmortalSkillObject::runAppearActionStart(float delay) {
    // Raised before the delay starts, so presses are blocked during the wait as well: a delay of
    // 0.5 s blocks them for 1.5 s in all.
    appearAnimation_ = true;
    runAction(orv::Sequence::create({
        orv::DelayTime::create(std::max(delay, 0.0f)),
        orv::EaseElasticOut::create(orv::MoveTo::create(1.0f, kBarShown), 0.7f),
        orv::CallFunc::create([this] { appearAnimation_ = false; }),
    }));
}

// The bar is only moved, not hidden or removed, so runAppearActionStart can bring it back with its
// used buttons still hidden.
void ImmortalSkillObject::runDisappearActionStart(float delay) {
    disappearAnimation_ = true;
    runAction(orv::Sequence::create({
        orv::DelayTime::create(std::max(delay, 0.0f)),
        orv::EaseElasticIn::create(orv::MoveTo::create(1.0f, kBarHome), 0.7f),
        orv::CallFunc::create([this] { disappearAnimation_ = false; }),
    }));
}
