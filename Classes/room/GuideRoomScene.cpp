#include "room/GuideRoomScene.h"

#include "widgets/BaseLayer.h"

bool GuideRoomScene::init()
{
    return initWithContentLayer(m_pLayer, SceneFlags());
}
