#include "cards/LabScene.h"

#include "widgets/BaseLayer.h"

bool LabScene::init()
{
    // show chat, enter sound, grade and mission check, back to login
    return initWithContentLayer(m_pLayer, false, true, true, true);
}
