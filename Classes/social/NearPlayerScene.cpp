#include "social/NearPlayerScene.h"

#include "widgets/BaseLayer.h"

NearPlayerScene* NearPlayerScene::create()
{
    auto* scene = new NearPlayerScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool NearPlayerScene::init()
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
