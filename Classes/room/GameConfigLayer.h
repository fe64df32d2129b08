#pragma once

#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

// An empty window frame of 15 middle rows that nothing opens; its operations do nothing. Swallows
// every touch at priority -129 while it is in the scene.
class GameConfigLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kRows = 15;

    static GameConfigLayer* create();

    const char* kindName() const override { return "GameConfigLayer"; }

    void exitGame() {}
    void lockRoom() {}

private:
    friend class engine::MakeAccess;
    GameConfigLayer() = default;
    bool init();
};
