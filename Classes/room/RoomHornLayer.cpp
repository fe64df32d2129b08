/*
 * Builds the horn dialog from its layout, an edit box placed beside the send button and the list
 * of horn lines. A released send button passes the typed text through closeAndSend into a
 * UserTrumpetRequest. The dialog is the edit box's delegate, so it rises and returns with the
 * keyboard.
 */
#include "room/RoomHornLayer.h"

#include "engine/EditBox.h"
#include "engine/Make.h"
#include "engine/Widget.h"
#include "net/HornMessages.h"
#include "net/RequestSink.h"
#include "room/ChatHornContentLayer.h"

namespace {
const char* const kLayout = "ui/room_laba.json";
const char* const kSendName = "btnSend";
const float kInputWidth = 415;
const float kInputFromSend = -275;
const float kKeyboardLift = 80;
} // namespace

RoomHornLayer* RoomHornLayer::create()
{
    return engine::make<RoomHornLayer>();
}

bool RoomHornLayer::init()
{
    if (!initWithLayout(kLayout, kTouchPriority)) {
        return false;
    }
    engine::Widget* send = widget(kSendName);
    if (!widgetsFound()) {
        return false;
    }
    send->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { sendMessage(sender, event); };
    // Placed from the send button, so it must follow the widget check: a button at x 700 puts the
    // box at 425.
    m_pEditBox = addEditBox(send, kInputWidth, kInputFromSend, kMaxChars, this);
    m_pHornList = ChatHornContentLayer::create();
    if (m_pEditBox == nullptr || m_pHornList == nullptr) {
        return false;
    }
    addChild(m_pHornList);
    return true;
}

void RoomHornLayer::sendMessage(engine::Ref*, engine::WidgetTouchEvent event)
{
    if (event != engine::WidgetTouchEvent::Ended) {
        return;
    }
    closeAndSend(m_pEditBox, [](const std::string& text) {
        UserTrumpetRequest request;
        request.message = text;
        RequestSink::send(request);
    });
}

void RoomHornLayer::onOpenText()
{
    liftBy(kKeyboardLift);
}

void RoomHornLayer::onCloseText()
{
    liftBy(0);
}
