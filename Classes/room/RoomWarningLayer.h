#pragma once

#include <functional>

#include "room/RoomDialogBase.h"

// The leave warning, shown when the player leaves during a game: "taWarningMsg" names the coins that
// leaving costs (twice the wager of the current hall type; the layout's text stays without a record
// of it); "btnqueren" runs the table's leave confirmation; "btnquxiao" closes the warning. Layout
// "ui/room_warningbox.json".
class RoomWarningLayer : public RoomDialogBase
{
public:
    // Null when the layout or one of its widgets is missing.
    static RoomWarningLayer* create();

    const char* kindName() const override { return "RoomWarningLayer"; }

    // What "btnqueren" runs: the table leaves for the stored leave target, or towards the hall.
    std::function<void()> onConfirm;

    void QuerenCallback();
    // Cancel: close, click.
    void QuxiaoCallback();

private:
    friend class engine::MakeAccess;
    RoomWarningLayer() = default;
    bool init();
};
