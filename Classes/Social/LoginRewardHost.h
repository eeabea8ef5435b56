#pragma once

// What the sign-in board tells the map that opened it: it has closed (after
// a successful sign-in) and is about to leave the stage.
class LoginRewardHost {
public:
    virtual ~LoginRewardHost() = default;
    virtual void loginRewardLayerClosed() = 0;
};
