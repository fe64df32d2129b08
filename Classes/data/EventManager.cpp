#include "data/EventManager.h"

#include <string>
#include <utility>

#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchPlatform.h"
#include "data/DispatchScreens.h"
#include "data/DispatchTable.h"
#include "data/GameResManager.h"
#include "data/GameTimer.h"
#include "data/StoreLinks.h"
#include "data/SynDatamanager.h"
#include "data/ViewType.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "net/BaseResponse.h"
#include "net/ConnManager.h"

namespace {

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

const DispatchTable& EventManager::table()
{
    static const DispatchTable rows = [] {
        DispatchTable built;
        RegisterDispatchGroups(built);
        return built;
    }();
    return rows;
}

void EventManager::dispatch(ResponsePtr& answer, int id)
{
    const DispatchRow* row = table().find(id);
    if (row == nullptr) {
        return;
    }
    if (row->toRoomQueue) {
        // The room scene applies the table's messages one at a time.
        DataManager::GetInstance()->pushRoomMessage(std::move(answer));
        return;
    }
    Dispatch dispatch(*this);
    if (row->step && !row->step(dispatch, *answer)) {
        return;
    }
    for (const char* name : row->posts) {
        if (!post(name)) {
            return;
        }
    }
}
