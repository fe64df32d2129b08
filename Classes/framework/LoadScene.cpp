#include "framework/LoadScene.h"

#include "widgets/BaseLayer.h"

LoadScene* LoadScene::create()
{
    auto* scene = new LoadScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LoadScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    // show chat, enter sound, grade and mission check, back to login
    setSceneFlags(false, false, false, false);
    m_pLayer = BaseLayer::create();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    return true;
}
