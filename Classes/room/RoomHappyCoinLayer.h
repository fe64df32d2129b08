#pragma once

#include "room/RoomDialogBase.h"

// The free-coins notice: "taContent" tells how many free coin offers are left today and how many coins
// this one gave (the interface format "roomhappycoin" filled from the session store when the notice is
// made); "btnOK" closes. Layout "ui/room_happyCoin.json".
class RoomHappyCoinLayer : public RoomDialogBase
{
public:
    // Null when the layout or one of its widgets is missing.
    static RoomHappyCoinLayer* create();

    const char* kindName() const override { return "RoomHappyCoinLayer"; }

    // Close, without a sound.
    void btnOkCallback();

private:
    friend class engine::MakeAccess;
    RoomHappyCoinLayer() = default;
    bool init();
};
