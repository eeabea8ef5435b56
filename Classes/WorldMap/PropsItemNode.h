#pragma once

#include <string>

#include "orv/base/Ref.h"
#include "orv/scene/Node.h"

namespace orv {
class LabelTTF;
class Ref;
class Sprite;
}  // namespace orv

class MenuItemScaleSprite;
class PropsModel;

// One prop of the level card's props row: its picture, level and price, a
// choose mark and a glow while chosen. What it shows is read live from the
// user record's prop of its index.
// Invariants: the choose mark and the glow are visible exactly while the
// item is selected. Does not retain the target of its button.
class PropsItemNode : public orv::Node {
public:
    static constexpr int kButtonTagBase = 1000;
    static constexpr int kButtonTouchPriority = -130;

    // The item for the prop of catalogue index `index`; its button calls
    // `selector` on `target` with the button. Returns an autoreleased object.
    static PropsItemNode* create(int index, orv::Ref* target, orv::SEL_MenuHandler selector);
    virtual bool initPropsItem(int index, orv::Ref* target, orv::SEL_MenuHandler selector);

    int getPropsTag() const { return index_; }
    // Null when the user record has no prop of this index.
    PropsModel* getPropsModel() const;
    int getPropsInfo() const;
    int getCoinCount() const;
    int getPropsLevel() const;
    // The card's text for this prop, by its kind.
    std::string getPropsDescription() const;
    bool getItemIsSelected() const;
    // Shows or hides the mark and the glow and sets the button's back.
    void setItemSelected(bool selected);
    // Reads the level and the price again.
    void refresh();

    MenuItemScaleSprite* getButton() const { return button_; }
    orv::LabelTTF* getPriceLabel() const { return priceLabel_; }

private:
    int index_ = 0;
    MenuItemScaleSprite* button_ = nullptr;
    orv::Sprite* mark_ = nullptr;
    orv::Sprite* glow_ = nullptr;
    orv::LabelTTF* levelLabel_ = nullptr;
    orv::LabelTTF* priceLabel_ = nullptr;
};
