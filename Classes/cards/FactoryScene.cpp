/*
 * Starts the scene around its content layer with chat switched off.
 */
#include "cards/FactoryScene.h"

#include "widgets/BaseLayer.h"

bool FactoryScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    return initWithContentLayer(m_pLayer, flags);
}
