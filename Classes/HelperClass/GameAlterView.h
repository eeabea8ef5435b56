#pragma once

#include <string>

#include "orv/scene/Layer.h"

// A one-line message in red over a dimmed screen.
// Invariants:
// - While on the stage it is a touch handler at priority -2176, ahead of
//   every menu; it claims (and so blocks) touches only when made with
//   swallow true, otherwise touches reach the scene below.
// - With a display time above 0 it removes itself that long after it was
//   shown (plus the show delay); with 0 it stays until remove().
// - remove() calls the callback at most once.
// Does not retain the callback target.
class GameAlterView : public orv::Layer {
public:
    static constexpr int kTouchPriority = -2176;
    static constexpr int kShownZOrder = 999999;

    // Returns an autoreleased object. `target` and `method` may be null.
    static GameAlterView* create(const std::string& text, int seconds, bool swallow,
                                 orv::Ref* target, orv::SEL_CallFunc method);
    bool initWithText(const std::string& text, int seconds, bool swallow, orv::Ref* target,
                      orv::SEL_CallFunc method);

    // Adds the view to `parent` (retained by it); hidden until `delay` has
    // passed when `delay` is above 0.
    void showInScene(orv::Node* parent, float delay);
    // Calls the callback, then leaves the parent (which releases the view).
    void remove();

    const std::string& getText() const { return text_; }
    bool isSwallowTouches() const { return swallow_; }

    bool onTouchBegan(orv::Touch* touch) override;

protected:
    GameAlterView() = default;

private:
    bool swallow_ = false;
    int seconds_ = 0;
    std::string text_;
    orv::Ref* target_ = nullptr;
    orv::SEL_CallFunc method_ = nullptr;
};
