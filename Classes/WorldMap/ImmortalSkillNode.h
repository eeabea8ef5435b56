#pragma once

#include <vector>

#include "orv/scene/Node.h"

namespace orv {
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace orv

// The genie-skill drawer at the map's bottom edge: a handle with an arrow
// that slides the drawer up (show) or down (hide), and a button per genie
// skill. The energy skill is used from here; a locked skill, or another
// skill, opens the store on its skills tab.
// Invariants:
// - The skill buttons are tagged kFirstSkillTag + skill number and are
//   rebuilt from the user record by updateSkill().
// - The arrow points up while the drawer is hidden and down while shown.
class ImmortalSkillNode : public orv::Node {
public:
    static constexpr int kSkillCount = 3;
    static constexpr int kFirstSkillTag = 12;
    static constexpr float kSlideSeconds = 0.3f;

    // The drawer's resting places in the scene, hidden and shown.
    static orv::Point hiddenPosition();
    static orv::Point shownPosition();

    // Returns an autoreleased object.
    static ImmortalSkillNode* create();
    bool init() override;

    void show();
    void hide();
    // Removes the skill buttons and builds one per skill from the record.
    void updateSkill();

    bool getIsShow() const { return isShow_; }
    void setIsShow(bool shown) { isShow_ = shown; }
    orv::MenuItem* getToggleButton() const { return toggle_; }
    // The button of skill `skill` (1 to 3), or null.
    orv::MenuItem* getSkillButton(int skill) const;
    orv::Sprite* getArrow() const { return arrow_; }

protected:
    ImmortalSkillNode() = default;

private:
    void toggle(orv::Ref* item);
    void clickSkill(orv::Ref* item);

    bool isShow_ = false;
    orv::Sprite* arrow_ = nullptr;
    orv::MenuItem* toggle_ = nullptr;
    orv::Menu* menu_ = nullptr;
    std::vector<orv::MenuItem*> skillButtons_;
};
