#pragma once

#include "widgets/BaseScene.h"

class ShopLayer;

// The shop (views 1008 and 1009). Its content is not built yet: the content layer is empty.
class ShopScene : public BaseScene
{
public:
    static ShopScene* create() { return initOrDrop(new ShopScene()); }

    const char* kindName() const override { return "ShopScene"; }
    bool init() override;

    ShopLayer* getContentLayer() const { return m_pLayer; }

private:
    ShopScene() = default;

    ShopLayer* m_pLayer = nullptr;
};
