#pragma once

#include <jni.h>

// The library's entry points for the Java part: the load hook and the native methods of the Java class
// com/tavrill/lorvantequibble/jni/PlatformBridge, under their standard JNI names. They may be declared
// static or not on the Java side (the second parameter is the class or the object).
//
// Each native turns its Java arguments into plain values on the calling thread, then hands the work to
// the drawing thread through NativeCallQueue: at once when called there, at the next frame otherwise.
// getBigPortraitPicPath only computes a path and answers on any thread.
//
// The device entry natives live on a second Java class, the one settings.json names under
// "javaEntryClass" (read when the library is built: the load hook runs before any file can be read).
// They are registered by the load hook only:
//   onSurfaceCreated(int width, int height)  the renderer's surface exists, on the drawing thread: the
//                                            application starts (GameApp::onSurfaceCreated)
//   onEnterBackground(), onEnterForeground() GameApp::enteredBackground, willEnterForeground
//   setDeviceLanguage(String tag)            the device language as a language tag ("zh-CN"): "zh..."
//                                            is Chinese, anything else is not
//   setScreenDensity(int dpi)                the screen density in dots per inch
// The language and the density are device facts for the application made by the first surface, so the
// Java part sets them before it; they are kept at once, on any thread.
namespace JniNatives {
// The entry class path built in from settings.json ("" when the file names none).
const char* entryClassPath();
}

extern "C" {

// Keeps the VM and the Java class for the calls into the Java part, installs the JNI bridge, has the
// drawing thread run queued native calls between frame steps, and registers the natives with both Java
// classes (RegisterNatives; a class that is missing is skipped with a warning). Reports JNI 1.4.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onGetImageData(JNIEnv* env, jobject holder);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onCancelGetImage(JNIEnv* env, jobject holder);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onSendMsgCallBack(JNIEnv* env, jobject holder, jint result);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_MessageBoxOkCallBack(JNIEnv* env, jobject holder);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_MessageBoxCancelBack(JNIEnv* env, jobject holder);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onNetWorkChanged(JNIEnv* env, jobject holder, jint status);
JNIEXPORT jstring JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_getBigPortraitPicPath(JNIEnv* env, jobject holder);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_setLocation(JNIEnv* env, jobject holder, jdouble latitude, jdouble longitude);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_paidCallBack(JNIEnv* env, jobject holder, jstring result);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_restartGame(JNIEnv* env, jobject holder);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_platformLoginCallBack(JNIEnv* env, jobject holder, jstring text);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_initDeviceParame(JNIEnv* env, jobject holder, jstring model);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onShareStateCallBack(JNIEnv* env, jobject holder, jint state);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onRemoveWebViewCallBack(JNIEnv* env, jobject holder);
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_sendFeedBackContent(JNIEnv* env, jobject holder, jobjectArray texts);

} // extern "C"
