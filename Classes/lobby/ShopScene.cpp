#include "lobby/ShopScene.h"

#include "lobby/ShopLayer.h"

bool ShopScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    return initWithContentLayer(m_pLayer, flags);
}
