#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The nearby players (view 1017). Its content is not built yet: the content layer is empty.
class NearPlayerScene : public BaseScene
{
public:
    static NearPlayerScene* create() { return engine::make<NearPlayerScene>(); }

    const char* kindName() const override { return "NearPlayerScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    NearPlayerScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
