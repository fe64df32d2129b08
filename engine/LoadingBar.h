#pragma once

#include <string>

#include "engine/Widget.h"
#include "engine/WidgetDescription.h"

namespace engine {

// A bar that shows a whole percentage (clamped to 0..100) of its picture, from the left or the right.
// Its size follows the picture unless it is nine-sliced.
class LoadingBar : public Widget
{
public:
    static LoadingBar* create(const std::string& path = "", int percent = 0);

    const char* kindName() const override { return "LoadingBar"; }
    std::string debugDetails() const override;

    void loadTexture(const std::string& path);
    const std::string& picture() const { return m_picture; }
    void setPercent(int percent);
    int percent() const { return m_percent; }
    void setDirection(BarDirection direction) { m_direction = direction; }
    BarDirection direction() const { return m_direction; }
    void setNineSlice(bool nineSlice, const Rect& capInsets = Rect());
    bool isNineSlice() const { return m_nineSlice; }
    // The width the bar shows: percent of the widget's width.
    float filledWidth() const;

protected:
    void layoutRenderers() override;

private:
    void refresh();

    Node* m_renderer = nullptr;
    std::string m_picture;
    int m_percent = 0;
    BarDirection m_direction = BarDirection::FromLeft;
    bool m_nineSlice = false;
    Rect m_capInsets;
};

} // namespace engine
