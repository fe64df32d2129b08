#pragma once

#include "engine/Make.h"
#include "widgets/ConfirmBoxLayer.h"

// The card message box: "taCardMsg" says the card warehouse is full; "btnqueren" opens the card factory
// (1013) on the warehouse upgrade tab, "btnquxiao" closes (click). Nothing opens it. Layout
// "ui/hall_cardmsgbox.json", priority -129.
class RoomCardMsgBoxLayer : public ConfirmBoxLayer
{
public:
    static constexpr int kTouchPriority = -129;

    // Null when the layout or one of its widgets is missing.
    static RoomCardMsgBoxLayer* create();

    const char* kindName() const override { return "RoomCardMsgBoxLayer"; }

    // Goes to the card factory with the warehouse upgrade tab flag set.
    void QuerenCallback() override;

private:
    friend class engine::MakeAccess;
    RoomCardMsgBoxLayer() = default;
    bool init();
};
