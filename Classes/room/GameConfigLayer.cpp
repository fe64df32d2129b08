/*
 * Builds the window frame first; if that fails, creation fails before touch is set up.
 */
#include "room/GameConfigLayer.h"

GameConfigLayer* GameConfigLayer::create()
{
    return engine::make<GameConfigLayer>();
}

bool GameConfigLayer::init()
{
    if (!initWithDefault(kRows)) {
        return false;
    }
    setDialogTouch(true);
    changePriorityWithMenu(kTouchPriority);
    return true;
}
