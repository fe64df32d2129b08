/*
 * Asks before a prop is used and sends the request on confirmation. setUseProp has to run before
 * the player can confirm, because QuerenCallback sends whatever id is stored, and that is 0 until
 * then.
 */
#include "room/RoomUsePropLayer.h"

#include "engine/LabelWidget.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"

namespace {
const char* const kLayout = "ui/room_daoju.json";
const char* const kTextName = "taUsePropMsg";
} // namespace

RoomUsePropLayer* RoomUsePropLayer::create()
{
    return engine::make<RoomUsePropLayer>();
}

bool RoomUsePropLayer::init()
{
    return initConfirmBox(kLayout, kTextName, kTouchPriority, false);
}

void RoomUsePropLayer::setUseProp(int32_t propId, const std::string& description)
{
    m_nPropId = propId;
    getMessage()->setText(description + uiText("roomuseprop"));
}

void RoomUsePropLayer::QuerenCallback()
{
    PropUseRequest request;
    request.propId = m_nPropId;
    RequestSink::send(request);
    close();
    click();
}
