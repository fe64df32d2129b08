/*
 * Starts the scene around its content layer with chat switched off.
 */
#include "cards/WarehouseScene.h"

#include "widgets/BaseLayer.h"

bool WarehouseScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    return initWithContentLayer(m_pLayer, flags);
}
