#pragma once

#include <cstdint>
#include <string>

#include "room/RoomDialogBase.h"

namespace engine {
class LabelWidget;
}

// The confirmation before a prop is used at the table: "taUsePropMsg" shows the prop's description and
// the question; "btnqueren" uses the prop (226) and closes, "btnquxiao" closes. Layout
// "ui/room_daoju.json".
class RoomUsePropLayer : public RoomDialogBase
{
public:
    static constexpr int kZOrder = 10000;

    // Null when the layout or one of its widgets is missing.
    static RoomUsePropLayer* create();

    const char* kindName() const override { return "RoomUsePropLayer"; }

    void setUseProp(int32_t propId, const std::string& description);
    int32_t getPropId() const { return m_nPropId; }

private:
    friend class engine::MakeAccess;
    RoomUsePropLayer() = default;
    bool init();
    void confirm();
    void cancel();

    engine::LabelWidget* m_pText = nullptr;
    int32_t m_nPropId = 0;
};
