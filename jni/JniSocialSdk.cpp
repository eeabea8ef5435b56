/*
 * Carries social network requests from C++ to static methods of a Java class, and their results
 * back from Java to the SinaWeiboX singleton. Outgoing requests go through call(), which gets a
 * JNIEnv for the running thread, looks the method up by name and signature and turns a Java
 * exception into a false result. Results come back through native functions that
 * attachSinaWeiboXJni registers, which convert the Java strings and forward them. Registration
 * comes before the kit is installed, so the Java side can answer by the time a request can be
 * made.
 */
#include "JniSocialSdk.h"

#include <memory>

#include "JniPlatformSide.h"
#include "Social/SinaWeiboX.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"

// Written with slashes because FindClass takes that form, not the dotted Java name.
const char* const JniSocialSdk::kHelperClassName = "com/qorva/game/SinaWeiboXHelper";

namespace {

SinaWeiboX* weibo() {
    return SinaWeiboX::getInstance();
}

extern "C" {

// Java reaches this and the other native functions through the addresses in the table of
// attachSinaWeiboXJni, so a changed parameter list needs its signature there changed too.
void JNICALL nativeLoginSuccessfully(JNIEnv*, jclass) {
    weibo()->sinaWeiboXLoginSuccessfully();
}

void JNICALL nativeLoginFailed(JNIEnv* env, jclass, jstring reason) {
    weibo()->sinaWeiboXLoginFailed(javaStringText(env, reason));
}

void JNICALL nativeCancelLogin(JNIEnv*, jclass) {
    weibo()->sinaWeiboXCancelLogin();
}

void JNICALL nativeAccessTokenError(JNIEnv* env, jclass, jstring reason) {
    weibo()->sinaWeiboXAccessTokenError(javaStringText(env, reason));
}

void JNICALL nativeLogoutSuccessfully(JNIEnv*, jclass) {
    weibo()->sinaWeiboXLogoutSuccessfully();
}

void JNICALL nativeRequestSuccessfully(JNIEnv* env, jclass, jint request, jint kind,
                                       jobjectArray entries) {
    // Stays null when Java passes no array, so the receiver can tell "no data" from an empty
    // array, which gives an empty dictionary.
    orv::Dictionary* result = nullptr;
    if (entries) {
        result = orv::Dictionary::create();
        const jsize count = env->GetArrayLength(entries);
        // The array holds keys and values in turn. The test on i + 1 keeps both reads in bounds:
        // with 5 elements the pairs (0,1) and (2,3) are read and element 4 is dropped.
        for (jsize i = 0; i + 1 < count; i += 2) {
            auto key = static_cast<jstring>(env->GetObjectArrayElement(entries, i));
            auto value = static_cast<jstring>(env->GetObjectArrayElement(entries, i + 1));
            const std::string keyText = javaStringText(env, key);
            // Pairs without a key text are skipped. Note the order of setString: value first, then
            // key.
            if (!keyText.empty())
                result->setString(javaStringText(env, value), keyText);
            // Each round creates up to two local references; releasing them here keeps a long list
            // from filling the local reference table before the native method returns.
            if (key)
                env->DeleteLocalRef(key);
            if (value)
                env->DeleteLocalRef(value);
        }
    }
    weibo()->sinaWeiboXRequestSuccessfully(request, kind, result);
}

void JNICALL nativeRequestError(JNIEnv* env, jclass, jint request, jstring reason) {
    weibo()->sinaWeiboXRequestError(request, javaStringText(env, reason));
}

}  // extern "C"

}  // namespace

JniSocialSdk::JniSocialSdk(JavaVM* vm, JNIEnv* env, const char* className)
    : vm_(vm), className_(className ? className : kHelperClassName) {
    // Without an environment or the class, keptClass_ stays null and the object still exists;
    // call() then returns false for every request.
    if (!env)
        return;
    jclass found = env->FindClass(className_.c_str());
    if (!found) {
        clearJavaException(env, className_.c_str());
        ORV_LOG_ERROR("找不到 Java 类 %s", className_.c_str());
        return;
    }
    // A local reference ends with the current native call, so a global one is kept. It also spares
    // later calls a FindClass, which on a natively attached Android thread would not see the app's
    // classes.
    keptClass_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
}

JniSocialSdk::~JniSocialSdk() {
    if (!keptClass_)
        return;
    if (JNIEnv* env = currentEnv())
        env->DeleteGlobalRef(keptClass_);
}

// A JNIEnv belongs to one thread, so it is asked for at each use and not stored. A detached thread
// is attached first; null means that no environment could be had.
JNIEnv* JniSocialSdk::currentEnv() const {
    if (!vm_)
        return nullptr;
    void* env = nullptr;
    jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
            return nullptr;
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool JniSocialSdk::call(const char* name, const char* signature, const jvalue* arguments) {
    JNIEnv* env = currentEnv();
    if (!env || !keptClass_) {
        ORV_LOG_ERROR("社交网络的 Java 类不可用, 调用 %s 被忽略", name);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(keptClass_, name, signature);
    // A failed lookup leaves a Java error pending, which must be cleared before further JNI calls
    // are made.
    if (!method) {
        env->ExceptionClear();
        ORV_LOG_ERROR("找不到 Java 方法 %s.%s %s", className_.c_str(), name, signature);
        return false;
    }
    // Gives the call a valid pointer when the method takes no arguments.
    jvalue none{};
    env->CallStaticVoidMethodA(keptClass_, method, arguments ? arguments : &none);
    // An exception thrown by the Java method counts as a failed call, just like a missing method.
    return !clearJavaException(env, name);
}

// The second text is a pointer so that "no second argument" differs from an empty one: an empty
// image path still reaches Java as an empty string.
bool JniSocialSdk::callWithTexts(const char* name, const char* signature, const std::string& first,
                                 const std::string* second) {
    JNIEnv* env = currentEnv();
    if (!env)
        return false;
    jvalue arguments[2];
    jstring texts[2] = {env->NewStringUTF(first.c_str()),
                        second ? env->NewStringUTF(second->c_str()) : nullptr};
    bool called = false;
    // NewStringUTF gives null when it fails, so Java is called only if each wanted string was
    // made. With a single text, arguments[1] is null and the one-parameter signature leaves it
    // unread.
    if (texts[0] && (!second || texts[1])) {
        arguments[0].l = texts[0];
        arguments[1].l = texts[1];
        called = call(name, signature, arguments);
    } else {
        clearJavaException(env, name);
    }
    for (jstring text : texts) {
        if (text)
            env->DeleteLocalRef(text);
    }
    return called;
}

void JniSocialSdk::login() {
    // The failure is reported from inside login(), so the SinaWeiboX handler can run before
    // login() returns.
    if (!call("login", "()V", nullptr))
        weibo()->sinaWeiboXLoginFailed("the social kit could not be reached");
}

void JniSocialSdk::logout() {
    call("logout", "()V", nullptr);
}

void JniSocialSdk::getFriendsList() {
    // The request type takes the same place as the number Java passes to requestError, so both
    // kinds of failure arrive through one handler.
    if (!call("getFriendsList", "()V", nullptr))
        weibo()->sinaWeiboXRequestError(SinaRequestType_FriendsList, "no social kit");
}

void JniSocialSdk::getFollowersList() {
    if (!call("getFollowersList", "()V", nullptr))
        weibo()->sinaWeiboXRequestError(SinaRequestType_FollowersList, "no social kit");
}

void JniSocialSdk::shareMessage(const std::string& text) {
    if (!callWithTexts("shareMessage", "(Ljava/lang/String;)V", text, nullptr))
        weibo()->sinaWeiboXRequestError(SinaRequestType_ShareMessage, "no social kit");
}

void JniSocialSdk::shareMessageAndImage(const std::string& text, const std::string& imagePath) {
    if (!callWithTexts("shareMessageAndImage", "(Ljava/lang/String;Ljava/lang/String;)V", text,
                       &imagePath))
        weibo()->sinaWeiboXRequestError(SinaRequestType_ShareMessageAndImage, "no social kit");
}

bool attachSinaWeiboXJni(JavaVM* vm, JNIEnv* env, const char* className) {
    if (!vm || !env || !className)
        return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        clearJavaException(env, className);
        ORV_LOG_ERROR("找不到 Java 类 %s, 社交网络未连接", className);
        return false;
    }
    // Each entry ties a Java method name and signature to its function: "(II[Ljava/lang/String;)V"
    // is two ints and a String array, matching the jint, jint and jobjectArray of
    // nativeRequestSuccessfully.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("loginSuccessfully"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&nativeLoginSuccessfully)},
        {const_cast<char*>("loginFailed"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeLoginFailed)},
        {const_cast<char*>("cancelLogin"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&nativeCancelLogin)},
        {const_cast<char*>("accessTokenError"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeAccessTokenError)},
        {const_cast<char*>("logoutSuccessfully"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&nativeLogoutSuccessfully)},
        {const_cast<char*>("requestSuccessfully"), const_cast<char*>("(II[Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeRequestSuccessfully)},
        {const_cast<char*>("requestError"), const_cast<char*>("(ILjava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeRequestError)},
    };
    const bool registered =
        env->RegisterNatives(cls, natives, sizeof natives / sizeof natives[0]) == JNI_OK;
    if (!registered)
        clearJavaException(env, "RegisterNatives");
    env->DeleteLocalRef(cls);
    if (!registered) {
        ORV_LOG_ERROR("无法注册 %s 的本地方法", className);
        return false;
    }
    // Done last, so that a failure above leaves the kit installed in SinaWeiboX as it was.
    SinaWeiboX::setSdk(std::make_unique<JniSocialSdk>(vm, env, className));
    return true;
}
