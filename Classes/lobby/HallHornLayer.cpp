#include "lobby/HallHornLayer.h"

#include "engine/EditBox.h"
#include "engine/Make.h"
#include "engine/Widget.h"
#include "lobby/HallChatHornContentLayer.h"
#include "net/HornMessages.h"
#include "net/RequestSink.h"

namespace {
const char* const kLayout = "ui/room_laba.json";
const char* const kInputBackground = "pic/input_bg.png";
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
    if (send == nullptr) {
        return false;
    }
    onEnded(send, [this] { sendMessage(); });

    m_pEditBox = engine::EditBox::create(engine::Size(kEditBoxWidth, kEditBoxHeight), kInputBackground);
    if (m_pEditBox == nullptr) {
        return false;
    }
    const engine::Point sendAt = convertToNodeSpace(send->worldPosition());
    m_pEditBox->setPosition(engine::Point(sendAt.x - kEditBoxLeftOfSend, sendAt.y));
    m_pEditBox->setTouchPriority(kEditBoxPriority);
    m_pEditBox->setFontColor(engine::Color3B(0, 0, 0));
    m_pEditBox->setReturnType(engine::EditBox::ReturnType::Done);
    m_pEditBox->setMaxLength(kMaxCharacters);
    m_pEditBox->setDelegate(this);
    addChild(m_pEditBox, kEditBoxZ);

    m_pHornList = HallChatHornContentLayer::create();
    if (m_pHornList != nullptr) {
        addChild(m_pHornList, kEditBoxZ - 1);
    }
    return true;
}

void HallHornLayer::sendMessage()
{
    // The dialog stays valid until this handler returns, so the text is read after it has gone.
    close();
    const std::string text = m_pEditBox->getText();
    if (text.empty()) {
        return;
    }
    UserTrumpetRequest request;
    request.message = text;
    RequestSink::send(request);
    click();
}

void HallHornLayer::onOpenText()
{
    setPositionY(getInitialPosition().y + kKeyboardLift);
}

void HallHornLayer::onCloseText()
{
    setPositionY(getInitialPosition().y);
}
