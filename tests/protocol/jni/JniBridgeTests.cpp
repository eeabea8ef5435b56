// The JNI side of the platform bridge against a real JVM: the wrappers reach
// the Java helper's static methods with their arguments, the helper's native
// callbacks reach the game, and a broken or incomplete Java side answers
// defaults without leaving an exception pending.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "NetworkManager/GameRequestManager.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "VideoManager/CarrierPayOrder.h"
#include "VideoManager/PlatformBridge.h"
#include "VideoManager/VideoPlayer.h"
#include "VideoManager/VideoPlayerDelegate.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"
#include "protocol/ProtocolTestSupport.h"

#ifdef ORV_HAVE_JDK

#include <jni.h>

#include "AndroidApplication.h"
#include "AppDelegate.h"
#include "CardGameJni.h"
#include "JniPlatformSide.h"
#include "JniSocialSdk.h"
#include "Social/SinaWeiboX.h"
#include "Social/SinaWeiboXDelegate.h"
#include "UserManager/CredentialStore.h"
#include "VideoManager/GameLaunchVideoLayer.h"
#include "orv/director/Director.h"
#include "orv/scene/Scene.h"
#include "orv/services/NotificationCenter.h"

namespace {

// Slashes rather than dots between the package parts, as FindClass requires.
const char* const kHost = "com/qorva/game/test/BridgeTestHost";

// One JVM for the whole test program: a process can start only one.
JavaVM* testVm() {
    // The initialiser runs once, on first use. A failed start is kept as null and not tried again,
    // so the check in SetUp fails for each later test too.
    static JavaVM* vm = [] {
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // A named string, because the option below stores only a pointer to its characters, which
        // must stay valid until JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + ORV_JNI_CLASSPATH;
        JavaVMOption options[3];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        // The JVM keeps away from the signals the test process uses.
        options[1].optionString = const_cast<char*>("-Xrs");
        // Misuse of JNI by our side is a fatal error, not a silent one.
        options[2].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the JVM does not know makes the start fail instead of being skipped, so the
        // two -X options cannot be lost without notice.
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

// GetEnv answers only for a thread attached to the JVM. The thread that created the JVM is
// attached by doing so; on an unattached thread this returns null, so the helpers below belong on
// the test's main thread.
JNIEnv* testEnv() {
    void* env = nullptr;
    if (testVm()->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK)
        return nullptr;
    return static_cast<JNIEnv*>(env);
}

// Calls a static method of the test host.
void callHost(const char* name, const char* signature, const jvalue* arguments = nullptr) {
    JNIEnv* env = testEnv();
    jclass host = env->FindClass(kHost);
    // A failed ASSERT leaves only this helper. The calling test records the failure and goes on
    // with its next statement.
    ASSERT_NE(host, nullptr);
    jmethodID method = env->GetStaticMethodID(host, name, signature);
    ASSERT_NE(method, nullptr) << name;
    jvalue none{};
    // The A form reads one jvalue per parameter in signature order, and each entry must be set
    // through the member of its type: i for I, f for F. A method without parameters gets the
    // address of `none`, so the pointer is not null.
    env->CallStaticVoidMethodA(host, method, arguments ? arguments : &none);
    ASSERT_FALSE(env->ExceptionCheck()) << name;
    // The test thread was not entered from Java, so no returning native method frees its local
    // references. The helpers delete their own, or they would pile up over the whole run.
    env->DeleteLocalRef(host);
}

// The field must be a static String of the host. NewStringUTF reads modified UTF-8, which equals
// plain ASCII for the addresses and identifiers the tests pass.
void setHostString(const char* field, const std::string& value) {
    JNIEnv* env = testEnv();
    jclass host = env->FindClass(kHost);
    jfieldID id = env->GetStaticFieldID(host, field, "Ljava/lang/String;");
    jstring text = env->NewStringUTF(value.c_str());
    env->SetStaticObjectField(host, id, text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(host);
}

void setHostBool(const char* field, bool value) {
    JNIEnv* env = testEnv();
    jclass host = env->FindClass(kHost);
    // "Z" is the JNI signature of boolean; the lookup matches name and type together, so a field
    // declared with another type is not found.
    env->SetStaticBooleanField(host, env->GetStaticFieldID(host, field, "Z"),
                               value ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(host);
}

void setHostInt(const char* field, int value) {
    JNIEnv* env = testEnv();
    jclass host = env->FindClass(kHost);
    env->SetStaticIntField(host, env->GetStaticFieldID(host, field, "I"), value);
    env->DeleteLocalRef(host);
}

// The calls the host received, one per line.
std::string hostCalls() {
    JNIEnv* env = testEnv();
    jclass host = env->FindClass(kHost);
    jmethodID method = env->GetStaticMethodID(host, "calls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(host, method));
    EXPECT_FALSE(env->ExceptionCheck());
    // Copied into a std::string first, so the result stays valid after the Java reference is
    // deleted.
    std::string calls = javaStringText(env, text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(host);
    return calls;
}

// Counts instead of setting a flag, so that a report delivered twice can be told from one
// delivered once.
class RecordingDelegate : public VideoPlayerDelegate {
public:
    void videoPlayerPlayFinished() override { ++finished; }
    int finished = 0;
};

// Keeps each outcome as text in order of arrival, such as "failed 0", so a single comparison
// checks kind, value and number of reports.
class RecordingOrder : public CarrierPayOrder {
public:
    void ipaManagerBuyChoosenProductSuccess(const std::string& receipt) override {
        results.push_back("success " + receipt);
    }
    void ipaManagerBuyChoosenProductFailed(int error) override {
        results.push_back("failed " + std::to_string(error));
    }
    std::vector<std::string> results;
};

// Runs each test with the Java host installed and the bridge attached to it. The attach puts in
// place the side that side() looks up, so side() is of use only after it has succeeded.
class JniBridgeTest : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ASSERT_NE(testVm(), nullptr) << "the JVM did not start";
        callHost("install", "()V");
        ASSERT_TRUE(attachCardGameJni(testVm(), testEnv()));
        // Counts confirmed exits so that a test can check their number.
        side()->setExitHandler([this] { ++exits; });
    }
    void TearDown() override {
        callHost("uninstall", "()V");
        // A lifecycle test launches the game through this object; left alive, it would show the
        // next test an application that is already launched.
        AndroidApplication::destroyInstance();
        ProtocolTest::TearDown();
    }
    JniPlatformSide* side() const {
        // Gives null when the installed side is of another kind.
        return dynamic_cast<JniPlatformSide*>(PlatformBridge::getInstance()->getSide());
    }

    int exits = 0;
};

TEST_F(JniBridgeTest, DeviceWrappersReachTheJavaMethodsAndKeepNonEmptyAnswers) {
    setHostString("macAddress", "");
    setHostString("uuid", "6f1c2a4e-0d3b-4c55-9e21-7a8b9c0d1e2f");
    setHostString("systemNumber", "Pixel 7=14");
    setHostInt("payPlatform", 3);

    // An empty answer is asked for again; a non-empty one is kept.
    EXPECT_EQ(getDeviceMacAddress(), "");
    setHostString("macAddress", "02:1a:2b:3c:4d:5e");
    EXPECT_EQ(getDeviceMacAddress(), "02:1a:2b:3c:4d:5e");
    EXPECT_EQ(getDeviceMacAddress(), "02:1a:2b:3c:4d:5e");
    EXPECT_EQ(getDeviceProcessID(), "02:1a:2b:3c:4d:5e");
    EXPECT_EQ(getDeviceUUID(), "6f1c2a4e-0d3b-4c55-9e21-7a8b9c0d1e2f");
    EXPECT_EQ(getDeviceUUID(), "6f1c2a4e-0d3b-4c55-9e21-7a8b9c0d1e2f");
    EXPECT_EQ(getDeviceSystem(), "Pixel 7=14");
    EXPECT_TRUE(getNetConnectionState());
    setHostBool("networkOpen", false);
    EXPECT_FALSE(getNetConnectionState());
    EXPECT_EQ(MMStoreGetPayPlatform(), 3);

    // Four reads of the address made two Java calls: the empty answer and the first full one. The
    // kept value then served the third read and getDeviceProcessID. The UUID was read twice but
    // asked for once, while the network state, which can change, was asked for both times.
    EXPECT_EQ(hostCalls(),
              "getLocalMacAddress\ngetLocalMacAddress\ngetMyUUID\ngetSystemNumber\n"
              "isOpenNetwork\nisOpenNetwork\nandroidPayGetPlatform");
    // The language comes from the JVM's locale, mapped to the eight known.
    std::string language = getDeviceLanguage();
    // The locale depends on the machine running the test, so only the form can be checked: two
    // letters, or empty.
    EXPECT_TRUE(language.empty() || language.size() == 2) << language;
}

TEST_F(JniBridgeTest, OfflineAnswerDuringALoginCountsAnOfflineLogin) {
    setHostBool("networkOpen", false);
    GameRequestManager::shareRequestManager()->userLogin();
    GameRequestManager::shareRequestManager()->userLogin();
    // Each login attempt without a network adds one to the stored number. Two attempts must leave
    // 2, where a mere flag would leave 1.
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kUserLoginNoNet), 2);
}

TEST_F(JniBridgeTest, VideoPaymentAndExitWrappersPassTheirArguments) {
    orv::RefPtr<VideoPlayer> player = VideoPlayer::create();
    playGameVideo("/data/GameVideo/gamevideo3.mp4", player.get(), true, false);
    player->setIsPlaying(true);
    pauseVideoPlay();
    resumeVideoPlay();
    showExitAlterView();
    // Between them the two calls tell every pair of positions apart. Swapping the last two would
    // turn 2 1 1 2 into 2 1 2 1, and swapping the middle two would turn 3 0 2 2 into 3 2 0 2.
    MMStoreSetPlatformIsVaide(2, 1, 1, 2);
    MMStoreSetPlatformIsVaide(3, 0, 2, 2);
    RecordingOrder order;
    MMStoreBeginPayOrder(4, &order);
    EXPECT_EQ(hostCalls(),
              "playAndroidVideo /data/GameVideo/gamevideo3.mp4 true false\n"
              "pauseAndroidVideo\nresumeAndroidVideo\nshowExitAlterDialog\n"
              "androidMMSetPlatformIsValide 2 1 1 2\nandroidMMSetPlatformIsValide 3 0 2 2\n"
              "androidMMBuyDiamond 4");
}

TEST_F(JniBridgeTest, VideoEndCallbackReachesTheCurrentPlayerOnce) {
    RecordingDelegate delegate;
    orv::RefPtr<VideoPlayer> player = VideoPlayer::create();
    player->setDelegate(&delegate);
    player->playNativeVideo(orv::String::create("GameVideo/app_run.mp4"), false, false);
    ASSERT_TRUE(player->getIsPlaying());

    // Laid out for "(IF)V": the result code as an int, then the position in the video as a float.
    jvalue ended[2];
    ended[0].i = 0;
    ended[1].f = 12.0f;
    callHost("finishVideo", "(IF)V", ended);
    EXPECT_FALSE(player->getIsPlaying());
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_EQ(PlatformBridge::getInstance()->getCurrentVideoPlayer(), nullptr);

    // No player is current any more: a second report reaches nobody.
    callHost("finishVideo", "(IF)V", ended);
    EXPECT_EQ(delegate.finished, 1);
}

TEST_F(JniBridgeTest, CancelledVideoCallbackCarriesItsPositionIntoTheSkipReport) {
    // The skip report contains the device address, so the host must have one to give before the
    // callback builds the text.
    setHostString("macAddress", "02:1a:2b:3c:4d:5e");
    orv::RefPtr<VideoPlayer> player = VideoPlayer::create();
    player->playNativeVideo(orv::String::create("GameVideo/gamevideo0.mp4"), true, false);
    jvalue cancelled[2];
    cancelled[0].i = 2;
    cancelled[1].f = 2.5f;
    callHost("finishVideo", "(IF)V", cancelled);
    GameRequestManager* manager = GameRequestManager::shareRequestManager();
    EXPECT_EQ(manager->getLastRequestTag(), "PostSkipVideo");
    // The address and the position are joined by a slash, and 2.5 is written with six decimals. A
    // search is enough because the rest of the message is not this test's concern.
    EXPECT_NE(manager->getLastRequestText().find("02:1a:2b:3c:4d:5e/2.500000"), std::string::npos)
        << manager->getLastRequestText();
}

TEST_F(JniBridgeTest, ExitDialogCallbackEndsTheGameOnlyWhenConfirmed) {
    jvalue answer;
    // 0 declines and 1 confirms. Declining is tried first, so the count of 1 at the end can only
    // come from the confirmation.
    answer.i = 0;
    callHost("answerExitDialog", "(I)V", &answer);
    EXPECT_EQ(exits, 0);
    answer.i = 1;
    callHost("answerExitDialog", "(I)V", &answer);
    EXPECT_EQ(exits, 1);
}

TEST_F(JniBridgeTest, PaymentCallbackReportsToTheCurrentOrderOnce) {
    struct Case {
        int result;
        const char* heard;
    };
    // 0 and -1 both count as success, 1 and 7 as failure. The failure code heard is 0 in both
    // cases: a Java result of 7 arrives as "failed 0".
    for (Case c : {Case{0, "success Android"}, Case{-1, "success Android"}, Case{1, "failed 0"},
                   Case{7, "failed 0"}}) {
        // A new order for each case, so results of an earlier case cannot add to the comparison.
        RecordingOrder order;
        MMStoreBeginPayOrder(0, &order);
        jvalue result;
        result.i = c.result;
        callHost("finishPayment", "(I)V", &result);
        // The first report uses up the current order. If this one still reached it, results would
        // hold two entries and differ from the one-entry vector below.
        callHost("finishPayment", "(I)V", &result);
        EXPECT_EQ(order.results, std::vector<std::string>{c.heard}) << "result " << c.result;
    }
}

TEST_F(JniBridgeTest, MissingOrThrowingJavaMethodsAnswerDefaultsAndLeaveNoException) {
    for (const char* className :
         {"com/qorva/game/test/EmptyHelper", "com/qorva/game/test/ThrowingHelper",
          "com/qorva/game/test/NoSuchHelper"}) {
        // Built directly and not attached to the bridge, so the installed side stays as it is. The
        // three classes stand for three failures: methods that are not there, methods that throw,
        // and a class that does not exist.
        JniPlatformSide broken(testVm(), testEnv(), className);
        EXPECT_EQ(broken.getLocalMacAddress(), "") << className;
        EXPECT_EQ(broken.getMyUUID(), "") << className;
        EXPECT_EQ(broken.getSystemNumber(), "") << className;
        EXPECT_FALSE(broken.isOpenNetwork()) << className;
        EXPECT_EQ(broken.androidPayGetPlatform(), 0) << className;
        // These calls return nothing to compare. What can go wrong shows in the check after them,
        // as an exception left pending.
        broken.playAndroidVideo("a.mp4", true, true);
        broken.pauseAndroidVideo();
        broken.resumeAndroidVideo();
        broken.showExitAlterDialog();
        broken.androidMMSetPlatformIsValide(1, 1, 1, 1);
        broken.androidMMBuyDiamond(1);
        EXPECT_FALSE(testEnv()->ExceptionCheck()) << className;
    }
    // Each kind of failure has its own log text: a method not found is named with class and
    // signature, a thrown exception with the method called, and an unknown class by its name
    // alone.
    EXPECT_TRUE(logContains("找不到 Java 方法 com/qorva/game/test/EmptyHelper.isOpenNetwork ()Z"));
    EXPECT_TRUE(logContains("Java 异常: androidMMBuyDiamond"));
    EXPECT_TRUE(logContains("找不到 Java 类 com/qorva/game/test/NoSuchHelper"));
}

TEST_F(JniBridgeTest, AttachingToAClassWithoutTheNativesKeepsTheInstalledSide) {
    PlatformSide* before = PlatformBridge::getInstance()->getSide();
    // Both refusals must come before the bridge is changed: the pointer read above is compared
    // again afterwards.
    EXPECT_FALSE(attachCardGameJni(testVm(), testEnv(), "com/qorva/game/test/EmptyHelper"));
    EXPECT_FALSE(attachCardGameJni(testVm(), testEnv(), "com/qorva/game/test/NoSuchHelper"));
    EXPECT_EQ(PlatformBridge::getInstance()->getSide(), before);
    // A failed class lookup raises a Java error of its own. The attach has to clear it before
    // returning false, since most JNI calls are not allowed while one is pending.
    EXPECT_FALSE(testEnv()->ExceptionCheck());
}

TEST_F(JniBridgeTest, ACallFromAThreadOutsideTheJvmAttachesIt) {
    setHostString("uuid", "0b5e7d3a-9c1f-4e2d-8a6b-3f4c5d6e7f80");
    std::string answer;
    // Looked up on the test thread, so the worker does nothing but the Java call under test.
    JniPlatformSide* jni = side();
    std::thread worker([&] {
        answer = jni->getMyUUID();
        // The call above attached this thread, and an attached native thread must detach before it
        // ends.
        testVm()->DetachCurrentThread();
    });
    // The join also orders the worker's write to `answer` before the read below, so no lock is
    // needed.
    worker.join();
    EXPECT_EQ(answer, "0b5e7d3a-9c1f-4e2d-8a6b-3f4c5d6e7f80");
}

// The activity's lifecycle as the Android app reports it, through the
// helper's natives, to the application object's entry points.
class JniLifecycleTest : public JniBridgeTest {
protected:
    void SetUp() override {
        // The base goes first because it attaches the bridge; the observers are then in place
        // before a test reports its first lifecycle event.
        JniBridgeTest::SetUp();
        for (const char* name :
             {AppDelegate::kEnterBackgroundNotification, AppDelegate::kEnterForegroundNotification})
            orv::NotificationCenter::getInstance()->addObserver(
                observer.get(), [this, name](orv::Ref*) { heard.push_back(name); }, name);
    }
    void TearDown() override {
        // Unsubscribes before the base teardown destroys the application, so a notification posted
        // from there no longer reaches a lambda that writes to this fixture.
        orv::NotificationCenter::getInstance()->removeAllObservers(observer.get());
        JniBridgeTest::TearDown();
    }
    void surfaceReady(int width, int height) {
        jvalue size[2];
        size[0].i = width;
        size[1].i = height;
        callHost("surfaceReady", "(II)V", size);
    }
    void drawFrame(float seconds) {
        jvalue delta;
        delta.f = seconds;
        callHost("drawFrame", "(F)V", &delta);
    }
    static orv::Director* director() { return orv::Director::getInstance(); }
    static AndroidApplication* android() { return AndroidApplication::getInstance(); }

    // This scene is not shown. It only serves as the object under which the subscriptions are
    // added and removed.
    orv::RefPtr<orv::Ref> observer{orv::Scene::create()};
    std::vector<std::string> heard;
};

TEST_F(JniLifecycleTest, TheFirstSurfaceLaunchesTheGameOnceAndLaterOnesOnlyResizeIt) {
    // The activity resumes (and may pause) before its first surface.
    callHost("resume", "()V");
    callHost("pause", "()V");
    // A frame without a surface must do nothing: no application, no scene, and no notification for
    // the resume and pause already reported.
    drawFrame(1.0f / 60);
    EXPECT_EQ(android()->getApplication(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(heard.empty());

    surfaceReady(1280, 720);
    ASSERT_TRUE(android()->isLaunched());
    EXPECT_EQ(director()->getWinSize(), orv::Size(480, 320));
    EXPECT_EQ(director()->getContentScaleFactor(), 2.0f);
    // Shown whole on the wider screen: borders left and right.
    EXPECT_EQ(director()->getViewport(), orv::Rect(100, 0, 1080, 720));
    drawFrame(1.0f / 60);
    orv::Scene* launch = director()->getRunningScene();
    ASSERT_NE(launch, nullptr);
    ASSERT_FALSE(launch->getChildren().empty());
    EXPECT_NE(dynamic_cast<GameLaunchVideoLayer*>(launch->getChildren().front()), nullptr);
    EXPECT_EQ(hostCalls(),
              "androidPayGetPlatform\nplayAndroidVideo GameVideo/app_run.mp4 false false");

    // The GL context was lost and the surface made again, at another size.
    AppDelegate* application = android()->getApplication();
    surfaceReady(800, 480);
    drawFrame(1.0f / 60);
    // The same two pointers as before show that neither a second application nor a new launch
    // scene was made. The unchanged call list below shows that the video was not started again.
    EXPECT_EQ(android()->getApplication(), application);
    EXPECT_EQ(director()->getRunningScene(), launch);
    // Here the height decides once more: 480 / 320 = 1.5 gives 720 x 480, with (800 - 720) / 2 =
    // 40 on each side.
    EXPECT_EQ(director()->getViewport(), orv::Rect(40, 0, 720, 480));
    EXPECT_EQ(hostCalls(),
              "androidPayGetPlatform\nplayAndroidVideo GameVideo/app_run.mp4 false false");
}

TEST_F(JniLifecycleTest, PauseAndResumeReachTheBackgroundAndForegroundEntriesInTurn) {
    surfaceReady(960, 640);
    drawFrame(0);
    ASSERT_TRUE(android()->isLaunched());
    callHost("resume", "()V");
    EXPECT_TRUE(heard.empty()) << "a resume that follows no pause";

    callHost("pause", "()V");
    // A repeated pause changes nothing. It adds no second notification, and the call list at the
    // end holds a single pauseAndroidVideo; the same goes for the repeated resume.
    callHost("pause", "()V");
    EXPECT_EQ(heard, (std::vector<std::string>{AppDelegate::kEnterBackgroundNotification}));
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(director()->isAnimating());

    callHost("resume", "()V");
    callHost("resume", "()V");
    EXPECT_EQ(heard, (std::vector<std::string>{AppDelegate::kEnterBackgroundNotification,
                                               AppDelegate::kEnterForegroundNotification}));
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(hostCalls(),
              "androidPayGetPlatform\nplayAndroidVideo GameVideo/app_run.mp4 false false\n"
              "pauseAndroidVideo\nresumeAndroidVideo");
}

TEST_F(JniLifecycleTest, ASurfaceWithoutASizeLaunchesNothing) {
    // One bad dimension is enough to be refused, whether it is zero beside a good height or
    // negative beside a good width.
    surfaceReady(0, 720);
    surfaceReady(1280, -1);
    EXPECT_FALSE(android()->isLaunched());
    EXPECT_EQ(android()->getApplication(), nullptr);
    EXPECT_TRUE(logContains("GL surface of 0 x 720 ignored"));
}

// --- the social network's kit -----------------------------------------------------------

const char* const kSocialKit = "com/qorva/game/test/SocialTestKit";

std::string callKit(const char* name, const char* signature, const jvalue* arguments = nullptr) {
    JNIEnv* env = testEnv();
    jclass kit = env->FindClass(kSocialKit);
    EXPECT_NE(kit, nullptr);
    // A function that returns a value cannot use ASSERT, so the failure is recorded by EXPECT and
    // the null class is handled by returning early.
    if (!kit)
        return "";
    std::string answer;
    jmethodID method = env->GetStaticMethodID(kit, name, signature);
    // The last character tells the return type apart. "()Ljava/lang/String;" ends in a semicolon
    // and is read as a String, without passing arguments on; any other signature is called as void
    // and answers an empty text.
    if (std::string(signature).back() == ';') {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(kit, method));
        answer = javaStringText(env, text);
        if (text)
            env->DeleteLocalRef(text);
    } else {
        jvalue none{};
        env->CallStaticVoidMethodA(kit, method, arguments ? arguments : &none);
    }
    EXPECT_FALSE(env->ExceptionCheck()) << name;
    env->DeleteLocalRef(kit);
    return answer;
}

// Logins, logouts and requests share one list, so the order between the kinds can be checked as
// well. "request 4 1" is request 4 with result 1.
class SocialAnswers : public SinaWeiboXDelegate {
public:
    void sinaWeiboXLoginCallback(int result) override {
        heard.push_back("login " + std::to_string(result));
    }
    void sinaWeiboXLogoutCallback(int result) override {
        heard.push_back("logout " + std::to_string(result));
    }
    void sinaWeiboXRequestCallback(int request, int result) override {
        heard.push_back("request " + std::to_string(request) + " " + std::to_string(result));
    }
    std::vector<std::string> heard;
};

class JniSocialTest : public JniBridgeTest {
protected:
    void SetUp() override {
        JniBridgeTest::SetUp();
        callKit("install", "()V");
        // Follows the kit's install, as the bridge's attach follows the host's, and puts the
        // JniSocialSdk in place that the tests reach through SinaWeiboX.
        ASSERT_TRUE(attachSinaWeiboXJni(testVm(), testEnv()));
        SinaWeiboX::getInstance()->setDelegate(&answers);
    }
    void TearDown() override {
        callKit("uninstall", "()V");
        // The SDK and the SinaWeiboX object go while `answers` still exists, because that object
        // was given a pointer to it as delegate.
        SinaWeiboX::setSdk(nullptr);
        SinaWeiboX::destroyInstance();
        JniBridgeTest::TearDown();
    }
    SocialAnswers answers;
};

TEST_F(JniSocialTest, AShareBeforeLoginGoesToTheJavaKitAfterItsLoginAndTheIdentityIsStored) {
    SinaWeiboX* weibo = SinaWeiboX::getInstance();
    ASSERT_NE(dynamic_cast<JniSocialSdk*>(weibo->getSdk()), nullptr);
    weibo->sinaWeiboXShareMessage("一起寻宝");
    // Only the login has reached Java so far; the message is held back until the login is
    // answered.
    EXPECT_EQ(callKit("calls", "()Ljava/lang/String;"), "login\n");
    jvalue yes;
    yes.z = JNI_TRUE;
    callKit("answerLogin", "(Z)V", &yes);
    EXPECT_EQ(callKit("calls", "()Ljava/lang/String;"), "login\nshare 一起寻宝\n");
    // One answer sets off the whole chain: the login is heard first, then requests 4 and 1, each
    // with result 1.
    EXPECT_EQ(answers.heard, (std::vector<std::string>{"login 1", "request 4 1", "request 1 1"}));
    EXPECT_EQ(getSocialData(SocialDataType_SocialName)->getString(), "安卓玩家");
    EXPECT_EQ(getSocialData(SocialDataType_SocialPID)->getString(), "7788");
    EXPECT_EQ(CredentialStore::getInstance()->loadSecret("SocialData_UserToken"), "jni-token-42");
    // The token belongs in the credential store alone and must not turn up in the ordinary
    // settings too.
    EXPECT_FALSE(GameSettings::hasKey("SocialData_UserToken"));

    weibo->sinaWeiboXShareMessageAndImage("图", "shot.png");
    // Sharing with an image fails here with -1, and the failed request must not be left pending.
    EXPECT_EQ(answers.heard.back(), "request 5 -1");
    EXPECT_EQ(weibo->getPendingRequest(), SinaRequestType_None);
    weibo->sinaWeiboXLogout();
    EXPECT_EQ(answers.heard.back(), "logout 1");
    // Logging out stores the login state as the text "0".
    EXPECT_EQ(getSocialData(SocialDataType_Login)->getString(), "0");
}

TEST_F(JniSocialTest, ACancelledLoginIsHeardAndWithoutAKitALoginFails) {
    SinaWeiboX::getInstance()->sinaWeiboXLogin();
    jvalue no;
    no.z = JNI_FALSE;
    callKit("answerLogin", "(Z)V", &no);
    // Takes the kit away on the Java side only, while the SDK object stays attached. The next
    // login then fails by itself with -1, without an answerLogin, where a cancelled one reports 0.
    callKit("uninstall", "()V");
    SinaWeiboX::getInstance()->sinaWeiboXLogin();
    EXPECT_EQ(answers.heard, (std::vector<std::string>{"login 0", "login -1"}));
}

}  // namespace

#else  // no JDK at configure time

// Reports a skip, so that a build without a JDK still shows in the results that the JNI side was
// not tested. The plain TEST can use the suite name because the fixture of that name is compiled
// only with a JDK.
TEST(JniBridgeTest, NeedsAJdk) {
    GTEST_SKIP() << "no JDK was found when the build was configured (set JAVA_HOME to a JDK and "
                    "configure again to test the JNI side of the platform bridge)";
}

#endif
