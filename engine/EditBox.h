#pragma once

#include <string>

#include "engine/KeyboardClient.h"
#include "engine/SwallowingTouchNode.h"

namespace engine {

class EditBoxDelegate;

// A one-line text box over a nine-slice background. A tap inside the rectangle of a visible box (all
// ancestors visible too) opens the keyboard for it; typed text is inserted up to the maximum length in
// characters; the return key ends editing (ended, then return). Its touch handler is registered on
// enter at its priority, swallowing, and removed on exit.
class EditBox : public SwallowingTouchNode, public KeyboardClient
{
public:
    enum class InputFlag { Plain, Password };
    enum class InputMode { Any, EmailAddress };
    enum class ReturnType { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4 };

    // The background picture is recorded; null when it is missing.
    static EditBox* create(const Size& size, const std::string& background);

    EditBox();
    ~EditBox() override;
    const char* kindName() const override { return "EditBox"; }
    std::string debugDetails() const override;

    const std::string& background() const { return m_background; }

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    // What the box shows: the placeholder while empty, one "*" per character for passwords.
    std::string displayedText() const;

    void setPlaceholder(const std::string& text) { m_placeholder = text; }
    const std::string& placeholder() const { return m_placeholder; }
    void setFontColor(const Color3B& color) { m_fontColor = color; }
    const Color3B& fontColor() const { return m_fontColor; }
    void setFontSize(float size) { m_fontSize = size; }
    float fontSize() const { return m_fontSize; }
    // In characters; 0 means no limit. Text already longer is kept.
    void setMaxLength(int characters) { m_maxLength = characters < 0 ? 0 : characters; }
    int maxLength() const { return m_maxLength; }
    void setInputFlag(InputFlag flag) { m_inputFlag = flag; }
    InputFlag inputFlag() const { return m_inputFlag; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    InputMode inputMode() const { return m_inputMode; }
    void setReturnType(ReturnType type) { m_returnType = type; }
    ReturnType returnType() const { return m_returnType; }

    // Not retained.
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* delegate() const { return m_delegate; }

    // Opens the keyboard for this box from code (began follows); closing ends editing.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return m_editing; }

    void exit() override;

    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* touch) override;

    void keyboardInsert(const std::string& text) override;
    void keyboardDeleteBackward() override;
    void keyboardReturn() override;
    void keyboardDetached() override;

private:
    bool containsWorldPoint(const Point& world) const;
    void endEditing(bool byReturn);

    std::string m_background;
    std::string m_text;
    std::string m_placeholder;
    Color3B m_fontColor;
    float m_fontSize = 20;
    int m_maxLength = 0;
    InputFlag m_inputFlag = InputFlag::Plain;
    InputMode m_inputMode = InputMode::Any;
    ReturnType m_returnType = ReturnType::Default;
    bool m_editing = false;
    EditBoxDelegate* m_delegate = nullptr;
};

} // namespace engine
