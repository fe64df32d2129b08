#include "room/GuideRoomScene.h"

#include "room/GuideRoomLayer.h"

bool GuideRoomScene::init()
{
    // The layer removes itself at the tutorial's end: the scene holds it only weakly.
    GuideRoomLayer* layer = nullptr;
    if (!initWithContentLayer(layer, SceneFlags())) {
        return false;
    }
    m_layer.reset(layer);
    return true;
}

GuideRoomLayer* GuideRoomScene::getContentLayer() const
{
    return m_layer.get();
}
