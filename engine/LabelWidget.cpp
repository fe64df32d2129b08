/*
 * Fits a widget to its text and shows that text through a Label node kept as its renderer. Setters
 * store the new value and call fitText(), which measures the text for the widget's size and then
 * has showText() bring the label up to date.
 */
#include "engine/LabelWidget.h"

#include "engine/Label.h"
#include "engine/TextMetric.h"

namespace engine {

LabelWidget* LabelWidget::create(const std::string& text, const std::string& fontName, float fontSize)
{
    LabelWidget* label = new LabelWidget();
    label->m_fontName = fontName;
    label->m_fontSize = fontSize;
    // Comes after the font fields are set, because it measures the text with them.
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

void LabelWidget::fitText()
{
    setSize(TextMetric::contentSize(m_text, m_fontSize));
    // An empty size means no wrapping, which matches the measurement above: lines break only where
    // the text does.
    showText(Size());
}

void LabelWidget::showText(const Size& dimensions)
{
    // Both tables are indexed by the TextAlign value, so their entries must stay in that enum's
    // order.
    static const HorizontalAlignment horizontal[] = { HorizontalAlignment::Left, HorizontalAlignment::Center,
        HorizontalAlignment::Right };
    static const VerticalAlignment vertical[] = { VerticalAlignment::Top, VerticalAlignment::Center,
        VerticalAlignment::Bottom };
    const HorizontalAlignment h = horizontal[static_cast<int>(m_hAlign)];
    const VerticalAlignment v = vertical[static_cast<int>(m_vAlign)];
    // The renderer starts as null and a dynamic_cast of null is null, so the first call goes to
    // the branch that creates the label.
    if (auto* label = dynamic_cast<Label*>(m_renderer)) {
        label->setString(m_text);
        label->setFontName(m_fontName);
        label->setFontSize(m_fontSize);
        label->setDimensions(dimensions);
        label->setHorizontalAlignment(h);
        label->setVerticalAlignment(v);
    } else {
        replaceRenderer(m_renderer, Label::create(m_text, m_fontName, m_fontSize, dimensions, h, v), -1);
    }
    coverRectangle(m_renderer);
}

std::string LabelWidget::debugDetails() const { return Widget::debugDetails() + " text=" + m_text; }

} // namespace engine
