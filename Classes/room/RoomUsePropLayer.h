#pragma once

#include <cstdint>
#include <string>

#include "engine/Make.h"
#include "widgets/ConfirmBoxLayer.h"

// The confirmation before a prop is used at the table: "taUsePropMsg" shows the prop's description and
// the question; "btnqueren" uses the prop (226) and closes, "btnquxiao" closes; both click. Layout
// "ui/room_daoju.json", priority -129; no inside node: a tap anywhere keeps it.
class RoomUsePropLayer : public ConfirmBoxLayer
{
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kZOrder = 10000;

    // Null when the layout or one of its widgets is missing.
    static RoomUsePropLayer* create();

    const char* kindName() const override { return "RoomUsePropLayer"; }

    void setUseProp(int32_t propId, const std::string& description);
    int32_t getPropId() const { return m_nPropId; }

    void QuerenCallback() override;

private:
    friend class engine::MakeAccess;
    RoomUsePropLayer() = default;
    bool init();

    int32_t m_nPropId = 0;
};
