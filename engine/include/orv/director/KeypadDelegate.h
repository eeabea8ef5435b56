#pragma once

namespace orv {

// Receives the device keys: the back key (Escape on the desktop) and menu.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace orv
