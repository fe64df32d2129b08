#include "lobby/MainScene.h"

#include "widgets/BaseLayer.h"

bool MainScene::init()
{
    // show chat, enter sound, grade and mission check, back to login
    return initWithContentLayer(m_pLayer, true, false, true, true);
}
