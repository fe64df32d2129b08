#include "room/RoomHornLayer.h"

#include "engine/EditBox.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/Widget.h"
#include "framework/MusicManager.h"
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
    engine::Widget* send = getLayoutRoot()->findByName(kSendName);
    if (send == nullptr) {
        ENGINE_WARN("%s lacks %s", kLayout, kSendName);
        return false;
    }
    send->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { sendMessage(sender, event); };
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
    // Still alive until this handler returns, so the box is read after the dialog has gone.
    removeFromParent();
    const std::string& text = m_pEditBox->getText();
    if (text.empty()) {
        return;
    }
    UserTrumpetRequest request;
    request.message = text;
    RequestSink::send(request);
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect);
}

void RoomHornLayer::onOpenText()
{
    setPositionY(getInitialPosition().y + kKeyboardLift);
}

void RoomHornLayer::onCloseText()
{
    setPositionY(getInitialPosition().y);
}
