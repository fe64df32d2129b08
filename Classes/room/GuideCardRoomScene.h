#pragma once

#include "engine/WeakRef.h"
#include "widgets/BaseScene.h"

class GuideCardRoomLayer;

// The card tutorial room (view 1007): the scripted card game of GuideCardRoomLayer. Entering and leaving are
// the base's; so is the back action, which leaves the tutorial progress as it was.
class GuideCardRoomScene : public BaseScene
{
public:
    static GuideCardRoomScene* create() { return engine::make<GuideCardRoomScene>(); }

    const char* kindName() const override { return "GuideCardRoomScene"; }
    bool init() override;

    // Null once the tutorial has ended and its layer has gone.
    GuideCardRoomLayer* getContentLayer() const;

private:
    friend class engine::MakeAccess;
    GuideCardRoomScene() = default;

    engine::WeakRef<GuideCardRoomLayer> m_layer;
};
