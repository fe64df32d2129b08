#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Make.h"

#include <vector>

namespace engine {
class RenderTexture;
class Widget;
} // namespace engine

// The tutorial touch filter: while it is in the scene it takes every touch that begins outside its
// pass-through rectangles (world coordinates), so only the controls the current tutorial step allows
// can be touched; a touch inside one of them reaches the controls below. It registers at priority -203,
// swallowing. It can also darken the screen around a highlighted rectangle (a 960 x 640 render texture,
// transparent until then).
class PlayerGuideLayer : public engine::Layer
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr int kDarknessZ = 10000;
    static constexpr float kDarkness = 0.8f;

    static PlayerGuideLayer* create();

    const char* kindName() const override { return "PlayerGuideLayer"; }

    void exit() override;

    // The world rectangle a control covers (its size, centred on its world position): the
    // pass-through rectangle that lets the touches on it through.
    static engine::Rect widgetRect(const engine::Widget* widget);

    void addTouchRect(const engine::Rect& rect) { m_touchRects.push_back(rect); }
    void clearTouchRect() { m_touchRects.clear(); }
    const std::vector<engine::Rect>& getTouchRects() const { return m_touchRects; }

    // Darkens the screen and cuts the shape of "pic/profile_tishi.png", stretched over the rectangle,
    // out of the darkness.
    void setHighlightRect(const engine::Rect& rect);
    const engine::Rect& getHighlightRect() const { return m_highlight; }
    engine::RenderTexture* getDarkness() const { return m_pDarkness; }

    // Takes the touch unless it begins inside a pass-through rectangle.
    bool touchBegan(engine::Touch* touch) override;
    // While it is registered, every point outside the pass-through rectangles is held back.
    bool holdsBackAt(const engine::Point& location) const override;

private:
    friend class engine::MakeAccess;
    PlayerGuideLayer() = default;
    bool init();

    engine::Rect m_highlight;
    std::vector<engine::Rect> m_touchRects;
    engine::RenderTexture* m_pDarkness = nullptr;
};
