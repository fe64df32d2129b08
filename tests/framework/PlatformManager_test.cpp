/*
 * Drives the platform manager from both sides: tests call its methods as the game does and its
 * callbacks as the Java part does, while a recording bridge takes the outgoing calls. Each
 * recorded call becomes one line of text, so comparing whole lists also catches extra and
 * misordered calls. Other effects are read back from the shared store, the user defaults, the
 * posted events and the scene on show. Those objects outlive a test, so the fixture resets shared
 * state around each one and the table loops clear leftovers between rows. The text conversion test
 * at the end needs no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/ViewTestFixture.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/SynDatamanager.h"
#include "data/ViewType.h"
#include "engine/ColorLayer.h"
#include "engine/LabelWidget.h"
#include "engine/Layer.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefaults.h"
#include "engine/Widget.h"
#include "framework/ImageUploader.h"
#include "framework/JavaText.h"
#include "framework/NativeCallQueue.h"
#include "framework/PicCacheManager.h"
#include "framework/PlatformBridge.h"
#include "framework/PlatformManager.h"
#include "framework/UploadPortraitDelegate.h"
#include "framework/ViewManager.h"
#include "net/ConnManager.h"
#include "widgets/BaseScene.h"
#include "widgets/HappybuyLayer.h"
#include "widgets/HappyshareLayer.h"

namespace {

using Calls = std::vector<std::string>;

// Plays the Java part: writes down every call as "name:arg,arg"; methods named in `missing` are
// absent (the call is not taken).
class RecordingBridge : public PlatformBridge
{
public:
    // Lines stand in call order. Tests clear the list just before the step they judge, so calls
    // made while setting up a scene or dialog do not count.
    Calls calls;
    // Matched against the whole method name, without arguments, for example "showMessageBox".
    std::set<std::string> missing;
    // The answer isWeiXinInstalled gives while that method is present. The manager takes 1 as
    // installed; the tests also try 0 and 2.
    int weiXin = 0;

    // Every override goes through here, and the result is what the manager sees as "the call was
    // taken". A call without arguments is recorded as the bare name, while one empty argument
    // still adds the colon, giving "setPayChannelName:".
    bool take(const std::string& name, const std::vector<std::string>& args = {})
    {
        // An absent method returns before anything is recorded, so it leaves no line in `calls`.
        if (missing.count(name) != 0) {
            return false;
        }
        std::string line = name;
        for (size_t i = 0; i < args.size(); ++i) {
            // A colon goes before the first argument and a comma before each later one. Nothing is
            // escaped, so a comma inside an argument reads like a separator.
            line += (i == 0 ? ":" : ",") + args[i];
        }
        calls.push_back(line);
        return true;
    }

    bool getLocation() override { return take("getLocation"); }
    bool downlaodNewVersionGame(const std::string& url) override { return take("downlaodNewVersionGame", { url }); }
    bool haveEvaluation(const std::string& url) override { return take("haveEvaluation", { url }); }
    bool showWebView() override { return take("showWebView"); }
    bool removeWebView() override { return take("removeWebView"); }
    bool sendMsg() override { return take("sendMsg"); }
    bool openCamera() override { return take("openCamera"); }
    bool openPhotos() override { return take("openPhotos"); }
    bool feedback() override { return take("feedback"); }
    bool setPayChannelName(const std::string& name) override { return take("setPayChannelName", { name }); }
    bool setPublishChannelName(const std::string& name) override { return take("setPublishChannelName", { name }); }
    bool commonPayParam(double price, const std::string& id, const std::string& text, const std::string& detail) override
    {
        // std::to_string prints a double with six decimals, so a price of 6.5 is recorded as
        // "6.500000".
        return take("commonPayParam", { std::to_string(price), id, text, detail });
    }
    bool showMessageBox(const std::string& title, const std::string& text, int buttons) override
    {
        return take("showMessageBox", { title, text, std::to_string(buttons) });
    }
    bool setPayOrder(const std::string& order) override { return take("setPayOrder", { order }); }
    bool platformLogin() override { return take("platformLogin"); }
    bool platformSwitchAccount() override { return take("platformSwitchAccount"); }
    bool platformRefreshToken(const std::string& token) override { return take("platformRefreshToken", { token }); }
    bool chengMiGame() override { return take("chengMiGame"); }
    bool happyToShare(int kind) override { return take("happyToShare", { std::to_string(kind) }); }
    bool showTip(const std::string& tip) override { return take("showTip", { tip }); }
    // The query is recorded like any other call, whatever the answer. When the method is absent
    // the answer is 0, regardless of `weiXin`.
    int isWeiXinInstalled() override { return take("isWeiXinInstalled") ? weiXin : 0; }
    bool userRegiste() override { return take("userRegiste"); }
};

// Keeps the results in the order they arrive, so that comparing the whole list also shows how many
// times the delegate was told.
class RecordingUpload : public UploadPortraitDelegate
{
public:
    void onUploadResult(int result) override { results.push_back(result); }
    std::vector<int> results;
};

class PlatformManagerTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        NativeCallQueue::shared().reset();
        // A call posted from the bound thread runs at once, so anything the manager posts from the
        // test's own thread is done before the next check, without a drain.
        NativeCallQueue::shared().bindDrawingThread();
        platform().reset();
        // The unconfirmed orders one case leaves behind are not the next case's.
        SynDatamanager::getInstance()->reset();
        // The manager is given the address of a fixture member, so TearDown has to take it back
        // before the fixture is destroyed.
        PlatformManager::setBridge(&bridge);
    }
    void TearDown() override
    {
        // A test's delegate is a local of its body and has ended by now; the uploader outlives the
        // test and must not keep its address.
        ImageUploader::getInstance()->setDelegate(nullptr);
        PlatformManager::setBridge(nullptr);
        platform().reset();
        NativeCallQueue::shared().reset();
        ViewTestFixture::TearDown();
    }

    // What the rest of the client shows of the manager's last steps: a session ended (the fresh store
    // marks the announcement as seen and the logo screen is the current view), the dispatcher running.
    static bool sessionEnded() { return DataManager::GetInstance()->announcementShown && views().getCurrentViewType() == kViewLogo; }

    // A scene shown through the view manager, entered.
    BaseScene* showScene()
    {
        views().showViewbyName(kViewMainMap);
        runFrames(2);
        return views().getCurrentView();
    }

    static PlatformManager& platform() { return *PlatformManager::GetInstance(); }
    // Looks the store up at each call. Tests destroy the instance midway, and a reference kept
    // across that would point at a dead object.
    static DataManager& store() { return *DataManager::GetInstance(); }

    // Each test gets a new fixture object, so `calls`, `missing` and `weiXin` start from their
    // defaults.
    RecordingBridge bridge;
};

// What each step of a message-box sequence hands to the Java part and to the rest of the client.
TEST_F(PlatformManagerTest, MessageBoxLatch)
{
    struct Step {
        char action; // 's' show a box of `kind`, 'o' OK, 'c' Cancel, 'r' restart from the Java part
        // Read by 's' steps alone; the other actions carry kMessageNone as a filler.
        MessageType kind;
        // Leaves out the calls that come with a session end; the loop below appends those when
        // `endsSession` is set.
        Calls javaCalls; // calls the step made
        bool endsSession;
        // The kind the manager must report after the step. kMessageNone means the latch is free
        // and another box can be shown.
        MessageType after;
    };
    struct Case {
        const char* name;
        // Stored just before an 'o' step. An empty text leaves the key unset, which is how the
        // case without an update host is made.
        std::string updateHost; // "vu"
        std::set<std::string> missing;
        std::vector<Step> steps;
    };
    // The expected texts carry the numeric value of the message kind: kMessageConnectFailed has
    // the value 2, so its box is "t2" / "x2" and the line ends with the button count 1.
    // Renumbering the enum therefore changes these expectations.
    const Case cases[] = {
        { "connection failed: OK ends the session", "", {},
            { { 's', kMessageConnectFailed, { "showMessageBox:t2,x2,1" }, false, kMessageConnectFailed },
                { 'o', kMessageNone, {}, true, kMessageNone } } },
        { "network error: OK ends the session", "", {},
            { { 's', kMessageNetError, { "showMessageBox:t5,x5,1" }, false, kMessageNetError },
                { 'o', kMessageNone, {}, true, kMessageNone } } },
        { "new version: OK opens the update host", "up.example", {},
            { { 's', kMessageNewVersion, { "showMessageBox:t3,x3,1" }, false, kMessageNewVersion },
                { 'o', kMessageNone, { "downlaodNewVersionGame:http://up.example" }, false, kMessageNone } } },
        { "new version without an update host: OK opens nothing", "", {},
            { { 's', kMessageNewVersion, { "showMessageBox:t3,x3,1" }, false, kMessageNewVersion },
                { 'o', kMessageNone, {}, false, kMessageNone } } },
        { "maintenance up: a network error is not shown, then is after OK", "", {},
            { { 's', kMessageServerMaintenance, { "showMessageBox:t4,x4,1" }, false, kMessageServerMaintenance },
                { 's', kMessageNetError, {}, false, kMessageServerMaintenance },
                { 'o', kMessageNone, {}, false, kMessageNone },
                { 's', kMessageNetError, { "showMessageBox:t5,x5,1" }, false, kMessageNetError } } },
        { "upload failed: Cancel frees the latch and does nothing else", "", {},
            { { 's', kMessagePortraitUploadFailed, { "showMessageBox:t1,x1,1" }, false, kMessagePortraitUploadFailed },
                { 'c', kMessageNone, {}, false, kMessageNone },
                { 's', kMessageConnectFailed, { "showMessageBox:t2,x2,1" }, false, kMessageConnectFailed },
                { 'c', kMessageNone, {}, false, kMessageNone } } },
        { "OK with no box up does nothing", "up.example", {},
            { { 'o', kMessageNone, {}, false, kMessageNone } } },
        { "restart from the Java part ends the session with or without a box", "", {},
            { { 'r', kMessageNone, {}, true, kMessageNone },
                { 's', kMessageServerMaintenance, { "showMessageBox:t4,x4,1" }, false, kMessageServerMaintenance },
                { 'r', kMessageNone, {}, true, kMessageNone } } },
        { "a Java part without the box method does not latch", "", { "showMessageBox" },
            { { 's', kMessageServerMaintenance, {}, false, kMessageNone },
                { 's', kMessageNetError, {}, false, kMessageNone } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the latch, since a case may end with its box still up, as the maintenance case
        // does.
        platform().reset();
        bridge.missing = c.missing;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            bridge.calls.clear();
            // A new store for each step, so that an announcementShown set by an earlier session
            // end cannot pass for this step's. It also drops "vu", which is why the host is set
            // again right before OK.
            DataManager::destoryInstance();
            const std::string n = std::to_string(static_cast<int>(step.kind));
            switch (step.action) {
            case 's': platform().showMessageBox("t" + n, "x" + n, step.kind); break;
            case 'o':
                if (!c.updateHost.empty()) {
                    store().ServerConfig.set("vu", c.updateHost);
                }
                platform().onMessageOkCallback();
                break;
            case 'c': platform().onMessageCancelCallback(); break;
            case 'r': platform().restartGame(); break;
            }
            // A session end closes the Java web view, and the logo screen it returns to hands the
            // channel names to the Java part again.
            Calls expected = step.javaCalls;
            if (step.endsSession) {
                // Both names are empty in these cases, so their lines end in a bare colon. They go
                // after the step's own calls because the lists are compared in order.
                expected.insert(expected.end(), { "removeWebView", "setPayChannelName:", "setPublishChannelName:" });
            }
            EXPECT_EQ(expected, bridge.calls);
            // Compared both ways: a step not marked as ending the session fails here if it does
            // end it.
            EXPECT_EQ(step.endsSession, sessionEnded());
            EXPECT_EQ(step.after, platform().getMessageType());
            // Takes the logo screen off as the current view; otherwise sessionEnded() could see it
            // again in the next step.
            views().reset();
        }
    }
}

// The rows fix how the login text is read: it is cut at "&", then each piece at its first "=", so
// "uid=a==" gives "a==". A key counts when it contains "uid" or "nick", as "channel_uid" and
// "nickname" do. Pieces without "=" and unrelated keys change nothing.
TEST_F(PlatformManagerTest, StoreLoginTextSetsUserIdAndNickname)
{
    struct Case {
        const char* text;
        const char* uid;
        const char* nick;
    };
    // The identity starts as "old" / "old" for every case.
    const Case cases[] = {
        { "uid=7&nick=Ann", "7", "Ann" },
        { "nick=squid&uid=3", "3", "squid" },
        { "tok=a==", "old", "old" },
        { "uid=a==&nick=b=c", "a==", "b=c" },
        { "uid7&nickAnn", "old", "old" },
        { "uid=&nick=", "", "" },
        { "channel_uid=u1&&nickname=N&x", "u1", "N" },
        { "", "old", "old" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from "old" tells the two outcomes apart: "old" afterwards means the field was
        // not touched, "" means it was set to an empty value.
        platform().setChannelUid("old");
        platform().setChannelNickName("old");
        platform().initPlatformParam(c.text);
        EXPECT_EQ(c.uid, platform().getChannelUid());
        EXPECT_EQ(c.nick, platform().getChannelNickName());
    }
}

// Two early exits of the store login. With the success flag set, the identity is taken over but
// the dispatcher stays off; with the flag clear and no usable host, the dispatcher is already
// running when the login stops.
TEST_F(PlatformManagerTest, StoreLoginStopsAfterAnEarlierSuccessOrWithoutAServer)
{
    // Already logged in with the store: only the identity changes.
    userDefaults().setBool("platformLogin", true);
    platform().handlePlatformLogin("uid=9&nick=Bo");
    EXPECT_EQ("9", platform().getChannelUid());
    EXPECT_FALSE(EventManager::GetInstance()->isProcessing());

    // No store-login server, or one that is not a plain host: the dispatcher starts, nothing else.
    userDefaults().setBool("platformLogin", false);
    // The empty entry stands for a key that is not set at all. The others break the host form with
    // a space, a semicolon and a leading hyphen.
    for (const char* host : { "", "bad host", "evil;rm", "-x" }) {
        SCOPED_TRACE(host);
        // Stops the dispatcher left running by the previous round, so that isProcessing() below
        // shows what this round's login did.
        engine::Scheduler::shared().unscheduleUpdate(EventManager::GetInstance());
        store().ServerConfig.clear();
        if (host[0] != '\0') {
            store().ServerConfig.set("si", host);
        }
        platform().handlePlatformLogin("uid=1");
        EXPECT_TRUE(EventManager::GetInstance()->isProcessing());
    }
}

// Names match by containment and with case: "xx91yy" and "a360b" count, while "36", "9_1" and
// "OPPO" do not.
TEST_F(PlatformManagerTest, StoreLoginChannels)
{
    const std::pair<const char*, bool> cases[] = {
        { "dangle", true }, { "wandoujia", true }, { "itools", true }, { "oppo_store", true }, { "jinli", true },
        { "huawei", true }, { "xx91yy", true }, { "360", true }, { "a360b", true },
        { "", false }, { "google", false }, { "9_1", false }, { "36", false }, { "OPPO", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, PlatformManager::isStoreLoginChannel(c.first)) << c.first;
    }
    // The form without an argument judges the channel type set on the manager, by the same
    // containment.
    platform().setChannelType("huawei-cn");
    EXPECT_TRUE(platform().isStoreLoginChannel());
}

// Four fields joined by three bars: device, channel, user id, nickname. An empty field keeps its
// place, so with no identity yet the text ends in two bars.
TEST_F(PlatformManagerTest, DeviceChannelParamKeepsEmptyFields)
{
    platform().setDeviceModule("Pixel 3");
    platform().setChannelType("360");
    EXPECT_EQ("Pixel 3|360||", platform().getDeviceChannelParam());
    platform().initPlatformParam("uid=42&nick=Ann");
    EXPECT_EQ("Pixel 3|360|42|Ann", platform().getDeviceChannelParam());
    // A bar inside a piece cannot shift the server's fields.
    platform().setDeviceModule("Odd|Model");
    // Bars in the device name and in the nickname each turn into a space, so the result still
    // holds exactly three.
    platform().initPlatformParam("uid=42&nick=A|B");
    EXPECT_EQ("Odd Model|360|42|A B", platform().getDeviceChannelParam());
    EXPECT_EQ("", platform().getDeviceToken());
}

// init() copies the two channel names into the manager and the shop switch into the store, then
// hands both names to the Java part, pay channel first.
TEST_F(PlatformManagerTest, InitTakesTheChannelConfigurationAndTellsTheJavaPart)
{
    store().ChannelConfig.set("paychanelname", "alipay");
    store().ChannelConfig.set("publishchannelname", "oppo");
    store().ChannelConfig.set("shopnotopen", "1");
    platform().init();
    EXPECT_EQ("alipay", platform().getPayPlatformName());
    EXPECT_EQ("oppo", platform().getChannelType());
    // The switch arrives as text and is stored as a number: "1" becomes 1.
    EXPECT_EQ(1, store().shopNotOpen);
    EXPECT_EQ((Calls { "setPayChannelName:alipay", "setPublishChannelName:oppo" }), bridge.calls);

    // Keys that are absent leave the names as they were; a switch that is no number keeps the shop open.
    DataManager::destoryInstance();
    store().ChannelConfig.set("shopnotopen", "closed");
    bridge.calls.clear();
    platform().init();
    // The names survive because they live in the manager, not in the store that was just
    // destroyed. They are also sent to the Java part again, although no key supplied them this
    // time.
    EXPECT_EQ("alipay", platform().getPayPlatformName());
    EXPECT_EQ(0, store().shopNotOpen);
    EXPECT_EQ((Calls { "setPayChannelName:alipay", "setPublishChannelName:oppo" }), bridge.calls);
}

TEST_F(PlatformManagerTest, WebViewShadeComesAndGoesOnce)
{
    engine::Scene* scene = startSceneWith(engine::Layer::create());
    // The scene's first child is taken to be the layer just handed in; the casts to engine::Layer
    // below rely on that.
    engine::Node* layer = scene->getChildren().front();
    platform().showWebView(static_cast<engine::Layer*>(layer));
    EXPECT_TRUE(platform().isWebViewShown());
    EXPECT_EQ(Calls { "showWebView" }, bridge.calls);
    // Looked up under the layer rather than the whole scene, which shows that the shade is a child
    // of the layer passed to showWebView.
    engine::Node* shade = findByTag(PlatformManager::kWebViewShadeTag, layer);
    ASSERT_NE(nullptr, shade);
    EXPECT_EQ(PlatformManager::kWebViewShadeZ, shade->getZOrder());
    EXPECT_TRUE(engine::Color4B(10, 10, 10, 180) == static_cast<engine::ColorLayer*>(shade)->getFillColor());

    // Showing again replaces the shade rather than stacking a second one.
    platform().showWebView(static_cast<engine::Layer*>(layer));
    // Counts by tag, because a plain lookup would also succeed with two shades stacked.
    EXPECT_EQ(1u, findAll([](const engine::Node* n) { return n->getTag() == PlatformManager::kWebViewShadeTag; }, layer).size());

    // The Java part closes the view: the shade goes; a second close does nothing.
    platform().onRemoveWebView();
    EXPECT_FALSE(platform().isWebViewShown());
    EXPECT_EQ(nullptr, findByTag(PlatformManager::kWebViewShadeTag, layer));
    platform().onRemoveWebView();
    EXPECT_EQ(nullptr, platform().getWebViewShade());

    // A shade whose scene has gone is forgotten: the close after a scene change touches nothing.
    platform().showWebView(static_cast<engine::Layer*>(layer));
    // Replaces the scene while the shade is still up. After the two frames the manager must report
    // no shade instead of holding a pointer into the old scene.
    startSceneWith(engine::Layer::create());
    runFrames(2);
    EXPECT_EQ(nullptr, platform().getWebViewShade());
    platform().onRemoveWebView();
    bridge.calls.clear();
    // Unlike onRemoveWebView, which is the notice coming from the Java part, this is the request
    // going out to it. It is sent even though no shade is left.
    platform().removeWebView();
    EXPECT_EQ(Calls { "removeWebView" }, bridge.calls);
    EXPECT_FALSE(platform().isWebViewShown());
}

TEST_F(PlatformManagerTest, FeedbackShareAndPortraitCallbacks)
{
    // Old content that must be gone afterwards: new feedback replaces the list and does not append
    // to it. The empty middle text is kept as an entry of its own.
    store().feedbackTexts = { "stale" };
    platform().sendFeedBackContent({ "contact", "", "text" });
    EXPECT_EQ((std::vector<std::string> { "contact", "", "text" }), store().feedbackTexts);
    platform().happySuccessCallback(true);
    platform().happySuccessCallback(false);
    // Events may have been posted before this test's three, so they are counted back from the end.
    // The assertion also keeps the unsigned n - 3 from wrapping around.
    ASSERT_GE(posts().size(), 3u);
    const size_t n = posts().size();
    EXPECT_EQ("PLAYER_FEEDBACK", posts()[n - 3].name);
    EXPECT_EQ("HAPPYSHARE_CALLBACK", posts()[n - 2].name);
    // The share result travels in the event's object: non-zero for success, 0 for failure.
    EXPECT_NE(0, posts()[n - 2].object);
    EXPECT_EQ("HAPPYSHARE_CALLBACK", posts()[n - 1].name);
    EXPECT_EQ(0, posts()[n - 1].object);

    store().UiTexts.set("roomsharefailed", "分享失败");
    platform().shareTip();
    // The tip text is padded with spaces on both sides before it goes to the Java part.
    EXPECT_EQ(Calls { "showTip:        分享失败        " }, bridge.calls);

    // The portrait: the path where the Java part saves it, then the blocking busy indicator and the
    // upload of the own user from that path (here without an upload host, so the upload fails); a
    // cancelled picker takes the indicator away.
    BaseScene* scene = showScene();
    ASSERT_NE(nullptr, scene);
    store().self.userId = 77;
    const std::string path = PicCacheManager::getInstance()->getNewSelfLocalBigPicPath();
    EXPECT_NE(std::string::npos, path.find("77_pic_"));
    EXPECT_EQ(path, PlatformManager::getBigPortraitPicPath());
    RecordingUpload upload;
    ImageUploader::getInstance()->setDelegate(&upload);
    platform().uploadFile();
    // The failure is reported before uploadFile returns, as no frame is run in between.
    EXPECT_EQ(std::vector<int> { ImageUploader::kFailure }, upload.results);
    // The failed upload leaves the indicator up here; the cancel that follows is what removes it.
    EXPECT_TRUE(scene->getIsLoad());
    platform().onCancelGetImage();
    EXPECT_FALSE(scene->getIsLoad());
}

TEST_F(PlatformManagerTest, ChannelBoundCallsAndWeChat)
{
    // This call needs the channel to be exactly "360". "360x" makes no call here, although
    // containment would accept it as a store-login channel. An empty address likewise opens
    // nothing, so one line is expected in all.
    platform().setChannelType("360x");
    platform().platFormChengMi();
    platform().setChannelType("360");
    platform().platFormChengMi();
    platform().openUrl("");
    EXPECT_EQ(Calls { "chengMiGame" }, bridge.calls);

    EXPECT_FALSE(platform().isInstallWx());
    bridge.weiXin = 1;
    EXPECT_TRUE(platform().isInstallWx());
    // Any answer other than 1 must not count as installed, so the check is for equality and not
    // for non-zero.
    bridge.weiXin = 2;
    EXPECT_FALSE(platform().isInstallWx());
    // With no bridge at all the answer is false, the same as for an absent method.
    PlatformManager::setBridge(nullptr);
    EXPECT_FALSE(platform().isInstallWx());
}

// Follows a payment in two halves: handlePaidResult takes the store's result, and setPaidOrder
// takes the server's answer to it. The pay platform set on the manager decides the behaviour in
// both.
TEST_F(PlatformManagerTest, PaymentResultAndItsAnswer)
{
    BaseScene* scene = showScene();
    ASSERT_NE(nullptr, scene);
    store().self.userId = 5;

    // The store's result: which orders wait for confirmation, and which platforms wait with the
    // blocking indicator while the Java part completes the payment.
    struct Paid {
        const char* platform;
        // True when the order must be in the list of unconfirmed orders afterwards.
        bool kept;
        bool busy;
    };
    // "jinli_pay" behaves as a jinli platform, so the name is matched by containment. "dangle" is
    // the row where the order is neither kept nor waited for.
    const Paid paid[] = {
        { "alipay", true, false }, { "dangle", false, false }, { "yilian", false, true }, { "jinli_pay", false, true },
        { "mm", true, false },
    };
    for (const Paid& c : paid) {
        SCOPED_TRACE(c.platform);
        // Clears the indicator a previous row may have turned on, such as "yilian" before
        // "jinli_pay".
        scene->loadEnd();
        platform().setPayPlatformName(c.platform);
        const std::string result = std::string("r-") + c.platform;
        platform().handlePaidResult(result);
        const std::vector<std::string>& kept = SynDatamanager::getInstance()->getLostOrders();
        // An order is the platform and the raw result in one text, for example
        // "channel=alipay&r-alipay". The list grows from row to row, so the exact text is searched
        // for instead of comparing the whole list.
        const std::string order = "channel=" + std::string(c.platform) + "&" + result;
        EXPECT_EQ(c.kept, std::find(kept.begin(), kept.end(), order) != kept.end());
        EXPECT_EQ(c.busy, scene->getIsLoad());
    }

    // The server's answer: a refusal shows "failedpaidtips"; on the platforms that complete in the Java
    // part the indicator goes and the order is handed over.
    struct Answer {
        const char* platform;
        // 1 is acceptance; the rows use 0 and 2 as refusals.
        int result;
        bool notice;
        // The loop turns the indicator on before each answer, so true means the answer left it
        // alone.
        bool busyAfter;
        Calls javaCalls;
    };
    // In the last row the order is handed to the Java part although it was refused, and its text
    // still says yilian while the platform is jinli. So the manager's platform name picks the
    // path, and the order text passes through unchanged.
    const Answer answers[] = {
        { "alipay", 1, false, true, {} },
        { "alipay", 0, true, true, {} },
        { "dangle", 2, true, true, {} },
        { "yilian", 1, false, false, { "setPayOrder:channel=yilian&r" } },
        { "jinli", 0, true, false, { "setPayOrder:channel=yilian&r" } },
    };
    store().UiTexts.set("failedpaidtips", "付款失败");
    for (const Answer& c : answers) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.result));
        // A notice left by an earlier refusal would otherwise be found again and counted for this
        // row.
        if (engine::Node* notice = findByTag(BaseScene::kNoticeTag, scene)) {
            notice->removeFromParent();
        }
        scene->loadStart(true, 30);
        bridge.calls.clear();
        platform().setPayPlatformName(c.platform);
        platform().setPaidOrder("channel=yilian&r", c.result);
        EXPECT_EQ(c.notice, findByTag(BaseScene::kNoticeTag, scene) != nullptr);
        EXPECT_EQ(c.busyAfter, scene->getIsLoad());
        EXPECT_EQ(c.javaCalls, bridge.calls);
        // The paid flag is set for result 1 alone, but the order text is stored for a refusal as
        // well.
        EXPECT_EQ(c.result == 1, store().pendingPaidOrder);
        EXPECT_EQ("channel=yilian&r", store().pendingOrderId);
    }
}

// A shop item with distinct texts, so that the Java call shows which of them it carries.
PackageShopItem diamondItem()
{
    PackageShopItem item;
    item.offerId = 42;
    item.priceKind = 1;
    item.goods = -1;
    item.picture = "pic";
    item.goodsName = "name";
    item.text = "text";
    item.description = "desc";
    item.price = 6.5;
    return item;
}

// Compares the characters through std::string; comparing the two pointers could fail for equal
// texts.
bool isKind(const engine::Node* node, const char* kind) { return std::string(node->kindName()) == kind; }

// The purchase and share dialogs with their real layouts.
class PaymentDialogTest : public PlatformManagerTest
{
protected:
    // Replaces the base fixture's setup, so the dialogs find the named buttons and labels that
    // these tests tap and read.
    Setup setup() const override { return packageSetup(); }
};

TEST_F(PaymentDialogTest, PurchaseStartsByPlatformAndShopSwitch)
{
    // Of the item, the call carries the price, the offer id, the goods name and the description.
    // "pic" and "text" must not appear.
    const std::string javaPay = "commonPayParam:6.500000,42,name,desc";
    struct Case {
        const char* name;
        // Any non-zero value closes the shop, as the rows with 1 and -1 show. The switch is looked
        // at before the platform, so a closed shop never gets as far as the method dialog.
        int shopNotOpen;
        const char* platform;
        const char* notice; // the current scene's text notice, or null for none
        bool dialog;
        Calls javaCalls;
    };
    const Case cases[] = {
        { "a store platform pays at once", 0, "mm", nullptr, false, { javaPay } },
        { "an empty platform name pays at once", 0, "", nullptr, false, { javaPay } },
        { "alipay asks for the method", 0, "alipay", nullptr, true, {} },
        { "a name holding yilian asks for the method", 0, "xyilian", nullptr, true, {} },
        { "closed shop", 1, "mm", "此功能暂未开放", false, {} },
        { "closed shop before the method dialog", -1, "alipay", "此功能暂未开放", false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseScene* scene = showScene();
        ASSERT_NE(nullptr, scene);
        bridge.calls.clear();
        store().shopNotOpen = c.shopNotOpen;
        platform().setPayPlatformName(c.platform);
        platform().buyGameProduct(diamondItem());
        runFrames(1);
        EXPECT_EQ(c.javaCalls, bridge.calls);
        engine::Node* dialog = findNode([](const engine::Node* n) { return isKind(n, "HappybuyLayer"); }, scene);
        EXPECT_EQ(c.dialog, dialog != nullptr);
        engine::Node* notice = findByTag(BaseScene::kNoticeTag, scene);
        EXPECT_EQ(c.notice != nullptr, notice != nullptr);
        if (notice != nullptr) {
            // The notice and the dialog are taken away so that the next row's lookups cannot find
            // them if the same scene is shown again.
            notice->removeFromParent();
        }
        if (dialog != nullptr) {
            dialog->removeFromParent();
        }
    }
}

// Goes through three purchases in a row. The choice made in one dialog becomes the manager's
// platform name and steers how later results are handled, so the order of the blocks matters.
TEST_F(PaymentDialogTest, PayMethodDialogChoosesThePlatformForTheRestOfTheRun)
{
    BaseScene* scene = showScene();
    ASSERT_NE(nullptr, scene);
    store().self.userId = 5;
    store().UiTexts.set("roompaytitle", "选择支付方式");
    platform().setPayPlatformName("alipay");
    // Counts anew at each call, so it can be asked before and after a tap.
    auto dialogs = [&] { return findAll([](const engine::Node* n) { return isKind(n, "HappybuyLayer"); }, scene).size(); };

    // Closing pays nothing and keeps the platform.
    platform().buyGameProduct(diamondItem());
    runFrames(2);
    ASSERT_EQ(1u, dialogs());
    EXPECT_EQ("选择支付方式", findWidgetAs<engine::LabelWidget>("tfTitle")->text());
    tapWidget("btnClose");
    runFrames(1);
    EXPECT_EQ(0u, dialogs());
    EXPECT_EQ(Calls {}, bridge.calls);
    EXPECT_EQ("alipay", platform().getPayPlatformName());

    // Choosing yilian: the name is stored for the Java part, then the payment starts.
    platform().buyGameProduct(diamondItem());
    runFrames(2);
    tapWidget("btnYilian");
    runFrames(1);
    EXPECT_EQ(0u, dialogs());
    EXPECT_EQ(Calls { "commonPayParam:6.500000,42,name,desc" }, bridge.calls);
    EXPECT_EQ("yilian", platform().getPayPlatformName());
    // Checks the stored copy as well as the name in the manager.
    EXPECT_EQ("yilian", engine::UserDefaults::shared().getString("pay_platform_temp-yali"));

    // Its result is not kept, waits with the busy indicator, and the next purchase asks again.
    platform().handlePaidResult("r1");
    EXPECT_TRUE(SynDatamanager::getInstance()->getLostOrders().empty());
    EXPECT_TRUE(scene->getIsLoad());
    platform().setPaidOrder("channel=yilian&r1", 1);
    EXPECT_FALSE(scene->getIsLoad());
    // The name is now "yilian", which is one of the platforms that ask for the method, so the
    // dialog opens again instead of paying at once.
    platform().buyGameProduct(diamondItem());
    runFrames(2);
    EXPECT_EQ(1u, dialogs());

    // Choosing alipay: the order is kept, and two different results are two orders.
    tapWidget("btnZfb");
    runFrames(1);
    EXPECT_EQ("alipay", engine::UserDefaults::shared().getString("pay_platform_temp-yali"));
    // No answer comes between the two results, so both must be waiting, in the order they arrived.
    platform().handlePaidResult("r2");
    platform().handlePaidResult("r3");
    EXPECT_EQ((std::vector<std::string> { "channel=alipay&r2", "channel=alipay&r3" }),
        SynDatamanager::getInstance()->getLostOrders());
}

// The two WeChat buttons depend on the bridge's answer: with 0 they are dimmed, share nothing and
// leave the dialog open. The other working buttons ignore the answer, and btn_wb does nothing even
// when WeChat is present.
TEST_F(PaymentDialogTest, ShareDialogButtonsByWeChat)
{
    store().UiTexts.set("roomshare_qq", "QQ");
    struct Case {
        const char* button;
        int weChat;
        const char* share; // the Java call, or null when the button does nothing
        bool closes;
    };
    const Case cases[] = {
        { "btn_wx", 1, "happyToShare:1", true },
        { "btn_py", 1, "happyToShare:2", true },
        { "btn_wx", 0, nullptr, false },
        { "btn_py", 0, nullptr, false },
        { "btn_qq", 0, "happyToShare:3", true },
        { "btn_kj", 0, "happyToShare:4", true },
        { "btn_sms", 0, "happyToShare:6", true },
        { "btn_wb", 1, nullptr, false },
        { "btnClose", 1, nullptr, true },
    };
    const engine::Color3B grey(131, 131, 131);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " wechat " + std::to_string(c.weChat));
        BaseScene* scene = showScene();
        ASSERT_NE(nullptr, scene);
        // Has to be set before the dialog is created, because its colours and buttons depend on
        // the answer.
        bridge.weiXin = c.weChat;
        HappyshareLayer* dialog = HappyshareLayer::create();
        ASSERT_NE(nullptr, dialog);
        scene->addChild(dialog, 100);
        runFrames(2);
        EXPECT_EQ("QQ", findWidgetAs<engine::LabelWidget>("tf_qq")->text());
        const bool weChatGrey = findWidget("tf_wx")->getColor() == grey;
        EXPECT_EQ(c.weChat == 0, weChatGrey);
        EXPECT_EQ(c.weChat == 0, !findWidget("btn_py")->isBright());
        EXPECT_TRUE(findWidget("tf_wb")->getColor() == grey);
        // Drops the calls made while the dialog was built. The exact comparison after the tap then
        // also shows that the tap does not ask about WeChat again.
        bridge.calls.clear();
        tapWidget(c.button);
        runFrames(1);
        EXPECT_EQ(c.share != nullptr ? Calls { c.share } : Calls {}, bridge.calls);
        const bool open = findNode([](const engine::Node* n) { return isKind(n, "HappyshareLayer"); }, scene) != nullptr;
        EXPECT_EQ(!c.closes, open);
        // A button that does nothing leaves the dialog in the scene, where it could be found in
        // the next row.
        if (open) {
            dialog->removeFromParent();
        }
    }
}

// Malformed input is replaced with U+FFFD and never shortens the text around it. Conversion works
// on whole texts with a known length, so a zero character inside does not end them.
TEST(JavaText, ConvertsWholeTextsBothWays)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
        // Equals `utf8` for well-formed input. For malformed input it holds EF BF BD, the UTF-8
        // form of U+FFFD, for each replaced byte.
        std::string back; // the UTF-8 a round trip gives
    };
    // Each bad byte gives its own replacement: the cut E4 B8 gives two, the encoded surrogate ED
    // A0 80 gives three. U+1F3B2 takes four bytes in UTF-8 and the pair D83C DFB2 in UTF-16. Its
    // literal is split before "b" because a hex escape would swallow that letter as another digit.
    // The lengths of 3 are given because a constructor without one would stop at the zero.
    const Case cases[] = {
        { "ascii", "uid=7", u"uid=7", "uid=7" },
        { "chinese", "上传失败", u"上传失败", "上传失败" },
        { "outside the basic plane", "a\xF0\x9F\x8E\xB2" "b", u"a\U0001F3B2b", "a\xF0\x9F\x8E\xB2" "b" },
        { "a zero inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3) },
        { "a stray continuation byte", "a\x80z", u"a\uFFFDz", "a\xEF\xBF\xBDz" },
        { "a cut sequence at the end", "ab\xE4\xB8", u"ab\uFFFD\uFFFD", "ab\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "an overlong form", "\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.utf16, JavaText::toUtf16(c.utf8));
        EXPECT_EQ(c.back, JavaText::toUtf8(JavaText::toUtf16(c.utf8)));
    }
    // A lone surrogate from the Java side.
    const char16_t lone[] = { u'x', 0xD800, u'y', 0xDC00 };
    EXPECT_EQ("x\xEF\xBF\xBDy\xEF\xBF\xBD", JavaText::toUtf8(lone, 4));
    // A null pointer gives an empty text even when the length is not 0.
    EXPECT_EQ("", JavaText::toUtf8(nullptr, 3));
}

} // namespace
