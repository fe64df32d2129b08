#pragma once

#include "widgets/BaseScene.h"

class BaseResponse;
class RoomLayer;

// The dice room (view 1005): the table layer and the room message pump. Every 0.01 s (at most once a
// drawn frame) the pump takes the oldest message of the store's room message queue, applies it to the
// store and then to the table, and releases it; ids the table has no step for are released unused.
// The back action does not leave the table: it shows the blocking busy indicator for 5 s.
class RoomScene : public BaseScene
{
public:
    static constexpr float kPumpInterval = 0.01f;
    static constexpr int kBackBusySeconds = 5;

    static RoomScene* create() { return engine::make<RoomScene>(); }

    const char* kindName() const override { return "RoomScene"; }
    bool init() override;
    void enter() override;
    void exit() override;
    void Back() override;

    RoomLayer* getContentLayer() const { return m_pLayer; }

    // The pump's tick.
    void dataProcess(float dt);
    // One message through the store and the table; the caller keeps and releases it.
    void applyRoomMessage(BaseResponse& message);

    void onPlayerEnter(engine::Ref* object);
    void onPlayerExit(engine::Ref* object);

private:
    friend class engine::MakeAccess;
    RoomScene() = default;

    RoomLayer* m_pLayer = nullptr;
};
