#include "lobby/MainScene.h"

#include "widgets/BaseLayer.h"

MainScene* MainScene::create()
{
    auto* scene = new MainScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool MainScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    // show chat, enter sound, grade and mission check, back to login
    setSceneFlags(true, false, true, true);
    m_pLayer = BaseLayer::create();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    return true;
}
