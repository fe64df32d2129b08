/*
 * Builds the window frame first; if that fails, creation fails before touch is set up.
 */
#include "room/GameMessageLayer.h"

GameMessageLayer* GameMessageLayer::create()
{
    return engine::make<GameMessageLayer>();
}

bool GameMessageLayer::init()
{
    if (!initWithDefault(kRows)) {
        return false;
    }
    setDialogTouch(true);
    changePriorityWithMenu(kTouchPriority);
    return true;
}
