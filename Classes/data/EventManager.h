#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "net/BaseResponse.h"
#include "net/ConnProcessDelegate.h"

class AccountRegisterDelegate;
class DispatchPlatform;
class DispatchScreens;
class DispatchTable;

// The dispatcher: turns every server answer into changes of the stores and into named notifications
// that screens observe.
//
// Once started it has the connection manager drain the received frames on every drawn frame. Each
// answer is handed on by its row of the dispatcher's table, which every message group fills in its own
// file (DispatchGroups.h): the row updates the session store (DataManager) or the building and card
// store (GameResManager), then posts the answer's notifications, so that observers read the new state;
// the lock answer is the one exception, announced before the store's lock flag changes. The messages
// of the table go to the session store's room message queue, which the room scene applies one at a
// time. A few answers change the scene or show a text on the current scene. Some notifications carry a plain number in their
// object slot (engine::objectFromInt); observers read it back with engine::intFromObject.
//
// Ending a session (endProcess) rebuilds the stores, drops the connection and returns to the logo
// screen. When that happens inside the drain (an observer ends the session), nothing more is handed
// on: the answer being handled stops, the rest of the batch is freed, and no loss is reported.
//
// Drawing thread only. The engine object comes first among the bases, so that the scheduler calls the
// per-frame step on the object itself.
class EventManager : public engine::Ref, public ConnProcessDelegate
{
public:
    // The fade into the room after a successful room entry.
    static constexpr int kRoomFadeSeconds = 1;
    // Set once a store login has succeeded, so the logo screen's start button goes on to loading.
    static constexpr const char* kPlatformLoginKey = "platformLogin";

    // Created on first use; never destroyed while the process lives.
    static EventManager* GetInstance();

    // The connection manager's delegate operations: the loss of the connection (the current scene
    // shows its network-error box when a loss takes it back to login), and one answer, which the
    // dispatcher owns from then on (it releases it or hands it to the room message queue).
    void onConnClose() override;
    void responseProcess(BaseResponse* response, int id) override;

    ~EventManager() override;

    // The per-frame step: the connection manager's drain.
    virtual void update(float dt);

    virtual AccountRegisterDelegate* getDelegate() { return m_delegate; }
    virtual void setDelegate(AccountRegisterDelegate* delegate) { m_delegate = delegate; }

    // Becomes the connection manager's delegate and runs the drain on every drawn frame, not paused.
    // Calling it again changes nothing: there is one drain.
    void startProcess();
    // Ends the session: a fresh session store (with the announcement marked as shown), no building
    // store or timer, the web view closed, the connection dropped without a loss report, the drain
    // stopped, and the logo screen shown (built again even when it is current). A later startProcess
    // resumes the drain.
    void endProcess();
    // Whether the drain is scheduled.
    bool isProcessing() const;

    // Called by every scene on entry: clear the grade and mission flags.
    void checkGrade();
    void checkMission();
    bool getGradeFlag() const { return m_gradeFlag; }
    bool getMissionFlag() const { return m_missionFlag; }

    // The screens as the dispatcher reaches them (the wiring installs the view manager's); not owned.
    // Without any (null), nothing is shown and there is no current scene.
    void setScreens(DispatchScreens* screens);
    DispatchScreens* getScreens() const { return m_screens; }
    bool hasScreens() const;
    // The platform layer, not owned; without one the answers meant for it are only announced.
    void setPlatform(DispatchPlatform* platform) { m_platform = platform; }
    DispatchPlatform* getPlatform() const { return m_platform; }

    // Counts the sessions ended; answers handed on in one session never reach the next.
    uint64_t sessionCount() const { return m_sessionCount; }

private:
    EventManager();

    // The rows' access to post.
    friend class Dispatch;

    // Posts a notification, with a number in the object slot or none, unless the session of the answer
    // being handled has ended; false when it has ended (before or during the post), and the caller then
    // stops handling the answer.
    bool post(const char* name, intptr_t object = 0);
    // Hands the answer on by its row of the table; the table's messages move into the room message
    // queue, every other answer is released when the caller lets it go.
    void dispatch(ResponsePtr& answer, int id);
    // The rows of every message group (DispatchGroups.h), built on first use.
    static const DispatchTable& table();

    static EventManager* sm_pInstance;

    bool m_gradeFlag = false;
    bool m_missionFlag = false;
    AccountRegisterDelegate* m_delegate = nullptr;
    DispatchScreens* m_screens = nullptr;
    DispatchPlatform* m_platform = nullptr;
    uint64_t m_sessionCount = 0;
    // The session the answer being handled arrived in.
    uint64_t m_answerSession = 0;
};
