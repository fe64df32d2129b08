/*
 * Checks a grey sprite that bakes its opacity into a shader, and a text label that paints its own
 * outline into an off-screen canvas. The colour formula is tested as plain arithmetic on single
 * pixels, while the other tests run under an engine fixture. The label tests read back the
 * canvas's recorded draws and the texture sizes, so stamp order, colour and position are compared
 * as numbers rather than as pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/EngineTestFixture.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "widgets/LabelTTFWithStroke.h"
#include "widgets/QuenGraySprite.h"

using engine::Color3B;
using engine::Color4B;
using engine::HorizontalAlignment;
using engine::Size;

namespace {
class StrokeAndGreyTest : public EngineTestFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down first, so logging is still off while the
        // base tears down. TearDown sets logging to on rather than to whatever it was before.
        EngineTestFixture::SetUp();
        engine::setLogEnabled(false);
    }
    void TearDown() override
    {
        EngineTestFixture::TearDown();
        engine::setLogEnabled(true);
    }
};

std::string colourOf(const engine::DrawRecord& d)
{
    // Gives decimal text, so a mismatch prints readable numbers. Opacity is left out and is not
    // compared.
    return std::to_string(d.color.r) + "," + std::to_string(d.color.g) + "," + std::to_string(d.color.b);
}
} // namespace

TEST(GrayFormulaTest, NtscWeightsTimesTheFactor)
{
    // Results are rounded to nearest, not cut off: 0.587 x 255 = 149.685 gives 150. The factor
    // scales the unrounded grey and the alpha alike: 140.75 x 128 / 255 = 70.65 gives 71.
    const struct
    {
        Color4B texel;
        float factor;
        Color4B out;
    } cases[] = {
        { { 255, 255, 255, 255 }, 1.0f, { 255, 255, 255, 255 } },
        { { 255, 0, 0, 255 }, 1.0f, { 76, 76, 76, 255 } }, // 0.299 x 255
        { { 0, 255, 0, 255 }, 1.0f, { 150, 150, 150, 255 } }, // 0.587 x 255
        { { 0, 0, 255, 200 }, 1.0f, { 29, 29, 29, 200 } }, // 0.114 x 255; alpha kept
        { { 100, 150, 200, 255 }, 1.0f, { 141, 141, 141, 255 } }, // 29.9 + 88.05 + 22.8
        { { 100, 150, 200, 255 }, 128.0f / 255, { 71, 71, 71, 128 } }, // opacity 128: about half of both
        { { 255, 255, 255, 255 }, 0.0f, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        const Color4B out = QuenGraySprite::grayPixel(c.texel, c.factor);
        EXPECT_EQ(c.out, out) << int(c.texel.r) << "," << int(c.texel.g) << "," << int(c.texel.b) << " at "
                              << c.factor << " gave " << int(out.r) << "," << int(out.a);
    }
}

TEST_F(StrokeAndGreyTest, GreySpriteRebuildsItsProgramForTheOpacity)
{
    QuenGraySprite* grey = QuenGraySprite::create("ui/lock.png");
    ASSERT_NE(nullptr, grey);
    EXPECT_EQ(1.0f, grey->getGrayFactor());
    engine::ShaderProgram* first = grey->getShaderProgram();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->isLinked());
    EXPECT_EQ(0, first->attributeSlot("a_position"));
    EXPECT_EQ(1, first->attributeSlot("a_color"));
    EXPECT_EQ(2, first->attributeSlot("a_texCoord"));
    EXPECT_EQ(QuenGraySprite::fragmentSource(1.0f), first->fragmentSource());

    grey->setOpacity(128);
    EXPECT_EQ(128, grey->getOpacity());
    EXPECT_FLOAT_EQ(128.0f / 255, grey->getGrayFactor());
    ASSERT_NE(first, grey->getShaderProgram()) << "a fresh program for the new factor";
    // 128 / 255 printed with six decimals. The factor is a literal in the shader text, which is
    // why a changed opacity needs another program.
    EXPECT_NE(std::string::npos, grey->getShaderProgram()->fragmentSource().find("0.501961"));

    // A sub-rectangle of the image, so a copy that took the whole texture would fail the rectangle
    // check below.
    engine::Sprite* plain = engine::Sprite::create("ui/lock.png", engine::Rect(4, 4, 20, 10));
    QuenGraySprite* copy = QuenGraySprite::create(plain);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(plain->getTexture(), copy->getTexture());
    EXPECT_EQ(plain->getTextureRect(), copy->getTextureRect());
    // The cast selects the overload that takes a sprite; a null source gives a null result.
    EXPECT_EQ(nullptr, QuenGraySprite::create(static_cast<const engine::Sprite*>(nullptr)));
}

TEST_F(StrokeAndGreyTest, OutlineIsDrawnAroundTheTextIntoACanvasTwiceTheWidthLarger)
{
    // Size 20 with dimensions 100 x 30: the text is 100 x 30.
    LabelTTFWithStroke* label
        = LabelTTFWithStroke::create("ten chars!", "Arial", 20, Size(100, 30), HorizontalAlignment::Center);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(2, label->getStrokeSize());
    label->setStrokeColor(Color3B(25, 2, 70));
    label->setColor(Color3B(0, 0, 0));
    ASSERT_NE(nullptr, label->getTexture());
    // The stroke of 2 is added on both sides of each axis: 100 + 2 x 2 by 30 + 2 x 2.
    EXPECT_EQ(Size(104, 34), label->getTexture()->pixelSize());
    EXPECT_EQ(Size(104, 34), label->getContentSize());
    EXPECT_TRUE(label->getTexture()->nearestFilter());
    EXPECT_TRUE(label->isFlippedY());
    EXPECT_EQ(Color3B(255, 255, 255), label->getColor()) << "the label keeps a white tint";

    // Stroke colour set: 24 outline stamps and the text (white then); the text colour: one more stamp.
    const auto& draws = label->getCanvas()->draws();
    ASSERT_EQ(26u, draws.size());
    for (int i = 0; i < 24; ++i) {
        // One stamp every 15 degrees makes the full circle. Sine goes with x and cosine with y, so
        // stamp 0 lies at (52, 19), above the centre, and stamp 6 at (54, 17), to its right.
        const double a = i * 15 * M_PI / 180;
        EXPECT_EQ("25,2,70", colourOf(draws[i])) << i;
        EXPECT_NEAR(50 + 2 + std::sin(a) * 2, draws[i].worldPosition.x, 1e-4) << i;
        EXPECT_NEAR(15 + 2 + std::cos(a) * 2, draws[i].worldPosition.y, 1e-4) << i;
    }
    EXPECT_EQ("255,255,255", colourOf(draws[24]));
    EXPECT_EQ("0,0,0", colourOf(draws[25]));
    // The text sits at the middle of the 104 x 34 canvas, with no stroke offset.
    EXPECT_EQ(engine::Point(52, 17), draws[25].worldPosition);

    label->setStrokeSize(3);
    EXPECT_EQ(Size(106, 36), label->getTexture()->pixelSize());
}

TEST_F(StrokeAndGreyTest, SetStringRebuildsOnlyForANewTextAndKeepsTheLabelFlipped)
{
    LabelTTFWithStroke* label = LabelTTFWithStroke::create("ab", "Arial", 20);
    ASSERT_NE(nullptr, label);
    engine::Texture* before = label->getTexture();
    ASSERT_NE(nullptr, before);
    // Without dimensions the text is measured: two characters give 20 x 20 here, plus 2 on each
    // side. Six characters later give 60 + 4 = 64.
    EXPECT_EQ(Size(24, 24), before->pixelSize());

    label->setString("ab");
    EXPECT_EQ(before, label->getTexture()) << "the same text changes nothing";
    // A null text is ignored and the old one stays, unlike the empty text below, which drops both
    // texture and canvas.
    label->setString(static_cast<const char*>(nullptr));
    EXPECT_EQ("ab", label->getString());

    label->setString("abcd");
    label->setString("abcdef");
    EXPECT_TRUE(label->isFlippedY()) << "set, never toggled";
    EXPECT_EQ(Size(64, 24), label->getContentSize());

    label->setString("");
    EXPECT_EQ(nullptr, label->getTexture()) << "an empty text shows nothing";
    EXPECT_EQ(nullptr, label->getCanvas());

    label->setString("x");
    label->setDimensions(Size(40, 30));
    EXPECT_EQ(Size(44, 34), label->getTexture()->pixelSize());

    // The eye moves on a circle around the label: at 90 degrees its whole distance lies along x.
    // The cosine of a rounded right angle is not exactly zero, hence the tolerance.
    label->rotateByY(90);
    const float z = engine::Camera::kDefaultEyeDistance;
    EXPECT_FLOAT_EQ(z, label->getCamera().eyeX);
    EXPECT_NEAR(0, label->getCamera().eyeZ, 1e-12);
    // The angle is absolute. Were it added to the last one, the camera would stay at 90 degrees.
    label->rotateByY(0);
    EXPECT_TRUE(label->getCamera().isDefault());
}
