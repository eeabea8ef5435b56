/*
 * Shows a drawer with one button per genie skill, slid in and out by a toggle. init builds only
 * the frame, toggle and arrow; the skill buttons come from updateSkill, which must run once after
 * creation and again whenever a skill level changes. It discards the old buttons and reads the
 * levels from the user manager. Each button carries its skill number in its tag, and a click
 * passes that on to the map manager, which either uses the energy skill or opens the store.
 */
#include "WorldMap/ImmortalSkillNode.h"

#include <new>
#include <string>

#include "UserManager/UserManager.h"
#include "UserManager/UserModel/SystemGoodsModel.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

constexpr const char* kClickSound = "GameMusic/UI_ClickBtn_1.mp3";
constexpr int kEnergySkill = 1;

orv::Sprite* frame(const std::string& name) {
    return orv::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

// Differs from the shown position only in height. The toggle sits 30 above the node's origin, so
// it lies at -23 + 30 = 7 when hidden and at 54 when shown, and stays in reach to open the drawer.
orv::Point ImmortalSkillNode::hiddenPosition() {
    return orv::Point(245, -23);
}

orv::Point ImmortalSkillNode::shownPosition() {
    return orv::Point(245, 24);
}

ImmortalSkillNode* ImmortalSkillNode::create() {
    return orv::createAutoreleased(new (std::nothrow) ImmortalSkillNode(),
                                   &ImmortalSkillNode::init);
}

bool ImmortalSkillNode::init() {
    if (!Node::init())
        return false;
    addChild(frame("map_skill_bg.png"), 0);
    menu_ = orv::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_, 1);
    // Both states use the same picture; the arrow above it shows the drawer's state by flipping.
    toggle_ = orv::MenuItemSprite::create(frame("map_skill_btn.png"), frame("map_skill_btn.png"),
                                          [this](orv::Ref* item) { toggle(item); });
    toggle_->setPosition(0, 30);
    menu_->addChild(toggle_);
    arrow_ = frame("map_skill_arrow.png");
    arrow_->setPosition(0, 30);
    addChild(arrow_, 2);
    return true;
}

void ImmortalSkillNode::toggle(orv::Ref*) {
    orv::AudioEngine::getInstance()->playEffect(kClickSound);
    if (isShow_)
        hide();
    else
        show();
}

void ImmortalSkillNode::show() {
    isShow_ = true;
    // A tap during a slide would otherwise leave two moves pulling at the node. The new move
    // starts from wherever the node is.
    stopAllActions();
    runAction(orv::MoveTo::create(kSlideSeconds, shownPosition()));
    arrow_->setFlipY(true);
}

void ImmortalSkillNode::hide() {
    isShow_ = false;
    stopAllActions();
    runAction(orv::MoveTo::create(kSlideSeconds, hiddenPosition()));
    arrow_->setFlipY(false);
}

void ImmortalSkillNode::updateSkill() {
    for (orv::MenuItem* button : skillButtons_)
        button->removeFromParent();
    // The list holds plain pointers to buttons just taken off the menu, so it is emptied before
    // anything can use them.
    skillButtons_.clear();
    UserManager* user = UserManager::sharedUserManager();
    for (int skill = 1; skill <= kSkillCount; ++skill) {
        UserSkillModel* model = user->userModelGetUserSkillModel(skill);
        // A skill without a model counts as level 0 and gets the lock pictures.
        const int level = model ? model->getSkillLevel() : 0;
        orv::Node* normal = nullptr;
        orv::Node* pressed = nullptr;
        if (level > 0) {
            const std::string stem = "immortal_skill_" + std::to_string(skill);
            normal = frame(stem + "_nor.png");
            pressed = frame(stem + "_sel.png");
        } else {
            normal = frame("Immortal_skill_lock_nor.png");
            pressed = frame("Immortal_skill_lock_sel.png");
        }
        orv::MenuItemSprite* button = orv::MenuItemSprite::create(
            normal, pressed, [this](orv::Ref* item) { clickSkill(item); });
        if (level > 0) {
            // The level is part of the frame name: level 3 asks for Immortal_skill_num3.png, so
            // each reachable level needs its own frame.
            orv::Sprite* badge = frame("Immortal_skill_num" + std::to_string(level) + ".png");
            badge->setPosition(37, 11);
            button->addChild(badge);
        }
        button->setTag(kFirstSkillTag + skill);
        // Buttons stand 60 apart: skill 1 at -135, skill 2 at -75.
        button->setPosition(60.0f * skill - 195, 0);
        menu_->addChild(button);
        skillButtons_.push_back(button);
    }
}

// Gives null before the first updateSkill and for an unknown skill. The result must not be kept
// across updateSkill, which replaces the buttons.
orv::MenuItem* ImmortalSkillNode::getSkillButton(int skill) const {
    for (orv::MenuItem* button : skillButtons_) {
        if (button->getTag() == kFirstSkillTag + skill)
            return button;
    }
    return nullptr;
}

void ImmortalSkillNode::clickSkill(orv::Ref* item) {
    orv::AudioEngine::getInstance()->playEffect(kClickSound);
    // Undoes the sum made in updateSkill. The unchecked casts rely on this being called only by
    // the buttons built there.
    const int skill =
        static_cast<orv::Node*>(static_cast<orv::MenuItem*>(item))->getTag() - kFirstSkillTag;
    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    // The level is not looked at here, so a locked energy skill takes this path too;
    // playerUseImmortalSkill in the scene does check it.
    if (skill == kEnergySkill)
        map->useImmortalSkill(kEnergySkill);
    else
        map->showGameStoreView(StoreTabType_Skill);
}
