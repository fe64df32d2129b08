#include "room/GuideCardRoomScene.h"

#include "widgets/BaseLayer.h"

bool GuideCardRoomScene::init()
{
    return initWithContentLayer(m_pLayer, SceneFlags());
}
