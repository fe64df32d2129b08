#include "data/EventManager.h"

#include <string>

#include "data/AccountRegisterDelegate.h"
#include "data/DataManager.h"
#include "data/DispatchPlatform.h"
#include "data/DispatchScreens.h"
#include "data/GameResManager.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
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

} // namespace

EventManager* EventManager::sm_pInstance = nullptr;

EventManager* EventManager::GetInstance()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new EventManager();
    }
    return sm_pInstance;
}

EventManager::EventManager() = default;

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

    DataManager::destoryInstance();
    DataManager::GetInstance();

    GameResManager::destoryInstance();

    if (m_platform != nullptr) {
        m_platform->removeWebView();
    }

    ConnManager* conn = ConnManager::GetInstance();
    conn->close();
    // Received frames, a recorded loss and the rest of a drain under way are dropped with the socket.
    conn->dropConnection();

    engine::Scheduler::shared().unscheduleUpdate(this);

    if (m_screens != nullptr) {
        m_screens->showView(kViewLogo, 0);
    }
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
    if (m_screens != nullptr && m_screens->hasCurrentScene() && m_screens->isBackToLogin()) {
        m_screens->showNetErrorMsg();
    }
}

bool EventManager::post(const char* name, intptr_t object)
{
    const uint64_t session = m_sessionCount;
    engine::NotificationCenter::shared().post(name, engine::objectFromInt(object));
    return session == m_sessionCount;
}

void EventManager::responseProcess(BaseResponse* response, int id)
{
    if (response == nullptr) {
        return;
    }
    if (!dispatch(response, id)) {
        response->release();
    }
}

bool EventManager::dispatch(BaseResponse* response, int id)
{
    switch (id) {
    case 7:
        post("EVENT_ACK_PING_ACK");
        break;
    case 13:
        if (auto* r = as<AccountCheckResponse>(response, id)) {
            post("EVENT_ACK_USER_ACCOUNT_CHECK", r->result ? 1 : 0);
        }
        break;
    case 21:
        if (auto* r = as<UserReportResponse>(response, id)) {
            post("EVENT_ACK_USER_REPORT_PIC", r->result ? 1 : 0);
        }
        break;
    case 61:
        post("EVENT_ACK_USER_CARD_BUY");
        break;
    case 82:
        post("EVENT_ACK_USER_MASTER_DETAIL");
        break;
    case 96:
        if (auto* r = as<UserFeedbackResponse>(response, id)) {
            post("EVENT_ACK_USER_FEEDBACK", r->result ? 1 : 0);
        }
        break;
    case 135:
        post("EVENT_ACK_USER_REWARD_ACTION");
        break;
    case 146:
        if (auto* r = as<UserExitHallResponse>(response, id)) {
            post("EVENT_ACK_USER_EXIT_HALL", r->result ? 1 : 0);
        }
        break;
    case 149:
        post("EVENT_ACK_RETURN_AND_MESSAGE");
        break;
    case 152:
        post("EVENT_ACK_RETURN_AND_MESSAGE_ROOM");
        break;
    case 154:
        if (auto* r = as<UserBuyOrderAndroidResponse>(response, id)) {
            if (m_platform != nullptr) {
                m_platform->setPaidOrder(r->orderId, r->result);
            }
            post("ORDER_HANDLER_STATE");
        }
        break;
    case 156:
        if (auto* r = as<UserBuyAndroidKeyResponse>(response, id)) {
            if (m_platform != nullptr) {
                m_platform->setGooglePurchasePublicKey(r->keyText);
            }
        }
        break;
    case 164:
        post("EVENT_ACK_FRIENDS_DELETE_RESP");
        break;
    case 178:
        post("EVENT_ACK_ALL_AROUND_LOAD_RESP");
        break;
    case 207:
    case 226:
    case 229:
        break;
    case 224:
        if (auto* r = as<BuyItemResponse>(response, id)) {
            if (r->result == BuyItemResponse::kBought) {
                post("EVENT_ACK_BUY_ITEM");
            }
        }
        break;
    case 266:
        post("EVENT_ACK_USER_ONLINE_TIME");
        break;
    default:
        break;
    }
    return false;
}
