#pragma once

#include "HelperClass/LoadingSpriteDelegate.h"
#include "orv/scene/Layer.h"

class LoadingSprite;

// The base of every scene that shows the loading curtain. It owns the
// loading sprite and hears its events; subclasses redefine the curtain
// callbacks they need (all do nothing here).
// Invariants:
// - The loading sprite is a child at z-order 5000, made by initOPLayer().
// - A scene entered behind a closed curtain starts closed, and either opens
//   it with its animation or hears loadingSpriteAppearAnimationEnd() on the
//   next frame; one entered with the curtain open starts open, and either
//   closes it with its animation or hears
//   loadingSpriteDisappearAnimationEnd() on the next frame.
class OPLayer : public orv::Layer, public LoadingSpriteDelegate {
public:
    static constexpr int kLoadingSpriteZOrder = 5000;

    // Calls initOPLayer().
    bool init() override;

    // Sets up the layer and its curtain as the invariants say.
    virtual bool initOPLayer();
    // Whether the scene starts behind a closed curtain: by default the state
    // the previous scene left.
    virtual bool isLoadingSpriteAppear();
    // Whether the curtain animates on arrival: by default the same value.
    virtual bool isNeedLoadingAnimation();
    // Makes the loading sprite, with this layer as its delegate.
    virtual void loadingSpriteInit();

    // Close or open the curtain with its animation.
    void runLoadingAppearAction();
    void runLoadingDisappearAction();

    LoadingSprite* getLoadingSprite() const { return loadingSprite_; }

protected:
    OPLayer() = default;

    // Set by loadingSpriteInit(); a child, retained by the layer.
    LoadingSprite* loadingSprite_ = nullptr;
};
