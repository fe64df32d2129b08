#pragma once

#include "widgets/BaseLayer.h"

// The shop's content layer. Its goods and tabs are not built yet: the layer is empty.
class ShopLayer : public BaseLayer
{
public:
    // Process-wide: the next shop opens on its diamond page (the shop clears it when it uses it).
    static bool m_bToBuyDiamond;

    static ShopLayer* create();

    const char* kindName() const override { return "ShopLayer"; }
};
