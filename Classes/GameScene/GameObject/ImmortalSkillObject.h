#pragma once

#include "orv/scene/Node.h"

namespace orv {
class Array;
class Menu;
class MenuItem;
}  // namespace orv

// The genie skill bar: one button for each game skill the player owns
// (skill 2 auto-play, skill 3 magnet), each usable once per game.
// Invariants:
// - Buttons are children of the bar's menu and listed in ImmortalItemArray
//   (retained) in skill order; a used button is hidden and disabled.
// - A button works only while the bar stands still, the layout pause is
//   over and the player may touch the game.
class ImmortalSkillObject : public orv::Node {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static ImmortalSkillObject* createImmortalSkillObject();
    ~ImmortalSkillObject() override;

    virtual bool initImmortalSkillObject();

    virtual int getImmortalSkillInfo() const { return immortalSkillInfo_; }
    virtual void setImmortalSkillInfo(int info) { immortalSkillInfo_ = info; }
    virtual int getImmortalSkillCount() const { return immortalSkillCount_; }
    virtual void setImmortalSkillCount(int count) { immortalSkillCount_ = count; }
    virtual orv::Array* getImmortalItemArray() const { return immortalItemArray_; }
    // Retains the array and releases the previous one.
    virtual void setImmortalItemArray(orv::Array* items);
    virtual bool getAppearAnimation() const { return appearAnimation_; }
    virtual void setAppearAnimation(bool running) { appearAnimation_ = running; }
    virtual bool getDisappearAnimation() const { return disappearAnimation_; }
    virtual void setDisappearAnimation(bool running) { disappearAnimation_ = running; }

    bool canClickImmortalMenu() const;
    // A skill button was pressed.
    void clickImmortalMenu(orv::Ref* item);
    // Lays the buttons out centred along the bottom; touches wait 0.8 s.
    void adjustImmortalItemPosition(bool animated);
    void runAppearActionStart(float delay);
    void runDisappearActionStart(float delay);

    // The button of `skill`, or null when the player has no such skill.
    orv::MenuItem* getSkillItem(int skill) const;
    bool isLayingOut() const { return layingOut_; }

    static constexpr int kAutoPlaySkill = 2;
    static constexpr int kMagnetSkill = 3;

protected:
    ImmortalSkillObject() = default;

private:
    void addSkillButton(int skill, int level);

    int immortalSkillInfo_ = 0;
    int immortalSkillCount_ = 0;
    orv::Array* immortalItemArray_ = nullptr;
    bool layingOut_ = false;
    bool appearAnimation_ = false;
    bool disappearAnimation_ = false;
    orv::Menu* menu_ = nullptr;
};
