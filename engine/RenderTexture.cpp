/*
 * Collects the draws made into an off-screen picture by lending its m_draws list to the shared
 * recorder. begin() opens the list and end() closes it, with m_drawing making sure each open gets
 * one close. clear() works inside or outside that span and reports the colour to the recorder.
 */
#include "engine/RenderTexture.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    RenderTexture* target = new RenderTexture();
    const Size size(static_cast<float>(width), static_cast<float>(height));
    target->m_texture = new Texture("render " + std::to_string(width) + "x" + std::to_string(height), size,
        Texture::Origin::Rendered);
    target->m_sprite = Sprite::createWithTexture(target->m_texture);
    target->m_sprite->setAnchorPoint(Point(0, 0));
    target->addChild(target->m_sprite);
    target->setContentSize(size);
    target->m_anchor = Point(0.5f, 0.5f);
    target->autorelease();
    return target;
}

RenderTexture::~RenderTexture()
{
    // The recorder was given the address of m_draws, which is about to go away, so a target
    // destroyed between begin and end has to be closed first.
    if (m_drawing) {
        RenderRecorder::shared().closeTarget(&m_draws);
    }
    m_texture->releaseLater();
}

void RenderTexture::begin()
{
    if (m_drawing) {
        ENGINE_WARN("render texture begun twice");
        return;
    }
    m_drawing = true;
    ++m_begins;
    RenderRecorder::shared().openTarget(&m_draws, this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    // Opened before clearing, so the recorder hears of the clear with this target open.
    begin();
    clear(r, g, b, a);
}

bool RenderTexture::end()
{
    if (!m_drawing) {
        ENGINE_WARN("render texture ended without begin");
        return false;
    }
    m_drawing = false;
    return RenderRecorder::shared().closeTarget(&m_draws);
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    m_draws.clear();
    ++m_clears;
    m_clearColor[0] = r;
    m_clearColor[1] = g;
    m_clearColor[2] = b;
    m_clearColor[3] = a;
    RenderRecorder::shared().targetCleared(this, m_clearColor);
}

std::string RenderTexture::debugDetails() const
{
    return "texture=" + m_texture->name() + " draws=" + std::to_string(m_draws.size());
}

} // namespace engine
