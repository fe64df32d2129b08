/*
 * Draws a tree of nodes into a picture in memory. The public calls set up a canvas and a view,
 * visit walks the tree handing down transform, colour, opacity and clips, and drawNode picks the
 * routine for each kind of node. Those routines take decoded pictures, rendered text and
 * render-target pixels from stores kept between calls, and draw a coloured box where a picture
 * can't be had. As the recorder's target observer the renderer also repeats what is drawn into
 * render textures, so that sprites can show it later. m_canvas and m_worldToPixels must be set
 * before any drawing routine runs.
 */
#include "engine/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/AtlasLabel.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/FileAccess.h"
#include "engine/ImageDecoder.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/Node.h"
#include "engine/Panel.h"
#include "engine/RenderRecorder.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/StencilClipNode.h"
#include "engine/TextFieldWidget.h"
#include "engine/TextMetric.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Widget.h"

namespace engine {

namespace {

// Checked after a walk, not during it, so the store may grow past this while a pass is running.
constexpr size_t kMaxTextBytes = size_t(32) * 1024 * 1024;
// Compared before a new picture is added, so the total can exceed this by the pictures added since
// it was last under the limit.
constexpr size_t kMaxPictureBytes = size_t(256) * 1024 * 1024;
constexpr float kPlaceholderTextSize = 10;
constexpr size_t kMaxTargets = 256;
const Color3B kWhite(255, 255, 255);
const Color3B kPlaceholderText(30, 30, 30);
const Color3B kHintText(150, 150, 150);

// 255 acts as one and leaves the other factor unchanged. The integer division rounds down: 200 by
// 128 gives 100.
Color3B multiply(const Color3B& a, const Color3B& b)
{
    return { static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
        static_cast<uint8_t>(a.b * b.b / 255) };
}

uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// Depends on the bytes alone and relies on unsigned wraparound, so a name gets the same number in
// every run, which std::hash doesn't promise.
uint32_t hashOf(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

Color3B fromHsv(float hue, float saturation, float value)
{
    const float c = value * saturation;
    const float h = std::fmod(hue, 360.0f) / 60.0f;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    const float m = value - c;
    auto byte = [m](float v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return { byte(r), byte(g), byte(b) };
}

// Placeholder colours and captions use this, so equal file names in different folders look alike.
// A path that ends in a slash gives an empty string.
std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The length of one local unit along x and along y, in pixels.
float axisScaleX(const AffineTransform& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
float axisScaleY(const AffineTransform& m) { return std::sqrt(m.c * m.c + m.d * m.d); }

} // namespace

SoftwareRenderer::SoftwareRenderer()
{
    const std::string font = FontRasterizer::findDefaultFont();
    if (font.empty() || !m_font.load(font)) {
        ENGINE_WARN("renderer: the system font is not installed; text is drawn as boxes");
    }
    RenderRecorder& recorder = RenderRecorder::shared();
    // The first renderer takes the observer's place. One made while it is taken isn't told of
    // target drawings, so render textures show nothing in its pictures.
    if (recorder.targetObserver() == nullptr) {
        recorder.setTargetObserver(this);
    }
}

SoftwareRenderer::~SoftwareRenderer()
{
    RenderRecorder& recorder = RenderRecorder::shared();
    // Gives the place up only when this object holds it: the recorder must not keep a pointer to a
    // destroyed renderer, and another renderer's registration must survive.
    if (recorder.targetObserver() == this) {
        recorder.setTargetObserver(nullptr);
    }
}

bool SoftwareRenderer::watchesRenderTargets() const
{
    return RenderRecorder::shared().targetObserver() == static_cast<const RenderTargetObserver*>(this);
}

// ---------------------------------------------------------------- render targets

RasterImage* SoftwareRenderer::targetPixels(const Texture* texture, bool create)
{
    if (texture == nullptr) {
        return nullptr;
    }
    // Rounded up so that a fraction of a pixel still has room: a width of 100.5 gives 101 columns.
    const int w = static_cast<int>(std::ceil(texture->pixelSize().width));
    const int h = static_cast<int>(std::ceil(texture->pixelSize().height));
    auto it = m_targets.find(texture->objectId());
    // An entry counts only while its size matches the texture's. After a resize the old pixels are
    // unusable, and a call with create set replaces them with a fresh picture.
    if (it != m_targets.end() && it->second.image.width() == w && it->second.image.height() == h) {
        // Showing a target comes through here as well as drawing into it, so one still on view
        // isn't the first to be dropped.
        it->second.stamp = ++m_targetStamp;
        return &it->second.image;
    }
    if (!create) {
        return nullptr;
    }
    // Only an id not yet stored adds an entry; a resized target reuses its own, so nothing has to
    // make way for it.
    if (it == m_targets.end() && m_targets.size() >= kMaxTargets) {
        // Forget the target drawn into longest ago.
        auto oldest = std::min_element(m_targets.begin(), m_targets.end(),
            [](const auto& a, const auto& b) { return a.second.stamp < b.second.stamp; });
        m_targets.erase(oldest);
    }
    TargetPixels& entry = m_targets[texture->objectId()];
    entry.image = RasterImage(w, h);
    entry.stamp = ++m_targetStamp;
    return &entry.image;
}

void SoftwareRenderer::targetCleared(const Node& target, const float rgba[4])
{
    // A target of another type has no pixels here and is passed over.
    const auto* texture = dynamic_cast<const RenderTexture*>(&target);
    RasterImage* image = texture != nullptr ? targetPixels(texture->getTexture(), true) : nullptr;
    if (image == nullptr || image->empty()) {
        return;
    }
    // Channels come as 0 to 1 and are clamped first, because a value outside would wrap in the
    // cast. 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    image->fill(Color4B(byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3])));
}

void SoftwareRenderer::targetDrawn(const Node& target, const Node& node, const BlendFunc& blend)
{
    (void)blend; // the node's own drawing state says the same
    const auto* texture = dynamic_cast<const RenderTexture*>(&target);
    RasterImage* image = texture != nullptr ? targetPixels(texture->getTexture(), true) : nullptr;
    if (image == nullptr || image->empty()) {
        return;
    }
    // World points are the target's pixels, row 0 at the bottom: the picture is kept upside down, as
    // the sprites that show it expect.
    RasterCanvas canvas(*image);
    // Canvas, view and counters are put back afterwards, so a drawing already in progress goes on
    // undisturbed and its counts leave out work done for targets.
    RasterCanvas* savedCanvas = m_canvas;
    const AffineTransform savedView = m_worldToPixels;
    const Stats savedStats = m_stats;
    m_canvas = &canvas;
    m_worldToPixels = AffineTransform();
    // Draws this one node and not its children. Visibility and clip windows belong to visit and
    // aren't applied here; the displayed colour and opacity stand in for the values visit would
    // have handed down.
    drawNode(&node, node.nodeToWorldTransform(), node.getDisplayedColor(), node.getDisplayedOpacity());
    m_canvas = savedCanvas;
    m_worldToPixels = savedView;
    m_stats = savedStats;
}

Color4B SoftwareRenderer::placeholderFill(const std::string& name)
{
    // The hue comes from the name's hash, so a missing picture keeps its colour from one rendering
    // to the next. The alpha lets what lies behind show through.
    const Color3B c = fromHsv(static_cast<float>(hashOf(baseName(name)) % 360), 0.35f, 0.9f);
    return { c.r, c.g, c.b, 190 };
}

Color4B SoftwareRenderer::placeholderBorder(const std::string& name)
{
    // Same hue as the fill, since the same hash is used, but stronger and darker so that the edge
    // stands out.
    const Color3B c = fromHsv(static_cast<float>(hashOf(baseName(name)) % 360), 0.7f, 0.45f);
    return { c.r, c.g, c.b, 255 };
}

void SoftwareRenderer::clearCaches()
{
    // Render-target pixels stay: they come from drawings seen as they happened and can't be made
    // again from a file or a string. Pictures that failed to load get another try after this.
    m_pictures.clear();
    m_texts.clear();
    // Must fall to zero together with the texts, or draw would trim against bytes that are no
    // longer held.
    m_textBytes = 0;
}

// ---------------------------------------------------------------- pictures

RasterImage SoftwareRenderer::renderScreen(float scale)
{
    Director& director = Director::shared();
    const Size design = director.designSize();
    // Written as a negation so that NaN also falls back to 1, along with zero and negative scales.
    if (!(scale > 0)) {
        scale = 1;
    }
    RasterImage image(static_cast<int>(std::ceil(design.width * scale)), static_cast<int>(std::ceil(design.height * scale)));
    if (image.empty()) {
        return image;
    }
    image.fill(Color4B(0, 0, 0, 255));
    RasterCanvas canvas(image);
    AffineTransform toPixels;
    // World y runs up while pixel rows run down, hence the negative d and the shift by the height.
    // At scale 2 and a height of 320, y 0 lands on row 640 and y 320 on row 0.
    toPixels.a = scale;
    toPixels.d = -scale;
    toPixels.ty = design.height * scale;

    const Director::TransitionState fade = director.transitionState();
    if (fade.running && fade.duration > 0) {
        // The outgoing scene fades out to the colour in the first half, the incoming one in from it in
        // the second.
        const double t = std::clamp(fade.elapsed / fade.duration, 0.0, 1.0);
        const Scene* shown = t < 0.5 ? fade.outgoing : fade.incoming;
        if (shown != nullptr) {
            draw(shown, canvas, toPixels);
        }
        // Opacity of the black cover: 0 at the start, 1 halfway and 0 again at the end. At t 0.25
        // it is 0.5, which gives alpha 128.
        const double cover = t < 0.5 ? t * 2 : (1 - t) * 2;
        canvas.fillRect(toPixels, Rect(0, 0, design.width, design.height),
            Color4B(0, 0, 0, static_cast<uint8_t>(std::lround(cover * 255))), BlendFunc::straightAlpha());
    } else if (const Scene* scene = director.runningScene()) {
        draw(scene, canvas, toPixels);
    }
    return image;
}

RasterImage SoftwareRenderer::render(const Node* root, const Size& worldSize, float scale, const Color4B& background)
{
    if (!(scale > 0)) {
        scale = 1;
    }
    RasterImage image(static_cast<int>(std::ceil(worldSize.width * scale)),
        static_cast<int>(std::ceil(worldSize.height * scale)));
    if (image.empty()) {
        return image;
    }
    image.fill(background);
    RasterCanvas canvas(image);
    AffineTransform toPixels;
    toPixels.a = scale;
    toPixels.d = -scale;
    toPixels.ty = worldSize.height * scale;
    // The picture shows the world from its origin up to worldSize. A root with a parent keeps its
    // place in the world and isn't moved to the corner.
    draw(root, canvas, toPixels);
    return image;
}

void SoftwareRenderer::draw(const Node* root, RasterCanvas& canvas, const AffineTransform& worldToPixels)
{
    // Reset even for a null root, so the counters describe the latest call and not an earlier one.
    m_stats = Stats();
    if (root == nullptr) {
        return;
    }
    // Texts used from here on carry this number, which is how the trim at the end tells them from
    // stale ones.
    ++m_pass;
    RasterCanvas* saved = m_canvas;
    const AffineTransform savedView = m_worldToPixels;
    m_canvas = &canvas;
    m_worldToPixels = worldToPixels;
    // The root starts with what its parent would have handed down, so a subtree drawn alone keeps
    // its place and tint. The ancestors' visibility and clip windows aren't consulted.
    const Node* parent = root->getParent();
    const AffineTransform parentWorld = parent != nullptr ? parent->nodeToWorldTransform() : AffineTransform();
    const Color3B parentColor = parent != nullptr ? parent->getDisplayedColor() : kWhite;
    const uint8_t parentOpacity = parent != nullptr ? parent->getDisplayedOpacity() : 255;
    visit(root, parent, parentWorld, parentColor, parentOpacity);
    m_canvas = saved;
    m_worldToPixels = savedView;

    // Trimming waits until the walk is over, when each text this pass needed has been stamped.
    // Those stay even if they exceed the limit by themselves, so an unchanged screen doesn't
    // render its texts again each time.
    if (m_textBytes > kMaxTextBytes) {
        for (auto it = m_texts.begin(); it != m_texts.end();) {
            if (it->second.lastUse != m_pass) {
                // Read before the erase, which destroys the entry that holds the size.
                m_textBytes -= it->second.image.byteSize();
                it = m_texts.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// ---------------------------------------------------------------- the walk

void SoftwareRenderer::visit(const Node* node, const Node* parent, const AffineTransform& parentWorld,
    const Color3B& parentColor, uint8_t parentOpacity)
{
    // Leaving here skips the children too, so hiding a node hides its whole subtree.
    if (!node->isVisible()) {
        return;
    }
    ++m_stats.nodesVisited;
    const AffineTransform world = parentWorld.concat(node->nodeToParentTransform());
    Color3B color = node->getColor();
    uint8_t opacity = node->getOpacity();
    // The parent decides for each child whether its tint is passed on. Without a parent, as for a
    // stencil, the node's own colour and opacity stand unchanged.
    if (parent != nullptr && parent->cascadesColorTo(node)) {
        color = multiply(color, parentColor);
    }
    if (parent != nullptr && parent->cascadesOpacityTo(node)) {
        opacity = multiply(opacity, parentOpacity);
    }
    const AffineTransform toPixels = m_worldToPixels.concat(world);
    // Pushed before any child is drawn, so the clip covers the node itself and the children behind
    // it as well as those in front.
    const bool clipped = pushClip(node, world, toPixels);

    const std::vector<Node*>& children = node->children();
    size_t i = 0;
    // Needs the children sorted by z order, because this loop stops at the first one that isn't
    // negative. With orders -2, -1, 0 and 3, two children are drawn, then the node, then the other
    // two over it.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        visit(children[i], node, world, color, opacity);
    }
    drawNode(node, toPixels, color, opacity);
    for (; i < children.size(); ++i) {
        visit(children[i], node, world, color, opacity);
    }
    // Pops exactly when pushClip pushed; a missed or extra pop would leave the wrong clip on the
    // siblings that follow.
    if (clipped) {
        m_canvas->popClip();
    }
}

bool SoftwareRenderer::pushClip(const Node* node, const AffineTransform& world, const AffineTransform& toPixels)
{
    // Tested first, so a stencil node is clipped by its stencil and its clipWindow isn't asked
    // for.
    if (const auto* stencil = dynamic_cast<const StencilClipNode*>(node)) {
        pushStencil(stencil, world);
        return true;
    }
    Rect window;
    if (!node->clipWindow(window)) {
        return false;
    }
    // The clip is an upright rectangle in pixels, so a rotated window isn't cut along its slanted
    // edges.
    m_canvas->pushClipRect(toPixels.apply(window));
    return true;
}

void SoftwareRenderer::pushStencil(const StencilClipNode* node, const AffineTransform& world)
{
    const Node* stencil = node->getStencil();
    const int w = m_canvas->width();
    const int h = m_canvas->height();
    // One byte per canvas pixel, starting with all of them blocked. Without a stencil it stays so:
    // nothing of the subtree shows, or all of it when the node is inverted.
    auto mask = std::make_shared<std::vector<uint8_t>>(size_t(w) * size_t(h), 0);
    if (stencil != nullptr) {
        // The stencil is drawn in the clipping node's space, alone, into a picture of its own.
        RasterImage layer(w, h);
        RasterCanvas stencilCanvas(layer);
        // Marks the pixels that were drawn, whatever their alpha. The layer alone couldn't tell a
        // pixel drawn fully transparent from one left untouched.
        std::vector<uint8_t> touched(mask->size(), 0);
        stencilCanvas.setCoverage(&touched);
        RasterCanvas* saved = m_canvas;
        // The stencil's own clips now go to its private canvas, and clips already on the outer
        // canvas don't cut into the mask.
        m_canvas = &stencilCanvas;
        // The counters are restored after the visit, so nodes of the stencil don't count as drawn.
        const Stats stats = m_stats;
        // world belongs to the clipping node, so the stencil is placed as a child of it would be.
        // The null parent, white and 255 keep the clipping node's tint and opacity out of the
        // alpha test.
        visit(stencil, nullptr, world, kWhite, 255);
        m_stats = stats;
        m_canvas = saved;
        // A threshold of 1 or more lets every drawn pixel count, as without an alpha test.
        const float threshold = node->getAlphaThreshold();
        const bool anyDrawn = !(threshold < 1);
        // The comparison below is strict: a threshold of 0.5 gives limit 127, so alpha 128 passes
        // and 127 doesn't. A negative threshold counts as 0 and still asks for some alpha.
        const int limit = static_cast<int>(std::floor(std::max(0.0f, threshold) * 255.0f));
        const uint8_t* pixels = layer.data();
        for (size_t i = 0; i < mask->size(); ++i) {
            const bool pass = anyDrawn ? touched[i] != 0 : (touched[i] != 0 && pixels[i * 4 + 3] > limit);
            (*mask)[i] = pass ? 255 : 0;
        }
    }
    // Done after the test, so pixels the stencil didn't touch become the open ones.
    if (node->isInverted()) {
        for (uint8_t& m : *mask) {
            m = m != 0 ? 0 : 255;
        }
    }
    m_canvas->pushClipMask(std::move(mask));
}

void SoftwareRenderer::drawNode(const Node* node, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    // The first match wins, so a class derived from one in this chain needs its own test ahead of
    // its base. A node of none of these kinds draws nothing itself, though visit still walks its
    // children. m takes the node's own space to pixels.
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
        drawSprite(sprite, m, color, opacity);
    } else if (const auto* nine = dynamic_cast<const NineSliceSprite*>(node)) {
        drawNineSlice(nine, m, color, opacity);
    } else if (const auto* label = dynamic_cast<const Label*>(node)) {
        drawLabel(label, m, color, opacity);
    } else if (const auto* atlas = dynamic_cast<const AtlasLabel*>(node)) {
        drawAtlas(atlas, m, color, opacity);
    } else if (dynamic_cast<const ColorLayer*>(node) != nullptr) {
        drawColorLayer(node, m, color, opacity);
    } else if (const auto* panel = dynamic_cast<const Panel*>(node)) {
        drawPanel(panel, m, color, opacity);
    } else if (const auto* box = dynamic_cast<const EditBox*>(node)) {
        drawEditBox(box, m, color, opacity);
    } else if (const auto* slider = dynamic_cast<const Slider*>(node)) {
        drawSlider(slider, m, color, opacity);
    } else if (const auto* field = dynamic_cast<const TextFieldWidget*>(node)) {
        drawTextField(field, m, color, opacity);
    }
}

// ---------------------------------------------------------------- node kinds

void SoftwareRenderer::drawColorLayer(const Node* node, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    const Size s = node->getContentSize();
    m_canvas->fillRect(m, Rect(0, 0, s.width, s.height), Color4B(color.r, color.g, color.b, opacity),
        BlendFunc::straightAlpha());
    ++m_stats.quads;
}

void SoftwareRenderer::drawSprite(const Sprite* sprite, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    const Texture* texture = sprite->getTexture();
    if (texture == nullptr) {
        return;
    }
    const Size s = sprite->getContentSize();
    const Rect local(0, 0, s.width, s.height);
    RasterCanvas::ImagePaint paint;
    paint.tint = color;
    paint.opacity = opacity;
    paint.blend = sprite->getBlendFunc();
    // Either the sprite or its texture can ask for hard pixels.
    paint.nearest = sprite->isNearestFilter() || texture->nearestFilter();
    paint.flipX = sprite->isFlippedX();
    paint.flipY = sprite->isFlippedY();
    // These textures have no picture file to decode: one kind is laid out again from its text, the
    // other comes from the watched drawings.
    if (texture->origin() == Texture::Origin::Text || texture->origin() == Texture::Origin::Rendered) {
        drawMadeTexture(texture, m, local, sprite->getTextureRect(), paint);
        return;
    }
    const RasterImage* image = pictureOf(texture);
    // The box takes its colour from the texture's name and ignores the sprite's tint, but it fades
    // with the sprite's opacity.
    if (image == nullptr) {
        drawPlaceholder(m, local, texture->name(), opacity);
        return;
    }
    m_canvas->drawImage(m, local, *image, sourceRect(texture, *image, sprite->getTextureRect()), paint);
    ++m_stats.quads;
}

void SoftwareRenderer::drawMadeTexture(const Texture* texture, const AffineTransform& m, const Rect& local,
    const Rect& rect, const RasterCanvas::ImagePaint& paint)
{
    if (texture->origin() == Texture::Origin::Rendered) {
        // Only what was drawn into it while this renderer watched; nothing otherwise.
        if (const RasterImage* image = targetPixels(texture, false)) {
            m_canvas->drawImage(m, local, *image, sourceRect(texture, *image, rect), paint);
            ++m_stats.quads;
        }
        return;
    }
    const Texture::TextLayout& layout = texture->textLayout();
    if (layout.lines.empty()) {
        return;
    }
    // The tables give the layout's numbers their meaning: 0 is left or top, 1 the centre, 2 right
    // or bottom. The clamps below turn a number outside that into the nearest end, so 5 reads as
    // 2.
    static const HorizontalAlignment horizontal[] = { HorizontalAlignment::Left, HorizontalAlignment::Center,
        HorizontalAlignment::Right };
    static const VerticalAlignment vertical[] = { VerticalAlignment::Top, VerticalAlignment::Center,
        VerticalAlignment::Bottom };
    FontRasterizer::Block block;
    block.lines = layout.lines;
    block.fontSize = layout.fontSize;
    block.box = texture->pixelSize();
    block.horizontal = horizontal[std::clamp(layout.horizontal, 0, 2)];
    block.vertical = vertical[std::clamp(layout.vertical, 0, 2)];
    // The text is rendered again at about the size it has on the canvas, instead of stretching one
    // small picture.
    block.scale = pixelScaleOf(m);
    const RasterImage* image = textImage(block);
    if (image == nullptr) {
        return;
    }
    // The text picture is this many times larger than the texture's nominal size, so the wanted
    // part must grow with it. At scale 2, x 10 and width 40 become 20 and 80.
    const float s = block.scale;
    m_canvas->drawImage(m, local, *image,
        Rect(rect.minX() * s, rect.minY() * s, rect.size.width * s, rect.size.height * s), paint);
    ++m_stats.texts;
}

void SoftwareRenderer::drawNineSlice(
    const NineSliceSprite* sprite, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    const Texture* texture = sprite->getTexture();
    if (texture == nullptr) {
        return;
    }
    const Size s = sprite->getContentSize();
    const Rect local(0, 0, s.width, s.height);
    const RasterImage* image = pictureOf(texture);
    if (image == nullptr) {
        drawPlaceholder(m, local, sprite->pictureName(), opacity);
        return;
    }
    RasterCanvas::ImagePaint paint;
    paint.tint = color;
    paint.opacity = opacity;
    paint.blend = sprite->getBlendFunc();
    const Rect source = sourceRect(texture, *image, sprite->getTextureRect());
    // The centre slice is measured from the corner of the texture rectangle, not of the whole
    // picture. It is scaled here, and drawNinePieces adds the rectangle's own offset.
    const Rect centre = sourceRect(texture, *image, sprite->centreSlice());
    drawNinePieces(m, local, *image, source, centre, paint);
}

void SoftwareRenderer::drawNinePieces(const AffineTransform& m, const Rect& local, const RasterImage& image,
    const Rect& source, const Rect& centre, const RasterCanvas::ImagePaint& paint)
{
    // Source columns and rows (y down from the rectangle's top), clamped into the rectangle.
    const float sw = source.size.width;
    const float sh = source.size.height;
    const float cx0 = std::clamp(centre.minX(), 0.0f, sw);
    // The lower bound cx0 keeps the middle column from getting a negative width. A centre from 20
    // to 80 in a source 50 wide gives columns of 20, 30 and 0.
    const float cx1 = std::clamp(centre.maxX(), cx0, sw);
    const float cy0 = std::clamp(centre.minY(), 0.0f, sh);
    const float cy1 = std::clamp(centre.maxY(), cy0, sh);
    const float srcX[4] = { 0, cx0, cx1, sw };
    const float srcY[4] = { 0, cy0, cy1, sh };

    // Destination: the corners keep their size unless the box is smaller than both together, in which
    // case they shrink in proportion and the middle disappears.
    auto edges = [](float first, float last, float total, float out[4]) {
        const float fixed = first + last;
        // With corners 20 and 30, a total of 100 gives edges 0, 20, 70, 100. A total of 25 gives k
        // 0.5 and edges 0, 10, 10, 25, so the middle has no width left.
        const float k = fixed > total && fixed > 0 ? total / fixed : 1.0f;
        out[0] = 0;
        out[1] = first * k;
        out[2] = total - last * k;
        out[3] = total;
    };
    float dstX[4];
    float dstFromTop[4];
    edges(cx0, sw - cx1, local.size.width, dstX);
    edges(cy0, sh - cy1, local.size.height, dstFromTop);

    for (int row = 0; row < 3; ++row) {
        const float sy = srcY[row];
        const float sHeight = srcY[row + 1] - sy;
        const float dHeight = dstFromTop[row + 1] - dstFromTop[row];
        // Rows without height are dropped, both when the centre slice touches the picture's edge
        // and when the box is too small for a middle.
        if (sHeight <= 0 || dHeight <= 0) {
            continue;
        }
        // Local y runs up: the top row of the picture is at the top of the box.
        const float dy = local.maxY() - dstFromTop[row + 1];
        for (int col = 0; col < 3; ++col) {
            const float sx = srcX[col];
            const float sWidth = srcX[col + 1] - sx;
            const float dWidth = dstX[col + 1] - dstX[col];
            if (sWidth <= 0 || dWidth <= 0) {
                continue;
            }
            // Source x and y get the rectangle's offset back here, since the columns and rows
            // above were counted from its corner.
            m_canvas->drawImage(m, Rect(local.minX() + dstX[col], dy, dWidth, dHeight), image,
                Rect(source.minX() + sx, source.minY() + sy, sWidth, sHeight), paint);
            ++m_stats.quads;
        }
    }
}

void SoftwareRenderer::drawLabel(const Label* label, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    const Size s = label->getContentSize();
    // With a texture set, the label's string isn't looked at; this branch returns before the text
    // is laid out.
    if (const Texture* shown = label->getTexture()) {
        // A label kind that shows a picture in place of its text.
        RasterCanvas::ImagePaint paint;
        paint.tint = color;
        paint.opacity = opacity;
        paint.blend = BlendFunc::straightAlpha();
        paint.nearest = shown->nearestFilter();
        paint.flipY = label->isFlippedY();
        const Rect local(0, 0, s.width, s.height);
        if (shown->origin() == Texture::Origin::Text || shown->origin() == Texture::Origin::Rendered) {
            drawMadeTexture(shown, m, local, label->getTextureRect(), paint);
        } else if (const RasterImage* image = pictureOf(shown)) {
            m_canvas->drawImage(m, local, *image, sourceRect(shown, *image, label->getTextureRect()), paint);
            ++m_stats.quads;
        } else {
            drawPlaceholder(m, local, shown->name(), opacity);
        }
        return;
    }
    if (label->getString().empty()) {
        return;
    }
    FontRasterizer::Block block;
    block.lines = label->lines();
    block.fontSize = label->getFontSize();
    // The lines are aligned within the label's content size, which is also the rectangle drawn
    // below, so the text keeps its proportions.
    block.box = s;
    block.horizontal = label->getHorizontalAlignment();
    block.vertical = label->getVerticalAlignment();
    block.scale = pixelScaleOf(m);
    drawText(m, Rect(0, 0, s.width, s.height), block, color, opacity);
}

void SoftwareRenderer::drawAtlas(const AtlasLabel* atlas, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    const Texture* texture = atlas->getTexture();
    if (texture == nullptr || atlas->getString().empty()) {
        return;
    }
    const Size s = atlas->getContentSize();
    const RasterImage* image = pictureOf(texture);
    if (image == nullptr) {
        // An atlas has no file name at hand here, so its character map gives the placeholder its
        // colour and caption.
        drawPlaceholder(m, Rect(0, 0, s.width, s.height), atlas->getCharacterMap(), opacity);
        return;
    }
    RasterCanvas::ImagePaint paint;
    paint.tint = color;
    paint.opacity = opacity;
    paint.blend = BlendFunc::premultiplied();
    const int gw = atlas->getGlyphWidth();
    const int gh = atlas->getGlyphHeight();
    // A sheet 160 wide with cells of 16 has 10 columns. The lower limit of 1 keeps the division
    // and remainder below valid when the sheet is narrower than a cell. The glyph width itself
    // must not be zero.
    const int columns = std::max(1, static_cast<int>(texture->pixelSize().width) / gw);
    const std::vector<int> cells = atlas->glyphCells();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] < 0) {
            continue; // a character the sheet lacks takes its width and draws nothing
        }
        // Cells are numbered along the rows from the top left: with 10 columns and cells 16 wide,
        // cell 23 is column 3 of row 2, at x 48.
        const Rect cell(static_cast<float>((cells[i] % columns) * gw), static_cast<float>((cells[i] / columns) * gh),
            static_cast<float>(gw), static_cast<float>(gh));
        m_canvas->drawImage(m, Rect(static_cast<float>(i) * static_cast<float>(gw), 0, static_cast<float>(gw),
                                   static_cast<float>(gh)),
            *image, sourceRect(texture, *image, cell), paint);
        ++m_stats.quads;
    }
}

void SoftwareRenderer::drawPanel(const Panel* panel, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    if (!panel->hasBackgroundColor()) {
        return;
    }
    // The panel's own background colour and opacity are combined with the node's inherited ones,
    // so a faded parent fades the background too. Opacities 128 and 128 give 64.
    const Color3B c = multiply(panel->backgroundColor(), color);
    m_canvas->fillRect(m, panel->localRect(), Color4B(c.r, c.g, c.b, multiply(panel->backgroundOpacity(), opacity)),
        BlendFunc::straightAlpha());
    ++m_stats.quads;
}

void SoftwareRenderer::drawEditBox(const EditBox* box, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    const Size s = box->getContentSize();
    const Rect local(0, 0, s.width, s.height);
    if (!box->background().empty()) {
        if (const RasterImage* image = pictureAt(box->background())) {
            RasterCanvas::ImagePaint paint;
            paint.tint = color;
            paint.opacity = opacity;
            const float w = static_cast<float>(image->width());
            const float h = static_cast<float>(image->height());
            // The background has no slice data, so it is cut into equal thirds: a picture 90 wide
            // gets corners of 30. In a box 40 wide those shrink to 20 each and the middle column
            // vanishes.
            drawNinePieces(m, local, *image, Rect(0, 0, w, h), Rect(w / 3, h / 3, w / 3, h / 3), paint);
        } else {
            drawPlaceholder(m, local, box->background(), opacity);
        }
    }
    const std::string text = box->displayedText();
    if (text.empty() || !(box->fontSize() > 0)) {
        return;
    }
    // A tenth of the width, up to 6: a box 40 wide gets 4 on each side, one 200 wide gets 6.
    const float padding = std::min(6.0f, s.width / 10);
    FontRasterizer::Block block;
    block.lines = { text };
    block.fontSize = box->fontSize();
    block.box = Size(std::max(0.0f, s.width - 2 * padding), s.height);
    block.vertical = VerticalAlignment::Center;
    block.scale = pixelScaleOf(m);
    // getText decides, not the text on show: when nothing has been entered but there is something
    // to display, it is a hint and takes the hint colour.
    const Color3B ink = box->getText().empty() ? kHintText : box->fontColor();
    drawText(m, Rect(padding, 0, block.box.width, s.height), block, multiply(ink, color), opacity);
}

void SoftwareRenderer::drawSlider(const Slider* slider, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    const Size s = slider->getContentSize();
    RasterCanvas::ImagePaint paint;
    paint.tint = color;
    paint.opacity = opacity;
    // fraction is the share of the picture's width to take, counted from its left edge.
    auto picture = [&](const std::string& path, const Rect& local, float fraction) {
        // At the minimum value the progress bar has no width, and it is skipped before its picture
        // is looked up.
        if (local.size.width <= 0 || local.size.height <= 0) {
            return;
        }
        if (const RasterImage* image = pictureAt(path)) {
            m_canvas->drawImage(m, local, *image,
                Rect(0, 0, static_cast<float>(image->width()) * fraction, static_cast<float>(image->height())), paint);
            ++m_stats.quads;
        } else {
            drawPlaceholder(m, local, path, opacity);
        }
    };
    const float thumbX = slider->thumbX();
    // Track, progress and thumb go in this order because each is painted over the one before.
    picture(slider->trackPicture(), Rect(0, 0, s.width, s.height), 1);
    // The progress picture is cut off at the thumb, not squeezed: with the thumb at 50 of 200, its
    // left quarter fills the left quarter of the track.
    picture(slider->progressPicture(), Rect(0, 0, thumbX, s.height), s.width > 0 ? thumbX / s.width : 0);
    // Used when the thumb's texture isn't in the cache: a square as high as the slider.
    Size thumb(s.height, s.height);
    if (const Texture* t = TextureCache::shared().find(slider->thumbPicture())) {
        thumb = t->pixelSize();
    }
    // The thumb is centred on the value's x, so at either end of the track half of it reaches
    // beyond the slider.
    picture(slider->thumbPicture(), Rect(thumbX - thumb.width / 2, (s.height - thumb.height) / 2, thumb.width, thumb.height), 1);
}

void SoftwareRenderer::drawTextField(
    const TextFieldWidget* field, const AffineTransform& m, const Color3B& color, uint8_t opacity)
{
    // An empty field shows its placeholder in the hint colour tinted by the node; entered text
    // takes the node's colour directly.
    const bool hint = field->text().empty();
    const std::string& text = hint ? field->placeholder() : field->text();
    if (text.empty() || !(field->fontSize() > 0)) {
        return;
    }
    const Rect local = field->localRect();
    FontRasterizer::Block block;
    block.lines = { text };
    block.fontSize = field->fontSize();
    block.box = local.size;
    block.vertical = VerticalAlignment::Center;
    block.scale = pixelScaleOf(m);
    drawText(m, local, block, hint ? multiply(kHintText, color) : color, opacity);
}

// ---------------------------------------------------------------- text and placeholders

void SoftwareRenderer::drawText(const AffineTransform& m, const Rect& local, const FontRasterizer::Block& block,
    const Color3B& color, uint8_t opacity)
{
    const RasterImage* image = textImage(block);
    if (image == nullptr) {
        return;
    }
    RasterCanvas::ImagePaint paint;
    paint.tint = color;
    paint.opacity = opacity;
    paint.blend = BlendFunc::premultiplied();
    // The source is the whole box at the block's scale. If local has other proportions than
    // block.box, the text comes out stretched.
    m_canvas->drawImage(m, local, *image, Rect(0, 0, block.box.width * block.scale, block.box.height * block.scale), paint);
    ++m_stats.texts;
}

const RasterImage* SoftwareRenderer::textImage(const FontRasterizer::Block& block)
{
    // An empty box or a list without lines is turned away here, so callers get null and draw
    // nothing. The negated tests catch NaN sizes too.
    if (block.lines.empty() || !(block.box.width > 0) || !(block.box.height > 0)) {
        return nullptr;
    }
    char head[128];
    // The key holds the layout inputs but not the colour, which is applied as a tint when drawing,
    // so one picture serves a text in all its colours. %g prints six significant digits: widths
    // 100.0001 and 100.0002 share a key.
    std::snprintf(head, sizeof head, "%g|%g|%g|%d|%d|%g|", double(block.fontSize), double(block.box.width),
        double(block.box.height), static_cast<int>(block.horizontal), static_cast<int>(block.vertical),
        double(block.scale));
    std::string key = head;
    for (const std::string& line : block.lines) {
        key += line;
        // Closes each line, so that the lines "ab", "c" and the lines "a", "bc" get different
        // keys.
        key += '\n';
    }
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        TextEntry entry;
        entry.image = m_font.render(block);
        // Counted once, when the entry is made; the trim in draw subtracts the same size when it
        // goes.
        m_textBytes += entry.image.byteSize();
        it = m_texts.emplace(std::move(key), std::move(entry)).first;
    }
    // Stamped on a hit as well as on a new entry, or a text in steady use would be trimmed as
    // stale.
    it->second.lastUse = m_pass;
    // An empty result stays in the store too, so it isn't rendered again on the next call.
    return it->second.image.empty() ? nullptr : &it->second.image;
}

void SoftwareRenderer::drawPlaceholder(const AffineTransform& m, const Rect& local, const std::string& name, uint8_t opacity)
{
    if (!(local.size.width > 0) || !(local.size.height > 0)) {
        return;
    }
    ++m_stats.placeholders;
    const Color4B fill = placeholderFill(name);
    const Color4B border = placeholderBorder(name);
    const BlendFunc blend = BlendFunc::straightAlpha();
    m_canvas->fillRect(m, local, Color4B(fill.r, fill.g, fill.b, multiply(fill.a, opacity)), blend);

    // A border one pixel wide, whatever the node's scale.
    const float tx = std::min(local.size.width / 2, 1.0f / std::max(1e-3f, axisScaleX(m)));
    const float ty = std::min(local.size.height / 2, 1.0f / std::max(1e-3f, axisScaleY(m)));
    const Color4B line(border.r, border.g, border.b, multiply(border.a, opacity));
    m_canvas->fillRect(m, Rect(local.minX(), local.minY(), local.size.width, ty), line, blend);
    m_canvas->fillRect(m, Rect(local.minX(), local.maxY() - ty, local.size.width, ty), line, blend);
    // The side strips fit between the top and bottom ones, so a half-transparent border isn't
    // blended twice at the corners.
    m_canvas->fillRect(m, Rect(local.minX(), local.minY() + ty, tx, local.size.height - 2 * ty), line, blend);
    m_canvas->fillRect(m, Rect(local.maxX() - tx, local.minY() + ty, tx, local.size.height - 2 * ty), line, blend);

    // The file name in small text, upright and unstretched whatever the node's transform, wrapped to
    // the box and cut to it.
    const std::string text = baseName(name);
    const Rect box = m.apply(local);
    // Takes the scale of the picture but not that of the node, so captions on large and small
    // nodes are lettered alike.
    const float view = std::max(0.25f, axisScaleX(m_worldToPixels));
    // Leaves 2 pixels free on the left and on the right.
    const float inner = box.size.width - 4;
    if (text.empty() || inner <= 0 || box.size.height < 1) {
        return;
    }
    const float size = std::clamp(std::min(kPlaceholderTextSize * view, box.size.height * 0.45f), 4.0f, kPlaceholderTextSize * view);
    std::vector<std::string> lines = m_font.wrap(text, size, inner);
    // At least one line is kept, even in a box lower than the letters, where the clip below cuts
    // it. A box 30 high with letters of 10 takes 3 lines.
    const size_t fit = std::max<size_t>(1, static_cast<size_t>(box.size.height / size));
    if (lines.size() > fit) {
        lines.resize(fit);
    }
    FontRasterizer::Block block;
    block.lines = lines;
    block.fontSize = size;
    block.box = Size(inner, std::min(box.size.height, size * static_cast<float>(lines.size())));
    block.horizontal = HorizontalAlignment::Center;
    block.vertical = VerticalAlignment::Center;
    // The sizes above are already in pixels, so no further scaling applies.
    block.scale = 1;
    // Pixels with y up: local (x, y) is pixel (x, -y).
    AffineTransform pixelsUp;
    pixelsUp.d = -1;
    // top is a pixel row, counted downwards. For a box from row 100 with height 40 and a block 20
    // high it is 110; negated below, the block spans y -130 to -110, which is rows 110 to 130.
    const float top = box.minY() + (box.size.height - block.box.height) / 2;
    m_canvas->pushClipRect(box);
    drawText(pixelsUp, Rect(box.minX() + 2, -(top + block.box.height), inner, block.box.height), block, kPlaceholderText,
        opacity);
    m_canvas->popClip();
}

// ---------------------------------------------------------------- picture store

const RasterImage* SoftwareRenderer::pictureOf(const Texture* texture)
{
    // Null tells the caller to draw a placeholder, so a texture that is itself a placeholder goes
    // the same way as an unreadable file.
    if (texture == nullptr || texture->isPlaceholder()) {
        return nullptr;
    }
    return pictureAt(texture->name());
}

const RasterImage* SoftwareRenderer::pictureAt(const std::string& path)
{
    if (path.empty()) {
        return nullptr;
    }
    FileAccess& files = FileAccess::shared();
    // The store is keyed by the full path, so different spellings that resolve to one file share
    // one decoded picture.
    const std::string full = files.fullPath(path);
    auto it = m_pictures.find(full);
    if (it == m_pictures.end()) {
        size_t bytes = 0;
        for (const auto& p : m_pictures) {
            bytes += p.second.image.byteSize();
        }
        // Emptying the store destroys pictures handed out earlier, so a returned pointer must be
        // used before the next lookup. The sum is taken on a miss only, so hits stay cheap.
        if (bytes > kMaxPictureBytes) {
            m_pictures.clear();
        }
        Picture picture;
        if (files.exists(path)) {
            std::string error;
            picture.ok = ImageDecoder::decodeFile(full, picture.image, &error);
            if (!picture.ok) {
                ENGINE_WARN("renderer: picture %s cannot be decoded (%s); drawn as a placeholder", path.c_str(),
                    error.c_str());
            }
        }
        // Failures are stored as well: a missing or broken file isn't opened again, and its
        // warning isn't repeated, until the store is emptied.
        it = m_pictures.emplace(full, std::move(picture)).first;
    }
    return it->second.ok ? &it->second.image : nullptr;
}

Rect SoftwareRenderer::sourceRect(const Texture* texture, const RasterImage& image, const Rect& rect)
{
    const Size nominal = texture->pixelSize();
    // Rectangles are given in the texture's nominal size, while the decoded picture may be larger
    // or smaller. With a nominal width of 100 and 200 real columns, x 10 and width 30 become 20
    // and 60. A nominal size of zero leaves the values as they are.
    const float fx = nominal.width > 0 ? static_cast<float>(image.width()) / nominal.width : 1;
    const float fy = nominal.height > 0 ? static_cast<float>(image.height()) / nominal.height : 1;
    return Rect(rect.minX() * fx, rect.minY() * fy, rect.size.width * fx, rect.size.height * fy);
}

float SoftwareRenderer::pixelScaleOf(const AffineTransform& m)
{
    // The root of the area factor is one scale for both axes: stretching by 2 and 0.5 gives 1.
    // fabs is needed because the flip of y makes the determinant negative.
    const float s = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    // Rounding to quarters lets nearby scales share one stored text picture, so a slow zoom
    // doesn't render a new one at each step: 1.37 becomes 1.25. The limits of 0.25 and 4 bound the
    // size of a picture.
    return std::clamp(std::round(s * 4) / 4, 0.25f, 4.0f);
}

} // namespace engine
