#pragma once

#include <functional>

#include "orv/scene/Layer.h"

// The desktop's stand-in for the social network's sign-in page: a window
// over the running scene whose three buttons answer as the network would,
// with a test identity, a failure or a cancel. It removes itself once
// answered.
// Invariants: while on the stage it swallows every touch at kTouchPriority,
// ahead of every panel of the game.
class SocialSignInWindow : public orv::Layer {
public:
    static constexpr int kTouchPriority = -400;
    static constexpr int kMenuTouchPriority = -401;
    static constexpr int kShownZOrder = 99999;

    enum class Answer { SignedIn, Failed, Cancelled };
    using Callback = std::function<void(Answer)>;

    // Returns an autoreleased object.
    static SocialSignInWindow* create(Callback callback);
    virtual bool initWithCallback(Callback callback);

    // The button giving `answer`, for tests and the driver.
    orv::Node* getButton(Answer answer) const;
    // Answers as that button does.
    void answer(Answer answer);

    bool onTouchBegan(orv::Touch* touch) override;

protected:
    SocialSignInWindow() = default;

private:
    Callback callback_;
    bool answered_ = false;
};
