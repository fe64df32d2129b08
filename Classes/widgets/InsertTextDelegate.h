#pragma once

class CursorTextField;

// Hears a cursor text field change: called after every insertion and every deletion.
class InsertTextDelegate
{
public:
    virtual ~InsertTextDelegate() = default;
    virtual void onTextChanged(CursorTextField* field) = 0;
};
