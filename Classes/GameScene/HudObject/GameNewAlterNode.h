#pragma once

#include <string>

#include "orv/scene/Layer.h"

namespace orv {
class ColorLayer;
class LabelTTF;
class Ref;
}  // namespace orv

class GameNewAlterNodeDelegate;

enum GameAlterNodeType {
    kGameAlterNodeInformation = 0,
    kGameAlterNodePurchase = 1,
};

// A small modal prompt that flies in over the scene with a text, a confirm
// and a close button; either button flies it out again and it removes
// itself. This is the information prompt (the joker reminder).
// Invariants:
// - From the start of its fly-in until it leaves, it claims every touch at
//   priority -1152, so nothing below it reacts; its buttons are served first
//   (-1153) and answer only once it has flown in. It never switches the
//   engine's touch dispatch off. Hidden (the game paused), it claims none.
// - The delegate hears appeared once and disappeared once, in that order.
// Does not retain the delegate.
class GameNewAlterNode : public orv::Layer {
public:
    static constexpr int kTouchPriority = -1152;
    static constexpr int kMenuTouchPriority = -1153;
    static constexpr int kCloseTag = 100;
    static constexpr int kConfirmTag = 101;

    // Returns an autoreleased object, or null when it cannot be built.
    static GameNewAlterNode* create(const std::string& text, GameNewAlterNodeDelegate* delegate,
                                    int type);
    bool initWithText(const std::string& text, GameNewAlterNodeDelegate* delegate, int type);
    ~GameNewAlterNode() override;

    GameNewAlterNodeDelegate* getDelegate() const { return delegate_; }
    void setDelegate(GameNewAlterNodeDelegate* delegate) { delegate_ = delegate; }
    const std::string& getText() const { return text_; }
    int getType() const { return type_; }
    bool isShowing() const { return claimTouches_; }
    // Flown in and not yet leaving: the buttons answer.
    bool isWaitingForAnswer() const { return claimTouches_ && !appearing_ && !disappearing_; }
    // World position of the confirm button.
    orv::Point getConfirmPosition() const;
    // The prompt's body, to find its buttons.
    orv::Node* getMovingNode() const { return movingNode_; }

    void show(float delay);
    void runAppearActionStart(float delay);
    void runDisappearActionStart();
    void menuCallbackMethod(orv::Ref* item);
    bool onTouchBegan(orv::Touch* touch) override;

    // One of four off-screen points, by the play random source.
    static orv::Point getRandomDisappearPosition();

protected:
    GameNewAlterNode() = default;

private:
    void runAppearActionEnd();
    void runDisappearActionEnd();

    orv::Node* movingNode_ = nullptr;
    orv::ColorLayer* dim_ = nullptr;
    orv::LabelTTF* label_ = nullptr;
    std::string text_;
    bool appearing_ = false;
    bool disappearing_ = false;
    bool claimTouches_ = false;
    int type_ = kGameAlterNodeInformation;
    GameNewAlterNodeDelegate* delegate_ = nullptr;
};
