#pragma once

// Told by a GameNewAlterNode when it has flown in and when it has flown out.
// Both operations do nothing unless overridden.
class GameNewAlterNodeDelegate {
public:
    virtual ~GameNewAlterNodeDelegate() = default;
    virtual void gameNewAlterNodeAppeared() {}
    // `success` is true exactly when the prompt's purchase went through;
    // `error` is always 0.
    virtual void gameNewAlterNodeDisappeared(int type, bool success, int error) {
        (void)type;
        (void)success;
        (void)error;
    }
};
