#pragma once

#include <string>

#include "engine/Widget.h"

namespace engine {

// Text drawn from a sheet of equal glyphs (digits, mostly). Each character takes one glyph width, even
// one the sheet lacks (such as "-" or " "), which draws nothing; the size is
// (characters x glyph width, glyph height).
class AtlasLabelWidget : public Widget
{
public:
    static AtlasLabelWidget* create();

    const char* kindName() const override { return "LabelAtlas"; }
    std::string debugDetails() const override;

    void setProperty(const std::string& text, const std::string& charMap, int glyphWidth, int glyphHeight,
        char firstChar);
    void setStringValue(const std::string& text);
    const std::string& stringValue() const { return m_text; }
    const std::string& charMap() const { return m_charMap; }
    int glyphWidth() const { return m_glyphWidth; }
    int glyphHeight() const { return m_glyphHeight; }
    char firstChar() const { return m_firstChar; }

protected:
    void layoutRenderers() override { coverRectangle(m_renderer); }

private:
    void fit();

    Node* m_renderer = nullptr;
    std::string m_text;
    std::string m_charMap;
    int m_glyphWidth = 0;
    int m_glyphHeight = 0;
    char m_firstChar = '0';
};

} // namespace engine
