#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Texture;

// Text drawn from a character map: a picture of equal glyph cells, left to right and top to bottom,
// the first cell being `firstCharacter`. Each byte of the text takes one glyph width; a byte outside
// the map (a "-" or " " the map lacks) draws nothing but still takes its width.
// Content size: (bytes x glyph width, glyph height). The anchor defaults to (0, 0).
class AtlasLabel : public Node
{
public:
    // Null when the map picture is missing or a glyph size is not positive.
    static AtlasLabel* create(const std::string& text, const std::string& characterMap, int glyphWidth,
        int glyphHeight, char firstCharacter);

    AtlasLabel();
    ~AtlasLabel() override;
    const char* kindName() const override { return "AtlasLabel"; }
    std::string debugDetails() const override;

    const std::string& getString() const { return m_text; }
    void setString(const std::string& text);
    const std::string& getCharacterMap() const { return m_map; }
    Texture* getTexture() const { return m_texture; }
    int getGlyphWidth() const { return m_glyphWidth; }
    int getGlyphHeight() const { return m_glyphHeight; }
    char getFirstCharacter() const { return m_first; }

    // The map cell of each byte of the text, -1 where the map has none.
    std::vector<int> glyphCells() const;
    int cellOf(unsigned char byte) const;

    void draw() override;

private:
    std::string m_text;
    std::string m_map;
    Texture* m_texture = nullptr;
    int m_glyphWidth = 0;
    int m_glyphHeight = 0;
    char m_first = 0;
};

} // namespace engine
