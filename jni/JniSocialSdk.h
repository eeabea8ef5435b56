#pragma once

#include <jni.h>

#include <string>

#include "Social/SocialSdk.h"

// The social network's kit of the Android app: every request is a static
// method of the Java class "com/qorva/game/SinaWeiboXHelper", whose native
// results reach SinaWeiboX. A missing class or method, and an exception on
// the Java side, are logged and the request is answered as failed, so
// nothing waits for it; no exception is left pending.
// Invariants: keeps one global reference to the class, taken when made.
class JniSocialSdk : public SocialSdk {
public:
    static const char* const kHelperClassName;

    JniSocialSdk(JavaVM* vm, JNIEnv* env, const char* className = kHelperClassName);
    ~JniSocialSdk() override;
    JniSocialSdk(const JniSocialSdk&) = delete;
    JniSocialSdk& operator=(const JniSocialSdk&) = delete;

    void login() override;
    void logout() override;
    void getFriendsList() override;
    void getFollowersList() override;
    void shareMessage(const std::string& text) override;
    void shareMessageAndImage(const std::string& text, const std::string& imagePath) override;

private:
    JNIEnv* currentEnv() const;
    // Calls the static void method; false when it could not be called.
    bool call(const char* name, const char* signature, const jvalue* arguments);
    bool callWithTexts(const char* name, const char* signature, const std::string& first,
                       const std::string* second);

    JavaVM* vm_;
    std::string className_;
    jclass keptClass_ = nullptr;
};

// Registers the helper class's native results and installs the kit in
// SinaWeiboX; false (and nothing installed) when the class or its natives
// are missing.
bool attachSinaWeiboXJni(JavaVM* vm, JNIEnv* env,
                         const char* className = JniSocialSdk::kHelperClassName);
