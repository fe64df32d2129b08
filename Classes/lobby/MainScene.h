#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The main map (view 1003; no screen asks for it). Its content is not built yet: the content layer is empty.
class MainScene : public BaseScene
{
public:
    static MainScene* create() { return engine::make<MainScene>(); }

    const char* kindName() const override { return "MainScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    MainScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
