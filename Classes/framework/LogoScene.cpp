/*
 * Sets up the logo scene around a single content layer; init fails when the base scene or that
 * layer cannot be made.
 */
#include "framework/LogoScene.h"

#include "engine/Make.h"
#include "framework/LogoLayer.h"

LogoScene* LogoScene::create()
{
    return engine::make<LogoScene>();
}

bool LogoScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    setSceneFlags(SceneFlags::none());
    m_pLayer = LogoLayer::create();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    return true;
}
