#pragma once

// Told by a loading sprite about its curtain, its requests and its resource
// downloads. "Appear" is the curtain closing over the screen, "disappear" it
// opening. Every operation does nothing unless overridden.
class LoadingSpriteDelegate {
public:
    virtual ~LoadingSpriteDelegate() = default;
    virtual void loadingSpriteAppearAnimationStart() {}
    virtual void loadingSpriteAppearAnimationEnd() {}
    virtual void loadingSpriteDisappearAnimationStart() {}
    virtual void loadingSpriteDisappearAnimationEnd() {}
    virtual void loadingSpriteDownloadError(int kind) { static_cast<void>(kind); }
    virtual void loadingSpriteDownloadSuccess() {}
    // The request queue has run out and every reply was applied.
    virtual void loadingSpriteNetworkRequestEnd() {}
};
