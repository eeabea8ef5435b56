/*
 * Connects the Java helper class and the game in both directions. When the library loads,
 * JNI_OnLoad() calls attachCardGameJni(), which registers the native functions on the class and
 * then installs a JniPlatformSide on the platform bridge for calls into Java. Calls from Java
 * arrive in the Java_ functions, which convert the JNI types and forward at once, either to
 * PlatformBridge or to AndroidApplication. Nothing here queues the calls or switches threads, so
 * they run on the thread Java called from.
 */
#include "CardGameJni.h"

#include <memory>

#include "AndroidApplication.h"
#include "JniPlatformSide.h"
#include "JniSocialSdk.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/base/Log.h"

extern "C" {

// The exported name spells package, class and method for the JVM's own lookup, while
// registerNatives() binds the same function by address. A change of parameters has to reach the
// header, the signature in that table and the Java declaration together.
JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_videoPlayFinishedCallback(
    JNIEnv*, jclass, jint result, jfloat seconds) {
    PlatformBridge::getInstance()->videoPlayFinishedCallback(static_cast<int>(result),
                                                             static_cast<float>(seconds));
}

JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_exitAlterDialogCallback(JNIEnv*,
                                                                                     jclass,
                                                                                     jint confirm) {
    PlatformBridge::getInstance()->exitAlterDialogCallback(static_cast<int>(confirm));
}

JNIEXPORT void JNICALL
Java_com_qorva_game_CardGameJniHelper_MMStorePayOrderFinishCallback(JNIEnv*, jclass, jint result) {
    PlatformBridge::getInstance()->payOrderFinishCallback(static_cast<int>(result));
}

JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_surfaceReady(JNIEnv*, jclass,
                                                                          jint width, jint height) {
    // The first call with a usable size launches the game within this native call, so Java waits
    // until the launch is over.
    AndroidApplication::getInstance()->surfaceReady(static_cast<int>(width),
                                                    static_cast<int>(height));
}

JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_drawFrame(JNIEnv*, jclass,
                                                                       jfloat seconds) {
    AndroidApplication::getInstance()->drawFrame(static_cast<float>(seconds));
}

JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_activityPaused(JNIEnv*, jclass) {
    AndroidApplication::getInstance()->activityPaused();
}

JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_activityResumed(JNIEnv*, jclass) {
    AndroidApplication::getInstance()->activityResumed();
}

// The Android app loads the game library with System.loadLibrary: the JVM
// calls this first.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    // The thread that loads a library is already attached, so GetEnv() is enough. Returning
    // JNI_ERR makes System.loadLibrary fail with an UnsatisfiedLinkError.
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK)
        return JNI_ERR;
    // The result is not used: if the helper class cannot be attached, the library still loads and
    // the bridge keeps the side it had.
    attachCardGameJni(vm, static_cast<JNIEnv*>(env));
    // The social network's kit is optional: without its class the desktop's
    // stand-in stays and says so in the log.
    attachSinaWeiboXJni(vm, static_cast<JNIEnv*>(env));
    return JNI_VERSION_1_6;
}

}  // extern "C"

namespace {

// The natives are registered explicitly, so that they are found whichever
// class loader loaded the helper class and whether or not the library's
// symbols are visible to the JVM's own lookup.
bool registerNatives(JNIEnv* env, jclass cls) {
    // Each signature lists the parameters and then the result: "(IF)V" takes an int and a float
    // and returns void, matching jint result and jfloat seconds. The const_casts serve jni.h
    // headers that declare these fields as plain char*.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("videoPlayFinishedCallback"), const_cast<char*>("(IF)V"),
         reinterpret_cast<void*>(&Java_com_qorva_game_CardGameJniHelper_videoPlayFinishedCallback)},
        {const_cast<char*>("exitAlterDialogCallback"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&Java_com_qorva_game_CardGameJniHelper_exitAlterDialogCallback)},
        {const_cast<char*>("MMStorePayOrderFinishCallback"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(
             &Java_com_qorva_game_CardGameJniHelper_MMStorePayOrderFinishCallback)},
        {const_cast<char*>("surfaceReady"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(&Java_com_qorva_game_CardGameJniHelper_surfaceReady)},
        {const_cast<char*>("drawFrame"), const_cast<char*>("(F)V"),
         reinterpret_cast<void*>(&Java_com_qorva_game_CardGameJniHelper_drawFrame)},
        {const_cast<char*>("activityPaused"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_qorva_game_CardGameJniHelper_activityPaused)},
        {const_cast<char*>("activityResumed"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_qorva_game_CardGameJniHelper_activityResumed)},
    };
    if (env->RegisterNatives(cls, natives, sizeof natives / sizeof natives[0]) == JNI_OK)
        return true;
    // A name or signature that the class does not declare as native leaves a NoSuchMethodError
    // pending, which must be gone before env is used further.
    clearJavaException(env, "RegisterNatives");
    return false;
}

}  // namespace

bool attachCardGameJni(JavaVM* vm, JNIEnv* env, const char* className) {
    if (!ORV_CHECK(vm && env && className, "attaching the game to a JVM needs the JVM and an env"))
        return false;
    // Under JNI_OnLoad() this searches the class loader of the class that loaded the library, so
    // the app's own classes can be found.
    jclass cls = env->FindClass(className);
    if (!cls) {
        clearJavaException(env, className);
        ORV_LOG_ERROR("找不到 Java 类 %s, 平台桥未连接", className);
        return false;
    }
    bool registered = registerNatives(env, cls);
    // Released before the result is tested, so both outcomes drop the reference.
    env->DeleteLocalRef(cls);
    if (!registered) {
        ORV_LOG_ERROR("无法注册 %s 的本地方法", className);
        return false;
    }
    // Comes last, so that a failure above leaves the bridge untouched. The side looks the class up
    // again and takes its own global reference, since cls is already released.
    PlatformBridge::getInstance()->setSide(std::make_unique<JniPlatformSide>(vm, env, className));
    return true;
}
