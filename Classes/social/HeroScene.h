#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The rankings (view 1010). Its content is not built yet: the content layer is empty.
class HeroScene : public BaseScene
{
public:
    static HeroScene* create() { return engine::make<HeroScene>(); }

    const char* kindName() const override { return "HeroScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    HeroScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
