/*
 * Builds the window frame first; if that fails, creation fails before touch is set up.
 */
#include "room/GameFaceLayer.h"

GameFaceLayer* GameFaceLayer::create()
{
    return engine::make<GameFaceLayer>();
}

bool GameFaceLayer::init()
{
    if (!initWithDefault(kRows)) {
        return false;
    }
    setDialogTouch(true);
    changePriorityWithMenu(kTouchPriority);
    return true;
}
