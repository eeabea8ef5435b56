#pragma once

// What the user manager asks of the wallet HUD it keeps: to redraw itself
// after the user record changed. The HUD registers itself with
// UserManager::setUserHud() and clears the registration when it goes.
class UserHudView {
public:
    virtual void updateSelf() = 0;

protected:
    ~UserHudView() = default;
};
