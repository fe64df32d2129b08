/*
 * Checks the notices, busy indicators and dialogs that stand over a BaseScene: which one replaces
 * another, how long each lasts, what it shows and who hears a touch. The fixture starts a running
 * scene for each test. Tests raise a layer through the scene or add it by hand, look it up by its
 * tag or getter, then tap the screen or move the manual clock with runSeconds() and look again.
 * Texts and server settings come from the shared DataManager, so a test sets them before it makes
 * the layer that displays them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/PictureProbes.h"
#include "common/SwallowingDialog.h"
#include "common/ViewTestFixture.h"
#include "data/DataManager.h"
#include "data/ViewType.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteMenuItem.h"
#include "engine/TouchDispatcher.h"
#include "engine/WidgetGroup.h"
#include "framework/ViewManager.h"
#include "widgets/BaseModalLayer.h"
#include "widgets/BaseScene.h"
#include "widgets/GameNotifyLayer.h"
#include "widgets/ImgMessageLayer.h"
#include "widgets/LabelTTFWithStroke.h"
#include "widgets/LoadDataLayer.h"
#include "widgets/LoadingLayer.h"
#include "widgets/MessageLayer.h"
#include "widgets/SystemOperateLayer.h"
#include "widgets/TextMessageLayer.h"

using engine::Point;

namespace {
// Tests that add a GameNotifyLayer by hand use this tag too, so that notice() finds it as it finds
// those the scene makes.
constexpr int kNoticeTag = 2009;

// A dialog at the usual dialog priority that takes every touch and counts them.
class CountingDialog : public SwallowingDialog
{
public:
    // Returns an autoreleased dialog, so the caller has to add it to a parent or retain it to keep
    // it. The open animation is switched off before the dialog is added anywhere.
    static CountingDialog* make()
    {
        auto* d = new CountingDialog();
        d->initWithNone();
        d->setOpenAnimation(false);
        d->autorelease();
        return d;
    }
    // Counts the touch before the base decides on it, so the count says that the dialog was asked,
    // whatever the answer. The call goes straight to BaseModalLayer and passes over any
    // touchBegan() that SwallowingDialog may have.
    bool touchBegan(engine::Touch* touch) override
    {
        ++touches;
        return BaseModalLayer::touchBegan(touch);
    }
    // Running total; a test that counts taps per case must set it back to 0 first.
    int touches = 0;
};

// Gives each test a running BaseScene and helpers that look for notices among the scene's direct
// children.
class NoticesTest : public ViewTestFixture
{
protected:
    Setup setup() const override { return packageSetup(); }
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        engine::setLogEnabled(false);
        scene = new BaseScene();
        scene->init();
        scene->autorelease();
        startScene(scene);
    }
    // The platform hooks are static and outlive a test. One test installs a lambda that refers to
    // a local vector, so the hooks must be emptied here before a later test could call into it.
    // Logging, turned off in SetUp(), comes back on last.
    void TearDown() override
    {
        GameNotifyLayer::platformHooks() = GameNotifyLayer::PlatformHooks();
        ViewTestFixture::TearDown();
        engine::setLogEnabled(true);
    }

    // Collects every direct child with the notice tag, so a test can prove that there is exactly
    // one. notice() returns a single child and would not reveal a second.
    std::vector<engine::Node*> notices() const
    {
        std::vector<engine::Node*> out;
        for (engine::Node* child : scene->getChildren()) {
            if (child->getTag() == kNoticeTag) {
                out.push_back(child);
            }
        }
        return out;
    }
    // Null when no notice is up, which is how the tests see that one has closed.
    engine::Node* notice() const { return scene->getChildByTag(kNoticeTag); }
    // A menu item of the screen below every notice, counting activations.
    engine::MenuItem* buttonBelow(const Point& at, const engine::Size& size, int* activations)
    {
        engine::MenuItem* item = engine::MenuItem::create(size);
        item->setPosition(at);
        // The callback keeps the caller's pointer, so the counter must live as long as the button
        // can be tapped.
        item->setCallback([activations](engine::MenuItem*) { ++*activations; });
        engine::Menu* menu = engine::Menu::create({ item });
        // With the menu at the origin, the item's position can be given in scene coordinates.
        menu->setPosition(Point(0, 0));
        // Z-order 1 keeps the button under the notices, which stand at 200.
        scene->addChild(menu, 1);
        return item;
    }

    // A plain pointer that owns nothing: the scene is autoreleased and lives on because it is
    // running. A test that starts another scene has to assign this again, as the helpers read it.
    BaseScene* scene = nullptr;
};

// One way to raise a notice, with what the tests expect of it.
struct NoticeKind {
    const char* name;
    const char* kind; // the kind name of the layer on the scene
    std::function<void(BaseScene*)> show;
    // 0 is a marker compared exactly, not a very short time.
    double seconds; // how long it stands by itself; 0: until tapped
};

// The order matters: the replacement test ends with the last entry shown after itself, and then
// expects the purchase-failed notice to be the one still up.
std::vector<NoticeKind> noticeKinds()
{
    return {
        { "text notice", "MessageLayer", [](BaseScene* s) { s->showMessage("saved"); }, 3.0 },
        { "red text line", "TextMessageLayer", [](BaseScene* s) { s->showTextMessage("too far"); }, 3.0 },
        { "picture notice", "ImgMessageLayer", [](BaseScene* s) { s->showMessage(kNotifyItemBought); }, 0.5 },
        { "purchase-failed notice", "GameNotifyLayer", [](BaseScene* s) { s->showPurchasedFaileMsg("declined"); },
            0 },
    };
}
} // namespace

TEST_F(NoticesTest, TheNewestNoticeReplacesTheOlderAtTag2009)
{
    // Four kinds give 16 ordered pairs, a kind after itself included. Nothing is removed between
    // pairs, so older.show() also has to replace what the previous pair left.
    for (const NoticeKind& older : noticeKinds()) {
        for (const NoticeKind& newer : noticeKinds()) {
            SCOPED_TRACE(std::string(newer.name) + " after " + older.name);
            older.show(scene);
            newer.show(scene);
            const std::vector<engine::Node*> up = notices();
            // Stops the test here if the count is wrong, because up[0] is read next.
            ASSERT_EQ(1u, up.size());
            EXPECT_STREQ(newer.kind, up[0]->kindName());
            EXPECT_EQ(200, up[0]->getZOrder());
        }
    }
    // Null texts make no notice and leave the one that is up.
    scene->showMessage(static_cast<const char*>(nullptr));
    scene->showTextMessage(nullptr);
    ASSERT_EQ(1u, notices().size());
    EXPECT_STREQ("GameNotifyLayer", notice()->kindName());
}

TEST_F(NoticesTest, NoticesStandForTheirTimeByTheManualClock)
{
    for (const NoticeKind& kind : noticeKinds()) {
        SCOPED_TRACE(kind.name);
        // Clears what an earlier kind may have left, so the time measured belongs to this notice
        // alone.
        scene->removeChildByTag(kNoticeTag);
        kind.show(scene);
        if (kind.seconds == 0) {
            runSeconds(60);
            EXPECT_NE(nullptr, notice()) << "stays until its button is tapped";
            continue;
        }
        // Brackets the end of the period by 0.1 s on each side. A 3 s notice must be up at 2.9 s
        // and gone at 3.1 s; the 0.5 s picture notice is looked at after 0.4 s and 0.6 s.
        runSeconds(kind.seconds - 0.1);
        ASSERT_NE(nullptr, notice());
        runSeconds(0.2);
        EXPECT_EQ(nullptr, notice());
    }

    // A second text notice starts a new 3 s period.
    scene->showMessage("first");
    runSeconds(2);
    scene->showMessage("second");
    // Now 4 s after the first text but 2 s after the second. Had the first one's 3 s timer carried
    // over, the notice would be gone; the further 1.1 s brings the second to 3.1 s.
    runSeconds(2);
    ASSERT_NE(nullptr, notice());
    EXPECT_EQ("second", static_cast<MessageLayer*>(notice())->getLabel()->getString());
    runSeconds(1.1);
    EXPECT_EQ(nullptr, notice());
}

TEST_F(NoticesTest, TextNoticeSwallowsTapsAndClosesOnlyOutsideItsText)
{
    // Each button has its own counter, so a tap that leaks through shows which place it reached.
    int under = 0, elsewhere = 0;
    buttonBelow(Point(480, 320), engine::Size(300, 200), &under);
    buttonBelow(Point(100, 100), engine::Size(100, 100), &elsewhere);
    scene->showMessage("hello"); // 70 x 28 around (480, 320)
    MessageLayer* message = static_cast<MessageLayer*>(notice());
    ASSERT_NE(nullptr, message);
    EXPECT_EQ(MessageLayer::kTouchPriority, engine::TouchDispatcher::shared().priorityOf(message));

    EXPECT_TRUE(tap(Point(500, 330)).claimedBy(message));
    EXPECT_EQ(message, notice()) << "a tap on the text does nothing";
    // The text reaches from x 445 to 515 and the button from 330 to 630, so x 560 misses the first
    // and hits the second. The tap closes the notice and is still swallowed.
    EXPECT_TRUE(tap(Point(560, 320)).claimedBy(message)) << "on the button below, outside the text";
    EXPECT_EQ(nullptr, notice());
    EXPECT_EQ(0, under) << "the button below never heard it";

    scene->showMessage("hello");
    tap(Point(100, 100));
    EXPECT_EQ(nullptr, notice());
    EXPECT_EQ(0, elsewhere);
    // The same point as the tap before: that one was used up by closing the notice, this one
    // reaches the button.
    tap(Point(100, 100));
    EXPECT_EQ(1, elsewhere) << "with the notice gone the screen takes taps again";

    scene->showTextMessage("red");
    TextMessageLayer* line = static_cast<TextMessageLayer*>(notice());
    EXPECT_EQ(engine::Color3B(255, 0, 0), line->getLabel()->getColor());
    EXPECT_EQ(Point(480, 448), line->getLabel()->getPosition());
    // The count goes from 1 to 2 because the tap passes through the red line, which also stays up.
    tap(Point(100, 100));
    EXPECT_EQ(2, elsewhere) << "the red line takes no touches";
    EXPECT_EQ(line, notice());
}

TEST_F(NoticesTest, BlockingIndicatorSwallowsTapsMeantForNoticesAndDialogs)
{
    CountingDialog* dialog = CountingDialog::make();
    // The dialog stays on the scene through all four cases, so in those with a notice it lies
    // under it.
    scene->addChild(dialog, 50);
    ASSERT_EQ(BaseModalLayer::kDefaultPriority, engine::TouchDispatcher::shared().priorityOf(dialog));

    // A tap is offered to a blocking indicator first, then to the notice, then to the dialog, and
    // the first of these present keeps it. That is why no row expects both the dialog to hear and
    // the notice to close.
    const struct
    {
        const char* name;
        bool block;
        bool withNotice;
        bool dialogHears;
        bool noticeCloses;
    } cases[] = {
        { "blocking over a text notice", true, true, false, false },
        { "blocking over a dialog", true, false, false, false },
        { "not blocking over a text notice", false, true, false, true },
        { "not blocking over a dialog", false, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A blocked tap leaves the notice up, so it has to be taken away before the next case.
        scene->removeChildByTag(kNoticeTag);
        if (c.withNotice) {
            scene->showMessage("wait");
        }
        // 30 s is far longer than a case runs, so it is loadEnd() and not the time-out that
        // removes the indicator.
        scene->loadStart(c.block, 30);
        engine::Node* indicator = scene->getLoadingLayer();
        ASSERT_NE(nullptr, indicator);
        // A non-blocking indicator is not registered for touches at all, rather than registered
        // and declining them.
        EXPECT_EQ(c.block, engine::TouchDispatcher::shared().hasHandler(dynamic_cast<LoadingLayer*>(indicator)));
        dialog->touches = 0;
        // This point lies outside the notice's text, so a tap that gets through closes the notice.
        TouchReport report = tap(Point(100, 600));
        EXPECT_EQ(c.block, report.claimedBy(dynamic_cast<LoadingLayer*>(indicator)));
        // Compares with exactly 1, so a dialog that heard one tap twice would fail as well.
        EXPECT_EQ(c.dialogHears, dialog->touches == 1);
        EXPECT_EQ(c.noticeCloses, c.withNotice && notice() == nullptr);
        scene->loadEnd();
    }
    dialog->touches = 0;
    scene->loadStart(true, 30);
    scene->loadEnd();
    tap(Point(100, 600));
    EXPECT_EQ(1, dialog->touches) << "after loadEnd the dialog hears taps again";
}

TEST_F(NoticesTest, BusyIndicatorTimeOutsAndForms)
{
    scene->loadStart(true, 5, Point(100, 200));
    LoadingLayer* first = dynamic_cast<LoadingLayer*>(scene->getLoadingLayer());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1024, first->getZOrder());
    EXPECT_EQ(1024, first->getTag());
    ASSERT_NE(nullptr, first->getChildByTag(LoadingLayer::kSpinnerTag));
    EXPECT_EQ(Point(100, 200), first->getChildByTag(LoadingLayer::kSpinnerTag)->getPosition());
    EXPECT_EQ("pic/loading.png", pictureOf(first->getSpinner()));
    runSeconds(1);
    // One second is half of a two-second turn, hence 180; the tolerance allows for the clock
    // moving in whole frames.
    EXPECT_NEAR(180, first->getSpinner()->getRotation(), 3) << "360 degrees every 2 s";

    runSeconds(2);
    // The second indicator starts at 3 s with 5 s of its own, so it is due to end at 8 s, while
    // the first was due at 5 s.
    scene->loadStart(false, 5); // 3 s in: replaces the first with its pending time-out
    LoadingLayer* second = dynamic_cast<LoadingLayer*>(scene->getLoadingLayer());
    ASSERT_NE(first, second);
    EXPECT_EQ(Point(480, 320), second->getSpinner()->getPosition());
    // Brings the clock to 5.5 s. If the replaced indicator's time-out were still pending, it would
    // have ended the second one by now.
    runSeconds(2.5); // the first one's time-out would have passed
    EXPECT_EQ(second, scene->getLoadingLayer());
    EXPECT_TRUE(scene->getIsLoad());
    // Searches the whole scene by tag, as getLoadingLayer() alone would not show a leftover first
    // indicator.
    EXPECT_EQ(1u, findAll([](const engine::Node* n) { return n->getTag() == 1024; }, scene).size());

    // Brings the clock to 8.1 s, just past the second one's own limit.
    runSeconds(2.6);
    EXPECT_EQ(nullptr, scene->getLoadingLayer()) << "the time-out ends it silently";
    EXPECT_FALSE(scene->getIsLoad());
    EXPECT_EQ(nullptr, notice()) << "and shows nothing";

    // Called without arguments, loadStart() gives the big blocking form. It has other pictures and
    // no child under kSpinnerTag, so its spinner is reached through getSpinner().
    scene->loadStart();
    LoadingLayer* big = dynamic_cast<LoadingLayer*>(scene->getLoadingLayer());
    ASSERT_NE(nullptr, big);
    EXPECT_TRUE(big->isBlockTouches());
    EXPECT_EQ(nullptr, big->getChildByTag(LoadingLayer::kSpinnerTag));
    EXPECT_EQ("pic/loadingbig.png", pictureOf(big->getSpinner()));
    EXPECT_EQ("pic/loadingdi.png", pictureOf(big->firstChild()));
    runSeconds(60);
    EXPECT_EQ(big, scene->getLoadingLayer()) << "the big form has no time-out";
    scene->loadEnd();
    EXPECT_FALSE(scene->getIsLoad());

    // Done last, since the forms checked above need this picture. When the layer can't be made,
    // the loading flag must stay false too, or the scene would count as loading with nothing on it
    // to end that.
    markPictureMissing("pic/loading.png");
    scene->loadStart(false, 5);
    EXPECT_EQ(nullptr, scene->getLoadingLayer()) << "an indicator that cannot be made is not shown";
    EXPECT_FALSE(scene->getIsLoad());
}

TEST_F(NoticesTest, PurchaseFailedNoticeTakesTheLayoutsPlacesAndClosesByItsButton)
{
    DataManager::GetInstance()->UiTexts.set("staticshopfailed", "Purchase failed");
    DataManager::GetInstance()->UiTexts.set("serverupdateok", "OK");
    int under = 0;
    // The button covers the whole 960 x 640 screen, so a tap that leaks past the notice is counted
    // wherever it lands.
    buttonBelow(Point(480, 320), engine::Size(960, 640), &under);
    scene->showPurchasedFaileMsg("The store said no");
    GameNotifyLayer* layer = dynamic_cast<GameNotifyLayer*>(notice());
    ASSERT_NE(nullptr, layer);

    EXPECT_EQ("Purchase failed", layer->getTitleLabel()->text());
    EXPECT_EQ(engine::Color3B(0, 0, 0), layer->getTitleLabel()->getColor());
    engine::Label* content = layer->getContentLabel();
    ASSERT_NE(nullptr, content);
    EXPECT_EQ("The store said no", content->getString());
    EXPECT_EQ(38, content->getFontSize());
    EXPECT_EQ("黑体", content->getFontName());
    EXPECT_EQ(550, content->getDimensions().width);
    EXPECT_EQ(engine::Color3B(0, 0, 0), content->getColor());
    EXPECT_EQ(Point(480, 340), content->getPosition()) << "where lbTipCon was";
    // The two placeholder widgets are gone from the layout once the label and the button have
    // taken over their places.
    EXPECT_EQ(nullptr, layer->getLayoutGroup()->findWidget("lbTipCon"));
    EXPECT_EQ(nullptr, layer->getLayoutGroup()->findWidget("btnGameTip"));

    engine::SpriteMenuItem* button = layer->getButton();
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(Point(480, 190), button->getPosition()) << "where btnGameTip was";
    const MenuItemState state = menuItemState(button);
    EXPECT_EQ("ui/GY_tishianniu01.png", state.normal);
    EXPECT_EQ("ui/GY_tishianniu02.png", state.selectedPicture);
    EXPECT_EQ("ui/GY_tishianniu02.png", state.disabled);
    LabelTTFWithStroke* caption = layer->getButtonCaption();
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ("OK", caption->getString());
    EXPECT_EQ(35, caption->getFontSize());
    EXPECT_EQ(engine::Color3B(25, 2, 70), caption->getStrokeColor());
    EXPECT_EQ(GameNotifyLayer::kTouchPriority, engine::TouchDispatcher::shared().priorityOf(layer));
    // The menu has the same priority as the layer that swallows touches around it. The taps below
    // check both sides: one beside the button is held back, one on the button still gets to it.
    EXPECT_EQ(GameNotifyLayer::kTouchPriority, layer->getMenu()->getHandlerPriority());

    tap(Point(100, 600));
    EXPECT_EQ(layer, notice()) << "a tap beside the button changes nothing";
    EXPECT_EQ(0, under);
    tapNode(button);
    EXPECT_EQ(nullptr, notice());
    EXPECT_EQ(0, under);
}

TEST_F(NoticesTest, OtherOneButtonFormsOpenTheUpdatePageOrEndTheSession)
{
    DataManager::GetInstance()->ServerConfig.set("vu", "update.example/dice");
    DataManager::GetInstance()->ServerConfig.set("sm", "Back at six");
    std::vector<std::string> calls;

    // createWithUpDateGame() only makes the layer, so the test adds it with the z-order and tag
    // that the scene's own notices have.
    GameNotifyLayer* update = GameNotifyLayer::createWithUpDateGame();
    ASSERT_NE(nullptr, update);
    scene->addChild(update, 200, kNoticeTag);
    tapNode(update->getButton());
    EXPECT_EQ(update, notice()) << "without a platform the button only logs";
    // The hook records the address instead of opening it. It holds a reference to the local
    // vector, which is why TearDown() has to drop it.
    GameNotifyLayer::platformHooks().openUrl = [&calls](const std::string& url) { calls.push_back(url); };
    tapNode(update->getButton());
    // No update host: nothing to open.
    DataManager::GetInstance()->ServerConfig.set("vu", "");
    tapNode(update->getButton());
    DataManager::GetInstance()->ServerConfig.remove("vu");
    tapNode(update->getButton());

    GameNotifyLayer* maintenance = GameNotifyLayer::createWithUpgradeServer();
    ASSERT_NE(nullptr, maintenance);
    EXPECT_FALSE(maintenance->getTitleLabel()->isVisible());
    EXPECT_EQ(nullptr, maintenance->getButton());
    EXPECT_EQ("Back at six", maintenance->getContentLabel()->getString());

    GameNotifyLayer* failed = GameNotifyLayer::createWithConnetServerFailed();
    ASSERT_NE(nullptr, failed);
    // Adding by hand does not replace what is up, so the update notice is removed first; otherwise
    // two children would share the tag.
    scene->removeChildByTag(kNoticeTag);
    scene->addChild(failed, 200, kNoticeTag);
    EXPECT_EQ(Point(477, 208), failed->getButton()->getPosition());
    EXPECT_EQ("ui/GY_tankuangtext.png", pictureOf(failed->getContentPicture()));
    EXPECT_EQ(nullptr, failed->getButtonCaption());
    tapNode(failed->getButton());
    // The update button was tapped four times: without a hook, with a hook and a host, and twice
    // with no host to open. Only the second tap may leave an entry, with the scheme put in front
    // of the configured host.
    EXPECT_EQ((std::vector<std::string> { "http://update.example/dice" }), calls);
    EXPECT_EQ(kViewLogo, views().getCurrentViewType()) << "the session ended: back to the logo screen";
}

TEST_F(NoticesTest, PictureNoticeShowsTheKindsPicturesAndTakesEveryTouch)
{
    // Both plain failure kinds expect the same two pictures, and the two purchase kinds have their
    // own text picture with the shared success or warning icon.
    const struct
    {
        NitificationType kind;
        const char* text;
        const char* icon;
    } cases[] = {
        { kNotifySuccess, "pic/profile_chenggong.png", "pic/profile_duigou.png" },
        { kNotifyFailure, "pic/profile_shibai.png", "pic/profile_jinggao.png" },
        { kNotifyFailureOther, "pic/profile_shibai.png", "pic/profile_jinggao.png" },
        { kNotifyItemBought, "pic/shop_goumai.png", "pic/profile_duigou.png" },
        { kNotifyPurchaseFailed, "pic/shop_goumaishibai.png", "pic/profile_jinggao.png" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Nothing is cleared between cases. A notice that failed to replace the previous one would
        // show that one's pictures, or keep its z-order of children, and fail below.
        scene->showMessage(c.kind);
        ImgMessageLayer* layer = dynamic_cast<ImgMessageLayer*>(notice());
        ASSERT_NE(nullptr, layer);
        const std::vector<engine::Node*> pictures = layer->getPanel()->getChildren();
        // The checks below index the children in the order background, text, icon, so the count
        // has to be right before going on.
        ASSERT_EQ(3u, pictures.size());
        EXPECT_EQ("pic/notify_bg.png", pictureOf(pictures[0]));
        EXPECT_EQ(Point(480, 320), pictures[0]->getPosition());
        EXPECT_EQ(c.text, pictureOf(pictures[1]));
        EXPECT_EQ(Point(478, 260), pictures[1]->getPosition());
        EXPECT_EQ(c.icon, pictureOf(pictures[2]));
        EXPECT_EQ(Point(478, 383), pictures[2]->getPosition());
        // Read before the clock moves, so this is the scale at which the pop-in starts.
        EXPECT_FLOAT_EQ(0.8f, layer->getScale()) << "pops in";
        EXPECT_EQ(ImgMessageLayer::kTouchPriority, engine::TouchDispatcher::shared().priorityOf(layer));
        EXPECT_TRUE(tap(Point(10, 10)).claimedBy(layer));
        EXPECT_EQ(layer, notice()) << "a touch does not close it";
    }
    // A value outside the kinds in the table gives null rather than a notice without pictures.
    EXPECT_EQ(nullptr, ImgMessageLayer::create(static_cast<NitificationType>(5)));
}

TEST_F(NoticesTest, SystemNoticeButtonsCloseItAndSomeGoHome)
{
    DataManager::GetInstance()->UiTexts.set("systemnotice_1", "Logged in elsewhere");
    // Which button goes home depends on the notice number: the second one for notice 1, the first
    // one for notice 2. The single button of notice 3 just closes it.
    const struct
    {
        int buttons;
        int number;
        bool second;
        bool home;
    } cases[] = {
        { 2, 1, true, true },
        { 2, 2, true, false },
        { 2, 2, false, true },
        { 1, 3, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + " buttons, notice " + std::to_string(c.number));
        // Clears the current view, so that kViewNone after the tap proves that no view was opened.
        views().reset();
        // A fresh scene for each case: going home replaces the running one.
        scene = new BaseScene();
        scene->init();
        scene->autorelease();
        startScene(scene);
        SystemOperateLayer* layer = SystemOperateLayer::create(c.buttons, c.number);
        ASSERT_NE(nullptr, layer);
        scene->addChild(layer, 100);
        EXPECT_EQ(SystemOperateLayer::kTouchPriority, engine::TouchDispatcher::shared().priorityOf(layer));
        EXPECT_EQ(c.number == 1 ? "Logged in elsewhere" : "", layer->getLabel()->getString());
        if (c.buttons == 2) {
            EXPECT_EQ(Point(245, 82), layer->getFirstButton()->getPosition());
            EXPECT_EQ(Point(445, 82), layer->getSecondButton()->getPosition());
        } else {
            // A single button stands midway between the places of the pair: (245 + 445) / 2 = 345.
            EXPECT_EQ(Point(345, 82), layer->getFirstButton()->getPosition());
            EXPECT_EQ(nullptr, layer->getSecondButton());
        }
        runSeconds(0.2); // past the pop-in
        // Closing takes the layer off its parent, which may drop the last reference. This one
        // keeps it alive until getParent() has been read.
        layer->retain();
        tapNode(c.second ? layer->getSecondButton() : layer->getFirstButton());
        EXPECT_EQ(nullptr, layer->getParent()) << "closed";
        layer->release();
        EXPECT_EQ(c.home ? kViewHome : kViewNone, views().getCurrentViewType());
        runSeconds(0.1);
    }
}

TEST_F(NoticesTest, RandomTipPicksAmongTheTipsPresent)
{
    // The keys have gaps on purpose: the random number has to pick a position among the tips
    // present, not a key.
    DataManager::GetInstance()->loadingTips = { { 1, "one" }, { 5, "five" }, { 9, "nine" } };
    scriptRandom({ 4 }); // 4 mod 3: the second tip present
    LoadDataLayer* tip = LoadDataLayer::create();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("five", tip->getLabel()->getString());
    EXPECT_EQ(Point(480, 384), tip->getLabel()->getPosition());
    // With no tips there is no count to take a remainder by; a layer must still be made.
    DataManager::GetInstance()->loadingTips.clear();
    EXPECT_EQ("", LoadDataLayer::create()->getLabel()->getString());
}
