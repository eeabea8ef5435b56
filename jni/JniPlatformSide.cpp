/*
 * Carries the game's platform requests to static methods of the Java helper class. A request
 * passes through lookUp(), which finds the env, class and method, then the call itself, then
 * finish(), which clears a pending exception and drops the class reference. callString() and
 * callVoid() wrap this sequence; the boolean and int requests spell it out. getLanguageCode()
 * talks to java.util.Locale directly, and exitProcess() does not enter Java.
 */
#include "JniPlatformSide.h"

#include <cstdlib>

#include "orv/base/Log.h"

const char* const JniPlatformSide::kHelperClassName = "com/qorva/game/CardGameJniHelper";

// The answer tells the caller whether to discard the result of the call just made. Clearing
// matters because most JNI functions must not be called while an exception is pending.
bool clearJavaException(JNIEnv* env, const char* doing) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    ORV_LOG_ERROR("Java 异常: %s", doing);
    return true;
}

std::string javaStringText(JNIEnv* env, jstring text) {
    if (!text)
        return "";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearJavaException(env, "reading a Java string");
        return "";
    }
    // Copied before the release, after which chars is no longer valid.
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

JniPlatformSide::JniPlatformSide(JavaVM* vm, JNIEnv* env, const char* className)
    : vm_(vm), className_(className ? className : kHelperClassName) {
    if (!env)
        return;
    jclass found = env->FindClass(className_.c_str());
    if (!found) {
        clearJavaException(env, className_.c_str());
        ORV_LOG_ERROR("找不到 Java 类 %s", className_.c_str());
        return;
    }
    // FindClass() gives a local reference, tied to this thread and native call; a global one can
    // serve later calls from other threads.
    keptClass_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
}

JniPlatformSide::~JniPlatformSide() {
    if (!keptClass_)
        return;
    if (JNIEnv* env = currentEnv())
        env->DeleteGlobalRef(keptClass_);
}

// An env is valid only on its own thread, so it is asked for at each use and not stored.
JNIEnv* JniPlatformSide::currentEnv() const {
    if (!vm_)
        return nullptr;
    void* env = nullptr;
    jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            ORV_LOG_ERROR("无法把当前线程附加到 Java 虚拟机");
            return nullptr;
        }
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// After success the caller must pass method to finish(). After failure nothing is left to release,
// and the caller just returns.
bool JniPlatformSide::lookUp(const char* name, const char* signature, StaticMethod& method) const {
    method.env = currentEnv();
    if (!method.env)
        return false;
    JNIEnv* env = method.env;
    // On a natively attached thread FindClass() sees only the system class loader, so the app's
    // class may not be found there. The lookup error is then cleared and keptClass_ steps in, with
    // ownsClassRef false so that finish() does not delete the global reference as a local one.
    method.cls = env->FindClass(className_.c_str());
    method.ownsClassRef = method.cls != nullptr;
    if (!method.cls) {
        env->ExceptionClear();
        method.cls = keptClass_;
    }
    if (!method.cls) {
        ORV_LOG_ERROR("找不到 Java 类 %s, 调用 %s 被忽略", className_.c_str(), name);
        return false;
    }
    method.id = env->GetStaticMethodID(method.cls, name, signature);
    if (!method.id) {
        env->ExceptionClear();
        ORV_LOG_ERROR("找不到 Java 方法 %s.%s %s", className_.c_str(), name, signature);
        finish(method, name);
        return false;
    }
    return true;
}

// For callVoid() this is the only exception check after the call. The callers that return a value
// have already cleared theirs, so nothing is logged twice.
void JniPlatformSide::finish(StaticMethod& method, const char* name) const {
    if (!method.env)
        return;
    clearJavaException(method.env, name);
    if (method.ownsClassRef)
        method.env->DeleteLocalRef(method.cls);
    method.cls = nullptr;
    method.ownsClassRef = false;
}

std::string JniPlatformSide::callString(const char* name) {
    const char* signature = "()Ljava/lang/String;";
    StaticMethod method;
    if (!lookUp(name, signature, method))
        return "";
    auto text = static_cast<jstring>(method.env->CallStaticObjectMethod(method.cls, method.id));
    std::string result;
    // Checked before text is read, because a thrown exception makes the result meaningless and
    // bars further string calls. A null from Java becomes "" in javaStringText().
    if (!clearJavaException(method.env, name))
        result = javaStringText(method.env, text);
    if (text)
        method.env->DeleteLocalRef(text);
    finish(method, name);
    return result;
}

// The arguments must match the signature in number, order and type, since the JVM reads the array
// by the signature alone.
void JniPlatformSide::callVoid(const char* name, const char* signature, const jvalue* arguments) {
    StaticMethod method;
    if (!lookUp(name, signature, method))
        return;
    // Methods without parameters still get a valid argument array.
    jvalue none{};
    method.env->CallStaticVoidMethodA(method.cls, method.id, arguments ? arguments : &none);
    finish(method, name);
}

// --- device ---------------------------------------------------------------------------

std::string JniPlatformSide::getLocalMacAddress() {
    return callString("getLocalMacAddress");
}

std::string JniPlatformSide::getMyUUID() {
    return callString("getMyUUID");
}

std::string JniPlatformSide::getSystemNumber() {
    return callString("getSystemNumber");
}

bool JniPlatformSide::isOpenNetwork() {
    const char* name = "isOpenNetwork";
    const char* signature = "()Z";
    StaticMethod method;
    if (!lookUp(name, signature, method))
        return false;
    jboolean open = method.env->CallStaticBooleanMethod(method.cls, method.id);
    bool failed = clearJavaException(method.env, name);
    finish(method, name);
    // An exception counts as no network, whatever value came back with it.
    return !failed && open == JNI_TRUE;
}

std::string JniPlatformSide::getLanguageCode() {
    JNIEnv* env = currentEnv();
    if (!env)
        return "";
    std::string code;
    // Locale is a system class, so finding it does not depend on keptClass_.
    jclass locale = env->FindClass("java/util/Locale");
    if (!locale) {
        clearJavaException(env, "java/util/Locale");
        return "";
    }
    jmethodID getDefault = env->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;");
    jmethodID getLanguage = env->GetMethodID(locale, "getLanguage", "()Ljava/lang/String;");
    if (getDefault && getLanguage) {
        jobject current = env->CallStaticObjectMethod(locale, getDefault);
        // If getDefault() throws, current is null and the test stops before clearing. The
        // exception stays pending until the last clearJavaException() below, which also takes one
        // left by a failed method lookup.
        if (current && !clearJavaException(env, "Locale.getDefault")) {
            auto language = static_cast<jstring>(env->CallObjectMethod(current, getLanguage));
            if (!clearJavaException(env, "Locale.getLanguage"))
                code = javaStringText(env, language);
            if (language)
                env->DeleteLocalRef(language);
        }
        if (current)
            env->DeleteLocalRef(current);
    }
    clearJavaException(env, "Locale");
    env->DeleteLocalRef(locale);
    return code;
}

// --- video -------------------------------------------------------------------------------

void JniPlatformSide::playAndroidVideo(const std::string& path, bool first, bool second) {
    JNIEnv* env = currentEnv();
    if (!env)
        return;
    jstring javaPath = env->NewStringUTF(path.c_str());
    if (!javaPath) {
        clearJavaException(env, "playAndroidVideo path");
        return;
    }
    jvalue arguments[3];
    // The union member follows the signature: l for the String, z for each Z.
    arguments[0].l = javaPath;
    arguments[1].z = first ? JNI_TRUE : JNI_FALSE;
    arguments[2].z = second ? JNI_TRUE : JNI_FALSE;
    callVoid("playAndroidVideo", "(Ljava/lang/String;ZZ)V", arguments);
    // callVoid() runs on this same thread, so the reference was valid there. It is released by
    // hand because a natively attached thread has no return to Java that would free it.
    env->DeleteLocalRef(javaPath);
}

void JniPlatformSide::pauseAndroidVideo() {
    callVoid("pauseAndroidVideo", "()V", nullptr);
}

void JniPlatformSide::resumeAndroidVideo() {
    callVoid("resumeAndroidVideo", "()V", nullptr);
}

// --- exit ------------------------------------------------------------------------------------

void JniPlatformSide::showExitAlterDialog() {
    callVoid("showExitAlterDialog", "()V", nullptr);
}

void JniPlatformSide::exitProcess() {
    // With a handler set, control returns to the caller; without one, std::exit() runs static
    // destructors and ends the process.
    if (exitHandler_) {
        exitHandler_();
        return;
    }
    std::exit(0);
}

// --- carrier payment ----------------------------------------------------------------------------

int JniPlatformSide::androidPayGetPlatform() {
    const char* name = "androidPayGetPlatform";
    const char* signature = "()I";
    StaticMethod method;
    if (!lookUp(name, signature, method))
        return 0;
    jint platform = method.env->CallStaticIntMethod(method.cls, method.id);
    bool failed = clearJavaException(method.env, name);
    finish(method, name);
    // Failure also gives 0, so callers cannot tell it from a Java answer of 0.
    return failed ? 0 : static_cast<int>(platform);
}

void JniPlatformSide::androidMMSetPlatformIsValide(int card, int available, int index, int count) {
    // Values are matched by position: with four ints in "(IIII)V", swapping two of them would
    // raise no error.
    jvalue arguments[4];
    arguments[0].i = card;
    arguments[1].i = available;
    arguments[2].i = index;
    arguments[3].i = count;
    callVoid("androidMMSetPlatformIsValide", "(IIII)V", arguments);
}

void JniPlatformSide::androidMMBuyDiamond(int product) {
    // One jvalue serves as an array of length one, which is what "(I)V" needs.
    jvalue argument;
    argument.i = product;
    callVoid("androidMMBuyDiamond", "(I)V", &argument);
}
