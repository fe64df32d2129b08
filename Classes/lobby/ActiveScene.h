#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The activity screen (view 1012; no screen asks for it). Its content is not built yet: the content layer is
// empty.
class ActiveScene : public BaseScene
{
public:
    static ActiveScene* create() { return engine::make<ActiveScene>(); }

    const char* kindName() const override { return "ActiveScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    ActiveScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
