#include "framework/JniNatives.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "framework/JniPlatformBridge.h"
#include "framework/NativeCallQueue.h"
#include "framework/PlatformManager.h"

namespace {

void onDrawingThread(std::function<void(PlatformManager&)> work)
{
    NativeCallQueue::shared().post([work = std::move(work)] { work(*PlatformManager::GetInstance()); });
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved)
{
    (void)reserved;
    JniPlatformBridge::shared().attach(vm);
    PlatformManager::setBridge(&JniPlatformBridge::shared());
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

JNIEXPORT jstring JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_getBigPortraitPicPath(JNIEnv* env, jobject)
{
    return JniPlatformBridge::toJava(env, PlatformManager::getBigPortraitPicPath());
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_setLocation(JNIEnv*, jobject, jdouble latitude, jdouble longitude)
{
    onDrawingThread([latitude, longitude](PlatformManager& platform) { platform.sendLBSLocation(latitude, longitude); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_paidCallBack(JNIEnv* env, jobject, jstring result)
{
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
    onDrawingThread([state](PlatformManager& platform) { platform.happySuccessCallback(state == 0); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_onRemoveWebViewCallBack(JNIEnv*, jobject)
{
    onDrawingThread([](PlatformManager& platform) { platform.onRemoveWebView(); });
}

JNIEXPORT void JNICALL Java_com_tavrill_lorvantequibble_jni_PlatformBridge_sendFeedBackContent(JNIEnv* env, jobject, jobjectArray texts)
{
    std::vector<std::string> lines = JniPlatformBridge::toUtf8List(env, texts);
    onDrawingThread([lines = std::move(lines)](PlatformManager& platform) { platform.sendFeedBackContent(lines); });
}

} // extern "C"
