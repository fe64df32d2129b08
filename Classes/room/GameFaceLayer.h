#pragma once

#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

// An empty window frame of 15 middle rows that nothing opens; its operations do nothing. Swallows
// every touch at priority -129 while it is in the scene.
class GameFaceLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kRows = 15;

    static GameFaceLayer* create();

    const char* kindName() const override { return "GameFaceLayer"; }

    void loadFace() {}
    void sendFace() {}

private:
    friend class engine::MakeAccess;
    GameFaceLayer() = default;
    bool init();
};
