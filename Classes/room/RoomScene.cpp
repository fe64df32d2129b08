#include "room/RoomScene.h"

#include "widgets/BaseLayer.h"

bool RoomScene::init()
{
    // show chat, enter sound, grade and mission check, back to login
    return initWithContentLayer(m_pLayer, true, true, true, true);
}
