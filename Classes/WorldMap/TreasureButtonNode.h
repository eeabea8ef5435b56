#pragma once

#include "orv/scene/Node.h"

class LevelTreasureInfoNode;
class MenuItemScaleSprite;

// One mission treasure of a level on the treasure panel: its short name,
// its picture (a black silhouette until collected) and, once collected, the
// stars it has won. A tap chooses the treasure on the panel.
// Invariants: stars show only for a collected treasure; the button starts
// disabled (the panel enables what lies in view). Does not retain the panel.
class TreasureButtonNode : public orv::Node {
public:
    // The button for entry `index` of the level's "LevelTreasureArray".
    // Returns an autoreleased object, or null when there is no such entry.
    static TreasureButtonNode* create(int level, int index);
    virtual bool initTreasureButton(int level, int index);

    int getnLevel() const { return level_; }
    int getTreasureIndex() const { return index_; }
    bool getIsComplete() const { return complete_; }
    LevelTreasureInfoNode* getTreasureInfoNode() const { return panel_; }
    void setTreasureInfoNode(LevelTreasureInfoNode* panel) { panel_ = panel; }
    int getStarCount() const { return starCount_; }

    void setMenuItemEnable(bool enabled);
    bool isMenuItemEnabled() const;
    MenuItemScaleSprite* getButton() const { return button_; }

    static constexpr float kWidth = 90;

private:
    void clicked(orv::Ref* sender);

    int level_ = 0;
    int index_ = 0;
    bool complete_ = false;
    int starCount_ = 0;
    LevelTreasureInfoNode* panel_ = nullptr;
    MenuItemScaleSprite* button_ = nullptr;
};
