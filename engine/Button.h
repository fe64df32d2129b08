#pragma once

#include <string>

#include "engine/Widget.h"

namespace engine {

// A button: normal, pressed and disabled pictures, an optional title, and touch events. It is a touch
// target from creation. Its size follows the normal picture unless it is nine-sliced, in which case
// the picture stretches to whatever size is set. The pressed-zoom flag is recorded (no zoom is drawn).
class Button : public Widget
{
public:
    // Pictures may be empty and loaded later.
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
        const std::string& disabled = "");

    Button();
    const char* kindName() const override { return "Button"; }
    std::string debugDetails() const override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path);
    void loadTextureDisabled(const std::string& path);
    const std::string& normalPicture() const { return m_normal; }
    const std::string& pressedPicture() const { return m_pressed; }
    const std::string& disabledPicture() const { return m_disabled; }
    // The picture on show: disabled (when there is one) while disabled, pressed (when there is one)
    // while focused, otherwise normal.
    const std::string& shownPicture() const;

    void setNineSlice(bool nineSlice, const Rect& capInsets = Rect());
    bool isNineSlice() const { return m_nineSlice; }
    const Rect& capInsets() const { return m_capInsets; }
    void setPressedZoom(bool zoom) { m_pressedZoom = zoom; }
    bool isPressedZoom() const { return m_pressedZoom; }

    void setTitleText(const std::string& text)
    {
        m_title = text;
        updateTitle();
    }
    const std::string& titleText() const { return m_title; }
    void setTitleFontSize(float size)
    {
        m_titleFontSize = size;
        updateTitle();
    }
    float titleFontSize() const { return m_titleFontSize; }
    void setTitleFontName(const std::string& font)
    {
        m_titleFont = font;
        updateTitle();
    }
    const std::string& titleFontName() const { return m_titleFont; }
    void setTitleColor(const Color3B& color)
    {
        m_titleColor = color;
        updateTitle();
    }
    const Color3B& titleColor() const { return m_titleColor; }

protected:
    void updateLook() override;
    void layoutRenderers() override;

private:
    void fitNormalPicture();
    void updateTitle();

    std::string m_normal;
    std::string m_pressed;
    std::string m_disabled;
    bool m_nineSlice = false;
    Rect m_capInsets;
    bool m_pressedZoom = false;
    std::string m_title;
    std::string m_titleFont;
    float m_titleFontSize = 20;
    Color3B m_titleColor;
    Node* m_picture = nullptr; // renderers
    Node* m_titleLabel = nullptr;
    std::string m_pictureShown;
};

} // namespace engine
