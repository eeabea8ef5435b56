#pragma once

#include <functional>

#include "VideoManager/VideoPlayerDelegate.h"
#include "orv/scene/Layer.h"

namespace orv {
class Scene;
class Sprite;
}  // namespace orv

class VideoPlayer;

// The first scene: the carrier splash where the carrier asks for one, then
// the launch video, then the app loading screen.
// Sequence: on entering the stage, pay platform 3 waits 0.3 s and shows the
// splash pictures ("othericon_%d.jpg", fade in 0.8 s, hold 2 s, fade out
// 0.5 s each); any other platform plays "GameVideo/app_run.mp4" at once.
// When the video ends (played or cancelled) touch dispatch is on again, the
// player is deleted and after 0.3 s the next scene replaces this one.
// Invariants:
// - The layer owns its video player from init until the video's end; a
//   layer that goes first detaches itself from the player, so a late end
//   report reaches nobody.
// - The splash sprite is made on first use, a child at z-order 1.
class GameLaunchVideoLayer : public orv::Layer, public VideoPlayerDelegate {
public:
    static constexpr int kChinaTelecomPayPlatform = 3;
    static constexpr int kSplashZOrder = 1;
    static constexpr float kSplashDelay = 0.3f;
    static constexpr float kSplashFadeIn = 0.8f;
    static constexpr float kSplashHold = 2.0f;
    static constexpr float kSplashFadeOut = 0.5f;
    static constexpr float kNextSceneDelay = 0.3f;
    static const char* const kLaunchVideo;

    // Returns an autoreleased scene holding one launch video layer.
    static orv::Scene* scene();
    // Returns an autoreleased object.
    static GameLaunchVideoLayer* create();
    ~GameLaunchVideoLayer() override;

    bool init() override;
    void onEnter() override;

    // Shows the next splash picture, or plays the launch video when none is
    // left.
    void showNextOtherIcon();
    // Replaces the running scene with the app loading screen.
    void goNextScene();

    void videoPlayerPlayFinished() override;

    VideoPlayer* getVideoPlayer() const { return videoPlayer_; }
    orv::Sprite* getSplashSprite() const { return splash_; }
    int getSplashCounter() const { return splashCounter_; }

    // Replaces the app loading screen as the scene goNextScene() opens (for
    // tests; null goes back to it). The factory returns an autoreleased
    // scene.
    using SceneFactory = std::function<orv::Scene*()>;
    static void setNextSceneFactory(SceneFactory factory);

protected:
    GameLaunchVideoLayer() = default;

private:
    void playLaunchVideo();
    void releaseVideoPlayer();

    VideoPlayer* videoPlayer_ = nullptr;
    orv::Sprite* splash_ = nullptr;
    int splashCounter_ = 1;
};
