#pragma once

namespace engine {

// A node's camera: only the eye is kept, for code that tilts a node in depth (card flips). Nothing
// is projected; the value is recorded and can be read back.
struct Camera
{
    // The default eye sits straight in front of the node, at the smallest positive distance, so an
    // untouched camera means "no tilt".
    static constexpr float kDefaultEyeDistance = 1.1920929e-7f;

    float eyeX = 0;
    float eyeY = 0;
    float eyeZ = kDefaultEyeDistance;

    bool isDefault() const { return eyeX == 0 && eyeY == 0 && eyeZ == kDefaultEyeDistance; }
};

} // namespace engine
