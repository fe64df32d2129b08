#pragma once

#include "engine/EditBoxDelegate.h"
#include "engine/Make.h"
#include "widgets/LayoutDialog.h"

namespace engine {
class EditBox;
}

class ChatHornContentLayer;

// The horn dialog ("ui/room_laba.json"): a line typed in the edit box (at most 40 characters) and
// "btnSend" broadcast it through the horn; below, the own accepted horn lines of the session. Sending
// or a tap outside closes it. Swallows touches at -203.
class RoomHornLayer : public LayoutDialog, public engine::EditBoxDelegate
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr int kMaxChars = 40;

    // Null when the layout or one of its widgets is missing.
    static RoomHornLayer* create();
    const char* kindName() const override { return "RoomHornLayer"; }

    // The handler of "btnSend" (touch-ended only).
    void sendMessage(engine::Ref* sender, engine::WidgetTouchEvent event);

    // Moves the dialog up by 80 while a keyboard would cover it, and back.
    virtual void onOpenText();
    virtual void onCloseText();

    engine::EditBox* getEditBox() const { return m_pEditBox; }
    ChatHornContentLayer* getHornList() const { return m_pHornList; }

private:
    friend class engine::MakeAccess;
    RoomHornLayer() = default;
    bool init();

    engine::EditBox* m_pEditBox = nullptr;
    ChatHornContentLayer* m_pHornList = nullptr;
};
