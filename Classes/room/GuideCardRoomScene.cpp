#include "room/GuideCardRoomScene.h"

#include "room/GuideCardRoomLayer.h"

bool GuideCardRoomScene::init()
{
    // The layer removes itself at the tutorial's end: the scene holds it only weakly.
    GuideCardRoomLayer* layer = nullptr;
    if (!initWithContentLayer(layer, SceneFlags())) {
        return false;
    }
    m_layer.reset(layer);
    return true;
}

GuideCardRoomLayer* GuideCardRoomScene::getContentLayer() const
{
    return m_layer.get();
}
