#pragma once

#include "widgets/ConfirmBoxLayer.h"

// The hall's confirm box that leads to the card factory ("ui/hall_cardmsgbox.json"): "btnqueren" opens
// the factory (view 1013) on its upgrade tab, "btnquxiao" closes the box. No screen opens it.
// Priority -129.
class HallCardMsgBoxLayer : public ConfirmBoxLayer
{
public:
    static constexpr int kTouchPriority = -129;

    const char* kindName() const override { return "HallCardMsgBoxLayer"; }

    void QuerenCallback() override;

protected:
    HallCardMsgBoxLayer() = default;
    bool init();
};
