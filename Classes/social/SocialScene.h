#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The social screen (view 1016). Its content is not built yet: the content layer is empty.
class SocialScene : public BaseScene
{
public:
    static SocialScene* create() { return engine::make<SocialScene>(); }

    const char* kindName() const override { return "SocialScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    SocialScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
