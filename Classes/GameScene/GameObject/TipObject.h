#pragma once

#include "orv/scene/Node.h"

class TextTipNode;

// The hint timing: once woken, every five seconds it asks the controller for
// a card to hint, unless a touch came since the last look. A hint shown
// pauses the timing until the next collect or flop clears it, so a hint
// comes 5 to 10 seconds after the last touch. In the first levels it also
// carries the ticker that repeats the basic rule.
// Invariants:
// - The look is scheduled only while TipPause is false and the timing has
//   not ended; TipPause is true from creation until the wake-up.
// - Once ended (scheduleTipEnd, at the game end) nothing restarts it.
// - At most one ticker, a child of this node, made at creation.
class TipObject : public orv::Node {
public:
    static constexpr float kTipInterval = 5.0f;

    // Returns an autoreleased object, or null when it cannot be built.
    // `withTicker` makes the rule ticker.
    static TipObject* tipObject(bool withTicker);

    virtual bool initTipObject(bool withTicker);

    virtual bool getTipInterrupt() const { return tipInterrupt_; }
    virtual void setTipInterrupt(bool touched) { tipInterrupt_ = touched; }
    virtual bool getTipPause() const { return tipPause_; }
    virtual void setTipPause(bool paused) { tipPause_ = paused; }
    // Reserved for a faster hint mode; nothing switches them on.
    virtual bool getUseFlopTipProps() const { return useFlopTipProps_; }
    virtual void setUseFlopTipProps(bool use) { useFlopTipProps_ = use; }
    virtual bool getUseCollectTipProps() const { return useCollectTipProps_; }
    virtual void setUseCollectTipProps(bool use) { useCollectTipProps_ = use; }
    // Null when the level has no ticker.
    TextTipNode* getTextTipNode() const { return textTip_; }
    bool isEnded() const { return ended_; }

    // The ticker starts at once; the timing wakes after `delay`.
    void runAppearActionStart(float delay);
    // TipPause := false and the look every five seconds.
    void scheduleTipStart();
    // One look (see the class comment).
    void scheduleTip(float dt);
    // The game has ended: the timing stops for good.
    void scheduleTipEnd();
    // A touch: the next look is skipped.
    void tipObjectInterrupt();
    void tipObjectPause();
    void tipObjectResume();
    // The hint has been cleared: the timing resumes.
    void tipObjectClear();

protected:
    TipObject() = default;

private:
    bool tipInterrupt_ = false;
    bool tipPause_ = true;
    bool useFlopTipProps_ = false;
    bool useCollectTipProps_ = false;
    bool ended_ = false;
    bool woken_ = false;
    TextTipNode* textTip_ = nullptr;
};
