/*
 * Runs the start-up screen as a chain of callbacks that ends in goMainLayer(). On a first launch
 * init() shows the name entry; the enter button stores the name and plays the video, and after the
 * video the curtain appears and the jingle and login start. On later launches init() starts the
 * jingle itself. A finished login or download runs the resource check. The flags jingleOver_ and
 * resourcesReady_ meet in goMainLayer(), so either may be set first, and the saved first-launch
 * flag picks the branch along the way.
 */
#include "HelperClass/AppLoadingLayer.h"

#include <cstdlib>
#include <new>

#include "GameScene/GameLoadingLayer.h"
#include "HelperClass/LoadingSprite.h"
#include "HelperClass/MathHelper.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "NetworkManager/GameRequestManager.h"
#include "NetworkManager/GameRequestModel.h"
#include "TutorialManager/TutorialManager.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/SocialName.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserObject/StoreNetShieldLayer.h"
#include "VideoManager/VideoPlayer.h"
#include "WorldMap/GameWorldMapScene.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/NineSliceSprite.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"
#include "orv/services/UserDefault.h"
#include "orv/widgets/EditBox.h"
#include "orv/widgets/Menu.h"

const char* const AppLoadingLayer::kSensitiveWordsFile = "GameData/SensitiveWordsFile.plist";
const char* const AppLoadingLayer::kInvalidCharacterMessage =
    "有效字符为中文,英文和数字,\n请重新输入!";
const char* const AppLoadingLayer::kSensitiveWordMessage = "你输入的为非法词, 请重新输入!";

namespace {
const char* const kJingle = "GameMusic/appRun.mp3";
const char* const kStartVideo = "GameVideo/gamevideo0.mp4";
const orv::Point kNameBoxHome(240, 72);
const orv::Point kNameBoxEditing(240, 200);
constexpr float kFirstVolume = 0.5f;
constexpr int kNameMaxLength = 7;
constexpr float kMessageSeconds = 2;
// The tutorial's two guided games are levels -3 and -4.
constexpr int kTutorialLevelBelow = -2;
constexpr int kUsageReportMapEntry = 2001;

orv::UserDefault* settings() {
    return orv::UserDefault::getInstance();
}

// A missing key reads as false, so a fresh install counts as a first launch.
bool isFirstLaunchDone() {
    return settings()->getBoolForKey(settings_keys::kAppFirstLaunch, false);
}
}  // namespace

orv::Scene* AppLoadingLayer::scene() {
    orv::Scene* scene = orv::Scene::create();
    if (AppLoadingLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

AppLoadingLayer* AppLoadingLayer::create() {
    return orv::createAutoreleased(new (std::nothrow) AppLoadingLayer(), &AppLoadingLayer::init);
}

AppLoadingLayer::~AppLoadingLayer() {
    // A player still held here means the video has not reported its end. Clearing the delegate
    // keeps it from calling a destroyed layer, and release() balances the retain() in
    // playStartVideo().
    if (videoPlayer_) {
        videoPlayer_->setDelegate(nullptr);
        videoPlayer_->release();
    }
    if (nameBox_)
        nameBox_->setDelegate(nullptr);
}

bool AppLoadingLayer::init() {
    if (!OPLayer::init())
        return false;
    // Through the engine's seams, so that tests control the deals.
    orv::random::srand48(static_cast<long>(orv::WallClock::nowSeconds()));
    orv::AudioEngine* audio = orv::AudioEngine::getInstance();
    // This branch returns before playJingle(): on a first launch the jingle waits for
    // loadingSpriteAppearAnimationEnd(), after the video.
    if (!isFirstLaunchDone()) {
        initLoginNode();
        settings()->setFloatForKey(settings_keys::kSoundVolumnSetting, kFirstVolume);
        settings()->setFloatForKey(settings_keys::kMusicVolumnSettting, kFirstVolume);
        settings()->flush();
        audio->setBackgroundMusicVolume(kFirstVolume);
        audio->setEffectsVolume(kFirstVolume);
        return true;
    }
    audio->setBackgroundMusicVolume(settings()->getFloatForKey(settings_keys::kSoundVolumnSetting));
    audio->setEffectsVolume(settings()->getFloatForKey(settings_keys::kMusicVolumnSettting));
    playJingle();
    return true;
}

bool AppLoadingLayer::isLoadingSpriteAppear() {
    return isFirstLaunchDone();
}

// --- the name rules ----------------------------------------------------------------------

bool AppLoadingLayer::checkNameIsValide(const std::string& name) {
    // A name that is not UTF-8 would reach every player's ranking as is.
    if (!SocialName::isWellFormedUtf8(name))
        return false;
    // Bytes are compared as signed values, so those of a multi-byte character are negative and
    // miss all four ranges: the first byte of 中 is 0xE4, here -28. '_' is 95 and is refused, while
    // 'a' is 97 and passes.
    for (char byte : name) {
        const auto c = static_cast<signed char>(byte);
        if ((c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
            (c >= 123 && c <= 126))
            return false;
    }
    return true;
}

bool AppLoadingLayer::checkWordsIsSensitive(const std::string& name) {
    orv::Array* words = orv::PropertyList::arrayWithContentsOfFile(
        orv::FileUtils::getInstance()->fullPathForFilename(kSensitiveWordsFile));
    if (!words) {
        ORV_LOG_WARNING("the sensitive-word list %s cannot be read", kSensitiveWordsFile);
        return false;
    }
    // The whole name is compared: with an entry "abc" the name "abc" is refused and "abcd" passes.
    // Entries that are not strings are skipped.
    for (orv::Ref* entry : *words) {
        auto* word = dynamic_cast<orv::String*>(entry);
        if (word && word->getString() == name)
            return true;
    }
    return false;
}

// --- the name entry ------------------------------------------------------------------------

void AppLoadingLayer::initLoginNode() {
    messageLayer_ = StoreNetShieldLayer::create();
    addChild(messageLayer_, 10);
    nameNode_ = orv::Node::create();
    addChild(nameNode_);
    if (orv::Sprite* background = orv::Sprite::createWithSpriteFrameName("login_bg.jpg")) {
        background->setAnchorPoint(orv::Point(0, 0));
        background->setPosition(0, 0);
        nameNode_->addChild(background);
    }
    nameBox_ = orv::EditBox::create(
        orv::Size(118, 41), orv::NineSliceSprite::createWithSpriteFrameName("login_input_bg.png"));
    nameBox_->setFontName("Helvetica Bold");
    nameBox_->setFontSize(13);
    nameBox_->setFontColor(orv::Color3B::white());
    nameBox_->setPlaceholder("请输入用户名");
    nameBox_->setMaxLength(kNameMaxLength);
    nameBox_->setReturnType(orv::EditBox::ReturnType::Done);
    nameBox_->setDelegate(this);
    nameBox_->setPosition(kNameBoxHome);
    nameNode_->addChild(nameBox_, 2);
    enterButton_ =
        MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName("login_enterGame.png"),
                                    this, orv_menu_selector(AppLoadingLayer::enterPressed));
    orv::Menu* menu = orv::Menu::create({enterButton_});
    menu->setPosition(240, 30);
    nameNode_->addChild(menu, 2);
    // Hidden until editBoxReturn() accepts a non-empty name, so the player cannot go on without
    // one.
    enterButton_->setVisible(false);
}

void AppLoadingLayer::editBoxEditingDidBegin(orv::EditBox* box) {
    box->setPosition(kNameBoxEditing);
    // The text may change from here on, so an earlier acceptance no longer counts; editBoxReturn()
    // shows the button again if the new text passes.
    enterButton_->setVisible(false);
}

void AppLoadingLayer::editBoxTextChanged(orv::EditBox* box, const std::string& text) {
    static_cast<void>(box);
    ORV_LOG_DEBUG("name box: %s", text.c_str());
}

void AppLoadingLayer::editBoxReturn(orv::EditBox* box) {
    box->setPosition(kNameBoxHome);
    const std::string name = box->getText();
    const char* refusal = nullptr;
    if (!checkNameIsValide(name))
        refusal = kInvalidCharacterMessage;
    else if (checkWordsIsSensitive(name))
        refusal = kSensitiveWordMessage;
    if (refusal) {
        box->setText("");
        messageLayer_->updateInfomation(refusal, false);
        messageLayer_->runDisappearAction(kMessageSeconds);
        return;
    }
    if (!name.empty())
        enterButton_->setVisible(true);
}

void AppLoadingLayer::enterPressed(orv::Ref* sender) {
    static_cast<void>(sender);
    GameSettings::saveSocialData(settings_keys::kSocialName, nameBox_->getText());
    // Hidden at once so that a second press cannot save the name again while the video starts.
    enterButton_->setVisible(false);
    playStartVideo();
}

void AppLoadingLayer::playStartVideo() {
    if (videoPlayer_)
        return;
    videoPlayer_ = VideoPlayer::create();
    // The layer holds its own reference for as long as the video plays; videoPlayerPlayFinished()
    // or the destructor gives it back.
    videoPlayer_->retain();
    videoPlayer_->setDelegate(this);
    videoPlayer_->playNativeVideo(orv::String::create(kStartVideo), true, false);
}

void AppLoadingLayer::videoPlayerPlayFinished() {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    if (videoPlayer_) {
        // The player is still reporting; it goes at the end of the frame.
        videoPlayer_->setDelegate(nullptr);
        videoPlayer_->autorelease();
        // Null tells the destructor that the reference is already given up, so it is not released
        // twice.
        videoPlayer_ = nullptr;
    }
    runLoadingAppearAction();
}

// --- login and the resource check ----------------------------------------------------------

void AppLoadingLayer::playJingle() {
    orv::AudioEngine::getInstance()->playBackgroundMusic(kJingle, false);
    // The wait is a fixed timer and not the real end of the music, so the screen can leave even if
    // the file is shorter, longer or does not play.
    scheduleOnce([this](float) { backgroundMusicPlayOver(); }, "jingle", kJingleSeconds);
}

void AppLoadingLayer::loadingSpriteAppearAnimationEnd() {
    // With the flag set, init() has already started the jingle and only the login is left. On a
    // first launch both start here, the login 0.2 s after the jingle.
    if (isFirstLaunchDone()) {
        sendLoginRequest();
        return;
    }
    playJingle();
    scheduleOnce([this](float) { beginRequestServer(); }, "login", 0.2f);
}

void AppLoadingLayer::beginRequestServer() {
    // Stored before the login is sent, so a failed login does not bring the name entry back on the
    // next launch. From here on goMainLayer() also treats the first launch as done.
    settings()->setBoolForKey(settings_keys::kAppFirstLaunch, true);
    settings()->flush();
    sendLoginRequest();
}

void AppLoadingLayer::sendLoginRequest() {
    GameRequestModel* queue = GameRequestModel::createGameRequestModel();
    queue->push(RequestType_UserLogin);
    loadingSprite_->startNetWorkMission(queue);
}

void AppLoadingLayer::loadingSpriteNetworkRequestEnd() {
    resourcesChecked();
}

void AppLoadingLayer::loadingSpriteDownloadSuccess() {
    resourcesChecked();
}

void AppLoadingLayer::resourcesChecked() {
    // goMainLayer() is called even after a 0: it returns early, and loadingSpriteDownloadSuccess()
    // leads back here to check again.
    resourcesReady_ = checkGameAssets();
    goMainLayer();
}

int AppLoadingLayer::checkGameAssets() {
    UserManager* user = UserManager::sharedUserManager();
    const int unlocked = user->userModelGetUserNewUnLockLevelTag();
    const int level = unlocked >= 1 ? unlocked : user->userModelGetUserMaxTaskLevelCount();
    const int installed = settings()->getIntegerForKey(settings_keys::kCurrentVersion, 0);
    orv::Array* levels = MathHelper::getAssetsCheckLevelArray();
    orv::Array* versions = MathHelper::getAssetsVersionArray();
    // The arrays are read in parallel, and extra rows of the longer one are ignored. The first
    // matching row wins, so rows must stand in rising version order. With rows (level 10, version
    // 2) and (level 20, version 3), level 25 and installed version 1, this call downloads 2; once
    // 2 is stored as installed, the next check starts 3.
    for (std::size_t row = 0; row < levels->count() && row < versions->count(); ++row) {
        const int rowLevel = static_cast<orv::String*>(levels->objectAtIndex(row))->intValue();
        const int rowVersion = static_cast<orv::String*>(versions->objectAtIndex(row))->intValue();
        if (level >= rowLevel && installed < rowVersion) {
            loadingSprite_->downloadNewAssets(rowVersion);
            return 0;
        }
    }
    return 1;
}

void AppLoadingLayer::backgroundMusicPlayOver() {
    jingleOver_ = true;
    goMainLayer();
}

void AppLoadingLayer::goMainLayer() {
    // Written even on calls that return just below, so the value is reset before any scene is
    // opened.
    settings()->setIntegerForKey(settings_keys::kAutoOpenLevelNode, -1);
    settings()->flush();
    // The jingle and each resource check lead here, and the condition met last lets the call
    // through: a check passed 3 s into the jingle waits for its end at 5 s. left_ stops later
    // calls from replacing the scene again.
    if (!jingleOver_ || resourcesReady_ != 1 || left_)
        return;
    left_ = true;
    UserManager* user = UserManager::sharedUserManager();
    orv::Director* director = orv::Director::getInstance();
    if (isFirstLaunchDone()) {
        const int level = user->userModelGetUserCurTaskLevelCount();
        // A new player at level -3 or -4 goes straight to a guided game; level -2 and above, or a
        // player who is no longer new, opens the world map.
        if (user->userModelGetUserIsNew() && level < kTutorialLevelBelow) {
            TutorialManager::preloadTutorialData();
            user->gameSceneNewGame(1, level, 0);
            director->replaceScene(GameLoadingLayer::scene());
            return;
        }
        GameRequestManager::shareRequestManager()->requestForBIAction(kUsageReportMapEntry);
    }
    director->replaceScene(GameWorldMapScene::scene());
}
