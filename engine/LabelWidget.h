#pragma once

#include <string>
#include <vector>

#include "engine/Widget.h"
#include "engine/WidgetDescription.h"

namespace engine {

// A line (or lines, at "\n") of system-font text. Its size is the text's size under the label text
// metric; the widget's colour is the text colour. Alignment is recorded for drawing.
class LabelWidget : public Widget
{
public:
    static LabelWidget* create(const std::string& text = "", const std::string& fontName = "", float fontSize = 20);

    const char* kindName() const override { return "Label"; }
    std::string debugDetails() const override;

    void setText(const std::string& text);
    const std::string& text() const { return m_text; }
    void setFontSize(float size);
    float fontSize() const { return m_fontSize; }
    void setFontName(const std::string& name)
    {
        m_fontName = name;
        fitText();
    }
    const std::string& fontName() const { return m_fontName; }
    void setHorizontalAlignment(TextAlign align)
    {
        m_hAlign = align;
        fitText();
    }
    TextAlign horizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextAlign align)
    {
        m_vAlign = align;
        fitText();
    }
    TextAlign verticalAlignment() const { return m_vAlign; }

    // The lines the text shows as.
    virtual std::vector<std::string> lines() const;

protected:
    virtual void fitText();
    // The label node that shows the text, made again after every change.
    void showText(const Size& dimensions);
    void layoutRenderers() override { coverRectangle(m_renderer); }

    Node* m_renderer = nullptr;
    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 20;
    TextAlign m_hAlign = TextAlign::Start;
    TextAlign m_vAlign = TextAlign::Start;
};

} // namespace engine
