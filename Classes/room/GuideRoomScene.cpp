#include "room/GuideRoomScene.h"

#include "room/GuideRoomLayer.h"

bool GuideRoomScene::init()
{
    if (!initWithContentLayer(m_pLayer, SceneFlags())) {
        return false;
    }
    m_layer.reset(m_pLayer);
    return true;
}

GuideRoomLayer* GuideRoomScene::getContentLayer() const
{
    return m_layer.get();
}
