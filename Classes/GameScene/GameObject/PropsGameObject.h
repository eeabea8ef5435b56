#pragma once

#include "orv/scene/Node.h"

namespace orv {
class Array;
class Touch;
}  // namespace orv

class GamePropsItem;

// The props bar of a game: the buttons of the grenade and the two
// detonators taken for it. Set-up hides each prop's card in a bundle of its
// own and makes its button; a button shows beside its card once the card
// comes on top, and goes from the bar when fired.
// Invariants:
// - PropsInfo is the bit set of the props taken (the game record's);
//   PropsCount the number of buttons made (at most three).
// - Every button in PropsArray is a child of the bar; a fired button leaves
//   both.
// - A button is visible only after its card has come on top.
// Retains its buttons (the array and as children).
class PropsGameObject : public orv::Node {
public:
    // Each returns an autoreleased object, or null when it cannot be built.
    // The first reads the game record's props.
    static PropsGameObject* propsGameObject();
    static PropsGameObject* propsGameObject(int info);
    ~PropsGameObject() override;

    // Hides the props of `info` in the bundles and makes their buttons.
    virtual bool initPropsGameObject(int info);

    virtual int getPropsInfo() const { return propsInfo_; }
    virtual void setPropsInfo(int info) { propsInfo_ = info; }
    virtual int getPropsCount() const { return propsCount_; }
    virtual void setPropsCount(int count) { propsCount_ = count; }
    // Borrowed.
    virtual orv::Array* getPropsArray() const { return propsArray_; }
    // Retains the array and releases the previous one.
    virtual void setPropsArray(orv::Array* items);
    virtual bool getAppearAnimation() const { return appearAnimation_; }
    virtual void setAppearAnimation(bool running) { appearAnimation_ = running; }
    virtual bool getDisappearAnimation() const { return disappearAnimation_; }
    virtual void setDisappearAnimation(bool running) { disappearAnimation_ = running; }

    // Every button hides; 0.2 s after `delay` the bar moves above the table.
    void runAppearActionStart(float delay);
    // The game has ended: the bar hides after `delay`.
    void runDisappearActionStart(float delay);

    // The first visible button under the touch, or null.
    GamePropsItem* getPropsItem(orv::Touch* touch) const;
    // The detonator with that index, or the first grenade; null when gone.
    GamePropsItem* getPropsItem(int propsFunc, int index) const;
    bool containsTouchLocation(orv::Touch* touch) const;
    void removePropsItem(int propsFunc, int index);
    // The button comes up at height `y` (its x kept) and floats.
    void showGameProps(int propsFunc, int index, float y);

    static constexpr int kRaisedZOrder = 10;
    static constexpr float kRaiseDelay = 0.2f;
    // A button stands over its bundle: x = bundle index x 68 + 35.
    static constexpr float kBundleWidth = 68.0f;
    static constexpr float kBundleCentre = 35.0f;
    static constexpr float kWaitingY = 160.0f;

protected:
    PropsGameObject() = default;

private:
    void addPropsItem(int propsFunc, int index);
    // Each hides one kind and clears its bit from `remaining`.
    void hideDetonators();
    void hideGrenade();
    void hideConsecutivePairs();

    int propsInfo_ = 0;
    int propsCount_ = 0;
    orv::Array* propsArray_ = nullptr;
    bool appearAnimation_ = false;
    bool disappearAnimation_ = false;
};
