#pragma once

#include <string>

#include "engine/Widget.h"

namespace engine {

// A text field placed by a layout. Screens read its position and remove it (they put an edit box in
// its place); it keeps its text and placeholder but does no editing of its own.
class TextFieldWidget : public Widget
{
public:
    static TextFieldWidget* create();

    TextFieldWidget();
    const char* kindName() const override { return "TextField"; }
    std::string debugDetails() const override;

    void setText(const std::string& text) { m_text = text; }
    const std::string& text() const { return m_text; }
    void setPlaceholder(const std::string& text) { m_placeholder = text; }
    const std::string& placeholder() const { return m_placeholder; }
    void setFontSize(float size) { m_fontSize = size; }
    float fontSize() const { return m_fontSize; }
    void setFontName(const std::string& name) { m_fontName = name; }
    const std::string& fontName() const { return m_fontName; }
    void setMaxLength(int characters) { m_maxLength = characters < 0 ? 0 : characters; }
    int maxLength() const { return m_maxLength; }

private:
    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName;
    float m_fontSize = 20;
    int m_maxLength = 0;
};

} // namespace engine
