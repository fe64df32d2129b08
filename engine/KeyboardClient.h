#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {

// Where the keyboard shows, for fields that move out of its way.
struct KeyboardNotice {
    Rect begin;
    Rect end;
    float duration = 0;
};

// A text input that the keyboard can type into (edit boxes, IME text fields). Only one client is
// attached at a time; every registered listener hears the keyboard show and hide.
class KeyboardClient
{
public:
    virtual ~KeyboardClient() = default;

    // Typed text (UTF-8), backspace and the return key, for the attached client only.
    virtual void keyboardInsert(const std::string& text) = 0;
    virtual void keyboardDeleteBackward() = 0;
    virtual void keyboardReturn() = 0;
    // The keyboard went to another client or was closed from elsewhere.
    virtual void keyboardDetached() {}

    virtual void keyboardWillShow(const KeyboardNotice&) {}
    virtual void keyboardDidShow(const KeyboardNotice&) {}
    virtual void keyboardWillHide(const KeyboardNotice&) {}
    virtual void keyboardDidHide(const KeyboardNotice&) {}
};

} // namespace engine
