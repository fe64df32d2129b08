#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/FontRasterizer.h"
#include "engine/Geometry.h"
#include "engine/RasterCanvas.h"
#include "engine/RasterImage.h"
#include "engine/RenderTargetObserver.h"

namespace engine {

class AtlasLabel;
class ColorLayer;
class EditBox;
class Label;
class NineSliceSprite;
class Node;
class Panel;
class Slider;
class Sprite;
class StencilClipNode;
class TextFieldWidget;
class Texture;

// Draws the scene tree into a picture, in software, for people to look at (screenshots of the desktop
// host). It reads the tree and changes nothing in it, and costs nothing unless it is asked to draw.
//
// The walk is the engine's visiting order: a hidden node is skipped with its subtree; children with
// z < 0, then the node itself, then the other children. Each node goes through its transform to the
// parent (widgets around their anchor point), and its displayed colour and opacity follow the engine's
// cascading rules. What is drawn:
//  - colour layers and panel background colours as filled rectangles;
//  - sprites (texture rectangle, sprite frames, flips, blend function, nearest filtering), nine-slice
//    sprites (corners kept, edges and centre stretched), labels through the system font (FontRasterizer)
//    and atlas labels from their glyph sheets; widgets draw through these nodes of theirs;
//  - edit boxes (background and text), sliders (track, progress, thumb) and layout text fields;
//  - clipping: stencil clip nodes (the stencil's drawn pixels, alpha threshold, inverted), and every
//    node with a clip window (Node::clipWindow: scroll views, lists, clipping widgets) cut to it.
// Pictures are decoded once from the package or absolute files (PNG, JPEG) and kept. A picture the
// package lacks, or one that cannot be decoded, is drawn as a placeholder of the node's size: a tinted
// box with a thin border and the file name in small text.
//
// Off-screen pictures: while a renderer exists it watches the draw recorder's render targets (when no
// other renderer does already) and keeps their pixels, so sprites showing a render texture, and labels
// showing one in place of their text (outlined labels), show what was drawn into it. A label's rendered
// text shown by a sprite is drawn from the text it holds.
//
// Visit and draw overrides of client classes are not run: the walk draws what the engine's own node
// kinds show.
class SoftwareRenderer : private RenderTargetObserver
{
public:
    // Loads the system font found by FontRasterizer::findDefaultFont() (boxes in place of text without it).
    SoftwareRenderer();
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    bool loadFont(const std::string& path) { return m_font.load(path); }
    bool hasFont() const { return m_font.isLoaded(); }

    // What the director shows now: the running scene (both scenes during a fade, with the fade's colour
    // over them) on black, at the design size times `scale` pixels.
    RasterImage renderScreen(float scale = 1);
    // One tree as if it were the screen: world points (0, 0) .. (worldSize) fill the picture, at `scale`
    // pixels per point, over `background`.
    RasterImage render(const Node* root, const Size& worldSize, float scale = 1,
        const Color4B& background = Color4B(0, 0, 0, 255));
    // Draws a tree over what `canvas` holds; `worldToPixels` places world points in the canvas.
    void draw(const Node* root, RasterCanvas& canvas, const AffineTransform& worldToPixels);

    // Decoded pictures and rendered texts are kept between pictures; this forgets them (files changed).
    void clearCaches();
    size_t cachedPictureCount() const { return m_pictures.size(); }
    // Whether this renderer keeps the pixels of render textures (the first renderer made does).
    bool watchesRenderTargets() const;

    // What the last picture drew, for tests and logs.
    struct Stats {
        size_t nodesVisited = 0;
        size_t quads = 0;
        size_t placeholders = 0;
        size_t texts = 0;
    };
    const Stats& stats() const { return m_stats; }

    // The placeholder's look, for tests: border and fill (before the node's opacity).
    static Color4B placeholderBorder(const std::string& name);
    static Color4B placeholderFill(const std::string& name);

private:
    struct Picture {
        RasterImage image;
        bool ok = false; // false: drawn as a placeholder
    };
    struct TextEntry {
        RasterImage image;
        uint64_t lastUse = 0;
    };

    void targetCleared(const Node& target, const float rgba[4]) override;
    void targetDrawn(const Node& target, const Node& node, const BlendFunc& blend) override;
    RasterImage* targetPixels(const Texture* texture, bool create);

    void visit(const Node* node, const Node* parent, const AffineTransform& parentWorld, const Color3B& parentColor,
        uint8_t parentOpacity);
    void drawNode(const Node* node, const AffineTransform& toPixels, const Color3B& color, uint8_t opacity);
    // Pushes the clip a node puts on its children; false when it has none.
    bool pushClip(const Node* node, const AffineTransform& world, const AffineTransform& toPixels);
    void pushStencil(const StencilClipNode* node, const AffineTransform& world);

    void drawColorLayer(const Node* node, const AffineTransform& m, const Color3B& color, uint8_t opacity);
    void drawSprite(const Sprite* sprite, const AffineTransform& m, const Color3B& color, uint8_t opacity);
    void drawNineSlice(const NineSliceSprite* sprite, const AffineTransform& m, const Color3B& color, uint8_t opacity);
    void drawLabel(const Label* label, const AffineTransform& m, const Color3B& color, uint8_t opacity);
    void drawAtlas(const AtlasLabel* atlas, const AffineTransform& m, const Color3B& color, uint8_t opacity);
    void drawPanel(const Panel* panel, const AffineTransform& m, const Color3B& color, uint8_t opacity);
    void drawEditBox(const EditBox* box, const AffineTransform& m, const Color3B& color, uint8_t opacity);
    void drawSlider(const Slider* slider, const AffineTransform& m, const Color3B& color, uint8_t opacity);
    void drawTextField(const TextFieldWidget* field, const AffineTransform& m, const Color3B& color, uint8_t opacity);

    // A picture stretched over `local` by nine slices (`centre` in the source's pixels).
    void drawNinePieces(const AffineTransform& m, const Rect& local, const RasterImage& image, const Rect& source,
        const Rect& centre, const RasterCanvas::ImagePaint& paint);
    void drawPlaceholder(const AffineTransform& m, const Rect& local, const std::string& name, uint8_t opacity);
    void drawText(const AffineTransform& m, const Rect& local, const FontRasterizer::Block& block, const Color3B& color,
        uint8_t opacity);
    const RasterImage* textImage(const FontRasterizer::Block& block);
    // A texture made in memory: a label's rendered text or a render texture's pixels.
    void drawMadeTexture(const Texture* texture, const AffineTransform& m, const Rect& local, const Rect& rect,
        const RasterCanvas::ImagePaint& paint);

    // The decoded picture of a texture or of a picture path; null when it is to be a placeholder.
    const RasterImage* pictureOf(const Texture* texture);
    const RasterImage* pictureAt(const std::string& path);
    // The source rectangle in the decoded picture for a rectangle in the texture's nominal pixels (the
    // two differ when a size was registered for the file).
    static Rect sourceRect(const Texture* texture, const RasterImage& image, const Rect& rect);
    static float pixelScaleOf(const AffineTransform& m);

    FontRasterizer m_font;
    RasterCanvas* m_canvas = nullptr;
    AffineTransform m_worldToPixels;
    std::unordered_map<std::string, Picture> m_pictures;
    std::unordered_map<std::string, TextEntry> m_texts;
    size_t m_textBytes = 0;
    struct TargetPixels {
        RasterImage image;
        uint64_t stamp = 0;
    };
    std::unordered_map<uint64_t, TargetPixels> m_targets; // by texture object id
    uint64_t m_targetStamp = 0;
    uint64_t m_pass = 0;
    Stats m_stats;
};

} // namespace engine
