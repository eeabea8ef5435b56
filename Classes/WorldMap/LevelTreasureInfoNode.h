#pragma once

#include <vector>

#include "orv/scene/Layer.h"
#include "orv/widgets/ScrollViewDelegate.h"

namespace orv {
class Menu;
class ProgressTimer;
class ScrollView;
class Sprite;
}  // namespace orv

class LevelTreasureInfoNodeDelegate;
class MapPanelHost;
class MenuItemScaleSprite;
class TreasureButtonNode;

// The scroll that flies out of a level node on the map and unrolls to list
// the level's mission treasures. Choosing one rolls it up, flies it back into
// the level node and opens the level entry panel for that treasure; closing
// does the same without opening anything.
// Invariants:
// - While on the stage nothing under it takes a touch.
// - While it flies or rolls the engine's touch dispatch is off.
// - A treasure button reacts only while it lies within the list's visible
//   part (15 points of tolerance each side) and the list is not dragged.
// - Its atlas "GameMapTreasureFrames.plist" is loaded while it lives.
// Does not retain the delegate, the host or the level node.
class LevelTreasureInfoNode : public orv::Layer, public orv::ScrollViewDelegate {
public:
    enum Tag {
        kCloseTag = 10,
        kTreasureChosen = 11,
        kLeftArrowTag = 1000,
        kRightArrowTag = 1001,
    };
    static constexpr int kTouchPriority = -129;
    static constexpr int kListTouchPriority = -130;
    static constexpr int kMenuTouchPriority = -131;
    static constexpr float kRolledPercent = 8.75f;
    static constexpr int kMapZOrder = 15;

    // The panel of `level`, built at scale 0; runAppearActionBegin opens it.
    // Returns an autoreleased object.
    static LevelTreasureInfoNode* create(int level);
    // The map's way in: the panel of `level` added to `map` at kMapZOrder
    // with its delegate and host, flying out of `levelNode` at once. Returns
    // the panel, retained by `map`.
    static LevelTreasureInfoNode* showOnMap(orv::Node* map, int level, orv::Node* levelNode,
                                            LevelTreasureInfoNodeDelegate* delegate,
                                            MapPanelHost* host);
    ~LevelTreasureInfoNode() override;
    virtual bool initTreasureInfoNode(int level);

    int getLevelNum() const { return level_; }
    void setLevelNum(int level) { level_ = level; }
    bool getIsShow() const { return shown_; }
    void setIsShow(bool shown) { shown_ = shown; }
    void setDelegate(LevelTreasureInfoNodeDelegate* delegate) { delegate_ = delegate; }
    LevelTreasureInfoNodeDelegate* getDelegate() const { return delegate_; }
    void setHost(MapPanelHost* host) { host_ = host; }
    int getChosenTreasureTag() const { return chosenTag_; }
    int getPendingAction() const { return pendingAction_; }
    bool isDragging() const { return dragging_; }

    // Rebuilds the treasure buttons for the level of `levelNode` (or of the
    // panel when null) and remembers the node to fly to and from.
    void updateTreasureBtnNode(orv::Node* levelNode);
    // Flies out of `levelNode` after `delay` and unrolls.
    void runAppearActionBegin(float delay, orv::Node* levelNode);
    // The treasure at `index` of the level's list is chosen: the scroll rolls
    // up and the entry panel opens. Ignored while the list is dragged.
    void chooseTreasure(int index);
    // Rolls up and flies back into the level node, then does the pending
    // action.
    void runPickupAction();
    void runDisappearActionBegin(float delay);

    const std::vector<TreasureButtonNode*>& getTreasureButtons() const { return buttons_; }
    orv::ScrollView* getListView() const { return list_; }
    orv::Node* getCard() const { return card_; }
    orv::ProgressTimer* getScrollBack() const { return back_; }
    orv::Node* getMenuButton(int tag) const;

    bool onTouchBegan(orv::Touch* touch) override;
    void scrollViewDidScroll(orv::ScrollView* view) override;

protected:
    LevelTreasureInfoNode() = default;

private:
    void buildCard();
    void clickButton(orv::Ref* sender);
    void unroll();
    void scrollToFirstUncollected();
    void updateArrowsAndButtons();
    void scrollListBy(float dx);
    orv::Point levelNodePosition() const;
    void finishPickup();

    int level_ = 0;
    bool shown_ = false;
    bool dragging_ = false;
    int chosenTag_ = 0;
    int pendingAction_ = 0;
    LevelTreasureInfoNodeDelegate* delegate_ = nullptr;
    MapPanelHost* host_ = nullptr;
    orv::Node* levelNode_ = nullptr;
    orv::Node* card_ = nullptr;
    orv::ProgressTimer* back_ = nullptr;
    orv::Sprite* leftStick_ = nullptr;
    orv::Sprite* rightStick_ = nullptr;
    orv::Menu* menu_ = nullptr;
    orv::ScrollView* list_ = nullptr;
    std::vector<TreasureButtonNode*> buttons_;
};
