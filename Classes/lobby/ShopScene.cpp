#include "lobby/ShopScene.h"

#include "lobby/ShopLayer.h"

bool ShopScene::init()
{
    // show chat, enter sound, grade and mission check, back to login
    return initWithContentLayer(m_pLayer, false, true, true, true);
}
