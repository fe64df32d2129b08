/*
 * Initialises a scene around its content layer, with the chat hidden.
 */
#include "lobby/ActiveScene.h"

#include "widgets/BaseLayer.h"

bool ActiveScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    return initWithContentLayer(m_pLayer, flags);
}
