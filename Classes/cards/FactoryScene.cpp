#include "cards/FactoryScene.h"

#include "widgets/BaseLayer.h"

FactoryScene* FactoryScene::create()
{
    auto* scene = new FactoryScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool FactoryScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    // show chat, enter sound, grade and mission check, back to login
    setSceneFlags(false, true, true, true);
    m_pLayer = BaseLayer::create();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    return true;
}
