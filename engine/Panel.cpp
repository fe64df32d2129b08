/*
 * Stores a panel's background settings and passes path, nine-slice flag and cap insets together to
 * showPicture, so the picture and the slicing may be set in either order.
 */
#include "engine/Panel.h"

namespace engine {

Panel* Panel::create()
{
    Panel* panel = new Panel();
    panel->autorelease();
    return panel;
}

Panel* Panel::create(const Size& size)
{
    Panel* panel = create();
    panel->setSize(size);
    return panel;
}

Panel::Panel() { m_anchor = Point(0, 0); }

void Panel::setBackgroundColor(const Color3B& color, uint8_t opacity)
{
    m_hasBackgroundColor = true;
    m_backgroundColor = color;
    m_backgroundOpacity = opacity;
}

void Panel::setBackgroundImage(const std::string& path)
{
    // The path is kept because a later slicing change has to show the same picture again.
    m_backgroundImage = path;
    showPicture(m_renderer, path, m_backgroundNineSlice, m_capInsets);
}

void Panel::setBackgroundNineSlice(bool nineSlice, const Rect& capInsets)
{
    m_backgroundNineSlice = nineSlice;
    m_capInsets = capInsets;
    // Without a picture the settings are only stored, and setBackgroundImage passes them on later.
    if (!m_backgroundImage.empty()) {
        showPicture(m_renderer, m_backgroundImage, nineSlice, capInsets);
    }
}

std::string Panel::debugDetails() const
{
    std::string s = Widget::debugDetails();
    if (!m_backgroundImage.empty()) {
        s += " image=" + m_backgroundImage;
    }
    if (isClippingEnabled()) {
        s += " clipping";
    }
    return s;
}

} // namespace engine
