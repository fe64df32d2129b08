/*
 * Sizes a text widget in one of three ways, chosen in fitText by which sides of the requested area
 * are positive.
 */
#include "engine/TextArea.h"

#include "engine/TextMetric.h"

namespace engine {

TextArea* TextArea::create(const Size& size, const std::string& text, float fontSize)
{
    TextArea* area = new TextArea();
    area->m_fontSize = fontSize;
    area->m_area = size;
    area->setText(text);
    area->autorelease();
    return area;
}

void TextArea::setSize(const Size& size)
{
    m_area = size;
    fitText();
}

std::vector<std::string> TextArea::lines() const { return TextMetric::lines(m_text, m_fontSize, m_area.width); }

void TextArea::fitText()
{
    if (m_area.width <= 0) {
        // The qualified call skips TextArea::setSize, which would come straight back here.
        Widget::setSize(TextMetric::contentSize(m_text, m_fontSize));
    } else if (m_area.height > 0) {
        Widget::setSize(m_area);
    } else {
        // Three wrapped lines at font size 20 give a height of 60.
        Widget::setSize(Size(m_area.width, static_cast<float>(lines().size()) * m_fontSize));
    }
    showText(m_area.width > 0 ? Size(m_area.width, m_area.height) : Size());
}

} // namespace engine
