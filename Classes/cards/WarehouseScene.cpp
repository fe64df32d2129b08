#include "cards/WarehouseScene.h"

#include "widgets/BaseLayer.h"

bool WarehouseScene::init()
{
    // show chat, enter sound, grade and mission check, back to login
    return initWithContentLayer(m_pLayer, false, true, true, true);
}
