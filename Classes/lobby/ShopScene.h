#pragma once

#include "widgets/BaseScene.h"

class ShopLayer;

// The shop (views 1008 and 1009). Its content is not built yet: the content layer is empty.
class ShopScene : public BaseScene
{
public:
    static ShopScene* create() { return engine::make<ShopScene>(); }

    const char* kindName() const override { return "ShopScene"; }
    bool init() override;

    ShopLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    ShopScene() = default;

    ShopLayer* m_pLayer = nullptr;
};
