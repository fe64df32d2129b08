/*
 * Drives the account dialogs (the two choice dialogs, log-in, register and change password)
 * through simulated taps and typing, then checks notices, requests, stored values and platform
 * calls. A test puts a dialog on the main map scene, fills its boxes, taps a button and reads the
 * request that went out. It then plays the server by delivering an encoded answer and looks at
 * what changed. The scene, the recording bridge and the session store are shared state, so a step
 * that ends the session must be followed by a new scene and a reset store before another dialog
 * can open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../desktop/DesktopPlatformBridge.h"
#include "common/ScreenFixture.h"
#include "common/WireEncoder.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "engine/EditBox.h"
#include "engine/Keyboard.h"
#include "engine/Label.h"
#include "engine/WeakRef.h"
#include "engine/MemoryUserDefaults.h"
#include "framework/FuncHelper.h"
#include "framework/PlatformManager.h"
#include "framework/ViewManager.h"
#include "framework/ViewType.h"
#include "social/AccountChangePwdLayer.h"
#include "social/AccountLoginLayer.h"
#include "social/AccountRegisterLayer.h"
#include "social/FullAccountLayer.h"
#include "social/TempAccountLayer.h"
#include "widgets/BaseScene.h"
#include "widgets/LoadingLayer.h"

using engine::EditBox;
using engine::Node;

namespace {

// Every text the dialogs show, each standing for its own key.
const std::vector<std::string> kTextKeys = { "accounttip", "accountinputemail", "accountinputpwd",
    "accountconfigpwd", "pwdold", "accountloginemail", "accountloginpwd", "accountregisterpwd2same",
    "accountregisteremail", "accountregisteremailr", "accountregisterpwd", "accountregisterpwd2",
    "accountregisterpwdsame", "accountchangeold", "accountchangenew", "accountchangenew2", "accountchangenewsame",
    "accountchangeoldwrong" };

// Holds what the dialogs depend on: a main map scene to stand on, a bridge that records platform
// calls, and a session store with a known user. The helpers find a dialog through its tag on the
// scene, so one dialog at a time is expected there.
class AccountDialogsTest : public ScreenFixture
{
protected:
    // The bridge goes in before the first view is shown, so the calls that view makes already
    // reach it. The assertion on the scene is fatal, and googletest then skips the test body,
    // which would otherwise use a null scene.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        PlatformManager::setBridge(&bridge);
        views().showViewbyName(kViewMainMap);
        runFrames(2);
        scene = views().getCurrentView();
        ASSERT_NE(nullptr, scene);
        resetSession();
    }

    // A fresh session store as after a login of "me@dice.example" with "secret7".
    void resetSession()
    {
        // Dropping the store comes first, since values set before it would be lost with the old
        // instance. The reference below is therefore fetched only afterwards.
        DataManager::destoryInstance();
        textsAsKeys(kTextKeys);
        DataManager& store = *DataManager::GetInstance();
        store.self.account = "me@dice.example";
        store.self.password = "secret7";
        store.self.nickname = "Ann";
        store.self.sex = 'f';
    }

    // A template so that the caller gets its own dialog type back and can chain, as in
    // open(AccountLoginLayer::node()). The dialog goes in at z-order 100 with tag 2006, the tag by
    // which the tests look it up again.
    template <typename T>
    T* open(T* dialog)
    {
        // An EXPECT, because googletest's fatal assertions cannot be used in a function that
        // returns a value.
        EXPECT_NE(nullptr, dialog);
        scene->addChild(dialog, 100, 2006);
        runSeconds(0.2); // the pop-in has run
        return dialog;
    }

    // Run before a tap whose notice matters, so that a notice left by an earlier step cannot pass
    // for the new one.
    void clearToast() { scene->removeChildByTag(BaseScene::kNoticeTag); }
    // Sets the boxes' texts and taps the button: the notice it shows ("" for none) and whether the
    // request of this id went, which it does only without a notice.
    void submit(const std::vector<EditBox*>& boxes, const std::vector<const char*>& texts, const char* button,
        int requestId, const char* notice)
    {
        // Boxes and texts are paired by index. A fatal failure here leaves only this helper, and
        // the calling test goes on.
        ASSERT_EQ(boxes.size(), texts.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->setText(texts[i]);
        }
        clearToast();
        tapWidget(button);
        EXPECT_EQ(notice != nullptr ? notice : "", noticeText());
        // Counts all requests of this id so far, not just this tap's. A case that sends therefore
        // has to be the first one in its test to do so, which is why the tables put it last.
        EXPECT_EQ(notice != nullptr ? 0u : 1u, requests.count(requestId));
    }
    // True from the moment a request is sent until its answer is delivered.
    bool busy() const { return scene->getIsLoad(); }

    // Reads through the game's own accessor, which gives a protected value back in readable form.
    // The raw entries are checked separately by storedInTheClear().
    static std::string stored(int index) { return FuncHelper::getPlayerData(index); }
    // Whether any stored value holds the text in the clear.
    bool storedInTheClear(const std::string& text) const
    {
        // Looks at the raw entries and matches substrings, so a password embedded in a longer
        // value counts too. An empty text would match any entry.
        for (const auto& entry : userDefaults().values()) {
            if (entry.second.stringValue.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // The session counts as ended once the logo view is the current one.
    static bool sessionEnded() { return views().getCurrentViewType() == kViewLogo; }

    DesktopPlatformBridge bridge;
    // Not owned, and valid only while that view is shown. A test that shows the main map again
    // must fetch it again.
    BaseScene* scene = nullptr;
};

// ---------------------------------------------------------------- the two choice dialogs

TEST_F(AccountDialogsTest, EachButtonOpensItsDialogInPlaceOfTheChoiceDialog)
{
    struct Case
    {
        const char* name;
        bool guest; // the guest-account dialog, else the registered-account dialog
        const char* button;
        const char* opens;
        int kind; // the register dialog's kind
    } cases[] = {
        { "guest: register", true, "btnRegister", "AccountRegisterLayer", 1 },
        { "guest: log in", true, "btnLogin", "AccountLoginLayer", 0 },
        { "registered: change password", false, "btnChangePwd", "AccountChangePwdLayer", 0 },
        { "registered: register", false, "btnRegister", "AccountRegisterLayer", 2 },
        { "registered: log in", false, "btnLogin", "AccountLoginLayer", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast on one branch gives both branches a common type, as the two dialog classes are
        // otherwise unrelated to the conditional operator.
        BaseModalLayer* opener = c.guest ? static_cast<BaseModalLayer*>(TempAccountLayer::node()) : FullAccountLayer::node();
        open(opener);
        EXPECT_EQ(-129, opener->getDialogPriority());
        // Taken before the tap, because the raw opener pointer must not be used once the dialog
        // has removed itself.
        engine::WeakRef<BaseModalLayer> alive(opener);
        const int clicks = clickCount();
        tapWidget(c.button);
        EXPECT_FALSE(alive) << "the opener removed itself";
        // The successor is found under the opener's own tag, so it took over that place. Its
        // z-order is the same too, while its dialog priority goes from -129 to -133.
        Node* next = scene->getChildByTag(2006);
        ASSERT_NE(nullptr, next);
        EXPECT_STREQ(c.opens, next->kindName());
        EXPECT_EQ(100, next->getZOrder());
        EXPECT_EQ(-133, static_cast<BaseModalLayer*>(next)->getDialogPriority());
        EXPECT_EQ(1, clickCount() - clicks);
        // The cast gives null for the log-in and change-password dialogs, so the kind in their
        // rows is not compared.
        if (auto* reg = dynamic_cast<AccountRegisterLayer*>(next)) {
            EXPECT_EQ(c.kind, reg->getType());
        }
        // Clears tag 2006 for the next row, whose lookup could otherwise find this dialog.
        next->removeFromParent();
        runFrames(1);
    }

    // The guest dialog's line asks to link an e-mail address; close closes with a click.
    TempAccountLayer* guest = open(TempAccountLayer::node());
    EXPECT_NE(nullptr, findNode([](const Node* n) {
        auto* label = dynamic_cast<const engine::Label*>(n);
        return label != nullptr && label->getString() == "accounttip" && n->getPosition() == engine::Point(480, 392);
    }, guest));
    engine::WeakRef<TempAccountLayer> alive(guest);
    const int clicks = clickCount();
    tapWidget("btnClose");
    EXPECT_FALSE(alive);
    EXPECT_EQ(1, clickCount() - clicks);
}

// ---------------------------------------------------------------- inputs

TEST_F(AccountDialogsTest, InputsTakeTheirLimitsMaskPasswordsAndOpenTheFirstKeyboard)
{
    AccountLoginLayer* login = open(AccountLoginLayer::node());
    AccountRegisterLayer* reg = AccountRegisterLayer::node();
    AccountChangePwdLayer* change = AccountChangePwdLayer::node();
    // These two are built now so that one table can cover all the boxes, but frames run before
    // they are shown. The extra reference keeps them alive until then and is given back in the
    // loop further down.
    reg->retain(); // opened below, after the log-in dialog
    change->retain();
    struct Case
    {
        const char* name;
        EditBox* box;
        const char* placeholder;
        int maxLength;
        bool password;
        bool email;
    };
    const std::vector<Case> cases = {
        { "log-in account", login->getAccountInput(), "accountinputemail", 50, false, true },
        { "log-in password", login->getPasswordInput(), "accountinputpwd", 15, true, false },
        { "register e-mail", reg->getEmailInput(), "accountinputemail", 50, false, true },
        { "register password", reg->getPasswordInput(), "accountinputpwd", 15, true, false },
        { "register confirmation", reg->getConfirmationInput(), "accountconfigpwd", 15, true, false },
        { "old password", change->getOldPasswordInput(), "pwdold", 50, true, false },
        { "new password", change->getNewPasswordInput(), "accountinputpwd", 15, true, false },
        { "new confirmation", change->getConfirmationInput(), "accountinputpwd", 15, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.box);
        EXPECT_EQ(c.placeholder, c.box->placeholder());
        EXPECT_EQ(c.maxLength, c.box->maxLength());
        // Comparing two booleans checks both directions: a password box has to be masked, and an
        // e-mail box must not be.
        EXPECT_EQ(c.password, c.box->inputFlag() == EditBox::InputFlag::Password);
        EXPECT_EQ(c.email, c.box->inputMode() == EditBox::InputMode::EmailAddress);
        EXPECT_EQ(-1000, c.box->touchPriority());
        EXPECT_EQ(engine::Size(300, 52), c.box->getContentSize());
        EXPECT_EQ("ui/input_baidi.png", c.box->background());
        EXPECT_EQ(100, c.box->getZOrder());
        EXPECT_EQ(engine::Point(0, 0.5f), c.box->getAnchorPoint());
    }
    // In place of the layout's field, which is gone.
    EXPECT_EQ(engine::Point(330, 390), login->getAccountInput()->getPosition());
    EXPECT_EQ(nullptr, login->getPanel()->findWidget("txtAccount"));

    // The account's keyboard is open as soon as the dialog shows; a password takes 15 characters and
    // shows stars.
    EXPECT_TRUE(login->getAccountInput()->isEditing());
    // Sixteen characters are typed, "a" to "o" and then a capital "P". The limit of 15 drops the
    // "P", which leaves 15 letters and 15 stars.
    typeInto(login->getPasswordInput(), "abcdefghijklmnoP");
    EXPECT_EQ("abcdefghijklmno", login->getPasswordInput()->getText());
    EXPECT_EQ(std::string(15, '*'), login->getPasswordInput()->displayedText());
    login->removeFromParent();
    runFrames(1);
    for (BaseModalLayer* dialog : { static_cast<BaseModalLayer*>(reg), static_cast<BaseModalLayer*>(change) }) {
        open(dialog);
        EditBox* first = dialog == reg ? reg->getEmailInput() : change->getOldPasswordInput();
        EXPECT_TRUE(first->isEditing()) << dialog->kindName();
        dialog->removeFromParent();
        // Balances the retain above. It comes last because the dialog may be destroyed here, so
        // nothing below may touch the pointer.
        dialog->release();
        runFrames(1);
    }

    // The clear buttons empty their input, without a click.
    login = open(AccountLoginLayer::node());
    // No box is named here, so this relies on the account's keyboard being open from the start.
    typeText("a@b.c");
    typeInto(login->getPasswordInput(), "pw");
    const int clicks = clickCount();
    tapWidget("btnDelName");
    tapWidget("btnDelPwd");
    EXPECT_EQ("", login->getAccountInput()->getText());
    EXPECT_EQ("", login->getPasswordInput()->getText());
    // Unlike the close button, which makes one click, the two clear buttons make none.
    EXPECT_EQ(0, clickCount() - clicks);
}

// ---------------------------------------------------------------- log-in

TEST_F(AccountDialogsTest, LogInChecksItsInputsAndStoresAnAcceptedAccount)
{
    AccountLoginLayer* login = open(AccountLoginLayer::node());
    struct Case
    {
        const char* account;
        const char* password;
        const char* toast;
    } empties[] = { { "", "pw", "accountloginemail" }, { "a@b.c", "", "accountloginpwd" }, { "", "", "accountloginemail" } };
    for (const auto& c : empties) {
        // With both boxes empty the notice asks for the account, so the account is checked before
        // the password.
        submit({ login->getAccountInput(), login->getPasswordInput() }, { c.account, c.password }, "btnLogin", 13,
            c.toast);
    }

    // Refused: told, nothing stored, the dialog stays with its inputs.
    login->getAccountInput()->setText("ann@dice.example");
    login->getPasswordInput()->setText("Ann's secret");
    clearToast();
    tapWidget("btnLogin");
    ASSERT_EQ(1u, requests.count(13));
    // Reads consume the body in order, so these lines also fix the field order: account first,
    // then password.
    wire::WireDecoder body = requests.last(13).read();
    EXPECT_EQ("ann@dice.example", body.str());
    EXPECT_EQ("Ann's secret", body.str());
    EXPECT_TRUE(busy());
    EXPECT_FALSE(tap(widgetCentre(login->getPanel()->findWidget("btnLogin"))).claimedBy(login))
        << "the wait blocks touches";
    EXPECT_EQ(1u, requests.count(13)) << "a second tap sends nothing";
    // For log-in, false means refused and true accepted. The register answer uses its flag the
    // other way round.
    deliver(13, wire::WireEncoder().boolean(false));
    EXPECT_FALSE(busy());
    EXPECT_EQ("accountregisterpwd2same", noticeText());
    EXPECT_EQ("", stored(FuncHelper::kAccount));
    EXPECT_EQ(login, scene->getChildByTag(2006));
    EXPECT_EQ("ann@dice.example", login->getAccountInput()->getText());

    // Accepted: the typed account and password are stored, the password only in protected form, and
    // the session ends.
    clearToast();
    // Nothing is typed again, since the refusal left both inputs filled. This is the second
    // request of the id, hence the count of 2 below.
    tapWidget("btnLogin");
    ASSERT_EQ(2u, requests.count(13));
    // Cleared just before the answer, so the count below covers only what the answer sets off.
    bridge.clearCalls();
    deliver(13, wire::WireEncoder().boolean(true));
    const std::vector<std::string>& calls = bridge.calls();
    EXPECT_EQ(1, std::count(calls.begin(), calls.end(), "removeWebView")) << "the session ended once";
    EXPECT_FALSE(busy());
    EXPECT_EQ("ann@dice.example", stored(FuncHelper::kAccount));
    EXPECT_EQ("Ann's secret", stored(FuncHelper::kPassword)) << "what the next login reads";
    EXPECT_FALSE(storedInTheClear("Ann's secret"));
    EXPECT_TRUE(sessionEnded());
    // Further frames show that the logo view stays once the session has ended.
    runFrames(3);
    EXPECT_EQ(kViewLogo, views().getCurrentViewType());
}

// ---------------------------------------------------------------- register

TEST_F(AccountDialogsTest, RegisterChecksItsInputsInOrder)
{
    AccountRegisterLayer* reg = open(AccountRegisterLayer::node());
    struct Case
    {
        const char* email;
        const char* password;
        const char* confirmation;
        const char* toast; // null: sent
    } cases[] = {
        { "", "", "", "accountregisteremail" },
        { "ann.dice.example", "", "", "accountregisteremailr" },
        { "ann.x@dice", "", "", "accountregisteremailr" }, // the "." only before the "@"
        { "ann@dice.example", "", "", "accountregisterpwd" },
        { "ann@dice.example", "pw1", "", "accountregisterpwd2" },
        { "ann@dice.example", "pw1", "pw2", "accountregisterpwdsame" },
        { "ann@dice.example", "pw1", "pw1", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + "/" + c.password + "/" + c.confirmation);
        submit({ reg->getEmailInput(), reg->getPasswordInput(), reg->getConfirmationInput() },
            { c.email, c.password, c.confirmation }, "btnRegister", 273, c.toast);
    }
    wire::WireDecoder body = requests.last(273).read();
    EXPECT_EQ("ann@dice.example", body.str());
    EXPECT_EQ("pw1", body.str());
    // The nickname and the sex below are not typed in the dialog. They match the session store
    // filled by resetSession().
    EXPECT_EQ("Ann", body.str());
    EXPECT_EQ('f', body.byte());
    EXPECT_TRUE(busy());
}

TEST_F(AccountDialogsTest, RegisteredAccountIsStoredAndOnlyAGuestsTellsThePlatform)
{
    for (int kind : { AccountRegisterLayer::kFromGuestDialog, AccountRegisterLayer::kFromAccountDialog }) {
        SCOPED_TRACE(kind);
        // The first round ends on the logo view, so the second needs the main map shown again, its
        // scene fetched and the session refilled.
        views().showViewbyName(kViewMainMap);
        runFrames(2);
        scene = views().getCurrentView();
        resetSession();
        bridge.clearCalls();
        AccountRegisterLayer* reg = AccountRegisterLayer::node();
        // Set before the dialog opens, as the choice dialogs are what normally decide the kind.
        reg->setType(kind);
        open(reg);
        EXPECT_EQ(reg, EventManager::GetInstance()->getDelegate());

        // Refused: the answer's text, the dialog stays.
        reg->getEmailInput()->setText("ann@dice.example");
        reg->getPasswordInput()->setText("pw1");
        reg->getConfirmationInput()->setText("pw1");
        tapWidget("btnRegister");
        // A true flag means refused here, followed by the text to show.
        deliver(273, wire::WireEncoder().boolean(true).str("That address is taken"));
        EXPECT_FALSE(busy());
        EXPECT_EQ("That address is taken", noticeText());
        EXPECT_EQ(reg, scene->getChildByTag(2006));
        EXPECT_FALSE(sessionEnded());

        tapWidget("btnRegister");
        // A false flag means accepted, followed by the address, the password and a number. The
        // first two are expected in the store.
        deliver(273, wire::WireEncoder().boolean(false).str("ann@dice.example").str("pw1").i32(4242));
        EXPECT_EQ("ann@dice.example", stored(FuncHelper::kAccount));
        EXPECT_EQ("pw1", stored(FuncHelper::kPassword));
        EXPECT_FALSE(storedInTheClear("pw1"));
        EXPECT_TRUE(sessionEnded());
        // The session's end closes the web view and shows the logo screen (which names the channels);
        // only a registered guest account is told, after all that.
        const std::vector<std::string>& calls = bridge.calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ("removeWebView", calls.front());
        // A guest's registration gives one "userRegiste" call, and it is the last in the list. The
        // other kind gives none, so both sides of the next comparison are false.
        EXPECT_EQ(kind == AccountRegisterLayer::kFromGuestDialog ? 1 : 0, std::count(calls.begin(), calls.end(), "userRegiste"));
        EXPECT_EQ(kind == AccountRegisterLayer::kFromGuestDialog, calls.back() == "userRegiste");
        runFrames(3);
        EXPECT_EQ(nullptr, EventManager::GetInstance()->getDelegate()) << "the dialog left with the screens";
    }
}

// ---------------------------------------------------------------- change password

TEST_F(AccountDialogsTest, ChangePasswordChecksItsInputsInOrder)
{
    struct Case
    {
        const char* session; // the session's own password
        const char* old;
        const char* fresh;
        const char* confirmation;
        const char* toast; // null: sent
    } cases[] = {
        { "secret7", "", "", "", "accountchangeold" },
        { "secret7", "secret7", "", "", "accountchangenew" },
        { "secret7", "secret7", "new1", "", "accountchangenew2" },
        { "secret7", "secret7", "new1", "new2", "accountchangenewsame" },
        { "secret7", "secret8", "new1", "new1", "accountchangeoldwrong" },
        { "", "secret7", "new1", "new1", "accountchangeoldwrong" }, // the login window: no session password
        { "secret7", "secret7", "new1", "new1", nullptr },
    };
    AccountChangePwdLayer* change = open(AccountChangePwdLayer::node());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.session) + "/" + c.old + "/" + c.fresh + "/" + c.confirmation);
        // Set for each row because the typed old password is compared with the session's. With
        // "secret7" in the session, "secret8" is refused although the two new passwords agree, and
        // an empty session password refuses "secret7" as well.
        DataManager::GetInstance()->self.password = c.session;
        submit({ change->getOldPasswordInput(), change->getNewPasswordInput(), change->getConfirmationInput() },
            { c.old, c.fresh, c.confirmation }, "btnChangePwd", 0, c.toast);
    }
    // The address comes from the session, as this dialog has no box for it, and the new password
    // follows.
    wire::WireDecoder body = requests.last(0).read();
    EXPECT_EQ("me@dice.example", body.str());
    EXPECT_EQ("new1", body.str());
    EXPECT_TRUE(busy());

    // The answer's password is stored and the dialog closes.
    deliver(0,
        wire::WireEncoder().str("me@dice.example").str("new1").str("Ann").byte('f').str("").strings8({}));
    EXPECT_FALSE(busy());
    EXPECT_EQ("new1", stored(FuncHelper::kPassword));
    EXPECT_FALSE(storedInTheClear("new1"));
    EXPECT_EQ(nullptr, scene->getChildByTag(2006)) << "closed";
    // Unlike log-in and registration, a changed password leaves the player in the running session.
    EXPECT_FALSE(sessionEnded());
}

} // namespace
