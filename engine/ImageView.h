#pragma once

#include <string>

#include "engine/Widget.h"

namespace engine {

// A picture. Its size follows the picture unless it is nine-sliced (then the picture stretches to the
// set size). Touch events work exactly as a button's once it is touch-enabled.
class ImageView : public Widget
{
public:
    static ImageView* create(const std::string& path = "");

    const char* kindName() const override { return "ImageView"; }
    std::string debugDetails() const override;

    // An empty path changes nothing.
    void loadTexture(const std::string& path);
    const std::string& picture() const { return m_picture; }

    void setNineSlice(bool nineSlice, const Rect& capInsets = Rect());
    bool isNineSlice() const { return m_nineSlice; }
    const Rect& capInsets() const { return m_capInsets; }

protected:
    void layoutRenderers() override { coverRectangle(m_renderer); }

private:
    void refresh();

    Node* m_renderer = nullptr;
    std::string m_picture;
    bool m_nineSlice = false;
    Rect m_capInsets;
};

} // namespace engine
