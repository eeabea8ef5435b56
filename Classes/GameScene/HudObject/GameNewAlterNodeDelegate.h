#pragma once

// The owner of a prompt hears when it has flown in and when it has flown out
// (about to leave its parent). `type` is the prompt's GameAlterNodeType,
// `success` whether a purchase was completed, `error` always 0.
class GameNewAlterNodeDelegate {
public:
    virtual ~GameNewAlterNodeDelegate() = default;
    virtual void gameNewAlterNodeAppeared() = 0;
    virtual void gameNewAlterNodeDisappeared(int type, bool success, int error) = 0;
};
