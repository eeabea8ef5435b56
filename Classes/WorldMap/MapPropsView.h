#pragma once

#include "orv/base/Geometry.h"
#include "orv/scene/Layer.h"

namespace orv {
class LabelTTF;
class Menu;
}  // namespace orv

class MapConditionNode;
class MapPropsViewDelegate;

// The level card: in its entry form it stands between choosing a level's
// treasure and playing it; in its summary form it is the game-end card with
// the game's results, the stars lighting up one by one, and the choices to
// close (back to the map) or continue.
// Invariants:
// - While it is on the stage nothing under it takes a touch.
// - While it flies in or out the engine's touch dispatch is off.
// - Its atlases ("GameCommonPVFrames.plist" and the form's own) are loaded
//   while it lives and released with their textures when it is destroyed.
// - The delegate hears of one choice per fly-out, after the fly-out.
// Does not retain the delegate.
class MapPropsView : public orv::Layer {
public:
    enum ButtonTag {
        kCloseTag = 100,
        kStartTag = 101,
        kStoreTag = 102,
        kContinueTag = 104,
    };

    // The card for `level` and its treasure `treasureTag`; `entryForm` false
    // gives the game-end summary. Returns an autoreleased object.
    static MapPropsView* create(int chapter, int level, int treasureTag, bool entryForm);
    ~MapPropsView() override;

    virtual bool initPropsView(int chapter, int level, int treasureTag, bool entryForm);

    virtual bool getIsPropsView() const { return entryForm_; }
    virtual void setIsPropsView(bool entryForm) { entryForm_ = entryForm; }
    void setDelegate(MapPropsViewDelegate* delegate) { delegate_ = delegate; }
    MapPropsViewDelegate* getDelegate() const { return delegate_; }

    int getLevel() const { return level_; }
    int getRankingKey() const { return rankingKey_; }
    int getTreasureTag() const { return treasureTag_; }
    int getPressedTag() const { return pressedTag_; }
    bool isShown() const { return shown_; }
    bool isDisappearing() const { return disappearing_; }
    orv::Node* getCardNode() const { return cardNode_; }
    // The button with that tag, or null.
    orv::Node* getButton(int tag) const;
    // Null for a tutorial player.
    MapConditionNode* getConditionNode() const { return conditionNode_; }
    orv::LabelTTF* getTitleLabel() const { return titleLabel_; }
    orv::LabelTTF* getScoreLabel() const { return scoreLabel_; }
    // The result figure of that kind (FinishDataItemNode), or null.
    orv::Node* getDataItem(int kind) const;

    // Flies in after `delay`.
    void runAppearActionBegin(float delay);
    // Flies out after `delay`, then carries out the pressed button.
    void runDisappearActionBegin(float delay);
    void delayShowRewardLayer();

    bool onTouchBegan(orv::Touch* touch) override;
    void onEnter() override;

    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuTouchPriority = -130;

protected:
    MapPropsView() = default;

private:
    void buildCard();
    void buildSummary();
    void addButton(orv::Menu* menu, const char* frame, int tag, const orv::Point& position);
    void clickButton(orv::Ref* item);
    void runDisappearActionEnd();
    static orv::Point randomOffScreenPoint();

    int level_ = 0;
    int rankingKey_ = 0;
    int treasureTag_ = 0;
    bool entryForm_ = true;
    int pressedTag_ = -1;
    bool shown_ = false;
    bool disappearing_ = false;
    MapPropsViewDelegate* delegate_ = nullptr;
    orv::Node* cardNode_ = nullptr;
    orv::Menu* menu_ = nullptr;
    MapConditionNode* conditionNode_ = nullptr;
    orv::LabelTTF* titleLabel_ = nullptr;
    orv::LabelTTF* scoreLabel_ = nullptr;
};
