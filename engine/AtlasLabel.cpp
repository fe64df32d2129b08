/*
 * Loads a character map through the texture cache, sizes the node from the text's byte count and
 * maps each byte to a cell of the sheet. Drawing only records the text, and nothing is recorded
 * when it is empty.
 */
#include "engine/AtlasLabel.h"

#include "engine/RenderRecorder.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

AtlasLabel::AtlasLabel() { m_anchor = Point(0, 0); }

AtlasLabel::~AtlasLabel()
{
    if (m_texture != nullptr) {
        m_texture->releaseLater();
    }
}

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& characterMap, int glyphWidth,
    int glyphHeight, char firstCharacter)
{
    // cellOf divides by both sizes, so zero must not get through.
    if (glyphWidth <= 0 || glyphHeight <= 0) {
        return nullptr;
    }
    Texture* texture = TextureCache::shared().addImage(characterMap);
    if (texture == nullptr) {
        return nullptr;
    }
    AtlasLabel* label = new AtlasLabel();
    texture->retain();
    label->m_texture = texture;
    label->m_map = characterMap;
    label->m_glyphWidth = glyphWidth;
    label->m_glyphHeight = glyphHeight;
    label->m_first = firstCharacter;
    // Comes after the glyph sizes are set, because the content size is computed from them.
    label->setString(text);
    label->autorelease();
    return label;
}

void AtlasLabel::setString(const std::string& text)
{
    m_text = text;
    setContentSize(Size(static_cast<float>(m_text.size()) * static_cast<float>(m_glyphWidth),
        static_cast<float>(m_glyphHeight)));
}

// A 160 x 32 sheet of 16 x 32 glyphs has 10 cells; starting at '0', '7' gives 55 - 48 = 7, and '-'
// gives -3, so -1. Partial cells at the edges are not counted.
int AtlasLabel::cellOf(unsigned char byte) const
{
    const Size sheet = m_texture->pixelSize();
    const int columns = static_cast<int>(sheet.width) / m_glyphWidth;
    const int rows = static_cast<int>(sheet.height) / m_glyphHeight;
    const int cell = static_cast<int>(byte) - static_cast<int>(static_cast<unsigned char>(m_first));
    return (cell >= 0 && cell < columns * rows) ? cell : -1;
}

std::vector<int> AtlasLabel::glyphCells() const
{
    std::vector<int> cells;
    for (char c : m_text) {
        cells.push_back(cellOf(static_cast<unsigned char>(c)));
    }
    return cells;
}

void AtlasLabel::draw()
{
    if (!m_text.empty()) {
        RenderRecorder::shared().recordDraw(this, m_text, BlendFunc::premultiplied());
    }
}

std::string AtlasLabel::debugDetails() const { return "text=\"" + m_text + "\" map=" + m_map; }

} // namespace engine
