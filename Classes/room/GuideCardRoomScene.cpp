#include "room/GuideCardRoomScene.h"

#include "widgets/BaseLayer.h"

GuideCardRoomScene* GuideCardRoomScene::create()
{
    auto* scene = new GuideCardRoomScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GuideCardRoomScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    // show chat, enter sound, grade and mission check, back to login
    setSceneFlags(true, true, true, true);
    m_pLayer = BaseLayer::create();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    return true;
}
