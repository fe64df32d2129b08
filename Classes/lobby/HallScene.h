#pragma once

#include "widgets/BaseScene.h"

class HallLayer;

namespace engine {
class Ref;
}

// The stage hall (view 1004), with HallLayer as its content.
//
// Entering sends the enter-hall request (145) with every hall id of the last room list, none for an
// empty list, asks for the card bag (233) and for the stage leaders (101). Its observers: a new room
// list enters the halls again, the enter-hall answer sets the store's in-hall flag, a successful
// exit-hall answer clears it, asks for the card bag and the production state and goes home (1002),
// and the card bag answer fills the hall's card bar once the first tutorial has been started.
class HallScene : public BaseScene
{
public:
    static HallScene* create() { return engine::make<HallScene>(); }

    const char* kindName() const override { return "HallScene"; }
    bool init() override;
    void enter() override;
    void exit() override;

    HallLayer* getContentLayer() const { return m_pLayer; }

    // No caller: the room scene (1005), the first only when given an object.
    void JoinRoomCallBack(engine::Ref* object);
    void CreateRoomCallBack(engine::Ref* object);

    // ---- observers
    void onRoomsList(engine::Ref* object);
    void onEnterHall(engine::Ref* object);
    void onExitHall(engine::Ref* object);
    void onCardBagShow(engine::Ref* object);

private:
    friend class engine::MakeAccess;
    HallScene() = default;

    // 145 with every hall id of the store; nothing for an empty list.
    static void sendEnterHall();

    HallLayer* m_pLayer = nullptr;
};
