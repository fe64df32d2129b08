// The account answers: profile update, login, guest registration, account check, the store's own
// login and the registration of a member account.
#include "data/AccountRegisterDelegate.h"
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchPlatform.h"
#include "data/DispatchTable.h"
#include "data/EventManager.h"
#include "data/Notifications.h"
#include "data/StoreLinks.h"
#include "engine/UserDefaults.h"
#include "net/AccountMessages.h"
#include "net/ConnManager.h"

#include <string>

namespace {

// A successful store login keeps the account, drops the connection so that the start button goes on
// to loading, and hands a fresh store token to 360 channels.
void storeLogin(Dispatch& d, UserAndroidSdkLoginResponse& answer)
{
    // Any result other than 1 leaves the saved account, the connection and the login flag as they
    // were.
    if (answer.result != 1) {
        return;
    }
    StoreLinks::savePlayerData(StoreLinks::kAccount, answer.account);
    StoreLinks::savePlayerData(StoreLinks::kPassword, answer.password);
    ConnManager::GetInstance()->close();
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    defaults.setBool(EventManager::kPlatformLoginKey, true);
    defaults.flush();
    DispatchPlatform* platform = d.platform();
    // The channel type needs only to contain "360" somewhere, and without a platform object the
    // token is dropped.
    if (platform != nullptr && platform->getChannelType().find("360") != std::string::npos) {
        platform->platfornRefreshToken(answer.storeToken);
    }
}

} // namespace

// Ties each answer's message number to its type and handler. Some entries also list the
// notifications that belong to the answer.
void RegisterAccountDispatch(DispatchTable& table)
{
    table.add<UserUpdateResponse>(0,
        [](Dispatch& d, UserUpdateResponse& r) { d.store().setUserUpdateInfo(r); },
        { notify::EVENT_ACK_USER_UPDATE, notify::EVENT_USER_UPDATE_NOTIFY_LOGIN });
    table.add<UserLoginResponse>(1,
        [](Dispatch& d, UserLoginResponse& r) {
            // The result is kept for failed logins too, while the user data is replaced only on
            // success.
            d.store().loginResult = r.result;
            if (r.result == 1) {
                d.store().setUserLogin(r);
            }
        },
        { notify::EVENT_ACK_LOGIN_ACK });
    table.add<UserTempResponse>(4,
        [](Dispatch&, UserTempResponse& r) {
            // Both parts must be present, so an answer without an account or password cannot
            // overwrite a saved login. The nickname may be empty.
            if (!r.account.empty() && !r.password.empty()) {
                StoreLinks::savePlayerData(StoreLinks::kAccount, r.account);
                StoreLinks::savePlayerData(StoreLinks::kPassword, r.password);
                StoreLinks::savePlayerData(StoreLinks::kNickname, r.nickname);
            }
        },
        { notify::EVENT_ACK_USER_TEMP });
    // This handler posts by itself because its notification carries a value: 1 for a true result,
    // 0 for a false one.
    table.add<AccountCheckResponse>(13, [](Dispatch& d, AccountCheckResponse& r) {
        d.post(notify::EVENT_ACK_USER_ACCOUNT_CHECK, r.result ? 1 : 0);
    });
    table.add<UserAndroidSdkLoginResponse>(257, storeLogin);
    table.add<UserRegMemberResponse>(273, [](Dispatch& d, UserRegMemberResponse& r) {
        // The store is filled before the delegate is told, so the callback can already read the
        // answer. The delegate is null while no registration dialog is shown.
        d.store().setUserRegMember(r);
        if (AccountRegisterDelegate* delegate = d.delegate()) {
            delegate->onAccountRegisteCallBack();
        }
    });
}
