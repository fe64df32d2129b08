#pragma once

#include "room/RoomDialogBase.h"

// The honour panel: the layout alone; "btnClose" closes. Layout "ui/room_rongyu.json".
class RoomRongyuLayer : public RoomDialogBase
{
public:
    // Null when the layout or one of its widgets is missing.
    static RoomRongyuLayer* create();

    const char* kindName() const override { return "RoomRongyuLayer"; }

    // Close, without a sound.
    void clickClose();

private:
    friend class engine::MakeAccess;
    RoomRongyuLayer() = default;
    bool init();
};
