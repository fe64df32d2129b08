#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The dice room (view 1005). Its content is not built yet: the content layer is empty.
class RoomScene : public BaseScene
{
public:
    static RoomScene* create() { return engine::make<RoomScene>(); }

    const char* kindName() const override { return "RoomScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    RoomScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
