#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Opacity from 0 to 255, whatever it was before.
class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float duration);

    void start(Node* target) override;
    const char* kindName() const override { return "FadeIn"; }
    Action* clone() const override;
    Action* reverse() const override;

private:
    explicit FadeIn(float duration);
};

} // namespace engine
