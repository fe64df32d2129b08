/*
 * Starts the scene around its content layer with chat switched off.
 */
#include "cards/LabScene.h"

#include "widgets/BaseLayer.h"

bool LabScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    return initWithContentLayer(m_pLayer, flags);
}
