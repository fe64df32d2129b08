#pragma once

#include "engine/IntervalAction.h"

#include <cstdint>

namespace engine {

// Changes the node's own opacity to a value, from its opacity at the start. Children follow only when
// the node cascades its opacity.
class FadeTo : public IntervalAction
{
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void start(Node* target) override;
    const char* kindName() const override { return "FadeTo"; }
    Action* clone() const override;

protected:
    FadeTo(float duration, uint8_t opacity);
    void update(float t) override;

    uint8_t m_end;
    uint8_t m_start = 255;
};

} // namespace engine
