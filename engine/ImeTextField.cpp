/*
 * Holds a line of text edited through the shared Keyboard, which the field joins on construction
 * and leaves on destruction. Attaching and detaching ask the delegate first and then tell the
 * keyboard; typed text and deletions come back through the keyboard methods, where the delegate
 * may again refuse. Each change of text or placeholder ends in fit(), so the content size stays
 * current.
 */
#include "engine/ImeTextField.h"

#include "engine/ImeTextFieldDelegate.h"
#include "engine/Keyboard.h"
#include "engine/TextEditing.h"
#include "engine/TextMetric.h"

namespace engine {

ImeTextField* ImeTextField::create(
    const std::string& placeholder, const std::string& fontName, float fontSize, const Size& dimensions)
{
    ImeTextField* field = new ImeTextField();
    field->initField(placeholder, fontName, fontSize, dimensions);
    field->autorelease();
    return field;
}

void ImeTextField::initField(
    const std::string& placeholder, const std::string& fontName, float fontSize, const Size& dimensions)
{
    m_placeholder = placeholder;
    m_fontName = fontName;
    m_fontSize = fontSize < 0 ? 0 : fontSize;
    m_dimensions = dimensions;
    fit();
}

ImeTextField::ImeTextField()
{
    m_anchor = Point(0.5f, 0.5f);
    Keyboard::shared().addListener(this);
}

ImeTextField::~ImeTextField() { Keyboard::shared().forget(this); }

void ImeTextField::fit()
{
    const std::string& shown = m_text.empty() ? m_placeholder : m_text;
    setContentSize(TextMetric::contentSize(shown, m_fontSize, m_dimensions));
}

void ImeTextField::setText(const std::string& text)
{
    m_text = text;
    fit();
}

void ImeTextField::setPlaceholder(const std::string& text)
{
    m_placeholder = text;
    fit();
}

bool ImeTextField::attachWithIME()
{
    // Attaching twice succeeds without asking the delegate or opening the keyboard again.
    if (m_attached) {
        return true;
    }
    if (m_delegate != nullptr && m_delegate->onTextFieldAttach(this)) {
        return false;
    }
    m_attached = true;
    Keyboard::shared().open(this);
    return true;
}

bool ImeTextField::detachWithIME()
{
    if (!m_attached) {
        return true;
    }
    if (m_delegate != nullptr && m_delegate->onTextFieldDetach(this)) {
        return false;
    }
    m_attached = false;
    Keyboard::shared().close(this);
    return true;
}

void ImeTextField::keyboardInsert(const std::string& text)
{
    if (text.empty()) {
        return;
    }
    // The delegate may drop the last other reference to this field, so it is held until the work
    // below is finished.
    retain();
    if (m_delegate == nullptr || !m_delegate->onTextFieldInsertText(this, text.data(), text.size())) {
        // Text up to a line break is inserted; the break itself ends editing.
        const size_t br = text.find('\n');
        // "ab\ncd" appends "ab", drops "cd" and detaches. With no break, br is npos and substr
        // takes the whole text.
        m_text += text.substr(0, br);
        fit();
        if (br != std::string::npos) {
            detachWithIME();
        }
    }
    releaseLater();
}

void ImeTextField::keyboardDeleteBackward()
{
    if (m_text.empty()) {
        return;
    }
    std::string shorter = m_text;
    TextEditing::deleteLastCharacter(shorter);
    // The tail that was cut off, so the length passed to the delegate counts bytes, not
    // characters.
    const std::string deleted = m_text.substr(shorter.size());
    retain();
    if (m_delegate == nullptr || !m_delegate->onTextFieldDeleteBackward(this, deleted.data(), deleted.size())) {
        m_text = shorter;
        fit();
    }
    releaseLater();
}

// Nothing precedes the break, so the text stays as it is and only the detaching takes effect.
void ImeTextField::keyboardReturn() { keyboardInsert("\n"); }

// Only clears the flag: the delegate is not asked and the keyboard is not told to close.
void ImeTextField::keyboardDetached() { m_attached = false; }

std::string ImeTextField::debugDetails() const
{
    return "text=" + m_text + (m_attached ? " attached" : "");
}

} // namespace engine
