#pragma once

#include <functional>
#include <string>

#include "HelperClass/LoadingObjectDelegate.h"
#include "NetworkManager/ZKAssetsManagerDelegate.h"
#include "orv/input/TouchDelegate.h"
#include "orv/scene/Node.h"

namespace orv {
class Array;
class ColorLayer;
class LabelTTF;
class Sprite;
}  // namespace orv

class GameRequestModel;
class LoadingObject;
class LoadingSpriteDelegate;

// The curtain every curtain layer puts over the screen while it changes
// scene or talks to the game server. Behind the closed curtain it runs a
// request queue through a LoadingObject with a busy box, offers a retry when
// the network fails, and asks for, downloads and reports new resource
// archives with a progress box.
// Invariants:
// - The closed state is mirrored into the user manager, so the next scene
//   knows whether it arrives behind a closed curtain.
// - While on the stage it is a touch handler at priority -228 that claims
//   (and so blocks) every touch exactly while the curtain is closed.
// - At most one of the four boxes (busy, error alert, download question,
//   progress) shows at a time, and only while the curtain is closed.
// - The progress bar never moves back during one download.
// - The sprite frames "LoginFrames.plist" stay loaded while a loading sprite
//   lives.
// Does not retain the delegate. Retains its boxes and its request runner as
// children.
class LoadingSprite : public orv::Node,
                      public LoadingObjectDelegate,
                      public ZKAssetsManagerDelegate,
                      public orv::TouchDelegate {
public:
    static constexpr int kTouchPriority = -228;
    static constexpr int kBoxButtonPriority = -229;
    static constexpr float kCurtainSeconds = 0.9f;
    // Tags inside the progress box.
    static constexpr int kProgressBarTag = 100;
    static constexpr int kProgressTitleTag = 101;
    static constexpr int kProgressPercentTag = 102;
    // What the error alert's OK repeats.
    enum ErrorKind { kErrorRequest = 0, kErrorDownload = 1 };

    // Returns an autoreleased object.
    static LoadingSprite* createLoadingSprite();
    ~LoadingSprite() override;
    bool init() override;

    LoadingSpriteDelegate* getLoadingSpriteDelegate() const { return delegate_; }
    // Does not retain the delegate.
    void setLoadingSpriteDelegate(LoadingSpriteDelegate* delegate) { delegate_ = delegate; }
    orv::ColorLayer* getBgColorLayer() const { return shade_; }
    orv::Sprite* getSpriteAll() const { return curtain_; }
    LoadingObject* getLoadingObject() const { return runner_; }
    bool getAppearState() const { return closed_; }

    // --- the curtain -------------------------------------------------------------
    // Closed or open at once, without animation.
    void setAppear();
    void setDisappear();
    // Closes (appear) or opens (disappear) in 0.9 s, telling the delegate at
    // start and end.
    void runAppearAnimationStart();
    void runDisappearAnimationStart();

    // --- requests --------------------------------------------------------------------
    // Runs `queue` behind the busy box.
    void startNetWorkMission(GameRequestModel* queue);
    // The network failed: the error alert, while the curtain is closed.
    void showErrorAlterNode();

    // --- resource downloads ------------------------------------------------------------
    // Asks first the first time, then downloads `version`.
    void downloadNewAssets(int version);
    void beginDownloadNewAssets(int version);
    void stopDownloadNewAssets();
    void resumeDownloadNewAssets();
    bool isDownloading() const { return downloading_; }
    int getWantedVersion() const { return wantedVersion_; }

    // The boxes, null until first shown.
    orv::Node* getBusyBox() const { return busyBox_; }
    orv::Node* getErrorAlert() const { return errorAlert_; }
    orv::Node* getDownloadQuestion() const { return question_; }
    orv::Node* getProgressBox() const { return progressBox_; }
    // How many loading sprites live now.
    static int liveCount() { return liveCount_; }

    // --- LoadingObjectDelegate ------------------------------------------------------------
    void loadingObjectEnd(LoadingObject* loadingObject, bool result) override;
    void loadingObjectGetNewAssetsEnd(LoadingObject* loadingObject, orv::Array* list) override;

    // --- ZKAssetsManagerDelegate ------------------------------------------------------------
    void assetsManager_download_Begin() override;
    void assetsManager_download_end() override;
    void assetsManager_uncompress_Begin() override;
    void assetsManager_uncompress_End() override;
    void assetsManager_download_progress(float fraction) override;
    void assetsManager_update_success() override;
    void assetsManager_error(int code) override;

    bool onTouchBegan(orv::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

protected:
    LoadingSprite();

private:
    void tellCurtainClosed();
    void tellCurtainOpened();
    void showBusyBox();
    void hideBusyBox();
    void showProgressBox();
    void showDownloadQuestion();
    void hideBoxes();
    void errorAlertConfirmed();
    void failDownload();
    orv::Node* buildAlertBox(const orv::Point& buttonPosition,
                             const std::function<void()>& confirmed);

    static int liveCount_;

    LoadingSpriteDelegate* delegate_ = nullptr;
    orv::ColorLayer* shade_ = nullptr;
    orv::Sprite* curtain_ = nullptr;
    orv::Node* busyBox_ = nullptr;
    orv::LabelTTF* busyLabel_ = nullptr;
    bool closed_ = false;
    LoadingObject* runner_ = nullptr;
    orv::Node* errorAlert_ = nullptr;
    bool downloading_ = false;
    bool downloadDone_ = false;
    orv::Node* progressBox_ = nullptr;
    std::string archivePath_;
    int wantedVersion_ = -1;
    orv::Array* newResources_ = nullptr;
    orv::Node* question_ = nullptr;
    int errorKind_ = kErrorRequest;
    bool updaterDelegateSet_ = false;
};
