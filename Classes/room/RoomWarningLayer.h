#pragma once

#include <functional>

#include "engine/Make.h"
#include "widgets/ConfirmBoxLayer.h"

// The leave warning, shown when the player leaves during a game: "taWarningMsg" names the coins that
// leaving costs (twice the wager of the current hall type; the layout's text stays without a record
// of it); "btnqueren" runs the table's leave confirmation; "btnquxiao" closes the warning (click). Layout
// "ui/room_warningbox.json", priority -129.
class RoomWarningLayer : public ConfirmBoxLayer
{
public:
    static constexpr int kTouchPriority = -129;

    // Null when the layout or one of its widgets is missing.
    static RoomWarningLayer* create();

    const char* kindName() const override { return "RoomWarningLayer"; }

    // What "btnqueren" runs: the table leaves for the stored leave target, or towards the hall.
    std::function<void()> onConfirm;

    void QuerenCallback() override;

private:
    friend class engine::MakeAccess;
    RoomWarningLayer() = default;
    bool init();
};
