#pragma once

#include "engine/Layer.h"
#include "engine/Make.h"

#include <array>

namespace engine {
class Label;
}

// The corner chat overlay of a scene: up to three lines with the newest channel chat lines not shown
// before (the session store's list of all chat lines), newest at the bottom. Each line shows
// "name:content", stays 2 s and fades out over 2 s; a line is marked shown once it was on screen, so
// the next scene shows nothing more of it. The overlay takes no touches.
class LitterChatLayer : public engine::Layer
{
public:
    static constexpr int kLines = 3;
    static constexpr float kFontSize = 20;
    static constexpr const char* kFontName = "Arial";
    static constexpr int kLabelZ = 10;
    static constexpr float kShowSeconds = 2;
    static constexpr float kFadeSeconds = 2;

    static LitterChatLayer* node();

    const char* kindName() const override { return "LitterChatLayer"; }

    void enter() override;
    // The same as entering again: shows the chat lines that are new since.
    void loadChat();
    // Puts the newest unseen chat lines on their lines.
    void showChatCallBack();

    // Line 0 is the bottom one (the newest record).
    engine::Label* getLine(int index) const;

private:
    friend class engine::MakeAccess;
    LitterChatLayer() = default;
    bool init();

    std::array<engine::Label*, kLines> m_lines {};
};
