#pragma once

#include "room/RoomDialogBase.h"

// The kick notice: "taContent" says the host asked the player to leave; "btnOK" closes. Nothing opens
// it. Layout "ui/room_kick.json".
class RoomKickLayer : public RoomDialogBase
{
public:
    // Null when the layout or one of its widgets is missing.
    static RoomKickLayer* create();

    const char* kindName() const override { return "RoomKickLayer"; }

    // Close, without a sound.
    void btnOkCallback();

private:
    friend class engine::MakeAccess;
    RoomKickLayer() = default;
    bool init();
};
