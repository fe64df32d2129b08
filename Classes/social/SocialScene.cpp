/*
 * Sets up the scene with a bare content layer, chat off.
 */
#include "social/SocialScene.h"

#include "widgets/BaseLayer.h"

bool SocialScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    return initWithContentLayer(m_pLayer, flags);
}
