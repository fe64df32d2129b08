/*
 * Lays the pieces out from left to right under one plain group node, each placed from the right
 * edge of the piece before it. The parent then owns the group, and an action sequence moves it and
 * removes it, so the caller keeps nothing to clean up.
 */
#include "room/RisingMarker.h"

#include "engine/AtlasLabel.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

// Scale is applied because the content size is the unscaled one.
float halfWidth(const engine::Node* node)
{
    return node->getContentSize().width * node->getScaleX() / 2;
}

} // namespace

bool RisingMarker::rise(engine::Node* parent, int z, int tag, const engine::Point& at, const char* first,
    const Look& look, const std::string& digits, float seconds)
{
    engine::Sprite* last = engine::Sprite::create(first);
    if (last == nullptr) {
        return false;
    }
    engine::Node* group = engine::Node::create();
    last->setPosition(at);
    group->addChild(last);
    if (look.second != nullptr) {
        if (engine::Sprite* next = engine::Sprite::create(look.second)) {
            // With a first picture 40 wide at x 100 and a gap of 5, the centre lands at 100 + 20 +
            // 5 = 125.
            next->setPosition(last->getPositionX() + halfWidth(last) + look.secondGap, at.y);
            group->addChild(next);
            last = next;
        }
    }
    if (engine::AtlasLabel* number
        = engine::AtlasLabel::create(digits, look.charMap, look.glyphWidth, look.glyphHeight, '0')) {
        number->setAnchorPoint(engine::Point(0, 0.5f));
        number->setPosition(last->getPositionX() + halfWidth(last) + look.numberGap, at.y);
        group->addChild(number);
    }
    parent->addChild(group, z, tag);
    group->runAction(engine::Sequence::create(
        { engine::MoveBy::create(seconds, engine::Point(0, kRise)), engine::RemoveSelf::create() }));
    return true;
}
