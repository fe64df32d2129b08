#include "room/GuideCardRoomScene.h"

#include "room/GuideCardRoomLayer.h"

bool GuideCardRoomScene::init()
{
    if (!initWithContentLayer(m_pLayer, SceneFlags())) {
        return false;
    }
    m_layer.reset(m_pLayer);
    return true;
}

GuideCardRoomLayer* GuideCardRoomScene::getContentLayer() const
{
    return m_layer.get();
}
