#pragma once

class UserHud;

// Told when a store opened from the wallet HUD's "+" buttons comes and goes,
// so the owner can hold its own touches meanwhile. Both do nothing unless
// overridden.
class UserHudDelegate {
public:
    virtual ~UserHudDelegate() = default;
    virtual void userHudRegisterFirstReponser(UserHud* hud) { (void)hud; }
    virtual void userHudResignedFirstReponser(UserHud* hud) { (void)hud; }
};
