#pragma once

#include "engine/BlendFunc.h"

namespace engine {

class Node;

// Hears what is drawn into off-screen pictures (render textures) while it happens, so that a renderer
// can keep their pixels: the nodes drawn between a target's begin and end are only valid then. The
// draw recorder (RenderRecorder) tells the one observer set on it; with none set, nothing more is done.
class RenderTargetObserver
{
public:
    virtual ~RenderTargetObserver() = default;

    // The target was cleared to a colour (r, g, b, a in 0..1).
    virtual void targetCleared(const Node& target, const float rgba[4]) = 0;
    // `node` drew itself into the innermost open target, as it is displayed now.
    virtual void targetDrawn(const Node& target, const Node& node, const BlendFunc& blend) = 0;
};

} // namespace engine
