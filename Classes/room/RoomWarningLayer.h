#pragma once

#include "room/RoomDialogBase.h"

// The leave warning, shown when the player leaves during a game: "taWarningMsg" names the coins that
// leaving costs (twice the wager of the current hall type); "btnqueren" leaves the table for the
// stored leave target, or for the hall; "btnquxiao" closes the warning. Layout
// "ui/room_warningbox.json".
class RoomWarningLayer : public RoomDialogBase
{
public:
    // Null when the layout or one of its widgets is missing.
    static RoomWarningLayer* create();

    const char* kindName() const override { return "RoomWarningLayer"; }

    // Confirm: leave (197); with a stored leave target go there at once (the target is then
    // forgotten), else ask for the room list when the player did not come through a hall. Click.
    void QuerenCallback();
    // Cancel: close, click.
    void QuxiaoCallback();

private:
    friend class engine::MakeAccess;
    RoomWarningLayer() = default;
    bool init();
};
