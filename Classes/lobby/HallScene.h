#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The stage hall (view 1004). Its content is not built yet: the content layer is empty.
class HallScene : public BaseScene
{
public:
    static HallScene* create() { return engine::make<HallScene>(); }

    const char* kindName() const override { return "HallScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    HallScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
