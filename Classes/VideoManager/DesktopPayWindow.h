#pragma once

#include "orv/scene/Layer.h"

namespace orv {
class MenuItem;
}

// The desktop's stand-in for the carrier's payment screen: a modal window
// over the running scene naming the product, with pay, cancel and fail.
// Whichever is chosen is reported to the platform bridge as the carrier's
// result (0 paid, 1 failed, 2 cancelled) and the window goes.
// Invariants:
// - It takes every touch while it shows (ahead of every panel of the game).
// - It reports exactly once.
class DesktopPayWindow : public orv::Layer {
public:
    enum Result { kPaid = 0, kFailed = 1, kCancelled = 2 };
    static constexpr int kTouchPriority = -5000;

    // Returns an autoreleased object. `product` is the carrier's (from 0).
    static DesktopPayWindow* create(int product);
    // Puts a window for `product` over the running scene; null without one.
    static DesktopPayWindow* showOverRunningScene(int product);

    orv::MenuItem* getPayItem() const { return payItem_; }
    orv::MenuItem* getCancelItem() const { return cancelItem_; }
    orv::MenuItem* getFailItem() const { return failItem_; }
    // Reports `result` and leaves.
    void answer(int result);

    bool onTouchBegan(orv::Touch* touch) override;

protected:
    DesktopPayWindow() = default;
    bool initWithProduct(int product);

private:
    orv::MenuItem* payItem_ = nullptr;
    orv::MenuItem* cancelItem_ = nullptr;
    orv::MenuItem* failItem_ = nullptr;
    bool answered_ = false;
};
