#pragma once

#include "room/RoomDialogBase.h"

// The card message box: "taCardMsg" says the card warehouse is full; "btnqueren" opens the card factory
// (1013) on the warehouse upgrade tab, "btnquxiao" closes. Nothing opens it. Layout
// "ui/hall_cardmsgbox.json".
class RoomCardMsgBoxLayer : public RoomDialogBase
{
public:
    // Null when the layout or one of its widgets is missing.
    static RoomCardMsgBoxLayer* create();

    const char* kindName() const override { return "RoomCardMsgBoxLayer"; }

    // Goes to the card factory with the warehouse upgrade tab flag set.
    void QuerenCallback();
    // Close, click.
    void QuxiaoCallback();

private:
    friend class engine::MakeAccess;
    RoomCardMsgBoxLayer() = default;
    bool init();
};
