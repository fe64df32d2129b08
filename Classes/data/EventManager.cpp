#include "data/EventManager.h"

#include <string>

#include "data/AccountRegisterDelegate.h"
#include "data/DataManager.h"
#include "data/DispatchPlatform.h"
#include "data/DispatchScreens.h"
#include "data/GameResManager.h"
#include "data/GameTimer.h"
#include "data/Notifications.h"
#include "data/StoreLinks.h"
#include "data/SynDatamanager.h"
#include "data/ViewType.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/UserDefaults.h"
#include "net/AccountMessages.h"
#include "net/BaseResponse.h"
#include "net/BuildingMessages.h"
#include "net/CardMessages.h"
#include "net/ConnManager.h"
#include "net/GameMessages.h"
#include "net/HallMessages.h"
#include "net/HornMessages.h"
#include "net/LetterMessages.h"
#include "net/PaymentMessages.h"
#include "net/PlayerMessages.h"
#include "net/RequestSink.h"
#include "net/RewardMessages.h"
#include "net/RoomMessages.h"
#include "net/ShopMessages.h"
#include "net/SocialMessages.h"
#include "net/StageMessages.h"
#include "net/TaskMessages.h"

namespace {

// The answer as the class its id is registered with; null (and a warning naming the id only) when the
// table made another class for it.
template <typename T>
T* as(BaseResponse* response, int id)
{
    T* typed = dynamic_cast<T*>(response);
    if (typed == nullptr) {
        ENGINE_WARN("dispatcher: answer %d is not of the class registered for it; dropped", id);
    }
    return typed;
}

// Until the wiring installs the screens, nothing is shown and there is no current scene.
class NoScreens : public DispatchScreens
{
public:
    void showView(int, int) override {}
    bool hasCurrentScene() override { return false; }
    bool isBackToLogin() override { return false; }
    void showNetErrorMsg() override {}
    void showMessage(const std::string&) override {}
    void loadEnd() override {}
};

NoScreens s_noScreens;

} // namespace

EventManager* EventManager::sm_pInstance = nullptr;

EventManager* EventManager::GetInstance()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new EventManager();
    }
    return sm_pInstance;
}

EventManager::EventManager() : m_screens(&s_noScreens) {}

void EventManager::setScreens(DispatchScreens* screens)
{
    m_screens = screens != nullptr ? screens : &s_noScreens;
}

bool EventManager::hasScreens() const
{
    return m_screens != &s_noScreens;
}

EventManager::~EventManager() = default;

void EventManager::startProcess()
{
    ConnManager::GetInstance()->setDataProcess(this);
    // Scheduling the update a second time keeps the one already there.
    engine::Scheduler::shared().scheduleUpdate(this, schedule_selector(EventManager::update), false);
}

bool EventManager::isProcessing() const
{
    return engine::Scheduler::shared().hasUpdate(const_cast<EventManager*>(this));
}

void EventManager::update(float dt)
{
    ConnManager::GetInstance()->update(dt);
}

void EventManager::endProcess()
{
    // Anything still being handed on belongs to the session that ends here.
    ++m_sessionCount;

    // The fresh store remembers that the announcement page was seen in this process.
    DataManager::destoryInstance();
    DataManager::GetInstance()->announcementShown = true;

    GameResManager::destoryInstance();
    GameTimer::destoryInstance();
    // Table downloads still under way belong to the old session, and so do the portrait preload's.
    StoreLinks::cancelTableDownloads();
    SynDatamanager::getInstance()->endSession();

    if (m_platform != nullptr) {
        m_platform->removeWebView();
    }

    ConnManager* conn = ConnManager::GetInstance();
    conn->close();
    // Received frames, a recorded loss and the rest of a drain under way are dropped with the socket.
    conn->dropConnection();

    engine::Scheduler::shared().unscheduleUpdate(this);

    // The logo screen is built again even when it is the current view.
    m_screens->showView(kViewLogo, 0);
}

void EventManager::checkGrade()
{
    m_gradeFlag = false;
}

void EventManager::checkMission()
{
    m_missionFlag = false;
}

void EventManager::onConnClose()
{
    if (m_screens->hasCurrentScene() && m_screens->isBackToLogin()) {
        m_screens->showNetErrorMsg();
    }
}

bool EventManager::post(const char* name, intptr_t object)
{
    // A session ended by a store's own notice or by an earlier observer of this answer: the rest of
    // the answer belongs to it.
    if (m_sessionCount != m_answerSession) {
        return false;
    }
    engine::NotificationCenter::shared().post(name, engine::objectFromInt(object));
    return m_sessionCount == m_answerSession;
}

void EventManager::responseProcess(BaseResponse* response, int id)
{
    ResponsePtr answer(response);
    if (answer == nullptr) {
        return;
    }
    m_answerSession = m_sessionCount;
    dispatch(answer, id);
}

void EventManager::dispatch(ResponsePtr& answer, int id)
{
    BaseResponse* response = answer.get();
    DataManager* store = DataManager::GetInstance();
    switch (id) {
    case 0:
        if (auto* r = as<UserUpdateResponse>(response, id)) {
            store->setUserUpdateInfo(*r);
            post(notify::EVENT_ACK_USER_UPDATE) && post(notify::EVENT_USER_UPDATE_NOTIFY_LOGIN);
        }
        break;
    case 1:
        if (auto* r = as<UserLoginResponse>(response, id)) {
            store->loginResult = r->result;
            if (r->result == 1) {
                store->setUserLogin(*r);
            }
            post(notify::EVENT_ACK_LOGIN_ACK);
        }
        break;
    case 2:
        if (auto* r = as<UpdatePrivateInfoResponse>(response, id)) {
            store->setUpdatePrivateInfoInfo(*r);
            post(notify::EVENT_ACK_UPDATE_PRIVATE_INFO);
        }
        break;
    case 3:
        if (auto* r = as<UpdateBaseInfoResponse>(response, id)) {
            store->setUpdateBaseInfoInfo(*r);
            post(notify::EVENT_ACK_UPDATE_BASE_INFO) && post(notify::EVENT_USER_UPDATE_NOTIFY_LOGIN)
                && post(notify::EVENT_ACK_UPDATE_BASE_INFO_PROFILE);
        }
        break;
    case 4:
        if (auto* r = as<UserTempResponse>(response, id)) {
            if (!r->account.empty() && !r->password.empty()) {
                StoreLinks::savePlayerData(StoreLinks::kAccount, r->account);
                StoreLinks::savePlayerData(StoreLinks::kPassword, r->password);
                StoreLinks::savePlayerData(StoreLinks::kNickname, r->nickname);
            }
            post(notify::EVENT_ACK_USER_TEMP);
        }
        break;
    case 7:
        post(notify::EVENT_ACK_PING_ACK);
        break;
    case 9:
        if (auto* r = as<LoginAwardResponse>(response, id)) {
            store->setLoginAward(*r);
            post(notify::EVENT_ACK_LOGIN_AWARD);
        }
        break;
    case 13:
        if (auto* r = as<AccountCheckResponse>(response, id)) {
            post(notify::EVENT_ACK_USER_ACCOUNT_CHECK, r->result ? 1 : 0);
        }
        break;
    case 21:
        if (auto* r = as<UserReportResponse>(response, id)) {
            post(notify::EVENT_ACK_USER_REPORT_PIC, r->result ? 1 : 0);
        }
        break;
    case 48:
        if (auto* r = as<UserBuildInfoResponse>(response, id)) {
            GameResManager::getInstance()->setBuildInfoResponse(r);
            post(notify::EVENT_ACK_USER_BUILD_INFO);
        }
        break;
    case 49:
        if (auto* r = as<UserBuildUpdateResponse>(response, id)) {
            store->setBuildUpgradeResp(*r);
            post(notify::EVENT_ACK_USER_BUILD_UPDATE);
        }
        break;
    case 50:
        if (auto* r = as<UserBuildCheckResponse>(response, id)) {
            store->setBuildCheckUpgradeResp(*r);
            post(notify::EVENT_ACK_USER_BUILD_CHECK);
        }
        break;
    case 51:
        if (auto* r = as<UserBuildQuickResponse>(response, id)) {
            store->setBuildUpgradeFastResp(*r);
            post(notify::EVENT_ACK_USER_BUILD_QUICK);
        }
        break;
    case 52:
        if (auto* r = as<UserCardDevelopInfoResponse>(response, id)) {
            GameResManager::getInstance()->setCardDevelopInfoResponse(r);
            post(notify::EVENT_ACK_USER_CARD_DEVELOP_INFO);
        }
        break;
    case 53:
        if (auto* r = as<UserCardDevelopUpdateResponse>(response, id)) {
            store->setCardResearchUpgradeResp(*r);
            post(notify::EVENT_ACK_USER_CARD_DEVELOP_UPDATE);
        }
        break;
    case 54:
        if (auto* r = as<UserCardDevelopCheckResponse>(response, id)) {
            store->setCardResearchCheckResp(*r);
            post(notify::EVENT_ACK_USER_CARD_DEVELOP_CHECK);
        }
        break;
    case 55:
        if (auto* r = as<UserCardDevelopQuickResponse>(response, id)) {
            store->setCardResearchFastFinishResp(*r);
            post(notify::EVENT_ACK_USER_CARD_DEVELOP_QUICK);
        }
        break;
    case 56:
        if (auto* r = as<UserCardFactoryInfoResponse>(response, id)) {
            GameResManager::getInstance()->setUserProduceCardList(r);
            post(notify::EVENT_ACK_USER_CARD_FACTORY_INFO);
        }
        break;
    case 57:
        if (auto* r = as<UserCardFactoryUpdateResponse>(response, id)) {
            GameResManager::getInstance()->setUserProduceCardList(r);
            post(notify::EVENT_ACK_USER_CARD_FACTORY_UPDATE);
        }
        break;
    case 58:
        if (auto* r = as<UserCardFactoryCheckResponse>(response, id)) {
            GameResManager::getInstance()->setUserProduceCardList(r);
            post(notify::EVENT_ACK_USER_CARD_FACTORY_CHECK);
        }
        break;
    case 59:
        if (auto* r = as<UserCardFactoryQuickResponse>(response, id)) {
            store->setCardProduceFastResp(*r);
            GameResManager::getInstance()->setUserProduceCardList(r);
            post(notify::EVENT_ACK_USER_CARD_FACTORY_QUICK);
        }
        break;
    case 60:
        if (auto* r = as<UserCardUseResponse>(response, id)) {
            store->setUseCards(r->cardIds);
            post(notify::EVENT_ACK_USER_CARD_USE);
        }
        break;
    case 61:
        post(notify::EVENT_ACK_USER_CARD_BUY);
        break;
    case 73:
        if (auto* r = as<UserTopResponse>(response, id)) {
            store->setUserTop(*r);
            post(notify::EVENT_ACK_USER_CHARTS) && post(notify::PRE_LOAD_HERO_DATA);
        }
        break;
    case 80:
        if (auto* r = as<UserSlavesResponse>(response, id)) {
            store->loadSlavesList(*r);
            post(notify::EVENT_ACK_USER_SLAVES_LIST);
        }
        break;
    case 82:
        post(notify::EVENT_ACK_USER_MASTER_DETAIL);
        break;
    case 96:
        if (auto* r = as<UserFeedbackResponse>(response, id)) {
            post(notify::EVENT_ACK_USER_FEEDBACK, r->result ? 1 : 0);
        }
        break;
    case 97:
        if (auto* r = as<UserStageResponse>(response, id)) {
            store->setUserStage(*r);
            post(notify::EVENT_ACK_STAGE_USER);
        }
        break;
    case 99:
        if (auto* r = as<UserStageChartResponse>(response, id)) {
            store->setCheckPointUserTop(*r);
            post(notify::EVENT_ACK_STAGE_CHARTS);
        }
        break;
    case 100:
        if (auto* r = as<UserStageInResponse>(response, id)) {
            store->ownStageRank = r->ownRank;
            post(notify::EVENT_ACK_STAGE_IN);
        }
        break;
    case 101:
        if (auto* r = as<UserStageTopHeadResponse>(response, id)) {
            store->setTopHeadUserInfo(*r);
            post(notify::PRE_LOAD_TOPHEAD_DATA) && post(notify::EVENT_ACK_STAGE_TOP_HEAD);
        }
        break;
    case 117:
        if (auto* r = as<UserReadLetterResponse>(response, id)) {
            store->setReadLetterResponse(*r);
            post(notify::EVENT_ACK_USER_READ_LETTER);
        }
        break;
    case 118:
        if (auto* r = as<UserSendLetterResponse>(response, id)) {
            store->setSendMsgResponse(*r);
            post(notify::EVENT_ACK_USER_SEND_LETTER);
        }
        break;
    case 120:
        if (auto* r = as<UserHasNoReadLetterResponse>(response, id)) {
            if (r->unreadCount > 0) {
                store->getNoReadLetter();
            }
            post(notify::EVENT_ACK_USER_HAS_NOREADLETTER);
        }
        break;
    case 121:
        if (auto* r = as<UserNoReadLetterResponse>(response, id)) {
            // The merge announces the new unread summaries itself, before this answer's own notice.
            store->setNoReadLetterResponse(*r);
            post(notify::EVENT_ACK_USER_REQUEST_NOREADLETTER);
        }
        break;
    case 122:
        if (auto* r = as<UserReviceLetterResponse>(response, id)) {
            store->setUserReceiveLetters(*r);
            post(notify::EVENT_ACK_USER_REVICE_LETTER);
        }
        break;
    case 128:
        if (auto* r = as<UserFinishTaskResponse>(response, id)) {
            store->updateUserTask(r->tasks);
            post(notify::EVENT_ACK_USER_FINISH_TASK) && post(notify::EVENT_USER_UPDATE_TASK_INFO);
        }
        break;
    case 129:
        if (auto* r = as<UserCurrentTaskResponse>(response, id)) {
            store->setUserTask(*r);
            post(notify::EVENT_ACK_USER_CURRENT_TASK);
        }
        break;
    case 130:
        if (auto* r = as<UserSubmitTaskResponse>(response, id)) {
            store->updateUserTask(r->tasks);
            post(notify::EVENT_ACK_SEND_SUBMIT_TASK) && post(notify::EVENT_USER_UPDATE_TASK_INFO);
        }
        break;
    case 133:
        if (auto* r = as<UserTrumpetResponse>(response, id)) {
            horn(*r);
        }
        break;
    case 135:
        post(notify::EVENT_ACK_USER_REWARD_ACTION);
        break;
    case 136:
        if (auto* r = as<UserRewardStateResponse>(response, id)) {
            store->rewardState.ratingState = r->ratingState;
            store->refreshRewardInfo(*r);
            post(notify::EVENT_ACK_USER_REWARD_STATE);
        }
        break;
    case 144:
        if (auto* r = as<UserBuyOrderResponse>(response, id)) {
            store->receiptResult = r->result;
            post(notify::EVENT_ACK_USER_BUY_ORDER);
        }
        break;
    case 145:
        if (auto* r = as<UserEnterHallResponse>(response, id)) {
            store->useEnterHall(*r);
            post(notify::EVENT_ACK_USER_ENTER_HALL) && post(notify::PRE_LOAD_HALL_DATA);
        }
        break;
    case 146:
        if (auto* r = as<UserExitHallResponse>(response, id)) {
            post(notify::EVENT_ACK_USER_EXIT_HALL, r->result ? 1 : 0);
        }
        break;
    case 147:
        if (auto* r = as<UserRoomListResponse>(response, id)) {
            store->setRoomList(*r);
            store->currentHallId = r->currentHallId;
            post(notify::EVENT_ACK_USER_ROOMS_LIST);
        }
        break;
    case 148:
        if (auto* r = as<HallTypeListResponse>(response, id)) {
            store->getHallTypeList(*r);
        }
        break;
    case 149:
        post(notify::EVENT_ACK_RETURN_AND_MESSAGE);
        break;
    case 152:
        post(notify::EVENT_ACK_RETURN_AND_MESSAGE_ROOM);
        break;
    case 154:
        if (auto* r = as<UserBuyOrderAndroidResponse>(response, id)) {
            if (m_platform != nullptr) {
                m_platform->setPaidOrder(r->orderId, r->result);
            }
            post(notify::ORDER_HANDLER_STATE);
        }
        break;
    case 155:
        if (auto* r = as<UserBuyOrderNotifyResponse>(response, id)) {
            showText(r->message);
            GameResManager::getInstance()->saveFirstBuy();
        }
        break;
    case 156:
        if (auto* r = as<UserBuyAndroidKeyResponse>(response, id)) {
            if (m_platform != nullptr) {
                m_platform->setGooglePurchasePublicKey(r->keyText);
            }
        }
        break;
    case 160:
        if (auto* r = as<FriendsLoadResponse>(response, id)) {
            store->loadFriendList(*r);
            post(notify::EVENT_ACK_FRIENDS_LOAD_RESP);
        }
        break;
    case 161:
        if (auto* r = as<FriendsDetailResponse>(response, id)) {
            store->setFriendDetail(*r);
            post(notify::EVENT_ACK_FRIENDS_DETAIL_RESP);
        }
        break;
    case 162:
        if (auto* r = as<FriendAddResponse>(response, id)) {
            store->friendAddFirst = r->firstUserId;
            store->friendAddSecond = r->secondUserId;
            post(notify::EVENT_ACK_FRIENDS_ADD_RESP) && post(notify::EVENT_ACK_FRIENDS_ADD_ANIMATION);
        }
        break;
    case 164:
        post(notify::EVENT_ACK_FRIENDS_DELETE_RESP);
        break;
    case 176:
        if (auto* r = as<AroundLoadResponse>(response, id)) {
            store->loadAroundList(*r);
            post(notify::EVENT_ACK_AROUND_LOAD_RESP) && post(notify::PRE_LOAD_NEAR_DATA);
        }
        break;
    case 178:
        post(notify::EVENT_ACK_ALL_AROUND_LOAD_RESP);
        break;
    case 193:
        if (auto* r = as<GameRoomCreateResponse>(response, id)) {
            roomEntry(*r);
        }
        break;
    case 194:
        if (auto* r = as<GamePlayerEnterResponse>(response, id)) {
            store->gamePlayerEnter(*r);
            post(notify::EVENT_ACK_GAME_PLAYER_ENTER);
        }
        break;
    case 197:
        if (auto* r = as<GamePlayerExitResponse>(response, id)) {
            playerExit(*r);
        }
        break;
    case 201:
        if (auto* r = as<GameRoomLockResponse>(response, id)) {
            // Announced first: the room compares the new state with the flag it still holds.
            if (post(notify::EVENT_ACK_ROOM_LOCK, r->lockState)) {
                DataManager::GetInstance()->roomInfo.locked = r->lockState == 1;
            }
        }
        break;
    case 206:
        if (auto* r = as<GameRoomPlayerCoinResponse>(response, id)) {
            store->playerCoinChange.userId = r->userId;
            store->playerCoinChange.coinsAdded = r->coinsAdded;
            store->playerCoinChange.coinsNow = r->coinsNow;
            post(notify::EVENT_ACK_ROOM_PLAYER_COIN);
        }
        break;
    case 207:
    case 226:
    case 229:
        break;
    case 224:
        if (auto* r = as<BuyItemResponse>(response, id)) {
            if (r->result == BuyItemResponse::kBought) {
                post(notify::EVENT_ACK_BUY_ITEM);
            }
        }
        break;
    case 225:
        if (auto* r = as<ShopGoodsResponse>(response, id)) {
            store->setShopGoods(*r);
            post(notify::EVENT_ACK_SHOP_GOODS_SHOW);
        }
        break;
    case 231:
        if (auto* r = as<PayMoneyResponse>(response, id)) {
            store->payResult = r->result;
            post(notify::EVENT_ACK_USER_PAY_MONEY, r->result);
        }
        break;
    case 232:
        if (auto* r = as<ExchangeRateResponse>(response, id)) {
            store->exchangeRate(*r);
            post(notify::EVENT_ACK_USER_EXCHANGE_RATE);
        }
        break;
    case 233:
        if (auto* r = as<UserCardBagShowResponse>(response, id)) {
            GameResManager::getInstance()->setMyCardList(r->cards);
            post(notify::EVENT_ACK_USER_CARD_BAG_SHOW);
        }
        break;
    case 240:
        if (auto* r = as<CoinNotEnoughResponse>(response, id)) {
            store->setCoinNotEnough(*r);
            if (r->coins != 0) {
                post(notify::EVENT_ACK_HAPPY_COIN);
            }
        }
        break;
    case 256:
        if (auto* r = as<UserUpdateInfoResponse>(response, id)) {
            store->profileChangeOk = r->ok;
            store->profileChangeMessage = r->message;
            post(notify::EVENT_ACK_USER_UPDATE_INFO);
        }
        break;
    case 257:
        if (auto* r = as<UserAndroidSdkLoginResponse>(response, id)) {
            storeLogin(*r);
        }
        break;
    case 266:
        post(notify::EVENT_ACK_USER_ONLINE_TIME);
        break;
    case 273:
        if (auto* r = as<UserRegMemberResponse>(response, id)) {
            store->setUserRegMember(*r);
            if (m_delegate != nullptr) {
                m_delegate->onAccountRegisteCallBack();
            }
        }
        break;
    case 405:
        if (auto* r = as<UserChooseHallTypeResponse>(response, id)) {
            // A refusal's message is not kept; an accepted choice carries no text to keep.
            if (r->ok) {
                store->currentHallId = r->hallId;
            }
            post(notify::EVENT_ACK_USER_CHOOSE_HALL_TYPE_2, r->ok ? 1 : 0);
        }
        break;
    case 8:
    case 107:
    case 195:
    case 196:
    case 198:
    case 199:
    case 202:
    case 208:
    case 209:
    case 210:
    case 211:
    case 212:
    case 213:
    case 454:
        // The table's messages: the room scene applies them one at a time and releases them.
        store->pushRoomMessage(std::move(answer));
        break;
    default:
        break;
    }
}

void EventManager::horn(const UserTrumpetResponse& answer)
{
    DataManager* store = DataManager::GetInstance();
    if (answer.result == UserTrumpetResponse::kBroadcast) {
        store->setMsgs(answer);
        if (!post(notify::LABA_MAG_UPDATE)) {
            return;
        }
    }
    if (answer.senderId != store->self.userId || answer.result > 3) {
        return;
    }
    if (answer.result == UserTrumpetResponse::kBroadcast) {
        store->hornHistory.push_back(answer.senderName + ":" + answer.content);
        post(notify::EVENT_ACK_USE_TRUMPET, answer.senderId);
    } else {
        showText(uiText("roomlaba" + std::to_string(answer.result)));
    }
}

void EventManager::roomEntry(const GameRoomCreateResponse& answer)
{
    DataManager* store = DataManager::GetInstance();
    if (answer.result == 0) {
        store->gameRoomCreate(answer);
        // A new table: an exit answer lost at the last one must not swallow the next own exit.
        store->leaveElsewhere = false;
        m_screens->showView(kViewRoom, kRoomFadeSeconds);
    } else {
        m_screens->loadEnd();
        if (answer.result >= 1 && answer.result <= 10) {
            showText(uiText("roomcreatetip" + std::to_string(answer.result)));
        }
    }
    post(notify::EVENT_ACK_GAME_ROOM_CREATE);
}

void EventManager::playerExit(const GamePlayerExitResponse& answer)
{
    DataManager* store = DataManager::GetInstance();
    store->exitRoomPlayer(answer.userId);
    if (answer.userId != store->self.userId) {
        post(notify::EVENT_ACK_GAME_PLAYER_EXIT, answer.userId);
        return;
    }
    store->clearRoomPlayers();
    // The table is left: its last seat map, start, turn or result never reaches the next one.
    store->clearRoomMessages();
    if (store->leaveElsewhere) {
        // The room has already switched to the scene it chose.
        store->leaveElsewhere = false;
        return;
    }
    UserRoomListRequest request;
    RequestSink::send(request);
    store->reopenStageDialog = true;
    m_screens->showView(kViewHall, 0);
}

void EventManager::storeLogin(const UserAndroidSdkLoginResponse& answer)
{
    if (answer.result != 1) {
        return;
    }
    StoreLinks::savePlayerData(StoreLinks::kAccount, answer.account);
    StoreLinks::savePlayerData(StoreLinks::kPassword, answer.password);
    ConnManager::GetInstance()->close();
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    defaults.setBool(kPlatformLoginKey, true);
    defaults.flush();
    if (m_platform != nullptr && m_platform->getChannelType().find("360") != std::string::npos) {
        m_platform->platfornRefreshToken(answer.storeToken);
    }
}

std::string EventManager::uiText(const std::string& key)
{
    const std::string* text = DataManager::GetInstance()->UiTexts.find(key);
    return text != nullptr ? *text : std::string();
}

void EventManager::showText(const std::string& text)
{
    if (!text.empty()) {
        m_screens->showMessage(text);
    }
}
