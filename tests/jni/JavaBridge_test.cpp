#include <gtest/gtest.h>

#include <jni.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/ViewTestFixture.h"
#include "common/WireEncoder.h"
#include "data/AppSettings.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/SynDatamanager.h"
#include "data/ViewType.h"
#include "engine/Director.h"
#include "engine/FileAccess.h"
#include "engine/Layer.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/Scheduler.h"
#include "framework/GameApp.h"
#include "framework/ImageUploader.h"
#include "framework/JniNatives.h"
#include "framework/JniPlatformBridge.h"
#include "framework/NativeCallQueue.h"
#include "framework/PicCacheManager.h"
#include "framework/PlatformManager.h"
#include "framework/UploadPortraitDelegate.h"
#include "framework/ViewManager.h"
#include "net/ConnManager.h"
#include "support/TestGameServer.h"
#include "widgets/BaseScene.h"

// The JVM keeps some of its start-up memory for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

namespace {

using Calls = std::vector<std::string>;

const TestGameServer::Key kInitialKey = { 23, 181, 7, 94, 210, 61, 138, 245 };

// One JVM per process (a process cannot create a second one), with JNI checking on.
JavaVM* testVm()
{
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + DICE_JNI_CLASSES;
        std::string check = "-Xcheck:jni";
        std::string reduceSignals = "-Xrs";
        JavaVMOption options[3];
        options[0].optionString = &classPath[0];
        options[1].optionString = &check[0];
        options[2].optionString = &reduceSignals[0];
        JavaVMInitArgs args {};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}

class RecordingUpload : public UploadPortraitDelegate
{
public:
    void onUploadResult(int result) override { results.push_back(result); }
    std::vector<int> results;
};

class JavaBridgeTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        vm = testVm();
        ASSERT_NE(nullptr, vm) << "the JVM did not start";
        ASSERT_EQ(JNI_OK, vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8));
        NativeCallQueue::shared().reset();
        NativeCallQueue::shared().bindDrawingThread();
        // The library's load hook, as the Java part's loadLibrary runs it.
        ASSERT_EQ(JNI_VERSION_1_4, JNI_OnLoad(vm, nullptr));
        ASSERT_TRUE(JniPlatformBridge::shared().hasClass());
        // The load hook registered the natives of both classes; nothing else makes them callable.
        javaClass = env->FindClass(JniPlatformBridge::kClassPath);
        ASSERT_NE(nullptr, javaClass);
        entryClass = env->FindClass(JniNatives::entryClassPath());
        ASSERT_NE(nullptr, entryClass) << "the entry class " << JniNatives::entryClassPath();
        platform().reset();
        takeCalls();
    }
    void TearDown() override
    {
        ImageUploader::getInstance()->setDelegate(nullptr);
        PlatformManager::setBridge(nullptr);
        platform().reset();
        NativeCallQueue::shared().reset();
        if (env != nullptr && javaClass != nullptr) {
            env->UnregisterNatives(javaClass);
            env->DeleteLocalRef(javaClass);
        }
        if (env != nullptr && entryClass != nullptr) {
            env->UnregisterNatives(entryClass);
            env->DeleteLocalRef(entryClass);
        }
        JniPlatformBridge::shared().detach();
        ViewTestFixture::TearDown();
    }

    static PlatformManager& platform() { return *PlatformManager::GetInstance(); }
    static DataManager& store() { return *DataManager::GetInstance(); }

    // What the Java class recorded since the last take.
    Calls takeCalls()
    {
        jmethodID take = env->GetStaticMethodID(javaClass, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(javaClass, take));
        EXPECT_FALSE(env->ExceptionCheck());
        Calls calls = JniPlatformBridge::toUtf8List(env, array);
        env->DeleteLocalRef(array);
        return calls;
    }

    // Has the Java class call one native; returns the native's answer ("" for the void ones).
    std::string invoke(const char* name)
    {
        jmethodID method = env->GetStaticMethodID(javaClass, "invoke", "(Ljava/lang/String;)Ljava/lang/String;");
        jstring arg = JniPlatformBridge::toJava(env, name);
        auto answer = static_cast<jstring>(env->CallStaticObjectMethod(javaClass, method, arg));
        EXPECT_FALSE(env->ExceptionCheck()) << name;
        env->ExceptionClear();
        std::string out = JniPlatformBridge::toUtf8(env, answer);
        env->DeleteLocalRef(arg);
        env->DeleteLocalRef(answer);
        return out;
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass javaClass = nullptr;
    jclass entryClass = nullptr;
};

// Every call into the Java part arrives at its static method, found by name and signature, with its
// arguments whole (texts outside ASCII, a zero character and a character outside the basic plane).
TEST_F(JavaBridgeTest, EveryStaticCallArrivesWithItsArguments)
{
    PlatformBridge& bridge = JniPlatformBridge::shared();
    const std::string nul("a\0b", 3);
    struct Case {
        std::function<bool()> call;
        std::string recorded;
    };
    const Case cases[] = {
        { [&] { return bridge.getLocation(); }, "getLocation" },
        { [&] { return bridge.downlaodNewVersionGame("http://up.example/app"); }, "downlaodNewVersionGame:http://up.example/app" },
        { [&] { return bridge.haveEvaluation("https://rate.example"); }, "haveEvaluation:https://rate.example" },
        { [&] { return bridge.showWebView(); }, "showWebView" },
        { [&] { return bridge.removeWebView(); }, "removeWebView" },
        { [&] { return bridge.sendMsg(); }, "sendMsg" },
        { [&] { return bridge.openCamera(); }, "openCamera" },
        { [&] { return bridge.openPhotos(); }, "openPhotos" },
        { [&] { return bridge.feedback(); }, "feedback" },
        { [&] { return bridge.setPayChannelName("alipay"); }, "setPayChannelName:alipay" },
        { [&] { return bridge.setPublishChannelName("360"); }, "setPublishChannelName:360" },
        { [&] { return bridge.commonPayParam(6.5, "100", "六十钻石", "detail"); }, "commonPayParam:6.5,100,六十钻石,detail" },
        { [&] { return bridge.showMessageBox("提示", "上传失败", 1); }, "showMessageBox:提示,上传失败,1" },
        { [&] { return bridge.setPayOrder("channel=alipay&x=1"); }, "setPayOrder:channel=alipay&x=1" },
        { [&] { return bridge.platformLogin(); }, "platformLogin" },
        { [&] { return bridge.platformSwitchAccount(); }, "platformSwitchAccount" },
        { [&] { return bridge.platformRefreshToken(nul); }, "platformRefreshToken:" + nul },
        { [&] { return bridge.chengMiGame(); }, "chengMiGame" },
        { [&] { return bridge.happyToShare(4); }, "happyToShare:4" },
        { [&] { return bridge.showTip("  \xF0\x9F\x8E\xB2  "); }, "showTip:  \xF0\x9F\x8E\xB2  " },
        { [&] { return bridge.isWeiXinInstalled() == 1; }, "isWeiXinInstalled" },
        { [&] { return bridge.userRegiste(); }, "userRegiste" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        EXPECT_TRUE(c.call());
        EXPECT_EQ(Calls { c.recorded }, takeCalls());
        EXPECT_FALSE(env->ExceptionCheck());
    }
}

// A call whose Java method throws is reported as not taken and leaves no exception behind; without
// the Java class every call is skipped. Many calls in a row leave no local reference behind (the
// JVM's JNI checking would report them).
TEST_F(JavaBridgeTest, ThrowingAndMissingMethodsAreSkipped)
{
    JniPlatformBridge& bridge = JniPlatformBridge::shared();
    EXPECT_FALSE(bridge.showTip("throw"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(Calls { "showTip:throw" }, takeCalls());

    ASSERT_EQ(0, env->PushLocalFrame(16));
    for (int i = 0; i < 300; ++i) {
        bridge.commonPayParam(1.0, "1", "a", "b");
    }
    env->PopLocalFrame(nullptr);
    EXPECT_EQ(300u, takeCalls().size());

    bridge.detach();
    EXPECT_FALSE(bridge.showWebView());
    EXPECT_FALSE(bridge.platformRefreshToken("t"));
    EXPECT_EQ(0, bridge.isWeiXinInstalled());
    EXPECT_EQ(Calls {}, takeCalls());
    // The manager latches no box the Java part never showed.
    platform().showMessageBox("t", "x", kMessageNetError);
    EXPECT_EQ(kMessageNone, platform().getMessageType());
}

// Every native, called from Java on the drawing thread, does its work at once.
TEST_F(JavaBridgeTest, EveryNativeReachesTheClient)
{
    // A local store-login server, and a scene to show the busy indicator and the boxes.
    std::copy(kInitialKey.begin(), kInitialKey.end(), AppSettings::shared().scramblerInitialKey.begin());
    TestGameServer server;
    server.setInitialKey(kInitialKey);
    ASSERT_TRUE(server.start());
    platform().setStoreLoginPort(server.port());
    views().showViewbyName(kViewMainMap);
    runFrames(2);
    BaseScene* scene = views().getCurrentView();
    ASSERT_NE(nullptr, scene);
    store().ServerConfig.set("si", "127.0.0.1");
    store().ServerConfig.set("vu", "up.example");
    store().UiTexts.set("connecterrortip", "网络错误");
    store().UiTexts.set("connecterrorcon", "请检查网络");
    store().self.userId = 321;
    RecordingUpload upload;
    ImageUploader::getInstance()->setDelegate(&upload);
    auto nextFrame = [&](TestGameServer::Frame& frame) {
        for (int i = 0; i < 500; ++i) {
            if (server.nextFrame(frame, 10)) {
                return true;
            }
        }
        return false;
    };
    TestGameServer::Frame frame;

    invoke("initDeviceParame");
    EXPECT_EQ("Pixel 3", platform().getDeviceModule());

    // The store login: identity taken, dispatcher started, 257 with a key block and the text as given.
    const std::string loginText = "uid=7&nick=张三\xF0\x9F\x8E\xB2";
    invoke("platformLoginCallBack");
    EXPECT_EQ("7", platform().getChannelUid());
    EXPECT_EQ("张三\xF0\x9F\x8E\xB2", platform().getChannelNickName());
    EXPECT_TRUE(EventManager::GetInstance()->isProcessing());
    ASSERT_TRUE(nextFrame(frame));
    EXPECT_EQ(257, frame.id);
    ASSERT_EQ(ConnManager::kKeyBlockBytes + 2 + loginText.size(), frame.body.size());
    EXPECT_EQ(wire::WireEncoder().str(loginText).bytes(),
        wire::Bytes(frame.body.begin() + ConnManager::kKeyBlockBytes, frame.body.end()));

    // Location: no fix sends nothing; a fix sends 177 under the switched keys.
    invoke("setLocationNoFix");
    invoke("setLocation");
    ASSERT_TRUE(nextFrame(frame));
    EXPECT_EQ(177, frame.id);
    EXPECT_EQ(wire::WireEncoder().i32(321).f64(31.25).f64(121.5).bytes(), frame.body);

    // A finished payment: the order is kept unconfirmed and sent as 154.
    platform().setPayPlatformName("alipay");
    const std::string order = "channel=alipay&receipt=\xC3\xA9&sig=a==";
    invoke("paidCallBack");
    ASSERT_TRUE(nextFrame(frame));
    EXPECT_EQ(154, frame.id);
    EXPECT_EQ(wire::WireEncoder().str(order).bytes(), frame.body);
    const std::vector<std::string>& kept = SynDatamanager::getInstance()->getLostOrders();
    EXPECT_NE(kept.end(), std::find(kept.begin(), kept.end(), order));

    // The portrait: the path asked for, then the picture saved (busy indicator and upload, which
    // fails here for want of an upload host), or the picker cancelled.
    const std::string path = PicCacheManager::getInstance()->getNewSelfLocalBigPicPath();
    EXPECT_NE(std::string::npos, path.find("321_pic_"));
    EXPECT_EQ(path, invoke("getBigPortraitPicPath"));
    invoke("onGetImageData");
    EXPECT_TRUE(scene->getIsLoad());
    EXPECT_EQ(std::vector<int> { ImageUploader::kFailure }, upload.results);
    invoke("onCancelGetImage");
    EXPECT_FALSE(scene->getIsLoad());

    invoke("onSendMsgCallBack");
    EXPECT_EQ(Calls {}, takeCalls());

    // No network: the current scene's network-error box; Cancel frees it; a new-version box's OK
    // opens the update host.
    invoke("onNetWorkChanged");
    EXPECT_EQ(Calls { "showMessageBox:网络错误,请检查网络,1" }, takeCalls());
    EXPECT_EQ(kMessageNetError, platform().getMessageType());
    invoke("MessageBoxCancelBack");
    EXPECT_EQ(kMessageNone, platform().getMessageType());
    platform().showMessageBox("v", "new", kMessageNewVersion);
    takeCalls();
    invoke("MessageBoxOkCallBack");
    EXPECT_EQ(Calls { "downlaodNewVersionGame:http://up.example" }, takeCalls());

    const size_t postsBefore = posts().size();
    invoke("onShareStateCallBack");
    invoke("sendFeedBackContent");
    ASSERT_EQ(postsBefore + 2, posts().size());
    EXPECT_EQ("HAPPYSHARE_CALLBACK", posts()[postsBefore].name);
    EXPECT_NE(0, posts()[postsBefore].object);
    EXPECT_EQ("PLAYER_FEEDBACK", posts()[postsBefore + 1].name);
    EXPECT_EQ((std::vector<std::string> { "mail@x.org", "", "上传" }), store().feedbackTexts);

    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    platform().showWebView(layer);
    EXPECT_NE(nullptr, findByTag(PlatformManager::kWebViewShadeTag, layer));
    takeCalls();
    invoke("onRemoveWebViewCallBack");
    EXPECT_EQ(nullptr, findByTag(PlatformManager::kWebViewShadeTag, layer));
    EXPECT_FALSE(platform().isWebViewShown());

    // The restart: the session ends (the Java web view closed, the logo screen shown, which hands the
    // channel names to the Java part again).
    invoke("restartGame");
    EXPECT_EQ((Calls { "removeWebView", "setPayChannelName:alipay", "setPublishChannelName:" }), takeCalls());
    EXPECT_EQ(kViewLogo, views().getCurrentViewType());
    EXPECT_TRUE(store().announcementShown);
    server.stop();
}

// The device's start: the activity hands over the language and the density, the renderer's surface
// starts the client on the logo screen in that language, and background and foreground stop and
// start the frame loop.
TEST_F(JavaBridgeTest, EntryNativesStartTheClientInTheDevicesLanguage)
{
    // The class the load hook registered with is the one the package's settings name.
    AppSettings settings;
    ASSERT_TRUE(settings.loadFromFile(std::string(DICE_RESOURCES) + "/settings.json"));
    EXPECT_EQ(settings.javaEntryClass, JniNatives::entryClassPath());

    resetEngine();
    GameApp::resetInstance();
    engine::FileAccess::shared().setPackageRoot(DICE_RESOURCES);
    jmethodID start = env->GetStaticMethodID(entryClass, "start", "(Ljava/lang/String;III)V");
    ASSERT_NE(nullptr, start);
    jstring tag = JniPlatformBridge::toJava(env, "zh-CN");
    env->CallStaticVoidMethod(entryClass, start, tag, 480, 1280, 720);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(tag);

    GameApp* app = GameApp::instance();
    ASSERT_NE(nullptr, app);
    EXPECT_EQ(engine::Application::kLanguageChinese, app->languageCode());
    EXPECT_EQ(480, app->dpi());
    EXPECT_EQ(1280, engine::Director::shared().frameSize().width);
    EXPECT_EQ(kViewLogo, views().getCurrentViewType());
    // The logo screen read the Chinese package files.
    EXPECT_EQ(engine::Application::kLanguageChinese, store().languageIndex);
    EXPECT_EQ("网络错误", store().UiTexts.get("connecterrortip"));

    const auto call = [&](const char* name) {
        env->CallStaticVoidMethod(entryClass, env->GetStaticMethodID(entryClass, name, "()V"));
        ASSERT_FALSE(env->ExceptionCheck()) << name;
    };
    call("background");
    EXPECT_FALSE(engine::Director::shared().isAnimating());
    call("foreground");
    EXPECT_TRUE(engine::Director::shared().isAnimating());
    GameApp::resetInstance();
}

// A native called on another Java thread touches nothing there: its work waits for the drawing
// thread's next pass between frame steps.
TEST_F(JavaBridgeTest, NativeFromAnotherThreadWaitsForTheDrawingThread)
{
    platform().setDeviceModule("before");
    jmethodID other = env->GetStaticMethodID(javaClass, "initDeviceParameFromOtherThread", "(Ljava/lang/String;)V");
    ASSERT_NE(nullptr, other);
    jstring model = JniPlatformBridge::toJava(env, "from another thread");
    env->CallStaticVoidMethod(javaClass, other, model);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(model);
    EXPECT_EQ("before", platform().getDeviceModule());
    EXPECT_EQ(1u, NativeCallQueue::shared().pending());
    // The load hook registered the pass with the director.
    engine::Director::shared().runBetweenSteps();
    EXPECT_EQ("from another thread", platform().getDeviceModule());
    EXPECT_EQ(0u, NativeCallQueue::shared().pending());
}

} // namespace
