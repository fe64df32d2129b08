#include "lobby/LoginScene.h"

#include "widgets/BaseLayer.h"

bool LoginScene::init()
{
    // show chat, enter sound, grade and mission check, back to login
    return initWithContentLayer(m_pLayer, false, false, false, true);
}
