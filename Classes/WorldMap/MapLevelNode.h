#pragma once

#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {
class LabelBMFont;
class Sprite;
class Touch;
}  // namespace orv

// One level on the world map: a round back picture with the level's number.
// A tap first pre-selects the node (greyed, pressed in), then selects it,
// which plays the open sound, springs it back and asks the map to open the
// level's treasure panel.
// Invariants:
// - Only an open node that is not appearing takes a touch (testTouch).
// - setSelected() acts only on a pre-selected node, once; cancelSelected()
//   brings back the resting look of a pre-selected or selected node.
// - While on the stage the node observes kCancelSelectedNotification and
//   cancels its selection on it.
// - A closed node is drawn shrunk and transparent until its appearance
//   (runAppearActionStart) opens it.
class MapLevelNode : public orv::Node {
public:
    static constexpr const char* kCancelSelectedNotification =
        "MapLevelNodeCancelSelectedNotification";
    static constexpr float kRestScale = 0.5f;
    static constexpr float kPressedScale = 0.4f;
    static constexpr float kLabelScale = 0.7f;

    // The node of `level` at `position` (map pixels). Returns an
    // autoreleased object.
    static MapLevelNode* create(const orv::Point& position, int level, bool open);
    bool initWithLevel(const orv::Point& position, int level, bool open);

    // The touch lies inside the back picture of an open, settled node.
    bool testTouch(const orv::Touch* touch) const;
    void setPreSelected();
    void setSelected();
    void cancelSelected();
    // After `delay`: the unlock sound, and the node grows in; then it is open
    // and the map hears of it (mapNodeDisplayFinished).
    void runAppearActionStart(float delay);

    int getLevelNumber() const { return level_; }
    const orv::Point& getLocationPos() const { return location_; }
    bool isOpen() const { return open_; }
    bool isPreSelected() const { return preSelected_; }
    bool isSelected() const { return selected_; }
    bool isAppearing() const { return appearing_; }
    orv::Sprite* getBackSprite() const { return back_; }
    orv::LabelBMFont* getNumberLabel() const { return label_; }

    void onEnter() override;
    void onExit() override;

protected:
    MapLevelNode() = default;

private:
    void appearFinished();

    int level_ = 0;
    orv::Point location_;
    bool open_ = false;
    bool preSelected_ = false;
    bool selected_ = false;
    bool appearing_ = false;
    orv::Sprite* back_ = nullptr;
    orv::LabelBMFont* label_ = nullptr;
};
