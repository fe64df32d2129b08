#pragma once

#include "widgets/BaseScene.h"

class LoginLayer;

// The home page (view 1002): the scene of LoginLayer. It shows no corner chat, plays no enter sound
// and runs no grade or mission check. Once a day by the local date (stored under "LBS_DAY_FLAG" when
// the request is made) it asks the platform for the device's location. While it is shown, the answer
// to entering the hall (the room list) opens the stage hall; after its fade it loads the hall's
// background pictures ahead.
class LoginScene : public BaseScene
{
public:
    static constexpr const char* kLocationDayKey = "LBS_DAY_FLAG";

    static LoginScene* create() { return engine::make<LoginScene>(); }

    const char* kindName() const override { return "LoginScene"; }
    bool init() override;
    void enter() override;
    void afterTransition() override;
    void exit() override;

    // Observer of "EVENT_ACK_USER_ROOMS_LIST": the stage hall.
    void UserRoomListCallBack(engine::Ref* object);
    // Kept for its name; never registered.
    void FindPlayerRoomCallBack(engine::Ref* object);

    LoginLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    LoginScene() = default;
    // Asks for the location unless it was asked for on this local date already.
    void reportLocationOncePerDay();

    LoginLayer* m_pLayer = nullptr;
};
