/*
 * Hands the base scene a null content layer and turns the enter sound off.
 */
#include "lobby/MainScene.h"

#include "widgets/BaseLayer.h"

bool MainScene::init()
{
    SceneFlags flags;
    flags.playEnterSound = false;
    return initWithContentLayer(m_pLayer, flags);
}
