/*
 * Sets up a dialog that takes one line of text and sends it as a UserTrumpetRequest. init builds
 * the controls from the layout; a tap on the send button then hands the edit box to closeAndSend,
 * together with a callback that fills and sends the request.
 */
#include "lobby/HallHornLayer.h"

#include "engine/EditBox.h"
#include "engine/Make.h"
#include "engine/Widget.h"
#include "lobby/HallChatHornContentLayer.h"
#include "net/HornMessages.h"
#include "net/RequestSink.h"

namespace {
const char* const kLayout = "ui/room_laba.json";
} // namespace

HallHornLayer* HallHornLayer::create()
{
    return engine::make<HallHornLayer>();
}

bool HallHornLayer::init()
{
    if (!initWithLayout(kLayout, kTouchPriority)) {
        return false;
    }
    engine::Widget* send = widget("btnSend");
    if (!widgetsFound()) {
        return false;
    }
    onEnded(send, [this] { sendMessage(); });

    m_pEditBox = addEditBox(send, kEditBoxWidth, -kEditBoxLeftOfSend, kMaxCharacters, this);
    if (m_pEditBox == nullptr) {
        return false;
    }

    // The list is optional: without it the dialog still opens, whereas a missing edit box makes
    // init fail.
    m_pHornList = HallChatHornContentLayer::create();
    if (m_pHornList != nullptr) {
        addChild(m_pHornList, kEditBoxZ - 1);
    }
    return true;
}

void HallHornLayer::sendMessage()
{
    closeAndSend(m_pEditBox, [](const std::string& text) {
        UserTrumpetRequest request;
        request.message = text;
        RequestSink::send(request);
    });
}

void HallHornLayer::onOpenText()
{
    liftBy(kKeyboardLift);
}

void HallHornLayer::onCloseText()
{
    liftBy(0);
}
