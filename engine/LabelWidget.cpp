#include "engine/LabelWidget.h"

#include "engine/TextMetric.h"

namespace engine {

LabelWidget* LabelWidget::create(const std::string& text, const std::string& fontName, float fontSize)
{
    LabelWidget* label = new LabelWidget();
    label->m_fontName = fontName;
    label->m_fontSize = fontSize;
    label->setText(text);
    label->autorelease();
    return label;
}

void LabelWidget::setText(const std::string& text)
{
    m_text = text;
    fitText();
}

void LabelWidget::setFontSize(float size)
{
    m_fontSize = size < 0 ? 0 : size;
    fitText();
}

std::vector<std::string> LabelWidget::lines() const { return TextMetric::lines(m_text, m_fontSize, 0); }

void LabelWidget::fitText() { setSize(TextMetric::contentSize(m_text, m_fontSize)); }

std::string LabelWidget::debugDetails() const { return Widget::debugDetails() + " text=" + m_text; }

} // namespace engine
