/*
 * Keeps the text and sheet settings and builds a new glyph label whenever they are set. Both
 * setters end in fit, which sizes the widget first and then swaps the renderer, so the size does
 * not depend on the sheet loading.
 */
#include "engine/AtlasLabelWidget.h"

#include "engine/AtlasLabel.h"
#include "engine/TextMetric.h"

namespace engine {

AtlasLabelWidget* AtlasLabelWidget::create()
{
    AtlasLabelWidget* label = new AtlasLabelWidget();
    label->autorelease();
    return label;
}

void AtlasLabelWidget::setProperty(const std::string& text, const std::string& charMap, int glyphWidth,
    int glyphHeight, char firstChar)
{
    m_charMap = charMap;
    // A negative size becomes 0, for which AtlasLabel::create returns null.
    m_glyphWidth = glyphWidth < 0 ? 0 : glyphWidth;
    m_glyphHeight = glyphHeight < 0 ? 0 : glyphHeight;
    m_firstChar = firstChar;
    setStringValue(text);
}

void AtlasLabelWidget::setStringValue(const std::string& text)
{
    m_text = text;
    fit();
}

void AtlasLabelWidget::fit()
{
    const float count = static_cast<float>(TextMetric::characterCount(m_text));
    // Three characters of 20 x 30 give 60 x 30; empty text gives 0 x 0.
    setSize(Size(count * static_cast<float>(m_glyphWidth), m_text.empty() ? 0 : static_cast<float>(m_glyphHeight)));
    // The sheet draws the glyphs; a missing sheet or glyph size shows nothing but keeps the size.
    AtlasLabel* atlas = m_charMap.empty() ? nullptr
                                          : AtlasLabel::create(m_text, m_charMap, m_glyphWidth, m_glyphHeight, m_firstChar);
    replaceRenderer(m_renderer, atlas, -1);
    coverRectangle(atlas);
}

std::string AtlasLabelWidget::debugDetails() const
{
    return Widget::debugDetails() + " text=" + m_text + " map=" + m_charMap;
}

} // namespace engine
