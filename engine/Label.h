#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Texture;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

// Text in a system font. No glyph is rasterised: the size follows the text metric (TextMetric), so
// wrapping and sizes are the same on every machine. The font name is only recorded.
//
// Content size: without dimensions (widest line, lines x size); with dimensions (W, 0) the text wraps
// at W and the size is (W, lines x size); with (W, H) it is (W, H); an empty text is (0, 0).
class Label : public Node
{
public:
    static Label* create(const std::string& text, const std::string& font, float fontSize);
    static Label* create(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
        HorizontalAlignment horizontal, VerticalAlignment vertical = VerticalAlignment::Top);

    Label();
    ~Label() override;
    const char* kindName() const override { return "Label"; }
    std::string debugDetails() const override;

    const std::string& getString() const { return m_text; }
    virtual void setString(const std::string& text);
    const std::string& getFontName() const { return m_font; }
    void setFontName(const std::string& font) { m_font = font; }
    float getFontSize() const { return m_fontSize; }
    void setFontSize(float size);
    const Size& getDimensions() const { return m_dimensions; }
    virtual void setDimensions(const Size& dimensions);
    HorizontalAlignment getHorizontalAlignment() const { return m_horizontal; }
    void setHorizontalAlignment(HorizontalAlignment a) { m_horizontal = a; }
    VerticalAlignment getVerticalAlignment() const { return m_vertical; }
    void setVerticalAlignment(VerticalAlignment a) { m_vertical = a; }

    // The lines the text is shown as.
    std::vector<std::string> lines() const;
    // The text rendered as a texture: its pixel size is the content size rounded up. A new texture is
    // made when the text or its size changes; earlier ones stay valid for whoever holds them.
    Texture* getRenderedTexture();

    // A picture a label kind shows in place of its text (an outlined label shows its canvas): the
    // texture, its rectangle and whether it is shown upside down. A plain label has none.
    virtual Texture* getTexture() const { return nullptr; }
    virtual const Rect& getTextureRect() const;
    virtual bool isFlippedY() const { return false; }

    void draw() override;

private:
    void refresh();

    std::string m_text;
    std::string m_font;
    float m_fontSize = 12;
    Size m_dimensions;
    HorizontalAlignment m_horizontal = HorizontalAlignment::Left;
    VerticalAlignment m_vertical = VerticalAlignment::Top;
    Texture* m_rendered = nullptr;
};

} // namespace engine
