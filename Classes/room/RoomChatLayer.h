#pragma once

#include "engine/EditBoxDelegate.h"
#include "engine/Make.h"
#include "widgets/LayoutDialog.h"

namespace engine {
class EditBox;
class Widget;
} // namespace engine

class ChatHistoryLayer;
class GreetingsLayer;

// The room's chat dialog ("ui/room_chat.json"): a line typed in the edit box (at most 30 characters)
// and "btnSend" say it at the table; the greetings list ("btnTips", shown first) says a phrase with one
// tap; "btnHistory" shows the lines said since the room was entered, as they stood when the history was
// first shown in this dialog. Sending, a greeting or a tap outside closes it. Swallows touches at -203.
class RoomChatLayer : public LayoutDialog, public engine::EditBoxDelegate
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr int kMaxChars = 30;

    // Null when the layout or one of its widgets is missing.
    static RoomChatLayer* create();
    const char* kindName() const override { return "RoomChatLayer"; }

    // The handlers of "btnTips", "btnHistory" and "btnSend" (touch-ended only).
    void showTips(engine::Ref* sender, engine::WidgetTouchEvent event);
    void showHistory(engine::Ref* sender, engine::WidgetTouchEvent event);
    void sendMessage(engine::Ref* sender, engine::WidgetTouchEvent event);

    // Moves the dialog up by 80 while a keyboard would cover it, and back.
    virtual void onOpenText();
    virtual void onCloseText();

    engine::EditBox* getEditBox() const { return m_pEditBox; }
    GreetingsLayer* getGreetings() const { return m_pGreetings; }
    ChatHistoryLayer* getHistory() const { return m_pHistory; }

private:
    friend class engine::MakeAccess;
    RoomChatLayer() = default;
    bool init();
    void focusTab(bool tips);

    engine::EditBox* m_pEditBox = nullptr;
    GreetingsLayer* m_pGreetings = nullptr;
    ChatHistoryLayer* m_pHistory = nullptr;
    engine::Widget* m_pTips = nullptr;
    engine::Widget* m_pHistoryButton = nullptr;
};
