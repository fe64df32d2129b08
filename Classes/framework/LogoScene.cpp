#include "framework/LogoScene.h"

#include "framework/LogoLayer.h"

LogoScene* LogoScene::create()
{
    auto* scene = new LogoScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LogoScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    // show chat, enter sound, grade and mission check, back to login
    setSceneFlags(false, false, false, false);
    m_pLayer = LogoLayer::create();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    return true;
}
