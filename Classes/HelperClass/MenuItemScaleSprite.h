#pragma once

#include "orv/widgets/MenuItem.h"

namespace orv {
class Sprite;
}

// A button that shrinks with an elastic spring and darkens while pressed.
// Invariants:
// - The item's content size is its sprite's, with the sprite centred in it.
// - Press and release stop the sprite's running actions rather than finish
//   them, so a quick release springs back from wherever the press had got to.
// Retains the sprite as a child.
class MenuItemScaleSprite : public orv::MenuItem {
public:
    static constexpr float kPressedScale = 0.8f;

    // Returns an autoreleased item, or null without a sprite. Does not retain
    // the target.
    static MenuItemScaleSprite* create(orv::Sprite* sprite, orv::Ref* target,
                                       orv::SEL_MenuHandler selector);
    bool initWithSprite(orv::Sprite* sprite, orv::Ref* target, orv::SEL_MenuHandler selector);

    // Retains the new sprite and removes the previous one; the item takes its
    // size.
    void setNormalSprite(orv::Sprite* sprite);
    orv::Sprite* getNormalSprite() const { return normalSprite_; }

    void selected() override;
    void unselected() override;

protected:
    MenuItemScaleSprite() = default;

private:
    void springTo(float scale, const orv::Color3B& color);

    float pressedScale_ = kPressedScale;
    orv::Sprite* normalSprite_ = nullptr;
};
