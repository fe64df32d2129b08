/*
 * Connects the Java side to the client. When the library is loaded, JNI_OnLoad sets up the
 * platform bridge, registers the native methods and adds a pump to the director that drains the
 * call queue between steps. Most natives then only turn their Java arguments into C++ values and
 * post a job, so that PlatformManager and GameApp are used from the drawing thread whichever
 * thread Java calls on. The exceptions run directly: creating the surface, the two device facts,
 * which GameApp keeps in atomics, and the portrait path, which Java needs as a return value.
 */
#include "framework/JniNatives.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/ClientWiring.h"
#include "framework/GameApp.h"
#include "framework/JniPlatformBridge.h"
#include "framework/NativeCallQueue.h"
#include "framework/PlatformManager.h"

#ifndef DICE_JAVA_ENTRY_CLASS
// Used only when the build does not name the class itself. FindClass expects the form with
// slashes, as in "java/lang/String".
#define DICE_JAVA_ENTRY_CLASS ""
#endif

namespace {

// PlatformManager is fetched inside the job, not by the calling Java thread. The work outlives the
// native that posted it, so its lambda must capture by value.
void onDrawingThread(std::function<void(PlatformManager&)> work)
{
    NativeCallQueue::shared().post([work = std::move(work)] { work(*PlatformManager::GetInstance()); });
}

// ---- the device entry natives

void JNICALL surfaceCreated(JNIEnv*, jclass, jint width, jint height)
{
    // The renderer calls this on its own thread, which is the drawing thread from now on.
    NativeCallQueue::shared().bindDrawingThread();
    // Called directly and not posted, so the launch has been tried before the renderer gets
    // control back. The result is dropped, as the native returns nothing to Java.
    GameApp::onSurfaceCreated(static_cast<int>(width), static_cast<int>(height));
}

void JNICALL enterBackground(JNIEnv*, jclass)
{
    // The application is looked up when the job runs, not when it is posted. If no surface has
    // created one by then, the event is simply dropped.
    NativeCallQueue::shared().post([] {
        if (GameApp* app = GameApp::instance()) {
            app->enteredBackground();
        }
    });
}

void JNICALL enterForeground(JNIEnv*, jclass)
{
    NativeCallQueue::shared().post([] {
        if (GameApp* app = GameApp::instance()) {
            app->willEnterForeground();
        }
    });
}

void JNICALL setDeviceLanguage(JNIEnv* env, jclass, jstring tag)
{
    // Goes straight to the atomic without the queue. It has to arrive before the first surface,
    // because the application copies the language only when it is created.
    GameApp::setDeviceLanguage(GameApp::languageCodeOfTag(JniPlatformBridge::toUtf8(env, tag)));
}

void JNICALL setScreenDensity(JNIEnv*, jclass, jint dpi)
{
    GameApp::setDeviceDensity(static_cast<int>(dpi));
}

// The one name serves as the Java method name and as the end of the exported C symbol, so the two
// cannot drift apart. The casts to char* suit JNI headers that declare these fields without const.
#define BRIDGE_NATIVE(name, signature) { const_cast<char*>(#name), const_cast<char*>(signature), \
    reinterpret_cast<void*>(&Java_com_tavrill_lorvantequibble_jni_PlatformBridge_##name) }

// The casts hide the function types from the compiler, so each signature must be kept in step by
// hand with the Java declaration and with the parameters after the first two: "(DD)V" goes with
// the two jdouble values of setLocation.
const JNINativeMethod kBridgeNatives[] = {
    BRIDGE_NATIVE(onGetImageData, "()V"),
    BRIDGE_NATIVE(onCancelGetImage, "()V"),
    BRIDGE_NATIVE(onSendMsgCallBack, "(I)V"),
    BRIDGE_NATIVE(MessageBoxOkCallBack, "()V"),
    BRIDGE_NATIVE(MessageBoxCancelBack, "()V"),
    BRIDGE_NATIVE(onNetWorkChanged, "(I)V"),
    BRIDGE_NATIVE(getBigPortraitPicPath, "()Ljava/lang/String;"),
    BRIDGE_NATIVE(setLocation, "(DD)V"),
    BRIDGE_NATIVE(paidCallBack, "(Ljava/lang/String;)V"),
    BRIDGE_NATIVE(restartGame, "()V"),
    BRIDGE_NATIVE(platformLoginCallBack, "(Ljava/lang/String;)V"),
    BRIDGE_NATIVE(initDeviceParame, "(Ljava/lang/String;)V"),
    BRIDGE_NATIVE(onShareStateCallBack, "(I)V"),
    BRIDGE_NATIVE(onRemoveWebViewCallBack, "()V"),
    BRIDGE_NATIVE(sendFeedBackContent, "([Ljava/lang/String;)V"),
};

// These functions have internal linkage, so Java cannot find them by symbol name; registration is
// their only link. They take a jclass, so the Java methods must be static.
const JNINativeMethod kEntryNatives[] = {
    { const_cast<char*>("onSurfaceCreated"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(&surfaceCreated) },
    { const_cast<char*>("onEnterBackground"), const_cast<char*>("()V"), reinterpret_cast<void*>(&enterBackground) },
    { const_cast<char*>("onEnterForeground"), const_cast<char*>("()V"), reinterpret_cast<void*>(&enterForeground) },
    { const_cast<char*>("setDeviceLanguage"), const_cast<char*>("(Ljava/lang/String;)V"),
        reinterpret_cast<void*>(&setDeviceLanguage) },
    { const_cast<char*>("setScreenDensity"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(&setScreenDensity) },
};

// N is deduced from the table, so the count passed to Java follows when an entry is added or
// removed.
template <size_t N>
bool registerWith(JNIEnv* env, jclass javaClass, const JNINativeMethod (&natives)[N], const char* what)
{
    if (javaClass == nullptr || env->RegisterNatives(javaClass, natives, static_cast<jint>(N)) != 0) {
        // A failed registration leaves a Java exception pending, and further JNI calls such as
        // FindClass must not be made until it is cleared.
        env->ExceptionClear();
        ENGINE_WARN("java bridge: the natives of %s could not be registered", what);
        return false;
    }
    return true;
}

void registerNatives(JavaVM* vm)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK || env == nullptr) {
        return;
    }
    // The result is ignored on purpose of order only: the entry class is still tried when the
    // bridge class fails.
    registerWith(env, JniPlatformBridge::shared().javaClass(), kBridgeNatives, "the platform bridge");
    const char* entry = JniNatives::entryClassPath();
    if (entry[0] == '\0') {
        ENGINE_WARN("java bridge: no entry class is named; the device entry natives are not registered");
        return;
    }
    // Looked up now, on the loading thread, whose class loader knows the application's classes.
    jclass entryClass = env->FindClass(entry);
    // The failed lookup has also raised a Java exception; left pending, it would surface in the
    // Java code that loads the library.
    if (entryClass == nullptr) {
        env->ExceptionClear();
        ENGINE_WARN("java bridge: the entry class %s is missing", entry);
        return;
    }
    registerWith(env, entryClass, kEntryNatives, entry);
    env->DeleteLocalRef(entryClass);
}

} // namespace

const char* JniNatives::entryClassPath()
{
    return DICE_JAVA_ENTRY_CLASS;
}

extern "C" {

// The bridge gets the VM before registerNatives asks it for its class, and the host bridge is set
// before a surface can launch GameApp, which installs the wiring. Failed registrations are only
// logged: the version is returned regardless, so the library still loads.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved)
{
    (void)reserved;
    JniPlatformBridge::shared().attach(vm);
    ClientWiring::setHostBridge(&JniPlatformBridge::shared());
    registerNatives(vm);
    engine::Director::shared().addBetweenStepsPump([] { NativeCallQueue::shared().drain(); });
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onGetImageData(JNIEnv*, jobject)
{
    onDrawingThread([](PlatformManager& platform) { platform.uploadFile(); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onCancelGetImage(JNIEnv*, jobject)
{
    onDrawingThread([](PlatformManager& platform) { platform.onCancelGetImage(); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onSendMsgCallBack(JNIEnv*, jobject, jint result)
{
    onDrawingThread([result](PlatformManager& platform) { platform.sendMsgCallBack(static_cast<int>(result)); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_MessageBoxOkCallBack(JNIEnv*, jobject)
{
    onDrawingThread([](PlatformManager& platform) { platform.onMessageOkCallback(); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_MessageBoxCancelBack(JNIEnv*, jobject)
{
    onDrawingThread([](PlatformManager& platform) { platform.onMessageCancelCallback(); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onNetWorkChanged(JNIEnv*, jobject, jint status)
{
    onDrawingThread([status](PlatformManager& platform) { platform.onNetWorkChanged(static_cast<int>(status)); });
}

// Runs on the calling Java thread because the path must be returned at once. Whatever
// getBigPortraitPicPath uses must therefore be fit for use outside the drawing thread.
JNIEXPORT jstring JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_getBigPortraitPicPath(JNIEnv* env, jobject)
{
    return JniPlatformBridge::toJava(env, PlatformManager::getBigPortraitPicPath());
}

// Latitude comes first here, unlike in FuncHelper's distance function, which takes longitude
// first. Both are doubles, so a swap would compile unnoticed.
JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_setLocation(JNIEnv*, jobject, jdouble latitude, jdouble longitude)
{
    onDrawingThread([latitude, longitude](PlatformManager& platform) { platform.sendLBSLocation(latitude, longitude); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_paidCallBack(JNIEnv* env, jobject, jstring result)
{
    // Converted before posting, since the env and the jstring reference are valid only during this
    // call; the job owns its own copy.
    std::string text = JniPlatformBridge::toUtf8(env, result);
    onDrawingThread([text = std::move(text)](PlatformManager& platform) { platform.handlePaidResult(text); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_restartGame(JNIEnv*, jobject)
{
    onDrawingThread([](PlatformManager& platform) { platform.restartGame(); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_platformLoginCallBack(JNIEnv* env, jobject, jstring text)
{
    std::string login = JniPlatformBridge::toUtf8(env, text);
    onDrawingThread([login = std::move(login)](PlatformManager& platform) { platform.handlePlatformLogin(login); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_initDeviceParame(JNIEnv* env, jobject, jstring model)
{
    std::string device = JniPlatformBridge::toUtf8(env, model);
    onDrawingThread([device = std::move(device)](PlatformManager& platform) { platform.setDeviceModule(device); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onShareStateCallBack(JNIEnv*, jobject, jint state)
{
    // State 0 is passed on as true, any other value, such as 1, as false.
    onDrawingThread([state](PlatformManager& platform) { platform.happySuccessCallback(state == 0); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onRemoveWebViewCallBack(JNIEnv*, jobject)
{
    onDrawingThread([](PlatformManager& platform) { platform.onRemoveWebView(); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_sendFeedBackContent(JNIEnv* env, jobject, jobjectArray texts)
{
    // The whole array is copied into C++ strings here, because its reference ends with this call
    // and the job may run later.
    std::vector<std::string> lines = JniPlatformBridge::toUtf8List(env, texts);
    onDrawingThread([lines = std::move(lines)](PlatformManager& platform) { platform.sendFeedBackContent(lines); });
}

} // extern "C"
