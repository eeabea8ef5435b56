#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "VideoManager/PlatformSide.h"

// The platform side of the Android app: every call is a static method of the
// Java class "com/qorva/game/CardGameJniHelper", looked up at each call.
// A missing class or method, and an exception thrown on the Java side, are
// logged (with the method's name and signature) and the call answers "", false
// or 0 and does nothing more; no exception is left pending.
// Invariants: keeps one global reference to the class, taken when the side is
// made, for threads whose class loader cannot find the app's classes; a
// thread that calls without being attached to the JVM is attached first.
class JniPlatformSide : public PlatformSide {
public:
    static const char* const kHelperClassName;

    // `env` belongs to the calling thread; `className` is for tests that
    // point the side at another class.
    JniPlatformSide(JavaVM* vm, JNIEnv* env, const char* className = kHelperClassName);
    ~JniPlatformSide() override;
    JniPlatformSide(const JniPlatformSide&) = delete;
    JniPlatformSide& operator=(const JniPlatformSide&) = delete;

    std::string getLocalMacAddress() override;
    std::string getMyUUID() override;
    std::string getSystemNumber() override;
    bool isOpenNetwork() override;
    // The language of java.util.Locale.getDefault().
    std::string getLanguageCode() override;
    void playAndroidVideo(const std::string& path, bool first, bool second) override;
    void pauseAndroidVideo() override;
    void resumeAndroidVideo() override;
    void showExitAlterDialog() override;
    void exitProcess() override;
    int androidPayGetPlatform() override;
    void androidMMSetPlatformIsValide(int card, int available, int index, int count) override;
    void androidMMBuyDiamond(int product) override;

    const std::string& getClassName() const { return className_; }
    // Replaces what leaving the game does (by default the process ends with
    // status 0); for tests, which cannot end their process.
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }

private:
    // A static method found for one call.
    struct StaticMethod {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        bool ownsClassRef = false;
        jmethodID id = nullptr;
    };

    JNIEnv* currentEnv() const;
    bool lookUp(const char* name, const char* signature, StaticMethod& method) const;
    void finish(StaticMethod& method, const char* name) const;

    std::string callString(const char* name);
    void callVoid(const char* name, const char* signature, const jvalue* arguments);

    JavaVM* vm_;
    std::string className_;
    jclass keptClass_ = nullptr;
    std::function<void()> exitHandler_;
};

// Clears a pending Java exception after logging what was being done.
bool clearJavaException(JNIEnv* env, const char* doing);
// The UTF-8 text of a Java string; "" for null.
std::string javaStringText(JNIEnv* env, jstring text);
