#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ImeTextField.h"
#include "engine/ImeTextFieldDelegate.h"
#include "engine/Make.h"
#include "engine/TouchHandler.h"

namespace engine {
class Action;
class NineSliceSprite;
class Touch;
} // namespace engine

class InsertTextDelegate;

// A multi-line text input with a blinking cursor, automatic line wrapping, a length limit in bytes and
// a change listener.
//
// Lines: typed text that would make the last line wider than the field is put on a new line; the field
// inserts the line break itself. Those breaks stay in the text that screens read, but they are not
// counted: the length is the byte count of the text without them, and the limit is checked against
// that. Typed text that would take the length past the limit is refused whole. Backspace removes one
// whole character (all bytes of its UTF-8 sequence), an inserted break included.
//
// Touches: while in the running scene the field takes touches that begin inside its rectangle (its
// dimensions centred on its position) at priority -203, swallowing; the keyboard opens when such a
// touch ends (closes when the field's parent is hidden). A touch elsewhere closes the keyboard and goes
// on to whatever lies below. The return key closes the keyboard and inserts nothing.
class CursorTextField : public engine::ImeTextField, public engine::TouchHandler, public engine::ImeTextFieldDelegate
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr float kCursorWidth = 4;
    // The cursor is this many font sizes high, and so is a line.
    static constexpr float kCursorHeightFactor = 1.2f;
    static constexpr float kBlinkHalfPeriod = 0.5f;

    // An empty field with the font, the dimensions (its rectangle) and the placeholder (none when
    // null), its cursor at the top left.
    static CursorTextField* textFieldWithPlaceHolder(
        const char* placeholder, const std::string& fontName, float fontSize, const engine::Size& dimensions);

    CursorTextField();
    ~CursorTextField() override;
    const char* kindName() const override { return "CursorTextField"; }
    std::string debugDetails() const override;

    void enter() override;
    void exit() override;

    // Shows the cursor and takes the keyboard; hides the cursor and lets the keyboard go.
    void openIME();
    void closeIME();

    // Replaces the text (no inserted breaks in it), shows it, and puts the cursor at the top left.
    void setText(const std::string& text);

    // Not retained; may be null.
    void setTextDelegate(InsertTextDelegate* listener) { m_pDelegate = listener; }
    InsertTextDelegate* getTextDelegate() const { return m_pDelegate; }

    // The size of a text drawn in the field's font.
    engine::Size getTextDimension(const std::string& text) const;

    // Bytes the text may hold, not counting inserted breaks (0 after creation: the owner sets it).
    void setMaxLength(int length) { m_nMaxLength = length; }
    int getMaxLength() const { return m_nMaxLength; }
    // Bytes held, not counting inserted breaks.
    int getLength() const { return m_nLength; }

    // ---- inspection
    engine::NineSliceSprite* getCursor() const { return m_pCursorSprite; }
    const engine::Point& getCursorPosition() const { return m_cursorPos; }
    bool isCursorShown() const;
    float getCursorHeight() const { return fontSize() * kCursorHeightFactor; }
    // The field's rectangle in its parent's space.
    engine::Rect fieldRect() const;

    // ---- touches
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    // ---- keyboard (the field is its own listener)
    bool onTextFieldAttach(engine::ImeTextField* field) override;
    bool onTextFieldDetach(engine::ImeTextField* field) override;
    bool onTextFieldInsertText(engine::ImeTextField* field, const char* text, size_t length) override;
    bool onTextFieldDeleteBackward(engine::ImeTextField* field, const char* deleted, size_t length) override;

private:
    friend class engine::MakeAccess;
    bool init(const char* placeholder, const std::string& fontName, float fontSize, const engine::Size& dimensions);
    void makeCursor();
    void insertPiece(const std::string& piece, bool insertedBreak);
    void deleteLastCharacter();
    void moveCursor();
    void recountLength();
    void notifyChanged();
    // The text after the last line break (the whole text without one).
    std::string lastLine() const;

    engine::Point m_beginPos;
    engine::NineSliceSprite* m_pCursorSprite = nullptr;
    engine::Action* m_pCursorAction = nullptr; // retained
    engine::Point m_cursorPos;
    int m_nMaxLength = 0;
    int m_nLength = 0;
    InsertTextDelegate* m_pDelegate = nullptr;
    float m_fHeight = 0;
    // Byte offsets of the line breaks the field inserted itself, in increasing order.
    std::vector<size_t> m_insertedBreaks;
    bool m_touchRegistered = false;
};
