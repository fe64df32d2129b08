/*
 * Creates the card tutorial's seat; its behaviour is inherited from GuidePlayerLayer.
 */
#include "room/GuideCardPlayerLayer.h"

#include "engine/Make.h"

GuideCardPlayerLayer* GuideCardPlayerLayer::node()
{
    return engine::make<GuideCardPlayerLayer>();
}
