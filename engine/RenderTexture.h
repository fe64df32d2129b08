#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/RenderRecorder.h"

namespace engine {

class Sprite;
class Texture;

// An off-screen picture of w x h pixels that nodes are drawn into: call begin() (or beginWithClear),
// visit the nodes, then end(). Nothing is rasterised; the draws made in between are recorded with the
// node, its world position, colour and blend. Its texture can be shown by sprites and labels; its own
// sprite (a child of this node) shows it. As on the device, the picture is stored upside down, so
// users flip the sprite vertically.
class RenderTexture : public Node
{
public:
    // Null when a side is not positive.
    static RenderTexture* create(int width, int height);

    ~RenderTexture() override;
    const char* kindName() const override { return "RenderTexture"; }
    std::string debugDetails() const override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // False (with a warning) when begin was not called.
    bool end();
    bool isDrawing() const { return m_drawing; }
    // Clears the picture: the recorded draws are dropped and the colour kept.
    void clear(float r, float g, float b, float a);

    Texture* getTexture() const { return m_texture; }
    Sprite* getSprite() const { return m_sprite; }

    const std::vector<DrawRecord>& draws() const { return m_draws; }
    unsigned beginCount() const { return m_begins; }
    unsigned clearCount() const { return m_clears; }
    // The last clear colour (r, g, b, a in 0..1).
    const float* clearColor() const { return m_clearColor; }

private:
    RenderTexture() = default;

    Texture* m_texture = nullptr;
    Sprite* m_sprite = nullptr;
    std::vector<DrawRecord> m_draws;
    bool m_drawing = false;
    unsigned m_begins = 0;
    unsigned m_clears = 0;
    float m_clearColor[4] = { 0, 0, 0, 0 };
};

} // namespace engine
