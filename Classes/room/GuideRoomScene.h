#pragma once

#include "engine/WeakRef.h"
#include "widgets/BaseScene.h"

class GuideRoomLayer;

// The dice tutorial room (view 1006): the scripted dice table of GuideRoomLayer. Entering and leaving are the
// base's; so is the back action, which leaves the tutorial progress as it was.
class GuideRoomScene : public BaseScene
{
public:
    static GuideRoomScene* create() { return engine::make<GuideRoomScene>(); }

    const char* kindName() const override { return "GuideRoomScene"; }
    bool init() override;

    // Null once the tutorial has ended and its layer has gone.
    GuideRoomLayer* getContentLayer() const;

private:
    friend class engine::MakeAccess;
    GuideRoomScene() = default;

    engine::WeakRef<GuideRoomLayer> m_layer;
};
