#pragma once

#include "engine/Geometry.h"
#include "widgets/BaseModalLayer.h"

#include <string>

namespace engine {
class Label;
class NineSliceSprite;
class Node;
} // namespace engine

// The tip bubbles of the stage hall's card and prop pictures: a white text of at most 200 points per
// line on a stretched bubble with a tail, over the tapped picture. A tap outside the bubble closes it.
// No layout, no pop-in; priority -203.
class HallTipsBubbleLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr float kFontSize = 20;
    static constexpr float kLineWidth = 200;
    static constexpr const char* kMeasureFont = "Arial";

    engine::Node* getBubble() const { return m_pBubble; }
    engine::Label* getText() const { return m_pText; }
    engine::NineSliceSprite* getBackground() const { return m_pBackground; }
    int getLineCount() const { return m_lines; }

protected:
    HallTipsBubbleLayer() = default;
    bool initBubble();
    // Lays the bubble out for a text, the tail and the bubble placed as given.
    void showBubble(const std::string& text, const engine::Point& tailAt, const engine::Point& bubbleAt);

private:
    engine::Node* m_pBubble = nullptr;
    engine::Label* m_pText = nullptr;
    engine::NineSliceSprite* m_pBackground = nullptr;
    int m_lines = 0;
};
