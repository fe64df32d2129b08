#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The dice tutorial room (view 1006). Its content is not built yet: the content layer is empty.
class GuideRoomScene : public BaseScene
{
public:
    static GuideRoomScene* create() { return engine::make<GuideRoomScene>(); }

    const char* kindName() const override { return "GuideRoomScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    GuideRoomScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
