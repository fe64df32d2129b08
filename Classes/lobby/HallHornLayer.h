#pragma once

#include "engine/EditBoxDelegate.h"
#include "engine/ImeTextFieldDelegate.h"
#include "engine/Make.h"
#include "widgets/LayoutDialog.h"

namespace engine {
class EditBox;
}

class HallChatHornContentLayer;

// The stage hall's horn dialog ("ui/room_laba.json"): an edit box of at most 40 characters left of
// "btnSend", above the list of the own accepted horn lines. "btnSend" closes the dialog and, with a
// text, broadcasts it (133); the hall's horn slot counts down when the server's answer comes.
// Priority -203; the edit box takes its touches at -1000 (kEditBoxPriority).
class HallHornLayer : public LayoutDialog, public engine::EditBoxDelegate, public engine::ImeTextFieldDelegate
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr int kMaxCharacters = 40;
    static constexpr float kEditBoxWidth = 415;
    static constexpr float kEditBoxLeftOfSend = 275;
    static constexpr float kKeyboardLift = 80;

    // Null when the layout or "btnSend" is missing.
    static HallHornLayer* create();

    const char* kindName() const override { return "HallHornLayer"; }

    void sendMessage();
    // Nothing calls these: the dialog moves up for the keyboard and back.
    void onOpenText();
    void onCloseText();

    engine::EditBox* getEditBox() const { return m_pEditBox; }
    HallChatHornContentLayer* getHornList() const { return m_pHornList; }

private:
    friend class engine::MakeAccess;
    HallHornLayer() = default;
    bool init();

    engine::EditBox* m_pEditBox = nullptr;
    HallChatHornContentLayer* m_pHornList = nullptr;
};
