#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The card factory (view 1013). Its content is not built yet: the content layer is empty.
class FactoryScene : public BaseScene
{
public:
    static FactoryScene* create() { return engine::make<FactoryScene>(); }

    const char* kindName() const override { return "FactoryScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    FactoryScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
