#pragma once

#include <string>

#include "engine/BlendFunc.h"
#include "engine/Node.h"

namespace engine {

class ShaderProgram;
class SpriteBatch;
class SpriteFrame;
class Texture;

// A node that shows a rectangle of a texture. Its content size is the rectangle's size; its anchor is
// the centre. The sprite holds its texture, so a texture dropped from the cache keeps showing.
//
// Pictures come from package-relative or absolute files through the texture cache: a file on the
// missing list gives no sprite (callers skip it), one the package lacks shows a placeholder (see
// ImageRegistry).
class Sprite : public Node
{
public:
    // A sprite without a picture (content size 0); give it one later.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    // A piece of the picture, in its pixels (y down from the picture's top edge).
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null when the name is unknown.
    static Sprite* createWithFrameName(const std::string& name);
    // A sprite showing the same texture and rectangle as `other`.
    static Sprite* createCopy(const Sprite* other);

    Sprite();
    ~Sprite() override;
    const char* kindName() const override { return "Sprite"; }
    std::string debugDetails() const override;

    // ---- the picture
    Texture* getTexture() const { return m_texture; }
    // Shows the whole texture; null clears the picture.
    void setTexture(Texture* texture);
    const Rect& getTextureRect() const { return m_rect; }
    // Shows another rectangle of the same texture; the content size follows.
    void setTextureRect(const Rect& rect);
    // Shows a frame: its texture and rectangle. Null is ignored.
    void setFrame(SpriteFrame* frame);
    // False (picture unchanged) when the cache has no such frame.
    bool setFrameName(const std::string& name);
    // The picture shown, as a new autoreleased frame; null without a texture.
    SpriteFrame* getFrame() const;
    bool isShowingFrame(const SpriteFrame* frame) const;
    // Shows a whole picture file instead; false (picture unchanged) when it is missing.
    bool setPictureFile(const std::string& file);
    // The frame's name when a named frame is shown, else the texture's name; "" without a picture.
    std::string pictureName() const;
    // The texture's size in pixels (0 x 0 without one).
    Size getTexturePixelSize() const;

    // ---- drawing state (recorded)
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    bool isFlippedX() const { return m_flipX; }
    void setFlippedX(bool flipped) { m_flipX = flipped; }
    bool isFlippedY() const { return m_flipY; }
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    // Nearest-neighbour filtering for the sprite's texture.
    void setNearestFilter(bool nearest);
    bool isNearestFilter() const { return m_nearest; }
    ShaderProgram* getShaderProgram() const { return m_shader; }
    // Held by the sprite; null restores the standard program.
    void setShaderProgram(ShaderProgram* program);

    // The batch node the sprite is drawn by (its parent), or null.
    SpriteBatch* getBatch() const;

    void draw() override;

protected:
    // For draw() overrides with their own drawing code: one textured quad of the sprite's picture
    // (four vertices as a triangle strip) with its blend function and shader, recorded as a custom draw.
    void drawTexturedQuad();

    void showTexture(Texture* texture, const Rect& rect, const std::string& frameName);

private:
    Texture* m_texture = nullptr;
    Rect m_rect;
    std::string m_frameName;
    BlendFunc m_blend;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_nearest = false;
    ShaderProgram* m_shader = nullptr;
};

} // namespace engine
