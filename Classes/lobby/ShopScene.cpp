/*
 * Counts shop scenes from constructor to destructor and starts each without chat or content layer.
 */
#include "lobby/ShopScene.h"

#include "lobby/ShopLayer.h"

int ShopScene::m_bIsInShop = 0;

ShopScene::ShopScene()
{
    ++m_bIsInShop;
}

ShopScene::~ShopScene()
{
    --m_bIsInShop;
}

bool ShopScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    return initWithContentLayer(m_pLayer, flags);
}
