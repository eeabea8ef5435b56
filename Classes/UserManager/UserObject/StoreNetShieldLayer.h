#pragma once

#include <string>

#include "orv/scene/Layer.h"

namespace orv {
class LabelTTF;
class Menu;
}  // namespace orv

class StoreNetShieldLayerDelegate;

// A modal message layer: a waiting text while a request runs, short messages,
// and a retry and cancel choice after a network failure.
// Invariants:
// - Made hidden; updateInfomation() shows it 0.1 s later.
// - While on the stage it is a touch handler at priority -2176 that claims
//   (and so blocks) touches only while the touch-blocking flag is set; its
//   buttons sit ahead of it at -2177.
// Does not retain the delegate.
class StoreNetShieldLayer : public orv::Layer {
public:
    static constexpr int kTouchPriority = -2176;
    static constexpr int kButtonPriority = -2177;
    static constexpr int kRetryTag = 100;
    static constexpr int kCancelTag = 101;

    // Returns an autoreleased object.
    static StoreNetShieldLayer* create();
    bool init() override;

    // Hides the buttons, shows `text`, and the layer 0.1 s later; with
    // `withButtons` the retry and cancel buttons show too.
    void updateInfomation(const std::string& text, bool withButtons);
    // Hides the layer after `delay` seconds.
    void runDisappearAction(float delay);

    bool getTouchValid() const { return touchValid_; }
    void setTouchValid(bool valid) { touchValid_ = valid; }
    StoreNetShieldLayerDelegate* getDelegate() const { return delegate_; }
    // Does not retain the delegate.
    void setDelegate(StoreNetShieldLayerDelegate* delegate) { delegate_ = delegate; }

    const std::string& getMessage() const;
    orv::Menu* getButtonMenu() const { return menu_; }

    bool onTouchBegan(orv::Touch* touch) override;

protected:
    StoreNetShieldLayer() = default;

private:
    void buttonPressed(orv::Ref* sender);

    orv::LabelTTF* label_ = nullptr;
    orv::Menu* menu_ = nullptr;
    bool touchValid_ = false;
    StoreNetShieldLayerDelegate* delegate_ = nullptr;
};
