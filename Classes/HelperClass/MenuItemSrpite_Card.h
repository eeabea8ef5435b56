#pragma once

#include <string>

#include "orv/widgets/MenuItemSprite.h"

namespace orv {
class Action;
class Sprite;
}  // namespace orv

// A card-table button that shows a spinning circle effect while pressed.
// Invariants:
// - The effect frames ("BtnEffectFrames.plist") are loaded while at least
//   one item of this kind lives: the first one made loads them, the last
//   one destroyed unloads them with their texture.
// - The effect sprite is built on the first press; the looping animation is
//   retained while it exists.
// Retains its images and the effect sprite as children.
class MenuItemSrpite_Card : public orv::MenuItemSprite {
public:
    static const char* const kEffectFrames;
    static const char* const kEffectTexture;

    // Each returns an autoreleased item, or null without a normal image. Does
    // not retain the target.
    static MenuItemSrpite_Card* create(orv::Node* normal, orv::Node* selected, orv::Ref* target,
                                       orv::SEL_MenuHandler selector);
    static MenuItemSrpite_Card* create(orv::Node* normal, orv::Node* selected, orv::Node* disabled,
                                       orv::Ref* target, orv::SEL_MenuHandler selector);
    // The pause-panel button look with the named frame drawn on top.
    static MenuItemSrpite_Card* create(const std::string& frameName, orv::Ref* target,
                                       orv::SEL_MenuHandler selector);
    ~MenuItemSrpite_Card() override;

    // How many items of this kind live now.
    static int liveCount() { return liveCount_; }

    void selected() override;
    void unselected() override;
    // Stops the effect, then runs the callback.
    void activate() override;

    bool isActivated() const { return activated_; }
    orv::Sprite* getEffectSprite() const { return effectSprite_; }

protected:
    MenuItemSrpite_Card();

private:
    void buildEffect();
    void releaseEffectAction();

    static int liveCount_;

    bool activated_ = false;
    orv::Sprite* effectSprite_ = nullptr;
    orv::Action* effectAction_ = nullptr;
};
