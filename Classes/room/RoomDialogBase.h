#pragma once

#include <functional>
#include <string>

#include "engine/Make.h"
#include "widgets/LayoutDialog.h"

// The set-up the room's small dialogs share: a layout dialog (see LayoutDialog) at the room's dialog
// priority, -129, with the inside node over the layout's background unless a dialog chooses otherwise.
class RoomDialogBase : public LayoutDialog
{
public:
    static constexpr int kRoomDialogPriority = -129;

protected:
    RoomDialogBase() = default;

    // False when the layout cannot be loaded.
    bool initStandard(const char* layout, bool withInsideNode = true)
    {
        return initWithLayout(layout, kRoomDialogPriority, withInsideNode);
    }
    // A notice: the standard set-up with the label "taContent" showing `text` and the button "btnOK"
    // running `ok`; false when one of them is missing.
    bool initNotice(const char* layout, const std::string& text, std::function<void()> ok);
};
