#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The card warehouse (view 1015). Its content is not built yet: the content layer is empty.
class WarehouseScene : public BaseScene
{
public:
    static WarehouseScene* create() { return engine::make<WarehouseScene>(); }

    const char* kindName() const override { return "WarehouseScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    WarehouseScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
