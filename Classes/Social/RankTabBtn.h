#pragma once

#include "orv/scene/Node.h"
#include "orv/widgets/MenuItem.h"

namespace orv {
class Sprite;
}

// The tabs of the ranking panel.
enum SocialRankType {
    SocialRankType_All = 1,
    SocialRankType_Friends = 2,
    SocialRankType_Invite = 3,
};

// One tab button of the ranking panel: a tab background with the tab's icon
// on top, tinted red while selected. The panel tracks its touches: a touch
// that begins on it pre-selects it, one that ends on it selects it.
// Does not retain the target.
class RankTabBtn : public orv::Node {
public:
    // The tab of `type` (SocialRankType_Friends or SocialRankType_Invite;
    // any other shows the all-players icon). Returns an autoreleased object.
    static RankTabBtn* create(int type, orv::Ref* target, orv::SEL_MenuHandler selector);
    virtual bool initWithType(int type, orv::Ref* target, orv::SEL_MenuHandler selector);

    int getTabBtnType() const { return type_; }
    orv::Ref* getTarget() const { return target_; }
    orv::SEL_MenuHandler getSelector() const { return selector_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isPreSelected() const { return preSelected_; }
    void setPreSelected(bool value) { preSelected_ = value; }
    // True when the screen point `world` falls on the button.
    bool containsWorldPoint(const orv::Point& world) const;
    orv::Sprite* getBackground() const { return background_; }

protected:
    RankTabBtn() = default;

private:
    int type_ = SocialRankType_Friends;
    orv::Ref* target_ = nullptr;
    orv::SEL_MenuHandler selector_ = nullptr;
    bool selected_ = false;
    bool preSelected_ = false;
    orv::Sprite* background_ = nullptr;
};
