#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Opacity from 255 to 0, whatever it was before.
class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float duration);

    void start(Node* target) override;
    const char* kindName() const override { return "FadeOut"; }
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit FadeOut(float duration);
};

} // namespace engine
