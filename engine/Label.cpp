/*
 * Holds text with its font settings and derives two things from them: the node's content size and,
 * on request, a texture. Changes to the text, font size or dimensions go through refresh(), which
 * measures again and drops the texture, so the next getRenderedTexture() builds a new one. Drawing
 * does not need that texture; it records the text itself.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/RenderRecorder.h"
#include "engine/TextMetric.h"
#include "engine/Texture.h"

namespace engine {

Label::Label() { m_anchor = Point(0.5f, 0.5f); }

Label::~Label()
{
    if (m_rendered != nullptr) {
        m_rendered->releaseLater();
    }
}

Label* Label::create(const std::string& text, const std::string& font, float fontSize)
{
    return create(text, font, fontSize, Size(), HorizontalAlignment::Left, VerticalAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
    HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // callers get null.
    if (!(fontSize > 0)) {
        return nullptr;
    }
    Label* label = new Label();
    label->m_text = text;
    label->m_font = font;
    label->m_fontSize = fontSize;
    // A negative width or height becomes 0, which counts as not given.
    label->m_dimensions = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    label->m_horizontal = horizontal;
    label->m_vertical = vertical;
    label->refresh();
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text)
{
    if (text != m_text) {
        m_text = text;
        refresh();
    }
}

void Label::setFontSize(float size)
{
    if (size > 0 && size != m_fontSize) {
        m_fontSize = size;
        refresh();
    }
}

void Label::setDimensions(const Size& dimensions)
{
    m_dimensions = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    refresh();
}

void Label::refresh()
{
    setContentSize(TextMetric::contentSize(m_text, m_fontSize, m_dimensions));
    if (m_rendered != nullptr) {
        m_rendered->releaseLater();
        m_rendered = nullptr;
    }
}

const Rect& Label::getTextureRect() const
{
    // Static because a reference is returned; a plain local would be gone by the time the caller
    // reads it.
    static const Rect none;
    return none;
}

std::vector<std::string> Label::lines() const { return TextMetric::lines(m_text, m_fontSize, m_dimensions.width); }

Texture* Label::getRenderedTexture()
{
    if (m_rendered == nullptr) {
        // Rounded up so that no part of the text is cut off: 40.2 x 12 gives 41 x 12.
        const Size pixels(std::ceil(m_contentSize.width), std::ceil(m_contentSize.height));
        m_rendered = new Texture("text:" + m_text, pixels, Texture::Origin::Text);
        Texture::TextLayout layout;
        layout.lines = lines();
        layout.fontSize = m_fontSize;
        // Stored as enum positions, 0 for Left up to 2 for Right, so reordering either alignment
        // enum changes these numbers.
        layout.horizontal = static_cast<int>(m_horizontal);
        layout.vertical = static_cast<int>(m_vertical);
        m_rendered->setTextLayout(layout);
    }
    return m_rendered;
}

void Label::draw()
{
    if (!m_text.empty()) {
        RenderRecorder::shared().recordDraw(this, m_text, BlendFunc::straightAlpha());
    }
}

std::string Label::debugDetails() const
{
    char size[64];
    std::snprintf(size, sizeof size, " size=%g", double(m_fontSize));
    return "text=\"" + m_text + "\" font=" + m_font + size;
}

} // namespace engine
