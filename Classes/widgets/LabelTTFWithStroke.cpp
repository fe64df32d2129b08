/*
 * Draws a label with an outline by stamping tinted copies of its plain text around a circle into
 * an off-screen canvas, then the text itself in the middle. A new text or new dimensions go
 * through rebuild, which renders the plain text again and calls updateStroke for the canvas. A
 * change of the stroke redoes only the canvas, and a change of the text colour only the middle
 * copy. draw shows the canvas, or nothing when there is none. The plain text and the canvas are
 * retained here and given up through their release methods.
 */
#include "widgets/LabelTTFWithStroke.h"

#include <cmath>
#include <cstdio>

#include "engine/BlendFunc.h"
#include "engine/Camera.h"
#include "engine/Make.h"
#include "engine/RenderRecorder.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}

LabelTTFWithStroke::LabelTTFWithStroke() = default;

LabelTTFWithStroke::~LabelTTFWithStroke()
{
    releasePlainText();
    releaseCanvas();
}

LabelTTFWithStroke* LabelTTFWithStroke::create(const std::string& text, const std::string& font, float size)
{
    return create(text, font, size, engine::Size(), engine::HorizontalAlignment::Center,
        engine::VerticalAlignment::Top);
}

LabelTTFWithStroke* LabelTTFWithStroke::create(const std::string& text, const std::string& font, float size,
    const engine::Size& dimensions, engine::HorizontalAlignment alignment)
{
    return create(text, font, size, dimensions, alignment, engine::VerticalAlignment::Top);
}

LabelTTFWithStroke* LabelTTFWithStroke::create(const std::string& text, const std::string& font, float size,
    const engine::Size& dimensions, engine::HorizontalAlignment alignment, engine::VerticalAlignment verticalAlignment)
{
    return engine::makeWith<LabelTTFWithStroke>(&LabelTTFWithStroke::initWithString, text, font, size, dimensions, alignment, verticalAlignment);
}

bool LabelTTFWithStroke::initWithString(const std::string& text, const std::string& font, float size,
    const engine::Size& dimensions, engine::HorizontalAlignment alignment, engine::VerticalAlignment verticalAlignment)
{
    // Written this way round so that NaN is refused along with zero and negative sizes.
    if (!(size > 0)) {
        return false;
    }
    setFontName(font);
    setFontSize(size);
    setHorizontalAlignment(alignment);
    setVerticalAlignment(verticalAlignment);
    // The base setters are called by name to store the values without touching the pictures; the
    // single rebuild follows once everything is set.
    engine::Label::setDimensions(dimensions);
    engine::Label::setString(text);
    if (!text.empty()) {
        rebuild();
    }
    return true;
}

void LabelTTFWithStroke::setString(const char* text)
{
    // Null keeps the present text; an empty string is what clears it.
    if (text == nullptr) {
        return;
    }
    setString(std::string(text));
}

void LabelTTFWithStroke::setString(const std::string& text)
{
    // An equal text would give the same picture, so the costly redraw is skipped.
    if (text == getString()) {
        return;
    }
    engine::Label::setString(text);
    if (text.empty()) {
        // Nothing to outline: the old picture must not stay on screen.
        releasePlainText();
        releaseCanvas();
        return;
    }
    rebuild();
}

void LabelTTFWithStroke::setDimensions(const engine::Size& dimensions)
{
    engine::Label::setDimensions(dimensions);
    // With no text there is nothing to draw; the new dimensions are stored and used when a text
    // arrives.
    if (getString().empty()) {
        releasePlainText();
        releaseCanvas();
        return;
    }
    rebuild();
}

void LabelTTFWithStroke::rebuild()
{
    releasePlainText();
    // The label's own rendered text, at the text size (the label has just been measured again).
    engine::Texture* text = getRenderedTexture();
    m_pPlainText = engine::Sprite::createWithTexture(text);
    if (m_pPlainText != nullptr) {
        m_pPlainText->retain();
    }
    updateStroke();
    // The canvas is upside down: show it flipped, whatever was shown before.
    m_bFlippedY = m_pCanvas != nullptr;
}

void LabelTTFWithStroke::releasePlainText()
{
    // Pairs with the retain in rebuild. Setting the pointer to null makes a second call do
    // nothing.
    if (m_pPlainText != nullptr) {
        m_pPlainText->releaseLater();
        m_pPlainText = nullptr;
    }
}

void LabelTTFWithStroke::releaseCanvas()
{
    if (m_pCanvas != nullptr) {
        m_pCanvas->releaseLater();
        m_pCanvas = nullptr;
    }
    // Reset together with the canvas, so the rectangle never describes a picture that is gone.
    m_textureRect = engine::Rect();
}

void LabelTTFWithStroke::updateStroke()
{
    releaseCanvas();
    // Reached with an empty label, or when rebuild got no sprite. The stroke settings are already
    // stored, so the next rebuild uses them.
    if (m_pPlainText == nullptr || m_pPlainText->getTexture() == nullptr) {
        return;
    }
    const engine::Size text = m_pPlainText->getContentSize();
    const float s = m_fStrokeSize;
    // The outline reaches s beyond the text on each side: a 100 x 40 text with s = 2 needs a
    // canvas of 104 x 44. The cast drops any fraction.
    const int width = static_cast<int>(text.width + 2 * s);
    const int height = static_cast<int>(text.height + 2 * s);
    m_pCanvas = engine::RenderTexture::create(width, height);
    if (m_pCanvas == nullptr) {
        return;
    }
    // Keeps the canvas beyond this call; releaseCanvas gives the reference back.
    m_pCanvas->retain();

    m_pCanvas->begin();
    m_pPlainText->setColor(m_strokeColor);
    for (int i = 0; i < kStrokeSteps; ++i) {
        // Spreads the copies evenly over the full turn, in radians. The first has angle 0 and is
        // moved by (0, s); in the 104 x 44 example it stands at (52, 24), around the middle (52,
        // 22).
        const float angle = static_cast<float>(i) * (360.0f / kStrokeSteps) * kPi / 180.0f;
        m_pPlainText->setPosition(
            text.width / 2 + s + std::sin(angle) * s, text.height / 2 + s + std::cos(angle) * s);
        m_pPlainText->visit();
    }
    // Must follow the outline copies, which would otherwise cover the text.
    drawTextOnCanvas();
    m_pCanvas->end();

    engine::Texture* canvas = m_pCanvas->getTexture();
    canvas->setNearestFilter(true);
    m_textureRect = engine::Rect(0, 0, canvas->pixelSize().width, canvas->pixelSize().height);
    // The node takes the size of the canvas, so its size includes the outline's margin.
    setContentSize(m_textureRect.size);
}

void LabelTTFWithStroke::drawTextOnCanvas()
{
    const engine::Size text = m_pPlainText->getContentSize();
    // The same sprite served for the outline, so its colour has to be set back before each draw.
    m_pPlainText->setColor(m_textColor);
    m_pPlainText->setPosition(text.width / 2 + m_fStrokeSize, text.height / 2 + m_fStrokeSize);
    m_pPlainText->visit();
}

void LabelTTFWithStroke::setStrokeSize(float width)
{
    m_fStrokeSize = width;
    updateStroke();
}

void LabelTTFWithStroke::setStrokeColor(const engine::Color3B& color)
{
    m_strokeColor = color;
    updateStroke();
}

void LabelTTFWithStroke::setColor(const engine::Color3B& color)
{
    m_textColor = color;
    // Without a picture the colour is only stored, and the next updateStroke applies it.
    if (m_pCanvas == nullptr || m_pPlainText == nullptr) {
        return;
    }
    // Only the middle copy is drawn again; the outline copies are not repeated.
    m_pCanvas->begin();
    drawTextOnCanvas();
    m_pCanvas->end();
}

void LabelTTFWithStroke::rotateByY(float degrees)
{
    const float a = degrees * kPi / 180.0f;
    const float z = engine::Camera::kDefaultEyeDistance;
    // Moves the camera's eye on a circle around the label instead of turning the node: 0 degrees
    // puts it at (0, 0, z), 90 degrees at about (z, 0, 0).
    setCameraEye(std::sin(a) * z, 0, std::cos(a) * z);
}

engine::Texture* LabelTTFWithStroke::getTexture() const
{
    return m_pCanvas != nullptr ? m_pCanvas->getTexture() : nullptr;
}

void LabelTTFWithStroke::draw()
{
    if (engine::Texture* canvas = getTexture()) {
        engine::RenderRecorder::shared().recordDraw(this, canvas->name(), engine::BlendFunc::straightAlpha());
    }
}

std::string LabelTTFWithStroke::debugDetails() const
{
    char stroke[96];
    // %g expects a double, hence the cast; snprintf cuts the text at the buffer's end.
    std::snprintf(stroke, sizeof stroke, " stroke=%g colour=%u,%u,%u", double(m_fStrokeSize), m_strokeColor.r,
        m_strokeColor.g, m_strokeColor.b);
    return engine::Label::debugDetails() + stroke;
}
