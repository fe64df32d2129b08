#include "engine/Button.h"

namespace engine {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    Button* button = new Button();
    button->loadTextures(normal, pressed, disabled);
    button->autorelease();
    return button;
}

Button::Button() { setTouchEnabled(true); }

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& path)
{
    m_normal = path;
    fitNormalPicture();
}

void Button::loadTexturePressed(const std::string& path) { m_pressed = path; }

void Button::loadTextureDisabled(const std::string& path) { m_disabled = path; }

void Button::fitNormalPicture()
{
    Size picture;
    if (!m_nineSlice && pictureSize(m_normal, picture)) {
        setSize(picture);
    }
}

const std::string& Button::shownPicture() const
{
    if (!isEnabled() && !m_disabled.empty()) {
        return m_disabled;
    }
    if (isFocused() && !m_pressed.empty()) {
        return m_pressed;
    }
    return m_normal;
}

void Button::setNineSlice(bool nineSlice, const Rect& capInsets)
{
    m_nineSlice = nineSlice;
    m_capInsets = capInsets;
    if (!nineSlice) {
        fitNormalPicture();
    }
}

std::string Button::debugDetails() const
{
    std::string s = Widget::debugDetails() + " picture=" + shownPicture();
    if (!m_title.empty()) {
        s += " title=" + m_title;
    }
    return s;
}

} // namespace engine
