// The software renderer: pixels of a drawn scene at known points, placeholders for missing pictures,
// and the picture files it reads and writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "common/EngineTestFixture.h"
#include "engine/AtlasLabel.h"
#include "engine/Button.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/FileAccess.h"
#include "engine/ImageDecoder.h"
#include "engine/Label.h"
#include "engine/NineSliceSprite.h"
#include "engine/Panel.h"
#include "engine/RasterImage.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/StencilClipNode.h"
#include "engine/TransitionFade.h"
#include "widgets/LabelTTFWithStroke.h"

using namespace engine;

namespace {

// 4 x 4: red, green on top; blue and half-transparent white below (2 x 2 pixels each).
const char* const kQuads = "pictures/render/quads.png";
// 6 x 6: a dark ring two pixels wide around a white 2 x 2 centre.
const char* const kFrame = "pictures/render/frame.png";

::testing::AssertionResult near(const Color4B& got, const Color4B& want, int tolerance = 2)
{
    // The subtraction is done in int, so a channel that is too low gives a negative difference
    // instead of wrapping: 127 against 128 is -1, within the default tolerance.
    const int d[4] = { got.r - want.r, got.g - want.g, got.b - want.b, got.a - want.a };
    for (int v : d) {
        if (std::abs(v) > tolerance) {
            return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                                 << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                                 << int(want.b) << "," << int(want.a) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The pixel covering world [x, x + 1) x [y, y + 1) of a picture of the world (y up).
Color4B at(const RasterImage& image, int x, int y) { return image.pixel(x, image.height() - 1 - y); }

// World-space bounds of the pixels that differ from `background`: x0, y0, width, height.
Rect drawnBounds(const RasterImage& image, const Color4B& background)
{
    // The bounds start inside out, so the first differing pixel sets all four. If none differs, x1
    // stays -1, which is how an empty picture is told from a drawn one below.
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison is exact, without the tolerance of near(), so even a faint edge pixel
            // widens the bounds.
            if (!(image.pixel(x, y) == background)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return Rect();
    }
    // Rows count down from the top, so the largest row y1 becomes the lowest world y. In a picture
    // 640 high, rows 288 to 351 give y 640 - 1 - 351 = 288 and height 64. The + 1 counts both end
    // pixels.
    return Rect(static_cast<float>(x0), static_cast<float>(image.height() - 1 - y1), static_cast<float>(x1 - x0 + 1),
        static_cast<float>(y1 - y0 + 1));
}

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    // The result of the read is dropped, so a caller has to judge from the bytes whether the file
    // was there.
    FileAccess::shared().readAll(path, bytes);
    return bytes;
}

std::vector<unsigned char> solidJpeg(int width, int height, const Color3B& color)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error, so there is no failure path
    // here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null pointer and size 0, libjpeg allocates the output buffer itself and grows it as
    // needed. The buffer then belongs to this function, which frees it after copying.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are derived from the input colour space, so in_color_space must be set first;
    // the quality comes after, because this call would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[size_t(x) * 3] = color.r;
        row[size_t(x) * 3 + 1] = color.g;
        row[size_t(x) * 3 + 2] = color.b;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same row is handed
    // over for each line, since the picture has one colour.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the last data and sets the final values of out and size, so the bytes can
    // be copied only after this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(out, out + size);
    std::free(out);
    return bytes;
}

class RenderingPictures : public EngineTestFixture
{
protected:
    const Color4B kBlue { 0, 0, 128, 255 };
    // What the screen shows where nothing is drawn; the tests without a background layer compare
    // against it.
    const Color4B kBlack { 0, 0, 0, 255 };

    SoftwareRenderer renderer;
};

ColorLayer* square(const Color4B& color, float x, float y, float side)
{
    ColorLayer* layer = ColorLayer::create(color, side, side);
    layer->setPosition(x, y);
    return layer;
}

// A node that cuts its children to a window of its own, as the client's lists do.
class WindowedNode : public Node
{
public:
    // The window is in the node's own coordinates. For a node at (820, 500) it covers x 820 to
    // 850, so the probe at 870 lies on the 100-point child but outside the window.
    bool clipWindow(Rect& local) const override
    {
        local = Rect(0, 0, 30, 30);
        return true;
    }
};

Sprite* quadsAt(float x, float y)
{
    Sprite* sprite = Sprite::create(kQuads);
    // With the anchor at the bottom-left corner, x and y name that corner: the 4 x 4 picture at
    // scale 10 fills x to x + 40 and y to y + 40. Callers that change the anchor must set the
    // position again.
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setScale(10);
    sprite->setPosition(x, y);
    return sprite;
}

} // namespace

TEST_F(RenderingPictures, SceneOfLayersSpritesLabelAndClippedChildrenHasTheRightColoursAtKnownPoints)
{
    Scene* scene = Scene::create();
    // The low z keeps this layer beneath the rest of the scene, which is added at z 0 or 1.
    scene->addChild(ColorLayer::create(kBlue), -10);

    // A picture at 10 x: each of its 2 x 2 quarters covers 20 x 20 points.
    scene->addChild(quadsAt(100, 100));
    Sprite* faded = quadsAt(200, 100);
    // Red at 128 of 255 over the blue 128 layer gives 255 * 128 / 255 = 128 red and 128 * 127 /
    // 255 = 64 blue, the (128, 0, 64) expected below.
    faded->setOpacity(128);
    scene->addChild(faded);
    Sprite* mirrored = quadsAt(250, 100);
    mirrored->setFlippedX(true);
    scene->addChild(mirrored);
    // A piece of the picture (its green quarter, y counted down from the top), and the whole picture
    // turned a quarter clockwise around its centre.
    Sprite* piece = Sprite::create(kQuads, Rect(2, 0, 2, 2));
    piece->setAnchorPoint(Point(0, 0));
    piece->setScale(10);
    piece->setPosition(450, 200);
    scene->addChild(piece);
    Sprite* turned = quadsAt(500, 400);
    // Turning around the centre keeps the picture in the box 500 to 540 by 400 to 440. A clockwise
    // quarter turn moves red from top left to top right and green from top right to bottom right.
    turned->setAnchorPoint(Point(0.5f, 0.5f));
    turned->setPosition(520, 420);
    turned->setRotation(90);
    scene->addChild(turned);

    // Z order: the higher z wins although added first; at equal z the later one wins.
    scene->addChild(square(Color4B(0, 255, 0, 255), 300, 100, 20), 1);
    scene->addChild(square(Color4B(255, 0, 0, 255), 310, 100, 20), 0);
    scene->addChild(square(Color4B(255, 255, 0, 255), 400, 100, 20), 0);
    scene->addChild(square(Color4B(255, 0, 255, 255), 410, 100, 20), 0);

    // Cascading: a widget passes its opacity to its child widgets; a plain node does not.
    Panel* fadedPanel = Panel::create(Size(20, 20));
    fadedPanel->setPosition(100, 300);
    // The opacity is set on the outer panel and the white on the inner one, so the expected (128,
    // 128, 192) can come about only if the opacity is passed down.
    fadedPanel->setOpacity(128);
    Panel* inner = Panel::create(Size(20, 20));
    inner->setBackgroundColor(Color3B(255, 255, 255));
    fadedPanel->addChildWidget(inner);
    scene->addChild(fadedPanel);
    Node* plain = Node::create();
    plain->setPosition(200, 300);
    plain->setOpacity(128);
    plain->addChild(square(Color4B(255, 255, 255, 255), 0, 0, 20));
    scene->addChild(plain);

    // A scroll view shows its 200 x 200 content through a 50 x 50 window.
    ScrollView* view = ScrollView::create(Size(50, 50));
    // The square goes into the container, the part that holds the content. It reaches x 800, so
    // the probe at 660 would be white if the 50-point window did not cut it off.
    view->container()->addChild(square(Color4B(255, 255, 255, 255), 0, 0, 200));
    view->setContentSize(Size(200, 200));
    view->setPosition(600, 100);
    scene->addChild(view);

    auto* windowed = new WindowedNode();
    // This node is made with new, not by a create function, so it is put under autorelease here
    // before the scene takes it.
    windowed->autorelease();
    windowed->addChild(square(Color4B(255, 255, 255, 255), 0, 0, 100));
    windowed->setPosition(820, 500);
    scene->addChild(windowed);

    // Stencils of 20 x 20 over 60 x 60 green children, plain and inverted.
    for (bool inverted : { false, true }) {
        StencilClipNode* clip = StencilClipNode::create(square(Color4B(255, 255, 255, 255), 0, 0, 20));
        // Both clips are probed at the same offsets: 5 points in, under the stencil, and 30 points
        // in, beyond the stencil but still on the green child. Inverting must swap the two
        // results.
        clip->setInverted(inverted);
        clip->setPosition(inverted ? 800 : 700, 100);
        clip->addChild(square(Color4B(0, 255, 0, 255), 0, 0, 60));
        scene->addChild(clip);
    }

    Label* label = Label::create("HI", "Arial", 30);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(500, 300);
    label->setColor(Color3B(255, 255, 0));
    scene->addChild(label);

    startScene(scene);
    const RasterImage image = renderer.renderScreen();
    // The points below assume this size, and at() flips y by the height, so a wrong size stops the
    // test here instead of failing at each point.
    ASSERT_EQ(image.width(), 960);
    ASSERT_EQ(image.height(), 640);

    // Points are in world coordinates with y up, and lie inside flat areas, away from edges where
    // blending could change the colour. Half-transparent white over the layer gives 255 * 128 /
    // 255 + 128 * 127 / 255 = 192 in blue.
    const struct {
        const char* what;
        int x, y;
        Color4B want;
    } cases[] = {
        { "background", 5, 5, kBlue },
        { "red quarter (top left of the picture)", 110, 130, Color4B(255, 0, 0, 255) },
        { "green quarter", 130, 130, Color4B(0, 255, 0, 255) },
        { "blue quarter", 110, 110, Color4B(0, 0, 255, 255) },
        { "half-transparent white over the layer", 130, 110, Color4B(128, 128, 192, 255) },
        { "sprite at opacity 128", 210, 130, Color4B(128, 0, 64, 255) },
        { "just outside the sprite", 141, 110, kBlue },
        { "flipped: green on the left", 260, 130, Color4B(0, 255, 0, 255) },
        { "piece of the picture", 455, 215, Color4B(0, 255, 0, 255) },
        { "turned: red at the top right", 530, 430, Color4B(255, 0, 0, 255) },
        { "turned: green at the bottom right", 530, 410, Color4B(0, 255, 0, 255) },
        { "turned: blue at the top left", 510, 430, Color4B(0, 0, 255, 255) },
        { "higher z on top", 315, 110, Color4B(0, 255, 0, 255) },
        { "lower z where it is alone", 325, 110, Color4B(255, 0, 0, 255) },
        { "equal z: the later one on top", 415, 110, Color4B(255, 0, 255, 255) },
        { "cascaded opacity", 110, 310, Color4B(128, 128, 192, 255) },
        { "no cascade from a plain node", 210, 310, Color4B(255, 255, 255, 255) },
        { "inside the scroll window", 620, 120, Color4B(255, 255, 255, 255) },
        { "content outside the scroll window", 660, 120, kBlue },
        { "inside a node's own clip window", 830, 510, Color4B(255, 255, 255, 255) },
        { "outside a node's own clip window", 870, 510, kBlue },
        { "inside the stencil", 705, 105, Color4B(0, 255, 0, 255) },
        { "outside the stencil", 730, 130, kBlue },
        { "inverted stencil: inside", 805, 105, kBlue },
        { "inverted stencil: outside", 830, 130, Color4B(0, 255, 0, 255) },
    };
    for (const auto& c : cases) {
        // EXPECT lets the loop go on, so one run names each point that is wrong.
        EXPECT_TRUE(near(at(image, c.x, c.y), c.want)) << c.what;
    }

    // The label's ink lies in its 30 x 30 box, in its colour; nothing of it outside.
    int ink = 0;
    // Glyph shapes depend on the font and its smoothing, so the test counts clearly yellow pixels
    // and asks for more than 20 instead of checking fixed points.
    for (int y = 300; y < 330; ++y) {
        for (int x = 500; x < 530; ++x) {
            const Color4B p = at(image, x, y);
            ink += (p.r > 200 && p.g > 200 && p.b < 100) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 20);
    // The scan runs 10 points past the box on both sides, along one row a few points below it and
    // one above, to catch ink that spills out.
    for (int x = 490; x < 540; ++x) {
        EXPECT_TRUE(near(at(image, x, 296), kBlue)) << "below the label at x " << x;
        EXPECT_TRUE(near(at(image, x, 334), kBlue)) << "above the label at x " << x;
    }
}

TEST_F(RenderingPictures, NineSliceKeepsItsCornersAndAtlasShowsGlyphCells)
{
    Scene* scene = Scene::create();
    // The second rectangle is the stretchable centre of the 6 x 6 picture, which leaves a 2-point
    // border. At 100 x 60 the border stays 2 points wide and the centre grows to 96 x 56.
    NineSliceSprite* window = NineSliceSprite::create(kFrame, Rect(0, 0, 6, 6), Rect(2, 2, 2, 2));
    ASSERT_NE(window, nullptr);
    window->setPreferredSize(Size(100, 60));
    window->setAnchorPoint(Point(0, 0));
    window->setPosition(100, 100);
    scene->addChild(window);
    // The quads picture as a sheet of four 2 x 2 glyphs "0" to "3"; "-" is not on it.
    AtlasLabel* atlas = AtlasLabel::create("3-0", kQuads, 2, 2, '0');
    ASSERT_NE(atlas, nullptr);
    atlas->setScale(10);
    atlas->setPosition(300, 100);
    scene->addChild(atlas);
    startScene(scene);
    const RasterImage image = renderer.renderScreen();

    // The window fills x 100 to 199 and y 100 to 159, so the corner probes are its very first and
    // last pixels. Glyph 3 is the half-transparent quarter: over black, 255 * 128 / 255 = 128.
    const Color4B dark(20, 20, 20, 255);
    const Color4B white(255, 255, 255, 255);
    const struct {
        const char* what;
        int x, y;
        Color4B want;
    } cases[] = {
        { "bottom-left corner", 100, 100, dark },
        { "top-right corner", 199, 159, dark },
        { "left edge keeps its 2 points", 101, 130, dark },
        { "just inside the left edge", 102, 130, white },
        { "stretched centre", 150, 130, white },
        { "top edge keeps its 2 points", 150, 158, dark },
        { "outside", 150, 161, kBlack },
        { "glyph 3: half-transparent white", 305, 105, Color4B(128, 128, 128, 255) },
        { "a character off the sheet draws nothing", 325, 110, kBlack },
        { "glyph 0: red", 345, 105, Color4B(255, 0, 0, 255) },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(at(image, c.x, c.y), c.want)) << c.what;
    }
}

TEST_F(RenderingPictures, OffScreenPicturesShowWhatWasDrawnIntoThem)
{
    // The canvas is filled before renderScreen is called, so the renderer has to be following such
    // drawing already; without that the rest of the test means nothing.
    ASSERT_TRUE(renderer.watchesRenderTargets());
    // A blue canvas with the quads picture drawn into it at 2 x; shown flipped, as canvases are.
    RenderTexture* canvas = RenderTexture::create(40, 20);
    canvas->beginWithClear(0, 0, 1, 1);
    Sprite* stamp = quadsAt(10, 10);
    // This replaces the scale of 10 from quadsAt, so the stamp covers 10 to 18 on the canvas and,
    // with the canvas at (100, 100), 110 to 118 on the screen.
    stamp->setScale(2);
    // The stamp belongs to no scene, so it is visited by hand, between beginWithClear and end, to
    // be drawn into the canvas.
    stamp->visit();
    canvas->end();
    Sprite* shown = Sprite::createWithTexture(canvas->getTexture());
    shown->setFlippedY(true);
    shown->setAnchorPoint(Point(0, 0));
    shown->setPosition(100, 100);

    // A label's rendered text shown by a sprite, tinted.
    Label* text = Label::create("AB", "Arial", 20);
    // The label itself is not added to the scene, so green pixels can come only from its texture,
    // tinted by the sprite's colour.
    Sprite* plain = Sprite::createWithTexture(text->getRenderedTexture());
    plain->setColor(Color3B(0, 255, 0));
    plain->setAnchorPoint(Point(0, 0));
    plain->setPosition(200, 100);

    // White text with a red outline.
    LabelTTFWithStroke* outlined = LabelTTFWithStroke::create("O", "Arial", 40);
    ASSERT_NE(outlined, nullptr);
    outlined->setStrokeSize(3);
    outlined->setStrokeColor(Color3B(255, 0, 0));
    outlined->setColor(Color3B(255, 255, 255));
    outlined->setAnchorPoint(Point(0, 0));
    outlined->setPosition(300, 100);

    Scene* scene = Scene::create();
    scene->addChild(shown);
    scene->addChild(plain);
    scene->addChild(outlined);
    startScene(scene);
    const RasterImage image = renderer.renderScreen();

    EXPECT_TRUE(near(at(image, 101, 101), Color4B(0, 0, 255, 255))) << "the canvas's clear colour";
    EXPECT_TRUE(near(at(image, 111, 116), Color4B(255, 0, 0, 255))) << "red quarter upright at the top left";
    EXPECT_TRUE(near(at(image, 111, 111), Color4B(0, 0, 255, 255))) << "blue quarter below it";
    // The last pixel of the 40 x 20 canvas, showing that the clear colour reaches the far corner.
    EXPECT_TRUE(near(at(image, 139, 119), Color4B(0, 0, 255, 255)));

    // Counts the pixels of a world-space box that satisfy the given test. The upper edges are
    // excluded, so a box 20 wide from x 200 checks 200 to 199 + 20.
    auto count = [&image](const Rect& box, const std::function<bool(const Color4B&)>& match) {
        int n = 0;
        for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
            for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
                n += match(at(image, x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(count(Rect(200, 100, 20, 20), [](const Color4B& p) { return p.g > 200 && p.r < 60 && p.b < 60; }), 20)
        << "green text";
    // The size of the text depends on the font, so the box is taken from the label itself, after
    // its stroke has been set.
    const Rect box(300, 100, outlined->getContentSize().width, outlined->getContentSize().height);
    EXPECT_GT(count(box, [](const Color4B& p) { return p.r > 200 && p.g < 60 && p.b < 60; }), 20) << "red outline";
    EXPECT_GT(count(box, [](const Color4B& p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 20) << "white text";
}

TEST_F(RenderingPictures, AFadeShowsTheOutgoingSceneThenTheIncomingOneThroughBlack)
{
    Scene* green = Scene::create();
    green->addChild(ColorLayer::create(Color4B(0, 200, 0, 255)));
    // The green scene must be running before it is replaced, or the fade would have no outgoing
    // picture to show.
    startScene(green);
    Scene* red = Scene::create();
    red->addChild(ColorLayer::create(Color4B(200, 0, 0, 255)));
    Director::shared().replaceScene(TransitionFade::create(1.0f, red));

    // 35 steps a second: a quarter of the way the green is half covered, near half way it is nearly
    // black, three quarters of the way the red is half uncovered, and at the end the red shows alone.
    const struct {
        int steps;
        int red, green;
    } cases[] = { { 9, 0, 97 }, { 8, 0, 6 }, { 9, 97, 0 }, { 9, 200, 0 } };
    for (const auto& c : cases) {
        // The fade goes on from where the previous row left it, so the rows cannot be reordered or
        // run alone.
        runFrames(c.steps);
        const Color4B p = at(renderer.renderScreen(), 480, 320);
        EXPECT_TRUE(near(p, Color4B(static_cast<uint8_t>(c.red), static_cast<uint8_t>(c.green), 0, 255), 3))
            << "after " << c.steps << " more steps";
    }
    EXPECT_FALSE(Director::shared().isInTransition());
}

TEST_F(RenderingPictures, MissingOrDamagedPictureIsAPlaceholderOfTheNodesSize)
{
    // A PNG cut off after its header: the size is known, the pixels are not.
    const std::vector<unsigned char> whole = fileBytes(kQuads);
    // Guards the slice below, which would run past the end of a shorter file.
    ASSERT_GT(whole.size(), 40u);
    const std::string damaged = writableFolder().file("damaged.png");
    // A PNG signature takes 8 bytes and the header chunk 25, so 40 bytes hold the full header and
    // break off inside the next chunk.
    ASSERT_TRUE(TempFolder::write(damaged, std::string(whole.begin(), whole.begin() + 40)));

    // The table holds functions, not nodes, so each node is made in its own turn of the loop. The
    // expected size includes the scale: 64 points at scale 2 make 128, and the damaged 4 x 4 file
    // at scale 10 makes 40.
    const struct {
        const char* what;
        std::function<Node*()> make;
        Size size;
        std::string picture;
    } cases[] = {
        { "sprite of a picture the package lacks", [] { return Sprite::create("ui/not_in_package.png"); }, Size(64, 64),
            "not_in_package.png" },
        { "scaled sprite",
            [] {
                Sprite* s = Sprite::create("ui/not_in_package.png");
                s->setScale(2);
                return s;
            },
            Size(128, 128), "not_in_package.png" },
        { "nine-slice at its preferred size",
            [] {
                NineSliceSprite* s = NineSliceSprite::create("ui/window_missing.png");
                s->setPreferredSize(Size(200, 50));
                return s;
            },
            Size(200, 50), "window_missing.png" },
        { "nine-sliced button of a set size",
            [] {
                Button* b = Button::create("ui/btn_missing.png");
                b->setNineSlice(true);
                b->setSize(Size(120, 40));
                return b;
            },
            Size(120, 40), "btn_missing.png" },
        { "damaged file at its header's size",
            [damaged] {
                Sprite* s = Sprite::create(damaged);
                s->setScale(10);
                return s;
            },
            Size(40, 40), "damaged.png" },
    };
    Scene* scene = startScene(Scene::create());
    for (const auto& c : cases) {
        Node* node = c.make();
        ASSERT_NE(node, nullptr) << c.what;
        node->setPosition(480, 320);
        // The scene is reused, and drawnBounds measures whatever is on it, so the node of the
        // previous case has to go first.
        scene->removeAllChildren();
        scene->addChild(node);
        const RasterImage image = renderer.renderScreen();
        const Rect drawn = drawnBounds(image, kBlack);
        EXPECT_EQ(drawn.size, c.size) << c.what;
        // The nodes keep their default anchor, so the box must be centred on the position: 64
        // points wide means x 448 to 511, and 448 + 32 = 480.
        EXPECT_EQ(drawn.midX(), 480) << c.what;
        EXPECT_EQ(drawn.midY(), 320) << c.what;
        // A thin border round a tinted box.
        const int left = static_cast<int>(drawn.minX());
        const int mid = static_cast<int>(drawn.midY());
        // The border colour is asked for by file name without the folder. The probe is on the
        // leftmost drawn column at mid height, so it hits the border and not the fill.
        EXPECT_TRUE(near(at(image, left, mid), SoftwareRenderer::placeholderBorder(c.picture))) << c.what;
        EXPECT_FALSE(near(at(image, left + 3, mid + 3), at(image, left, mid), 10)) << c.what << ": fill inside the border";
        // One renderer draws the whole table, so a count of 1 in each case also shows that the
        // statistics start over with each picture.
        EXPECT_EQ(renderer.stats().placeholders, 1u) << c.what;
    }
}

TEST_F(RenderingPictures, PictureFilesDecodeOrFailCleanly)
{
    const std::vector<unsigned char> png = fileBytes(kQuads);
    const std::vector<unsigned char> jpeg = solidJpeg(16, 8, Color3B(200, 60, 20));
    // The cut PNG keeps its 33 bytes of signature and header, so its size could be read, yet
    // decoding must still fail and report 0 x 0. The run of 0x41 bytes matches neither format's
    // signature.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        bool ok;
        int width, height;
    } cases[] = {
        { "PNG", png, true, 4, 4 },
        { "JPEG", jpeg, true, 16, 8 },
        { "PNG cut short", std::vector<unsigned char>(png.begin(), png.begin() + 50), false, 0, 0 },
        { "JPEG cut short", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), false, 0, 0 },
        { "neither format", std::vector<unsigned char>(100, 0x41), false, 0, 0 },
        { "nothing", {}, false, 0, 0 },
    };
    for (const auto& c : cases) {
        RasterImage image;
        std::string error;
        EXPECT_EQ(ImageDecoder::decode(c.bytes.data(), c.bytes.size(), image, &error), c.ok) << c.what;
        EXPECT_EQ(image.width(), c.width) << c.what;
        EXPECT_EQ(image.height(), c.height) << c.what;
        // The error text and the result must agree: a success leaves the text empty, and a failure
        // has to fill it.
        EXPECT_EQ(error.empty(), c.ok) << c.what << ": " << error;
    }

    RasterImage image;
    ASSERT_TRUE(ImageDecoder::decode(jpeg.data(), jpeg.size(), image));
    // JPEG is lossy, so this colour gets a wider tolerance; the PNG pixels below must match
    // exactly.
    EXPECT_TRUE(near(image.pixel(7, 3), Color4B(200, 60, 20, 255), 4));
    // The same image object is decoded into again, so the 4 x 4 picture has to replace the 16 x 8
    // one.
    ASSERT_TRUE(ImageDecoder::decode(png.data(), png.size(), image));
    EXPECT_EQ(image.pixel(0, 0), Color4B(255, 0, 0, 255));
    // The white stays at 255 beside alpha 128, so the colours are held unmultiplied; multiplied by
    // alpha they would read 128.
    EXPECT_EQ(image.pixel(3, 3), Color4B(255, 255, 255, 128));

    // Written and read back: the same pixels, half-transparent ones included.
    const std::string path = writableFolder().file("round.png");
    ASSERT_TRUE(image.savePng(path));
    RasterImage back;
    ASSERT_TRUE(ImageDecoder::decodeFile(path, back));
    ASSERT_EQ(back.width(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
        }
    }
    // Saving does not create missing folders; it reports the failure through its result.
    EXPECT_FALSE(image.savePng(writableFolder().file("no/such/folder/x.png")));
}
