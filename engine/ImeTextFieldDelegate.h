#pragma once

#include <cstddef>

namespace engine {

class ImeTextField;

// Hears an IME text field. Returning true from an operation refuses what it announces: attaching,
// detaching, the default insertion of the text, or the deletion.
class ImeTextFieldDelegate
{
public:
    virtual ~ImeTextFieldDelegate() = default;
    virtual bool onTextFieldAttach(ImeTextField* field)
    {
        (void)field;
        return false;
    }
    virtual bool onTextFieldDetach(ImeTextField* field)
    {
        (void)field;
        return false;
    }
    // `text` holds `length` bytes and is not zero-terminated.
    virtual bool onTextFieldInsertText(ImeTextField* field, const char* text, size_t length)
    {
        (void)field;
        (void)text;
        (void)length;
        return false;
    }
    // `deleted` is the character about to go.
    virtual bool onTextFieldDeleteBackward(ImeTextField* field, const char* deleted, size_t length)
    {
        (void)field;
        (void)deleted;
        (void)length;
        return false;
    }
};

} // namespace engine
