/*
 * Picks the picture a button shows and keeps its picture and title nodes up to date. Each picture
 * loader stores a path and ends in updateLook, which asks shownPicture for the choice and swaps
 * the node only on a change. A new normal picture passes through fitNormalPicture first, because
 * it may also set the size. Title changes take their own path through updateTitle, which reuses an
 * existing label.
 */
#include "engine/Button.h"

#include "engine/Label.h"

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

void Button::loadTexturePressed(const std::string& path)
{
    m_pressed = path;
    updateLook();
}

void Button::loadTextureDisabled(const std::string& path)
{
    m_disabled = path;
    updateLook();
}

// The size stays as it was when the button is nine-sliced or the picture's size cannot be found;
// the look is refreshed either way.
void Button::fitNormalPicture()
{
    Size picture;
    if (!m_nineSlice && pictureSize(m_normal, picture)) {
        setSize(picture);
    }
    updateLook();
}

void Button::updateLook()
{
    // A new picture node only when the picture on show changes (press, release, enable).
    const std::string& shown = shownPicture();
    if (m_picture == nullptr || shown != m_pictureShown) {
        m_pictureShown = shown;
        showPicture(m_picture, shown, m_nineSlice, m_capInsets);
    }
}

void Button::updateTitle()
{
    if (m_title.empty()) {
        replaceRenderer(m_titleLabel, nullptr, 1);
        return;
    }
    Label* title = dynamic_cast<Label*>(m_titleLabel);
    if (title == nullptr) {
        title = Label::create(m_title, m_titleFont, m_titleFontSize);
        replaceRenderer(m_titleLabel, title, 1);
    }
    title->setString(m_title);
    title->setFontName(m_titleFont);
    title->setFontSize(m_titleFontSize);
    title->setColor(m_titleColor);
    layoutRenderers();
}

void Button::layoutRenderers()
{
    coverRectangle(m_picture);
    if (m_titleLabel != nullptr) {
        const Rect r = localRect();
        m_titleLabel->setAnchorPoint(Point(0.5f, 0.5f));
        m_titleLabel->setPosition(Point(r.midX(), r.midY()));
    }
}

// An empty path falls through to the next check: a disabled but focused button without a disabled
// picture shows its pressed one.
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
    // updateLook compares paths only, so without this reset new slicing or insets under the same
    // picture would not rebuild the node.
    m_pictureShown.clear();
    fitNormalPicture();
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
