#pragma once

#include "engine/ScaleTo.h"

namespace engine {

// Multiplies the node's scale at the start by a factor (uniform, or x and y).
class ScaleBy : public ScaleTo
{
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void start(Node* target) override;
    const char* kindName() const override { return "ScaleBy"; }
    Action* clone() const override;
    // Divides by the same factors; a factor of 0 has no inverse and gives null.
    Action* reverse() const override;

private:
    ScaleBy(float duration, float factorX, float factorY);
};

} // namespace engine
