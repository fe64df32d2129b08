/*
 * Builds the chat dialog and connects its buttons to their handlers. The greetings list is made
 * with the dialog and the history list at its first showing; after that the two only trade
 * visibility, and the focus of the two tab buttons follows. A typed line leaves through
 * closeAndSend as a GameCharRequest. The edit box gets this dialog as its delegate, which is how
 * the keyboard handlers move the whole dialog.
 */
#include "room/RoomChatLayer.h"

#include "engine/EditBox.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/Widget.h"
#include "net/GameMessages.h"
#include "net/RequestSink.h"
#include "room/ChatHistoryLayer.h"
#include "room/GreetingsLayer.h"

namespace {
const char* const kLayout = "ui/room_chat.json";
const char* const kTabsName = "Panel";
const char* const kTipsName = "btnTips";
const char* const kHistoryName = "btnHistory";
const char* const kSendName = "btnSend";
const float kInputWidth = 475;
const float kInputFromSend = -308;
const float kKeyboardLift = 80;
const int kTypedLineKind = -1;
} // namespace

RoomChatLayer* RoomChatLayer::create()
{
    return engine::make<RoomChatLayer>();
}

bool RoomChatLayer::init()
{
    if (!initWithLayout(kLayout, kTouchPriority)) {
        return false;
    }
    engine::Widget* root = getLayoutRoot();
    // The root may itself be the "Panel" widget, so its own name is tested before the search below
    // it. Without a panel both tab buttons stay null and the check below ends init.
    engine::Widget* tabs = root->getName() == kTabsName ? root : root->findByName(kTabsName);
    m_pTips = tabs != nullptr ? tabs->findByName(kTipsName) : nullptr;
    m_pHistoryButton = tabs != nullptr ? tabs->findByName(kHistoryName) : nullptr;
    engine::Widget* send = root->findByName(kSendName);
    if (m_pTips == nullptr || m_pHistoryButton == nullptr || send == nullptr) {
        ENGINE_WARN("%s lacks one of %s > %s, %s, %s", kLayout, kTabsName, kTipsName, kHistoryName, kSendName);
        return false;
    }
    m_pTips->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { showTips(sender, event); };
    m_pHistoryButton->onTouchEvent
        = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { showHistory(sender, event); };
    send->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { sendMessage(sender, event); };
    m_pTips->setFocused(true);

    // The box is placed from the send button, so this has to follow the null check: a button at x
    // 800 puts the box at 492.
    m_pEditBox = addEditBox(send, kInputWidth, kInputFromSend, kMaxChars, this);
    m_pGreetings = GreetingsLayer::create();
    if (m_pEditBox == nullptr || m_pGreetings == nullptr) {
        return false;
    }
    addChild(m_pGreetings);
    return true;
}

// Keeps exactly one of the two tabs focused.
void RoomChatLayer::focusTab(bool tips)
{
    m_pTips->setFocused(tips);
    m_pHistoryButton->setFocused(!tips);
}

void RoomChatLayer::showTips(engine::Ref*, engine::WidgetTouchEvent event)
{
    if (event != engine::WidgetTouchEvent::Ended) {
        return;
    }
    m_pGreetings->setVisible(true);
    if (m_pHistory != nullptr) {
        m_pHistory->setVisible(false);
    }
    focusTab(true);
    click();
}

void RoomChatLayer::showHistory(engine::Ref*, engine::WidgetTouchEvent event)
{
    if (event != engine::WidgetTouchEvent::Ended) {
        return;
    }
    // Made once and then reused. A failed creation leaves the pointer null, so the next tap tries
    // again.
    if (m_pHistory == nullptr) {
        m_pHistory = ChatHistoryLayer::create();
        if (m_pHistory != nullptr) {
            addChild(m_pHistory);
        }
    }
    if (m_pHistory != nullptr) {
        m_pHistory->setVisible(true);
    }
    m_pGreetings->setVisible(false);
    focusTab(false);
    click();
}

void RoomChatLayer::sendMessage(engine::Ref*, engine::WidgetTouchEvent event)
{
    if (event != engine::WidgetTouchEvent::Ended) {
        return;
    }
    closeAndSend(m_pEditBox, [](const std::string& text) {
        GameCharRequest request;
        // A negative kind keeps the line silent at the table: RoomLayer::showChat plays an effect
        // only for kinds from 0 up.
        request.kind = kTypedLineKind;
        request.text = text;
        RequestSink::send(request);
    });
}

void RoomChatLayer::onOpenText()
{
    liftBy(kKeyboardLift);
}

void RoomChatLayer::onCloseText()
{
    liftBy(0);
}
