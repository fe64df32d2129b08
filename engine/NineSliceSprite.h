#pragma once

#include <string>

#include "engine/BlendFunc.h"
#include "engine/Node.h"

namespace engine {

class Texture;

// A picture stretched to a preferred size by its nine slices: the corners keep their size, the edges
// and the centre stretch. Nothing is rendered here; the picture, its slices and the size are kept.
// The content size is the preferred size, which starts as the picture's own size.
class NineSliceSprite : public Node
{
public:
    // The whole picture, or a rectangle of it (in its pixels). Null when the picture is missing.
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const Rect& rect);
    // The insets are the centre slice, in the rectangle's pixels; a zero rectangle means "the middle
    // third in each direction".
    static NineSliceSprite* create(const std::string& file, const Rect& rect, const Rect& insets);
    static NineSliceSprite* createWithFrameName(const std::string& name);
    static NineSliceSprite* createWithTexture(Texture* texture, const Rect& rect);

    NineSliceSprite();
    ~NineSliceSprite() override;
    const char* kindName() const override { return "NineSliceSprite"; }
    std::string debugDetails() const override;

    const Size& getPreferredSize() const { return m_contentSize; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    // The picture (or rectangle) size before stretching.
    Size getOriginalSize() const { return m_rect.size; }
    const Rect& getInsets() const { return m_insets; }
    void setInsets(const Rect& insets) { m_insets = insets; }
    // The centre slice in effect: the insets, or the middle third.
    Rect centreSlice() const;

    Texture* getTexture() const { return m_texture; }
    const Rect& getTextureRect() const { return m_rect; }
    const std::string& pictureName() const { return m_pictureName; }
    // Another picture for the same node, keeping the preferred size; false when it is missing.
    bool setPictureFile(const std::string& file);

    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }

    void draw() override;

private:
    void show(Texture* texture, const Rect& rect, const std::string& name);

    Texture* m_texture = nullptr;
    Rect m_rect;
    Rect m_insets;
    std::string m_pictureName;
    BlendFunc m_blend;
};

} // namespace engine
