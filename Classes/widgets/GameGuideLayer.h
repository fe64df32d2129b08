#pragma once

#include "engine/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
} // namespace engine

// A speaking character at the bottom of the screen whose words appear one character at a time. No
// screen shows it at present.
//
// The first npcSay builds a strip below the screen's bottom edge (y = -150): a button of the top
// 960 x 150 of "npc/guide.png" (tapping it calls npcSay again with the same words), the character
// (part (0, 150, 290, 489) of the same picture) and the text ("Arial" 28, 600 x 120, left-aligned)
// at (320, 0). A call while the words are being typed shows them whole at once; otherwise the typing
// starts: one more character every 0.02 s.
class GameGuideLayer : public engine::Layer
{
public:
    static constexpr float kHiddenY = -150;
    static constexpr float kTypeInterval = 0.02f;
    static constexpr float kSlideSeconds = 0.2f;

    static GameGuideLayer* create();

    const char* kindName() const override { return "GameGuideLayer"; }

    void npcSay(const std::string& text);
    // The strip slides up into view or back down below the edge over 0.2 s.
    void npcSayShow();
    void npcSayHide();
    // The strip's y, or -1 without one.
    float npcSayPosY() const;
    void npcSayClose();

    bool isTyping() const { return m_typing; }
    // The words shown so far.
    std::string shownText() const;
    engine::Node* getSayNode() const { return m_pSayNode; }

private:
    GameGuideLayer() = default;
    bool buildSayNode();
    void typeNext(float dt);
    void onSayTapped(engine::Ref* sender);

    engine::Node* m_pSayNode = nullptr;
    engine::Label* m_pText = nullptr;
    std::string m_text;
    std::vector<std::string> m_pieces;
    size_t m_shown = 0;
    bool m_typing = false;
};
