#pragma once

#include <string>

#include "engine/KeyboardClient.h"
#include "engine/Node.h"

namespace engine {

class ImeTextFieldDelegate;

// A text field that takes the keyboard when attached. Its delegate may refuse attaching, detaching,
// insertions (then nothing is inserted, and the delegate may insert in its own way) and deletions. The
// return key inserts "\n", which detaches the field unless the delegate refuses it. Subclasses hear the
// keyboard show and hide (KeyboardClient) whether attached or not.
//
// Its size is the text's size under the label text metric (the placeholder's while empty), or the
// dimensions when set.
class ImeTextField : public Node, public KeyboardClient
{
public:
    static ImeTextField* create(const std::string& placeholder, const std::string& fontName, float fontSize,
        const Size& dimensions = Size());

    ImeTextField();
    ~ImeTextField() override;
    const char* kindName() const override { return "ImeTextField"; }
    std::string debugDetails() const override;

    // False when the delegate refused.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttached() const { return m_attached; }

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceholder(const std::string& text);
    const std::string& placeholder() const { return m_placeholder; }
    const std::string& fontName() const { return m_fontName; }
    float fontSize() const { return m_fontSize; }
    const Size& dimensions() const { return m_dimensions; }

    // Not retained.
    void setDelegate(ImeTextFieldDelegate* delegate) { m_delegate = delegate; }
    ImeTextFieldDelegate* delegate() const { return m_delegate; }

    void keyboardInsert(const std::string& text) override;
    void keyboardDeleteBackward() override;
    void keyboardReturn() override;
    void keyboardDetached() override;

protected:
    // The set-up of create(), for subclasses with factories of their own.
    void initField(const std::string& placeholder, const std::string& fontName, float fontSize, const Size& dimensions);

private:
    void fit();

    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName;
    float m_fontSize = 20;
    Size m_dimensions;
    bool m_attached = false;
    ImeTextFieldDelegate* m_delegate = nullptr;
};

} // namespace engine
