#pragma once

#include "engine/Layer.h"
#include "engine/Make.h"

namespace engine {
class Label;
class Sprite;
class Touch;
} // namespace engine

// The text notice: a text on a backing picture at the screen's centre that stands for 3 s (the layer
// fades in over 1.5 s and out over 1.5 s, its children staying fully visible) and then removes itself.
// While it is up it takes every touch at priority -203, so nothing below hears one; a touch that begins
// outside the text's rectangle closes it at once, one on the text does nothing.
class MessageLayer : public engine::Layer
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr int kBackgroundTag = 1;
    static constexpr int kLabelZ = 1000;

    // Null for a null text or a missing backing picture.
    static MessageLayer* create(const char* text);

    const char* kindName() const override { return "MessageLayer"; }

    engine::Label* getLabel() const { return m_pLabel; }
    engine::Sprite* getBackground() const { return m_pBackground; }

    bool touchBegan(engine::Touch* touch) override;

private:
    friend class engine::MakeAccess;
    MessageLayer() = default;
    bool init(const char* text);

    engine::Label* m_pLabel = nullptr;
    engine::Sprite* m_pBackground = nullptr;
};
