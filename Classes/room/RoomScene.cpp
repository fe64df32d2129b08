#include "room/RoomScene.h"

#include "widgets/BaseLayer.h"

bool RoomScene::init()
{
    return initWithContentLayer(m_pLayer, SceneFlags());
}
