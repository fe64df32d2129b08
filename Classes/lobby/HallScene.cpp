#include "lobby/HallScene.h"

#include "widgets/BaseLayer.h"

bool HallScene::init()
{
    return initWithContentLayer(m_pLayer, SceneFlags());
}
