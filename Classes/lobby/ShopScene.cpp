#include "lobby/ShopScene.h"

#include "lobby/ShopLayer.h"

ShopScene* ShopScene::create()
{
    auto* scene = new ShopScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool ShopScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    // show chat, enter sound, grade and mission check, back to login
    setSceneFlags(false, true, true, true);
    m_pLayer = ShopLayer::create();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    return true;
}
