#pragma once

#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

// An empty window frame of 15 middle rows that nothing opens; its operations do nothing. Swallows
// every touch at priority -129 while it is in the scene.
class GameMessageLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kRows = 15;

    static GameMessageLayer* create();

    const char* kindName() const override { return "GameMessageLayer"; }

    void loadMessage() {}
    void sendMessage() {}

private:
    friend class engine::MakeAccess;
    GameMessageLayer() = default;
    bool init();
};
