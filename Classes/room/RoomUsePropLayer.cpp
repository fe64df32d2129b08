#include "room/RoomUsePropLayer.h"

#include "engine/LabelWidget.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"

namespace {
const char* const kLayout = "ui/room_daoju.json";
const char* const kTextName = "taUsePropMsg";
const char* const kConfirmName = "btnqueren";
const char* const kCancelName = "btnquxiao";
} // namespace

RoomUsePropLayer* RoomUsePropLayer::create()
{
    return engine::make<RoomUsePropLayer>();
}

bool RoomUsePropLayer::init()
{
    if (!initStandard(kLayout, false)) {
        return false;
    }
    m_pText = widgetAs<engine::LabelWidget>(kTextName);
    engine::Widget* confirmButton = widget(kConfirmName);
    engine::Widget* cancelButton = widget(kCancelName);
    if (!widgetsFound()) {
        return false;
    }
    onEnded(confirmButton, [this] { confirm(); });
    onEnded(cancelButton, [this] { cancel(); });
    return true;
}

void RoomUsePropLayer::setUseProp(int32_t propId, const std::string& description)
{
    m_nPropId = propId;
    m_pText->setText(description + uiText("roomuseprop"));
}

void RoomUsePropLayer::confirm()
{
    PropUseRequest request;
    request.propId = m_nPropId;
    RequestSink::send(request);
    close();
    click();
}

void RoomUsePropLayer::cancel()
{
    close();
    click();
}
