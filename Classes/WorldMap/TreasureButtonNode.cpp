/*
 * Builds one treasure's button from the level data and passes taps on to the treasure panel. The
 * entry is read once, during init: name and picture come first, then stars if the treasure is
 * collected. The panel is attached afterwards through its setter and decides when the button is
 * enabled.
 */
#include "WorldMap/TreasureButtonNode.h"

#include <cstdio>
#include <new>

#include "HelperClass/MenuItemScaleSprite.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/LevelTreasureInfoNode.h"
#include "WorldMap/MapTextFormats.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/widgets/Menu.h"

namespace {

// Gives null for an unknown level, a level without treasures, an index out of range or an entry
// that is not a dictionary. The negative test must come before the cast, which would turn -1 into
// a huge number.
orv::Dictionary* treasureAt(int level, int index) {
    orv::Dictionary* info = GameWorldMapManager::getInstance()->getLevelInfo(level);
    orv::Array* treasures = info ? info->arrayForKey("LevelTreasureArray") : nullptr;
    if (!treasures || index < 0 || static_cast<std::size_t>(index) >= treasures->count())
        return nullptr;
    return dynamic_cast<orv::Dictionary*>(
        treasures->objectAtIndex(static_cast<std::size_t>(index)));
}

}  // namespace

TreasureButtonNode* TreasureButtonNode::create(int level, int index) {
    return orv::createAutoreleased(new (std::nothrow) TreasureButtonNode(),
                                   &TreasureButtonNode::initTreasureButton, level, index);
}

bool TreasureButtonNode::initTreasureButton(int level, int index) {
    orv::Dictionary* treasure = treasureAt(level, index);
    // A missing entry fails the init before any child is made, and this is how create comes to
    // return null.
    if (!Node::init() || !treasure)
        return false;
    level_ = level;
    index_ = index;
    complete_ = treasure->boolForKey("HaveCollect");
    orv::Sprite* back = orv::Sprite::createWithSpriteFrameName("map_treasure_btn_nor.png");
    button_ =
        MenuItemScaleSprite::create(back, this, orv_menu_selector(TreasureButtonNode::clicked));
    orv::Menu* menu = orv::Menu::create();
    menu->setPosition(0, 0);
    // After the list (same priority, registered later): a drag is seen first.
    menu->setHandlerPriority(LevelTreasureInfoNode::kListTouchPriority);
    menu->addChild(button_);
    addChild(menu);
    // Needs button_ to be set already. Until the panel enables it, the button takes no taps.
    setMenuItemEnable(false);

    orv::LabelTTF* name =
        orv::LabelTTF::create(treasure->stringForKey("TreasureNikeName"), "Helvetica Bold", 11);
    name->setColor(orv::Color3B(0, 0, 0));
    name->setPosition(0, 30);
    addChild(name, 2);
    char picture[48];
    // The longest result, with an eleven-character int, is 29 characters plus the terminator, so
    // 48 bytes are enough.
    std::snprintf(picture, sizeof picture, "game_treasure_%d.png",
                  treasure->intForKey("TreasureTag"));
    orv::Sprite* image = orv::Sprite::create(picture);
    image->setScale(0.7f);
    addChild(image, 1);
    if (!complete_) {
        // Not found yet: a silhouette, and no stars whatever the data says.
        image->setColor(orv::Color3B(0, 0, 0));
        // Returning here leaves starCount_ at 0, so an uncollected treasure reports no stars
        // either.
        return true;
    }
    const std::vector<std::string> stars =
        map_text::splitTriple(treasure->stringForKey("TreasureStars"));
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] != "1")
            continue;
        // Each star keeps its own place, so a gap shows a star still to win.
        orv::Sprite* sprite = orv::Sprite::createWithSpriteFrameName("map_treasure_star.png");
        // Places 0, 1 and 2 lie at x -19, 0 and 19. "1-0-1" therefore draws the outer two, leaves
        // the middle empty and counts 2.
        sprite->setPosition(19.0f * static_cast<float>(i) - 19, -30);
        addChild(sprite, 3);
        ++starCount_;
    }
    return true;
}

void TreasureButtonNode::setMenuItemEnable(bool enabled) {
    button_->setEnabled(enabled);
}

bool TreasureButtonNode::isMenuItemEnabled() const {
    return button_->isEnabled();
}

void TreasureButtonNode::clicked(orv::Ref* sender) {
    static_cast<void>(sender);
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
    // Before a panel is set, a tap only plays the sound. The panel receives the index within the
    // level's array, not the treasure's tag.
    if (panel_)
        panel_->chooseTreasure(index_);
}
