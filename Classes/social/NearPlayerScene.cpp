/*
 * Sets up the scene with a bare content layer, chat off.
 */
#include "social/NearPlayerScene.h"

#include "widgets/BaseLayer.h"

bool NearPlayerScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    return initWithContentLayer(m_pLayer, flags);
}
