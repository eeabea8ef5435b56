#pragma once

#include <jni.h>

// The native half of "com/qorva/game/CardGameJniHelper": the three callbacks
// of the platform bridge, the four lifecycle reports of the activity and its
// GL view (AndroidApplication), and the set-up that connects the game to the
// JVM.

// Installs the JNI platform side (for `className`) on the platform bridge and
// registers the natives on that class. False, with the reason
// logged and the bridge left as it was, when the class cannot be found or the
// natives cannot be registered. JNI_OnLoad calls it for the app's class.
bool attachCardGameJni(JavaVM* vm, JNIEnv* env,
                       const char* className = "com/qorva/game/CardGameJniHelper");

extern "C" {
JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_videoPlayFinishedCallback(
    JNIEnv* env, jclass cls, jint result, jfloat seconds);
JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_exitAlterDialogCallback(JNIEnv* env,
                                                                                     jclass cls,
                                                                                     jint confirm);
JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_MMStorePayOrderFinishCallback(
    JNIEnv* env, jclass cls, jint result);
JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_surfaceReady(JNIEnv* env, jclass cls,
                                                                          jint width, jint height);
JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_drawFrame(JNIEnv* env, jclass cls,
                                                                       jfloat seconds);
JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_activityPaused(JNIEnv* env,
                                                                            jclass cls);
JNIEXPORT void JNICALL Java_com_qorva_game_CardGameJniHelper_activityResumed(JNIEnv* env,
                                                                             jclass cls);
}
