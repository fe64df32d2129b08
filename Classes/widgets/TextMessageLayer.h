#pragma once

#include "engine/Layer.h"
#include "engine/Make.h"

namespace engine {
class Label;
}

// The red text line: a red text above the screen's centre that stands for 3 s (1.5 s fade-in, 1.5 s
// fade-out of the layer) and then removes itself. It takes no touches.
class TextMessageLayer : public engine::Layer
{
public:
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr int kLabelZ = 10;

    // Null for a null text.
    static TextMessageLayer* create(const char* text);

    const char* kindName() const override { return "TextMessageLayer"; }

    engine::Label* getLabel() const { return m_pLabel; }

private:
    friend class engine::MakeAccess;
    TextMessageLayer() = default;
    bool init(const char* text);

    engine::Label* m_pLabel = nullptr;
};
