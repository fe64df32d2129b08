#include "lobby/LoginScene.h"

#include "widgets/BaseLayer.h"

LoginScene* LoginScene::create()
{
    auto* scene = new LoginScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LoginScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    // show chat, enter sound, grade and mission check, back to login
    setSceneFlags(false, false, false, true);
    m_pLayer = BaseLayer::create();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    return true;
}
