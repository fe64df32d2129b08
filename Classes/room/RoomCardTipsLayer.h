#pragma once

#include <string>

#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

namespace engine {
class Node;
}

// A card tip bubble over one of the four card slots: the text in a nine-slice bubble at most 200
// pixels wide (wrapped over as many lines as it needs), with a tail pointing at the slot. A touch
// outside the bubble closes it. Nothing opens it. Swallows every touch at priority -203.
class RoomCardTipsLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr float kFontSize = 20;
    static constexpr float kMaxTextWidth = 200;
    static constexpr const char* kBubblePicture = "pic/room_tips01.png";
    static constexpr const char* kTailPicture = "pic/room_tips02.png";

    static RoomCardTipsLayer* create();

    const char* kindName() const override { return "RoomCardTipsLayer"; }

    // Shows the text over card slot `index` (0 to 3; any other index shows nothing).
    void showTips(int index, const std::string& text);

    // The bubble and tail group, null before showTips.
    engine::Node* getTipGroup() const { return m_pGroup; }
    int getLineCount() const { return m_nLines; }
    float getTextWidth() const { return m_textWidth; }

private:
    friend class engine::MakeAccess;
    RoomCardTipsLayer() = default;
    bool init();

    engine::Node* m_pGroup = nullptr;
    int m_nLines = 0;
    float m_textWidth = 0;
};
