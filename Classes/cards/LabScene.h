#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The research lab (view 1014). Its content is not built yet: the content layer is empty.
class LabScene : public BaseScene
{
public:
    static LabScene* create() { return engine::make<LabScene>(); }

    const char* kindName() const override { return "LabScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    LabScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
