#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a screen's tree: the size of the visible area, placed at the origin (its anchor is
// ignored for its position). The director runs one scene at a time (two during a fade).
class Scene : public Node
{
public:
    static Scene* create();

    Scene();
    const char* kindName() const override { return "Scene"; }
};

} // namespace engine
