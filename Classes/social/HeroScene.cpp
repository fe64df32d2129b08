/*
 * Sets up the scene with a bare content layer, chat off.
 */
#include "social/HeroScene.h"

#include "widgets/BaseLayer.h"

bool HeroScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    return initWithContentLayer(m_pLayer, flags);
}
