#include "lobby/LoginScene.h"

#include "widgets/BaseLayer.h"

bool LoginScene::init()
{
    SceneFlags flags;
    flags.showChat = false;
    flags.playEnterSound = false;
    flags.checkGradeAndMission = false;
    return initWithContentLayer(m_pLayer, flags);
}
