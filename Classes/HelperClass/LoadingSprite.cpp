/*
 * Draws a curtain over the scene, claims touches while it is closed, and runs server requests and
 * resource downloads behind it. The curtain methods start a timed move and tell the delegate when
 * it begins and ends. Requests go to a LoadingObject child, whose outcome returns through the
 * loadingObject methods; downloads go to the ZKAssetsManager instance, which reports through the
 * assetsManager_ methods. closed_ decides whether the alert, question and progress boxes may show,
 * and errorKind_ what the alert's button retries. downloading_ and updaterDelegateSet_ tell the
 * background and foreground handlers what can be stopped or resumed.
 */
#include "HelperClass/LoadingSprite.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "HelperClass/LoadingObject.h"
#include "HelperClass/LoadingSpriteDelegate.h"
#include "NetworkManager/GameRequestManager.h"
#include "NetworkManager/GameRequestModel.h"
#include "NetworkManager/ZKAssetsManager.h"
#include "UserManager/UserManager.h"
#include "orv/actions/CallFunc.h"
#include "orv/actions/DelayTime.h"
#include "orv/actions/FadeTo.h"
#include "orv/actions/RepeatForever.h"
#include "orv/actions/RotateBy.h"
#include "orv/actions/ScaleTo.h"
#include "orv/actions/Sequence.h"
#include "orv/actions/Spawn.h"
#include "orv/actions/Visibility.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/ProgressTimer.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/NotificationCenter.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

// Counts the living instances, which share one set of sprite frames: the first loads it and the
// last one to go unloads it together with its texture.
int LoadingSprite::liveCount_ = 0;

namespace {
const char* const kFrames = "LoginFrames.plist";
const char* const kFramesTexture = "LoginFrames.pvr.ccz";
const char* const kBackgroundNotification = "applicationDidEnterBackground_noti";
const char* const kForegroundNotification = "applicationWillEnterForeground_noti";
const char* const kSpreadSound = "GameMusic/UI_Loading_spread_Music.mp3";
const char* const kCurtainKey = "curtain";
// The sound has a key of its own because the opening curtain schedules it side by side with the
// end of the move.
const char* const kSoundKey = "curtain.sound";
const orv::Point kScreenCentre(240, 160);
const orv::Point kBoxPosition(240, 70);
constexpr int kBoxZOrder = 10;
constexpr float kPulseSeconds = 1.0f;

// Accepts null, since the boxes are built on first use and may not exist yet.
void hide(orv::Node* node) {
    if (node)
        node->setVisible(false);
}

orv::LabelTTF* label(const std::string& text, const char* font, float size,
                     const orv::Point& position) {
    orv::LabelTTF* made = orv::LabelTTF::create(text, font, size);
    made->setPosition(position);
    return made;
}
}  // namespace

LoadingSprite::LoadingSprite() {
    // Counted here rather than in init(), so the decrement in the destructor has its match even
    // when init() fails.
    if (liveCount_++ == 0)
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFrames);
}

LoadingSprite::~LoadingSprite() {
    // The runner can outlive this object for a moment, as it keeps itself alive while handling a
    // reply. Clearing its delegate stops it from calling into a destroyed sprite.
    if (runner_)
        runner_->setLoadingObjectDelegate(nullptr);
    // The flag is tested first, so the updater is left alone when no download was handed to it.
    // Its delegate is cleared only if it is still this object.
    if (updaterDelegateSet_ && ZKAssetsManager::getInstance()->getDelegate() == this)
        ZKAssetsManager::getInstance()->setDelegate(nullptr);
    ORV_SAFE_RELEASE(newResources_);
    if (--liveCount_ == 0) {
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kFrames);
        orv::TextureCache::getInstance()->removeTextureForKey(kFramesTexture);
    }
}

LoadingSprite* LoadingSprite::createLoadingSprite() {
    return orv::createAutoreleased(new (std::nothrow) LoadingSprite(), &LoadingSprite::init);
}

bool LoadingSprite::init() {
    if (!Node::init())
        return false;
    newResources_ = orv::Array::create();
    // Retained for the whole life of the sprite and released in the destructor, so a list fetched
    // once serves later downloads too.
    newResources_->retain();
    shade_ = orv::ColorLayer::create(orv::Color4B(0, 0, 0, 120));
    shade_->setVisible(false);
    addChild(shade_, 0);
    curtain_ = orv::Sprite::createWithSpriteFrameName("login_bg.jpg");
    // An empty sprite stands in when the frame is missing, so the curtain methods can use curtain_
    // without a null check.
    if (!curtain_)
        curtain_ = orv::Sprite::create();
    addChild(curtain_, 1);
    return true;
}

// --- the curtain ------------------------------------------------------------------

void LoadingSprite::setAppear() {
    // Puts the curtain into its closed state at once. This is both the end of the closing move and
    // the starting point of the opening one, so either can begin from any earlier state.
    closed_ = true;
    UserManager::sharedUserManager()->setSceneExchangeLoadingSpriteIsAppear(true);
    shade_->setVisible(true);
    curtain_->setVisible(true);
    curtain_->setPosition(kScreenCentre);
    curtain_->setRotation(0);
    curtain_->setScale(1);
    curtain_->setOpacity(255);
}

void LoadingSprite::setDisappear() {
    closed_ = false;
    UserManager::sharedUserManager()->setSceneExchangeLoadingSpriteIsAppear(false);
    shade_->setVisible(false);
    curtain_->setVisible(false);
    curtain_->setPosition(kScreenCentre);
    curtain_->setRotation(0);
    // The small, transparent curtain is what the closing move grows from: scale 0.1 to 1 and
    // opacity 0 to 255 during one full turn.
    curtain_->setScale(0.1f);
    curtain_->setOpacity(0);
}

void LoadingSprite::runAppearAnimationStart() {
    setDisappear();
    if (delegate_)
        delegate_->loadingSpriteAppearAnimationStart();
    // setDisappear() has just hidden both nodes, so they must be shown again for the move to be
    // seen. closed_ stays false until tellCurtainClosed(), and so the alert, question and progress
    // boxes stay away while the curtain is moving.
    shade_->setVisible(true);
    curtain_->setVisible(true);
    curtain_->stopAllActions();
    curtain_->runAction(orv::Spawn::create({orv::FadeTo::create(kCurtainSeconds, 255),
                                            orv::ScaleTo::create(kCurtainSeconds, 1),
                                            orv::RotateBy::create(kCurtainSeconds, 360)}));
    scheduleOnce([this](float) { tellCurtainClosed(); }, kCurtainKey, kCurtainSeconds);
}

void LoadingSprite::runDisappearAnimationStart() {
    // Starting from the closed state keeps closed_ true during the whole move, so touches are
    // still claimed until tellCurtainOpened().
    setAppear();
    hideBoxes();
    if (delegate_)
        delegate_->loadingSpriteDisappearAnimationStart();
    curtain_->stopAllActions();
    curtain_->runAction(
        orv::Sequence::create(orv::Spawn::create({orv::FadeTo::create(kCurtainSeconds, 0),
                                                  orv::ScaleTo::create(kCurtainSeconds, 0.1f),
                                                  orv::RotateBy::create(kCurtainSeconds, -360)}),
                              orv::Hide::create()));
    scheduleOnce([](float) { orv::AudioEngine::getInstance()->playEffect(kSpreadSound); },
                 kSoundKey, 0.1f);
    scheduleOnce([this](float) { tellCurtainOpened(); }, kCurtainKey, kCurtainSeconds);
}

void LoadingSprite::tellCurtainClosed() {
    // The end comes from a timer as long as the actions, not from the actions themselves. Stopping
    // them and setting the final state outright means a last unfinished frame cannot leave the
    // curtain slightly turned or too small.
    curtain_->stopAllActions();
    setAppear();
    if (delegate_)
        delegate_->loadingSpriteAppearAnimationEnd();
}

void LoadingSprite::tellCurtainOpened() {
    curtain_->stopAllActions();
    // The open state is in place before the delegate hears of it, so a delegate that closes the
    // curtain again at once is not undone by this method.
    setDisappear();
    if (delegate_)
        delegate_->loadingSpriteDisappearAnimationEnd();
}

// --- requests --------------------------------------------------------------------

void LoadingSprite::startNetWorkMission(GameRequestModel* queue) {
    hide(progressBox_);
    hide(errorAlert_);
    // The runner is made once and kept alive as a child; later queues reuse it.
    if (!runner_) {
        runner_ = LoadingObject::createLoadingObject();
        runner_->setLoadingObjectDelegate(this);
        addChild(runner_, 1);
    }
    // The box must be shown before the queue starts. An empty queue ends inside the next call, and
    // its loadingObjectEnd() hides the label; in the reverse order the label would come back and
    // stay.
    showBusyBox();
    runner_->startNetworkMission(queue);
}

void LoadingSprite::loadingObjectEnd(LoadingObject* loadingObject, bool result) {
    static_cast<void>(loadingObject);
    if (!result) {
        // A reply that could not be applied left the player data as it was
        // and stopped the queue at that request: offer its retry rather than
        // report the queue as done.
        errorKind_ = kErrorRequest;
        showErrorAlterNode();
        return;
    }
    // The label hides before the owner hears of it, so that whatever the
    // owner starts next shows.
    if (busyLabel_) {
        // Just the label goes, and its pulse is paused while unseen. The box with the hint stays
        // until hideBusyBox().
        busyLabel_->pauseSchedulerAndActions();
        busyLabel_->setVisible(false);
    }
    if (delegate_)
        delegate_->loadingSpriteNetworkRequestEnd();
}

void LoadingSprite::showBusyBox() {
    if (!busyBox_) {
        busyBox_ = orv::Node::create();
        busyBox_->setPosition(240, 80);
        addChild(busyBox_, 3);
        if (orv::Sprite* tips = orv::Sprite::createWithSpriteFrameName("loadingTips_bg.png")) {
            tips->setPosition(0, -40);
            tips->setScaleX(1.15f);
            tips->setScaleY(1.4f);
            busyBox_->addChild(tips);
        }
        orv::LabelTTF* hint = label("扑克牌可以与自己大1或者小1的牌进行搭配。K可以和Q与A进行配对",
                                    "Helvetica Bold", 12, orv::Point(0, -40));
        hint->setColor(orv::Color3B(255, 127, 0));
        busyBox_->addChild(hint);
        busyLabel_ = label("网络通信中...", "Helvetica Bold", 20, orv::Point(0, 0));
        busyLabel_->setColor(orv::Color3B(255, 70, 0));
        busyLabel_->setScale(0.85f);
        // One pulse takes two seconds: from 0.85 up to 1.15 in the first and back in the second.
        // The label starts at 0.85, so the first round begins without a jump.
        busyLabel_->runAction(orv::RepeatForever::create(
            orv::Sequence::create(orv::ScaleTo::create(kPulseSeconds, 1.15f),
                                  orv::ScaleTo::create(kPulseSeconds, 0.85f))));
        busyBox_->addChild(busyLabel_);
        return;
    }
    busyBox_->setVisible(true);
    // Showing the box is not enough, because loadingObjectEnd() hides the label separately and
    // leaves its actions paused.
    busyLabel_->setVisible(true);
    busyLabel_->resumeSchedulerAndActions();
}

void LoadingSprite::hideBusyBox() {
    if (!busyBox_)
        return;
    busyBox_->setVisible(false);
    // The label is created together with the box, so the check of the box covers both.
    busyLabel_->pauseSchedulerAndActions();
}

void LoadingSprite::hideBoxes() {
    hideBusyBox();
    hide(errorAlert_);
    hide(progressBox_);
    hide(question_);
}

orv::Node* LoadingSprite::buildAlertBox(const orv::Point& buttonPosition,
                                        const std::function<void()>& confirmed) {
    orv::Node* box = orv::Node::create();
    box->setPosition(kBoxPosition);
    addChild(box, kBoxZOrder);
    if (orv::Sprite* background = orv::Sprite::createWithSpriteFrameName("loadingAlter_bg.png"))
        box->addChild(background);
    // The callback is captured by value: the reference parameter ends with this call, while the
    // button lives on and calls it later.
    orv::MenuItemSprite* ok = orv::MenuItemSprite::create(
        orv::Sprite::createWithSpriteFrameName("loadingAlter_ok_nor.png"),
        orv::Sprite::createWithSpriteFrameName("loadingAlter_ok_sel.png"),
        [confirmed](orv::Ref*) { confirmed(); });
    if (ok)
        ok->setScale(0.9f);
    orv::Menu* menu = orv::Menu::create({ok});
    menu->setPosition(buttonPosition);
    // This object claims touches itself while closed, so the button relies on its menu having a
    // separate handler priority.
    menu->setHandlerPriority(kBoxButtonPriority);
    box->addChild(menu);
    return box;
}

void LoadingSprite::showErrorAlterNode() {
    // The error notification is heard with the curtain open as well, but then no alert is put up.
    if (!closed_)
        return;
    hideBusyBox();
    hide(progressBox_);
    hide(question_);
    if (!errorAlert_) {
        errorAlert_ = buildAlertBox(orv::Point(0, -26), [this] { errorAlertConfirmed(); });
        errorAlert_->addChild(label("网络异常", "Helvetica Bold", 20, orv::Point(0, 28)));
        errorAlert_->addChild(label("点击确定重试", "Marker Felt", 15, orv::Point(0, 3)));
    }
    errorAlert_->setVisible(true);
}

void LoadingSprite::errorAlertConfirmed() {
    // The alert goes (it is built anew next time); its menu is still
    // dispatching this touch, so it is kept until the dispatch ends.
    orv::RefPtr<orv::Node> alert(errorAlert_);
    errorAlert_->removeFromParent(true);
    // The cleared pointer makes showErrorAlterNode() build a new alert instead of showing the
    // removed one.
    errorAlert_ = nullptr;
    if (errorKind_ == kErrorDownload) {
        beginDownloadNewAssets(wantedVersion_);
        return;
    }
    // The retry goes through the request manager, not the queue, since the failed type was already
    // popped. Its reply reaches the runner as usual, and the remaining steps follow from there.
    GameRequestManager::shareRequestManager()->requestLastRequestAgain();
    showBusyBox();
}

// --- resource downloads ----------------------------------------------------------------

void LoadingSprite::downloadNewAssets(int version) {
    wantedVersion_ = version;
    // The player is asked once. The question box stays in place after it is built, so if version 1
    // brought it up, a later call for version 2 starts its download directly.
    if (question_) {
        beginDownloadNewAssets(version);
        return;
    }
    showDownloadQuestion();
}

void LoadingSprite::showDownloadQuestion() {
    if (!closed_)
        return;
    hideBusyBox();
    hide(errorAlert_);
    hide(progressBox_);
    if (!question_) {
        question_ = buildAlertBox(orv::Point(0, -27), [this] {
            // Hidden rather than removed, because a set question_ is the sign that the player has
            // been asked. The version is read when the button is pressed, so it is the latest one
            // wanted and not the one from when the box was built.
            question_->setVisible(false);
            beginDownloadNewAssets(wantedVersion_);
        });
        orv::LabelTTF* text = orv::LabelTTF::create(
            "有新资源需要更新下载。在下载过程中如果退出游戏，有可能导致下载失败。", "Marker Felt",
            14, orv::Size(200, 60), orv::TextHAlignment::Center);
        text->setPosition(0, 10);
        question_->addChild(text);
    }
    question_->setVisible(true);
}

void LoadingSprite::beginDownloadNewAssets(int version) {
    downloading_ = true;
    wantedVersion_ = version;
    // Without a list the server is asked first. The answer arrives in
    // loadingObjectGetNewAssetsEnd(), which calls this method again with wantedVersion_.
    if (newResources_->count() == 0) {
        GameRequestModel* queue = GameRequestModel::createGameRequestModel();
        queue->push(RequestType_CheckNewResources);
        startNetWorkMission(queue);
        return;
    }
    // Versions count from 1 and the list from 0, so version 3 reads index 2. With two entries,
    // version 3 gives no entry and ends in failDownload(). The lower bound is tested before the
    // cast, which would turn a negative version into a huge number.
    auto* entry = version >= 1 && static_cast<std::size_t>(version) <= newResources_->count()
                      ? dynamic_cast<orv::Dictionary*>(newResources_->objectAtIndex(version - 1))
                      : nullptr;
    archivePath_ = entry ? entry->stringForKey("FilePath") : std::string();
    if (archivePath_.empty()) {
        ORV_LOG_WARNING("the resource list names no archive for version %d", version);
        failDownload();
        return;
    }
    showProgressBox();
    ZKAssetsManager* updater = ZKAssetsManager::getInstance();
    // The delegate is set before the download starts, so an early report is not missed. The flag
    // records that the updater is in use by this object.
    updater->setDelegate(this);
    updaterDelegateSet_ = true;
    updater->beginDownloadFile(archivePath_, version);
}

void LoadingSprite::loadingObjectGetNewAssetsEnd(LoadingObject* loadingObject, orv::Array* list) {
    static_cast<void>(loadingObject);
    // The list is borrowed for this call, so its entries go into the sprite's own array, which
    // beginDownloadNewAssets() reads later.
    if (list)
        newResources_->addObjectsFromArray(list);
    if (newResources_->count() == 0) {
        // Asking again would only get the same empty answer.
        ORV_LOG_WARNING("the server lists no new resources");
        failDownload();
        return;
    }
    // The list now has entries, so this call goes on to the download instead of asking the server
    // again.
    beginDownloadNewAssets(wantedVersion_);
}

void LoadingSprite::showProgressBox() {
    // Cleared before the curtain is checked, so progress reports of the new run count whether or
    // not the box is brought up here.
    downloadDone_ = false;
    if (!closed_)
        return;
    hideBusyBox();
    hide(errorAlert_);
    hide(question_);
    if (!progressBox_) {
        progressBox_ = orv::Node::create();
        progressBox_->setPosition(kBoxPosition);
        addChild(progressBox_, kBoxZOrder);
        if (orv::Sprite* background = orv::Sprite::createWithSpriteFrameName("loadingAlter_bg.png"))
            progressBox_->addChild(background);
        progressBox_->addChild(label("", "Helvetica Bold", 20, orv::Point(0, 20)), 0,
                               kProgressTitleTag);
        orv::ProgressTimer* bar = orv::ProgressTimer::create(
            orv::Sprite::createWithSpriteFrameName("loadingProgress.png"));
        bar->setType(orv::ProgressTimerType::Bar);
        // The bar is anchored at its left edge and changes in width alone, so it fills from left
        // to right.
        bar->setMidpoint(orv::Point(0, 0.5f));
        bar->setBarChangeRate(orv::Point(1, 0));
        bar->setPosition(0, -10);
        progressBox_->addChild(bar, 0, kProgressBarTag);
        progressBox_->addChild(label("", "Helvetica Bold", 15, orv::Point(0, -25)), 0,
                               kProgressPercentTag);
    }
    // The box is reused and progress reports never lower the bar, so without this reset a bar left
    // at 100 would stay there through the next download.
    static_cast<orv::ProgressTimer*>(progressBox_->getChildByTag(kProgressBarTag))
        ->setPercentage(0);
    static_cast<orv::LabelTTF*>(progressBox_->getChildByTag(kProgressTitleTag))
        ->setString("正在更新资源...");
    static_cast<orv::LabelTTF*>(progressBox_->getChildByTag(kProgressPercentTag))->setString("0%");
    progressBox_->setVisible(true);
}

// This step and the three after it are just logged; the box is driven by the progress and success
// reports.
void LoadingSprite::assetsManager_download_Begin() {
    ORV_LOG_DEBUG("resource download begins");
}

void LoadingSprite::assetsManager_download_end() {
    ORV_LOG_DEBUG("resource download ends");
}

void LoadingSprite::assetsManager_uncompress_Begin() {
    ORV_LOG_DEBUG("resource unpacking begins");
}

void LoadingSprite::assetsManager_uncompress_End() {
    ORV_LOG_DEBUG("resource unpacking ends");
}

void LoadingSprite::assetsManager_download_progress(float fraction) {
    // Reports that arrive after the success are dropped, so they cannot overwrite the finished
    // text. The box is missing if the curtain was open when the download began.
    if (downloadDone_ || !progressBox_)
        return;
    auto* bar = static_cast<orv::ProgressTimer*>(progressBox_->getChildByTag(kProgressBarTag));
    // The bar never moves back: at 40 percent a fraction of 0.35 leaves it at 40, while 0.425
    // moves it on and the text reads 42.5%.
    const float percent = std::max(fraction * 100.0f, bar->getPercentage());
    bar->setPercentage(percent);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", percent);
    static_cast<orv::LabelTTF*>(progressBox_->getChildByTag(kProgressPercentTag))->setString(text);
}

void LoadingSprite::assetsManager_update_success() {
    // Cleared before the updater is destroyed, so the destructor and the background handler no
    // longer turn to it.
    updaterDelegateSet_ = false;
    ZKAssetsManager::destroyInstance();
    downloading_ = false;
    downloadDone_ = true;
    if (progressBox_) {
        static_cast<orv::LabelTTF*>(progressBox_->getChildByTag(kProgressTitleTag))
            ->setString("资源更新完成");
        static_cast<orv::LabelTTF*>(progressBox_->getChildByTag(kProgressPercentTag))
            ->setString("100.0%");
        // Set outright, as the last progress report may have stopped short of the full amount. The
        // finished box stays up until another box or the opening curtain hides it.
        static_cast<orv::ProgressTimer*>(progressBox_->getChildByTag(kProgressBarTag))
            ->setPercentage(100);
    }
    if (delegate_)
        delegate_->loadingSpriteDownloadSuccess();
}

void LoadingSprite::assetsManager_error(int code) {
    ORV_LOG_WARNING("resource update failed (%d)", code);
    updaterDelegateSet_ = false;
    ZKAssetsManager::destroyInstance();
    // The updater's code goes to the log only; the delegate receives kErrorDownload for every
    // failed download.
    failDownload();
}

// A download that cannot go on: the alert's OK starts it again.
void LoadingSprite::failDownload() {
    // With this false, a return to the foreground does not restart a failed download; that is left
    // to the alert's button. errorKind_ is set before the alert shows, because the button chooses
    // its retry by it.
    downloading_ = false;
    downloadDone_ = false;
    errorKind_ = kErrorDownload;
    showErrorAlterNode();
    if (delegate_)
        delegate_->loadingSpriteDownloadError(kErrorDownload);
}

void LoadingSprite::stopDownloadNewAssets() {
    // While the resource list is still being requested there is no file transfer to stop.
    // downloading_ is left true here, which lets the foreground handler pick the download up
    // again.
    if (!downloading_ || !updaterDelegateSet_)
        return;
    ZKAssetsManager* updater = ZKAssetsManager::getInstance();
    if (!updater->getDownFileFinish())
        updater->stopDownloadFile();
}

void LoadingSprite::resumeDownloadNewAssets() {
    if (!downloading_)
        return;
    // The file has arrived completely, so there is no transfer to start again. Otherwise the same
    // version goes through beginDownloadNewAssets() once more, which also resets the progress box.
    if (updaterDelegateSet_ && ZKAssetsManager::getInstance()->getDownFileFinish())
        return;
    beginDownloadNewAssets(wantedVersion_);
}

// --- touches and the stage ----------------------------------------------------------------

bool LoadingSprite::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    // Claims the touch only while the curtain is closed; otherwise it is left to the scene below.
    return closed_;
}

void LoadingSprite::onEnter() {
    Node::onEnter();
    orv::NotificationCenter* centre = orv::NotificationCenter::getInstance();
    centre->addObserver(
        this, [this](orv::Ref*) { stopDownloadNewAssets(); }, kBackgroundNotification);
    centre->addObserver(
        this, [this](orv::Ref*) { resumeDownloadNewAssets(); }, kForegroundNotification);
    centre->addObserver(
        this,
        [this](orv::Ref*) {
            // HTTP failures arrive by this notification and not through the runner. Marking the
            // kind first makes the alert's button repeat the request, even if an earlier error
            // came from a download.
            errorKind_ = kErrorRequest;
            showErrorAlterNode();
        },
        GameRequestManager::kRequestErrorNotification);
    orv::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority,
                                                                            true);
}

void LoadingSprite::onExit() {
    // The observers hold a plain pointer to this object, so they must go when it leaves the stage;
    // onEnter() adds them again.
    orv::NotificationCenter::getInstance()->removeAllObservers(this);
    orv::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Node::onExit();
}
