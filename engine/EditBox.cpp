/*
 * Turns touches and keyboard events into edits of one string and reports them to a delegate. A
 * touch that begins and ends inside a visible box opens the shared keyboard, which then feeds
 * text, deletions and the return key back through the keyboard methods. m_editing marks the span
 * from openKeyboard to endEditing, the one place that clears it. Each delegate call sits between
 * retain and releaseLater, so the box outlives a callback that lets go of it.
 */
#include "engine/EditBox.h"

#include "engine/EditBoxDelegate.h"
#include "engine/Keyboard.h"
#include "engine/TextEditing.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace engine {

EditBox* EditBox::create(const Size& size, const std::string& background)
{
    if (!background.empty() && TextureCache::shared().addImage(background) == nullptr) {
        return nullptr;
    }
    EditBox* box = new EditBox();
    box->m_background = background;
    box->setContentSize(size);
    box->autorelease();
    return box;
}

EditBox::EditBox() { m_anchor = Point(0.5f, 0.5f); }

EditBox::~EditBox()
{
    // The shared keyboard must not be left holding a pointer to a destroyed box.
    Keyboard::shared().forget(this);
}

// Unlike typed text, this skips the maximum length and does not tell the delegate.
void EditBox::setText(const std::string& text) { m_text = text; }

std::string EditBox::displayedText() const
{
    if (m_text.empty()) {
        return m_placeholder;
    }
    if (m_inputFlag == InputFlag::Password) {
        return std::string(TextEditing::characterCount(m_text), '*');
    }
    return m_text;
}

void EditBox::exit()
{
    // Off the dispatcher first, then editing ends (the delegate hears it), then the children exit.
    removeTouchHandler();
    if (m_editing) {
        closeKeyboard();
    }
    Node::exit();
}

bool EditBox::containsWorldPoint(const Point& world) const
{
    // The point is moved into the box's own space, where the box always starts at (0, 0).
    const Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world));
}

bool EditBox::touchBegan(Touch* touch)
{
    return isVisibleWithAncestors() && containsWorldPoint(touch->getLocation());
}

void EditBox::touchEnded(Touch* touch)
{
    if (isVisibleWithAncestors() && containsWorldPoint(touch->getLocation())) {
        openKeyboard();
    }
}

void EditBox::openKeyboard()
{
    if (m_editing) {
        return;
    }
    // Set before the keyboard and the delegate are called, so a nested openKeyboard returns at
    // once.
    m_editing = true;
    Keyboard::shared().open(this);
    retain();
    if (m_delegate != nullptr) {
        m_delegate->editBoxBegan(this);
    }
    releaseLater();
}

void EditBox::closeKeyboard()
{
    if (m_editing) {
        Keyboard::shared().close(this);
        endEditing(false);
    }
}

void EditBox::endEditing(bool byReturn)
{
    // Cleared first, so a delegate that calls closeKeyboard from its callback does not end editing
    // twice.
    m_editing = false;
    retain();
    if (m_delegate != nullptr) {
        m_delegate->editBoxEnded(this);
    }
    // m_delegate is read again because editBoxEnded may have cleared it.
    if (byReturn && m_delegate != nullptr) {
        m_delegate->editBoxReturn(this);
    }
    releaseLater();
}

void EditBox::keyboardInsert(const std::string& text)
{
    // An empty result counts as no change, so the delegate hears nothing.
    if (TextEditing::appendLimited(m_text, text, static_cast<size_t>(m_maxLength)).empty()) {
        return;
    }
    retain();
    if (m_delegate != nullptr) {
        m_delegate->editBoxTextChanged(this, m_text);
    }
    releaseLater();
}

void EditBox::keyboardDeleteBackward()
{
    if (!TextEditing::deleteLastCharacter(m_text)) {
        return;
    }
    retain();
    if (m_delegate != nullptr) {
        m_delegate->editBoxTextChanged(this, m_text);
    }
    releaseLater();
}

void EditBox::keyboardReturn()
{
    Keyboard::shared().close(this);
    endEditing(true);
}

void EditBox::keyboardDetached()
{
    if (m_editing) {
        endEditing(false);
    }
}

std::string EditBox::debugDetails() const
{
    // Goes through displayedText, so a password appears as stars and an empty box as its
    // placeholder.
    return "text=" + displayedText() + (m_editing ? " editing" : "");
}

} // namespace engine
