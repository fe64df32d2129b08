#pragma once

#include "widgets/BaseScene.h"

class ShopLayer;

// The shop (views 1008 and 1009). Its content is not built yet: the content layer is empty.
class ShopScene : public BaseScene
{
public:
    // Process-wide: the number of shop scenes alive. A switch between the two shop views briefly holds
    // two, so a count (not a flag) still says "a shop exists" after the older one is gone.
    static int m_bIsInShop;

    static ShopScene* create() { return engine::make<ShopScene>(); }
    ~ShopScene() override;

    const char* kindName() const override { return "ShopScene"; }
    bool init() override;

    ShopLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    ShopScene();

    ShopLayer* m_pLayer = nullptr;
};
