// The table's card bar and prop bar: the owned cards with their counts and levels, the tap that opens
// the quick card purchase, the display of a card being spent, the props with their counts, their use
// and their purchase.

#include "room/RoomLayer.h"

#include "cards/FastBuyCardLayer.h"
#include "data/CardInfo.h"
#include "data/CardProduceInfo.h"
#include "data/CardType.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/PropInfo.h"
#include "engine/AtlasLabel.h"
#include "engine/CallFunc.h"
#include "engine/Delay.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/MoveBy.h"
#include "engine/NotificationCenter.h"
#include "engine/ParticleEmitter.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "framework/FontHepler.h"
#include "framework/ViewManager.h"
#include "net/GameMessages.h"
#include "room/PlayerLayer.h"
#include "room/RoomBuyItemLayer.h"
#include "room/RoomUsePropLayer.h"
#include "widgets/BaseScene.h"

namespace {
// The widget names in the layout are these prefixes followed by a slot number that starts at 1, so
// findBars looks up "imgCard1" for the picture of slot 1 and "imgCardBuy1" for its buy mark.
const char* const kCardPrefix = "imgCard";
const char* const kCardBuyPrefix = "imgCardBuy";
const char* const kPropPrefix = "imgProp";
const char* const kPropBuyPrefix = "imgPropBuy";
const char* const kPropBackPrefix = "imgPropBack";

const char* const kMarkPicture = "ui/Card_X.png";
const char* const kCountDigits = "pic/Card_shuliang.png";
constexpr int kCountGlyphWidth = 18;
constexpr int kCountGlyphHeight = 23;
const char* const kLevelBadge = "ui/cardlab_lvdi.png";
constexpr float kLevelBadgeScale = 0.75f;
constexpr float kLevelFontSize = 20;
// The rising "-1" of a card or prop spent.
const char* const kMinusPicture = "ui/Card_Minus.png";
const RisingMarker::Look kMinusLook { nullptr, 0, "pic/Card_shuzi.png", 20, 29, 10 };
const char* const kBurst = "particles/mofaka.plist";
constexpr float kBurstSeconds = 1.5f;
constexpr float kRiseSeconds = 2.0f;
constexpr float kBumpSeconds = 0.5f;
constexpr float kBumpHeight = 10;

// Pictures of the prop slots without props.
const char* const kEmptyPropPictures[] = { "item/DJ_xinjiulin02.png", "item/DJ_laba02.png" };
const char* const kItemFolder = "item/";

// Card kinds the result presentation spends itself.
bool spentByResult(int cardType)
{
    return cardType == RoomLayer::kXijinType || cardType == RoomLayer::kZuijiuType
        || cardType == RoomLayer::kFangyuType;
}

// Walks the nodes attached to the widget and removes those whose tag matches. With no match it
// does nothing, so the builders can call it before a slot has ever been marked.
void removeNodeByTag(engine::Widget* widget, int tag)
{
    for (engine::Node* node : widget->nodes()) {
        if (node->getTag() == tag) {
            widget->removeNode(node, true);
        }
    }
}

// The X mark and, at its right, the count of a card or prop picture; positions from its centre.
void addCountMarks(engine::Widget* picture, const engine::Point& mark, int markTag, int count, int countTag)
{
    // The count hangs on the mark: if the mark's sprite cannot be created, no number is added
    // either, because its position is derived from the mark's width.
    if (engine::Sprite* x = engine::Sprite::create(kMarkPicture)) {
        x->setPosition(mark);
        picture->addNode(x, 1, markTag);
        if (engine::AtlasLabel* number = engine::AtlasLabel::create(
                std::to_string(count), kCountDigits, kCountGlyphWidth, kCountGlyphHeight, '0')) {
            // Anchored at the middle of its left edge, the number grows to the right as digits are
            // added and does not slide over the mark. With a mark at x = -15 and 20 wide, the
            // number starts at -15 + 10 = -5.
            number->setAnchorPoint(engine::Point(0, 0.5f));
            number->setPosition(engine::Point(mark.x + x->getContentSize().width / 2, mark.y));
            picture->addNode(number, 1, countTag);
        }
    }
}

// Rewrites a count label that already exists and never creates one, so addCountMarks must have run
// for the picture first. The tag alone is not trusted: the cast skips a node of another type.
void setCountText(engine::Widget* picture, int countTag, int count)
{
    for (engine::Node* node : picture->nodes()) {
        if (node->getTag() == countTag) {
            if (auto* number = dynamic_cast<engine::AtlasLabel*>(node)) {
                number->setString(std::to_string(count));
            }
        }
    }
}

// Records are keyed by text, so prop 7 is found under "propinfo7". Callers test the result for
// null before they use it.
PropInfo* propInfo(int32_t propId)
{
    return DataManager::GetInstance()->propInfos.get("propinfo" + std::to_string(propId));
}
} // namespace

// ---------------------------------------------------------------- widgets

bool RoomLayer::findBars()
{
    // The flag is accumulated with no early exit, so all the pointer arrays are filled even after
    // a miss. A false result means at least one widget is null, and much of the code below uses
    // these pointers without a check of its own.
    bool found = true;
    for (int slot = 1; slot <= kCardSlots; ++slot) {
        m_pCards[slot - 1] = m_pMainTree->findAs<engine::ImageView>(kCardPrefix + std::to_string(slot));
        m_pCardBuys[slot - 1] = m_pMainTree->findByName(kCardBuyPrefix + std::to_string(slot));
        found = found && m_pCards[slot - 1] != nullptr && m_pCardBuys[slot - 1] != nullptr;
    }
    for (int slot = 1; slot <= kPropSlots; ++slot) {
        m_pProps[slot - 1] = m_pMainTree->findAs<engine::ImageView>(kPropPrefix + std::to_string(slot));
        m_pPropBuys[slot - 1] = m_pMainTree->findByName(kPropBuyPrefix + std::to_string(slot));
        m_pPropBacks[slot - 1] = m_pMainTree->findByName(kPropBackPrefix + std::to_string(slot));
        found = found && m_pProps[slot - 1] != nullptr && m_pPropBuys[slot - 1] != nullptr
            && m_pPropBacks[slot - 1] != nullptr;
    }
    return found;
}

engine::ImageView* RoomLayer::cardPicture(int slot) const
{
    // Slots count from 1 while the array counts from 0. A slot outside the range gives null, and
    // this includes slot 0, which rebuildCardPositions stores for a kind that has no place in the
    // bar.
    return slot >= 1 && slot <= kCardSlots ? m_pCards[slot - 1] : nullptr;
}

engine::Widget* RoomLayer::cardBuyMark(int slot) const
{
    return slot >= 1 && slot <= kCardSlots ? m_pCardBuys[slot - 1] : nullptr;
}

engine::ImageView* RoomLayer::propPicture(int slot) const
{
    return slot >= 1 && slot <= kPropSlots ? m_pProps[slot - 1] : nullptr;
}

// ---------------------------------------------------------------- the card bar

void RoomLayer::buildCardBar()
{
    // Works in two passes: the first gives each slot its unowned look and fills both maps from the
    // catalogue, the second overlays the cards the player holds. The second pass finds its slots
    // through m_cardTypes, so the order cannot be swapped.
    GameResManager* cards = GameResManager::getInstance();
    m_cardTypes.clear();
    m_cardTips.clear();
    int slot = 0;
    for (const RecordRef<CardInfo>& kind : cards->getCardKindList()) {
        ++slot;
        engine::ImageView* picture = cardPicture(slot);
        // Kinds beyond the last slot get no entry in m_cardTypes, and the second pass then skips
        // owned cards of those kinds. This also guarantees that a slot stored in m_cardTypes has a
        // picture.
        if (picture == nullptr) {
            break;
        }
        const CardType* type = cards->getCardTypeInfoByCardType(kind->getCardTypeId());
        const std::string description = type != nullptr ? type->getEnabilityDesc() : std::string();
        // The two maps answer different questions: m_cardTypes leads from a card type to its slot,
        // m_cardTips from a slot to what a tap or a spent card needs to know.
        m_cardTypes[kind->getCardTypeId()] = { slot, description, kind->getRoomImagePic() };
        const bool producible = cards->isCardUnlock(kind->getCardId());
        m_cardTips[slot] = { description, 0, producible, kind->getCardId() };

        // Marks from an earlier build are removed first; otherwise a rebuild would stack a second
        // count and badge on top of the old ones.
        for (int tag : { kCardCountTag + slot, kCardMarkTag + slot, kCardLevelTag + slot }) {
            removeNodeByTag(picture, tag);
        }
        picture->loadTexture(kind->getRoomDefaultPic());
        // The tag carries the slot, and showClickCardTips subtracts the same base to get it back.
        // Changing the base here alone would break the tap.
        picture->setTag(kCardPictureTag + slot);
        picture->setTouchEnabled(true);
        picture->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) {
            showClickCardTips(sender, event);
        };
        // The buy mark starts out visible for unlocked kinds and is hidden again in the second
        // pass when the player holds the card.
        cardBuyMark(slot)->setVisible(producible);
    }

    for (const CardProduceInfo& entry : cards->getMyCardList()) {
        const CardInfo* card = entry.getCardInfo();
        if (card == nullptr) {
            continue;
        }
        auto kind = m_cardTypes.find(card->getCardTypeId());
        if (kind == m_cardTypes.end()) {
            continue;
        }
        const int n = kind->second.slot;
        CardTipsInfo& tips = m_cardTips[n];
        // The id is replaced before the count is tested, so even an entry with a count of zero
        // decides which card the tap offers.
        tips.cardId = entry.getCardId();
        if (entry.getCount() <= 0) {
            continue;
        }
        tips.count = entry.getCount();
        engine::ImageView* picture = cardPicture(n);
        picture->loadTexture(kind->second.roomPicture);
        picture->setVisible(true);
        cardBuyMark(n)->setVisible(false);
        const engine::Size size = picture->size();
        // Offsets run from the picture's centre, so the mark keeps its distance from the top left
        // corner whatever the picture's size. For a picture of 100 by 140 it lands at (-50 + 35,
        // 70 - 35) = (-15, 35).
        addCountMarks(picture, engine::Point(-size.width / 2 + 35, size.height / 2 - 35), kCardMarkTag + n,
                      entry.getCount(), kCardCountTag + n);
        if (engine::Sprite* badge = engine::Sprite::create(kLevelBadge)) {
            badge->setScale(kLevelBadgeScale);
            badge->setPosition(engine::Point(-size.width / 2 + 40, -size.height / 2 + 35));
            engine::Label* level = engine::Label::create("lv" + std::to_string(card->getStarLevel()),
                                                         FontHepler::getLbFontName(), kLevelFontSize);
            const engine::Size badgeSize = badge->getContentSize();
            // Inside the badge, positions count from its corner and not from its centre, so half
            // the width and half the height put the level text in the middle.
            level->setPosition(engine::Point(badgeSize.width / 2, badgeSize.height / 2));
            badge->addChild(level);
            picture->addNode(badge, 1, kCardLevelTag + n);
        }
    }
}

// Rebuilds the record of what can still be spent. Being present in m_cardPositions means the kind
// is owned with a count above zero; UseCardsCallBack and reduceCardAni rely on that.
void RoomLayer::rebuildCardPositions()
{
    m_cardPositions.clear();
    for (const CardProduceInfo& entry : GameResManager::getInstance()->getMyCardList()) {
        const CardInfo* card = entry.getCardInfo();
        if (card == nullptr || entry.getCount() <= 0) {
            continue;
        }
        auto kind = m_cardTypes.find(card->getCardTypeId());
        // A kind outside the bar keeps slot 0. It still counts as owned, but reduceCardAni finds
        // no picture for it and leaves its count alone.
        const int32_t slot = kind != m_cardTypes.end() ? kind->second.slot : 0;
        m_cardPositions[card->getCardTypeId()] = { card->getCardTypeId(), slot, entry.getCardId(), entry.getCount() };
    }
}

void RoomLayer::AddCardlist(engine::Ref*)
{
    // The bar has to be built first, because rebuildCardPositions reads the slots from
    // m_cardTypes, which buildCardBar clears and refills.
    buildCardBar();
    rebuildCardPositions();
}

void RoomLayer::showClickCardTips(engine::Widget* card, engine::WidgetTouchEvent event)
{
    if (event != engine::WidgetTouchEvent::Ended) {
        return;
    }
    // The slot is the tag minus the base. A tag that leads to no known slot ends the tap quietly.
    auto tips = m_cardTips.find(card->getTag() - kCardPictureTag);
    if (tips == m_cardTips.end()) {
        return;
    }
    const CardInfo* catalogue = GameResManager::getInstance()->getCardInfoByCardId(tips->second.cardId);
    if (catalogue == nullptr) {
        return;
    }
    // The dialog becomes a child of this layer, so the picture's world position is converted to
    // the layer's own coordinates before it is passed on.
    if (FastBuyCardLayer* dialog = FastBuyCardLayer::create(*catalogue, convertToNodeSpace(card->worldPosition()))) {
        addChild(dialog, kFastBuyZ);
    }
}

// Starts the burst over the card and schedules reduceCardAni for 1.5 seconds later. Until then the
// count and m_cardPositions keep their old values.
void RoomLayer::playUseCardAnimatin(int cardType)
{
    auto kind = m_cardTypes.find(cardType);
    if (kind == m_cardTypes.end()) {
        return;
    }
    // No null test is needed here, since buildCardBar records a kind only after it has found the
    // slot's picture.
    engine::ImageView* picture = cardPicture(kind->second.slot);
    const engine::Point at = convertToNodeSpace(picture->worldPosition());
    if (engine::ParticleEmitter* burst = engine::ParticleEmitter::create(kBurst)) {
        burst->setPosition(at);
        addChild(burst, 1);
        burst->runAction(engine::Sequence::create({ engine::Delay::create(kBurstSeconds), engine::RemoveSelf::create() }));
    }
    // The count drops when the burst is over.
    runAction(engine::Sequence::create({ engine::Delay::create(kBurstSeconds),
                                         engine::CallFunc::create([this, cardType] { reduceCardAni(cardType); }) }));
}

void RoomLayer::reduceCardAni(int cardType)
{
    // The kind is looked up again because this runs after a delay, in which the last card may
    // already have been spent. If it is gone, nothing is subtracted, but setCardEffectShown at the
    // end is still called.
    auto owned = m_cardPositions.find(cardType);
    if (owned != m_cardPositions.end()) {
        const int n = owned->second.slot;
        engine::ImageView* picture = cardPicture(n);
        if (picture != nullptr) {
            const engine::Point at = convertToNodeSpace(picture->worldPosition());
            riseMarker(engine::Point(at.x, at.y + 45), kMinusPicture, kMinusLook, 1, kRiseSeconds);
            // With 3 cards, left is 2 and the label is merely rewritten. With 1 card, left is 0
            // and the slot returns to its unowned look.
            const int left = owned->second.count - 1;
            CardTipsInfo& tips = m_cardTips[n];
            if (left > 0) {
                // The count is held in two places, the position record and the tips of the slot,
                // and both must change together with the label.
                owned->second.count = left;
                tips.count = left;
                cardBuyMark(n)->setVisible(false);
                setCountText(picture, kCardCountTag + n, left);
                // The picture rises by 10 and sinks by the same amount, half a second each way, so
                // it ends where it began.
                picture->runAction(engine::Sequence::create({
                    engine::MoveBy::create(kBumpSeconds, engine::Point(0, kBumpHeight)),
                    engine::MoveBy::create(kBumpSeconds, engine::Point(0, -kBumpHeight)),
                }));
            } else {
                // The last card is gone: the slot looks unowned again, and the kind cannot be spent twice.
                cardBuyMark(n)->setVisible(tips.producible);
                // The unowned picture comes from the catalogue entry of the card id in the tips.
                // If there is no such entry, the old picture stays, but the marks are still
                // removed.
                const CardInfo* catalogue = GameResManager::getInstance()->getCardInfoByCardId(tips.cardId);
                if (catalogue != nullptr) {
                    picture->loadTexture(catalogue->getRoomDefaultPic());
                }
                for (int tag : { kCardCountTag + n, kCardMarkTag + n, kCardLevelTag + n }) {
                    removeNodeByTag(picture, tag);
                }
                // The tips entry is kept with a count of zero, not erased, so a tap on the emptied
                // slot can still open the purchase.
                tips.count = 0;
                // Erasing makes the iterator invalid, so this must remain the last use of owned.
                m_cardPositions.erase(owned);
            }
        }
    }
    setCardEffectShown(cardType);
}

void RoomLayer::UseCardsCallBack(engine::Ref*)
{
    GameResManager* cards = GameResManager::getInstance();
    // The list holds card ids while the bar works with card types, so each id is translated
    // through the catalogue. Unknown cards and kinds the player no longer holds are skipped.
    for (int32_t cardId : DataManager::GetInstance()->usedCards) {
        const CardInfo* card = cards->getCardInfoByCardId(cardId);
        if (card == nullptr || m_cardPositions.count(card->getCardTypeId()) == 0) {
            continue;
        }
        // The result presentation spends these kinds itself.
        if (!spentByResult(card->getCardTypeId())) {
            playUseCardAnimatin(card->getCardTypeId());
        }
        cards->checkCardProduce();
    }
}

// ---------------------------------------------------------------- the prop bar

void RoomLayer::markProp(int slot, const std::string& picture, int32_t count)
{
    // Makes a slot look owned. Old marks go first, so it can be called again for a slot that
    // already shows a count. The slot must be within 1 to kPropSlots, as neither the picture nor
    // the array index is checked.
    engine::ImageView* prop = propPicture(slot);
    removeNodeByTag(prop, kPropMarkTag + slot);
    removeNodeByTag(prop, kPropCountTag + slot);
    prop->loadTexture(picture);
    m_pPropBuys[slot - 1]->setVisible(false);
    const engine::Size size = prop->size();
    addCountMarks(prop, engine::Point(-size.width / 2 + 15, size.height / 2 - 15), kPropMarkTag + slot, count,
                  kPropCountTag + slot);
}

void RoomLayer::buildPropBar()
{
    for (int slot = 1; slot <= kPropSlots; ++slot) {
        engine::ImageView* prop = propPicture(slot);
        // Prop pictures carry the bare slot number as their tag, without a base as the cards have;
        // usePropPush reads it back directly.
        prop->setTag(slot);
        prop->setTouchEnabled(true);
        prop->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { usePropPush(sender, event); };
    }
    for (const auto& [propId, count] : DataManager::GetInstance()->propBag) {
        auto slot = m_propSlots.find(propId);
        const PropInfo* info = propInfo(propId);
        // The bag may hold props that have no place in this bar; they are passed over, as are
        // props without a record or with nothing left.
        if (slot == m_propSlots.end() || info == nullptr || count <= 0) {
            continue;
        }
        markProp(slot->second, kItemFolder + info->getRealPath(), count);
    }
}

void RoomLayer::rebuildPropRecords()
{
    m_itemPositions.clear();
    // Each prop with a slot gets a record with a count of 0 before the bag is read. Without it, a
    // tap on a prop the player lacks would find no record and the purchase would not open.
    for (const auto& [propId, slot] : m_propSlots) {
        m_itemPositions[propId] = { slot, 0, 0, std::string() };
    }
    for (const auto& [propId, count] : DataManager::GetInstance()->propBag) {
        auto record = m_itemPositions.find(propId);
        const PropInfo* info = propInfo(propId);
        if (record == m_itemPositions.end() || info == nullptr) {
            continue;
        }
        record->second.count = count;
        record->second.param = info->getParam1();
        record->second.description = info->getPropDesc();
    }
}

void RoomLayer::usePropPush(engine::Widget* prop, engine::WidgetTouchEvent event)
{
    const int slot = prop->getTag();
    // The range is tested before anything else because the slot indexes m_pPropBacks below.
    if (slot < 1 || slot > kPropSlots) {
        return;
    }
    const itemPosInfo* record = nullptr;
    int32_t propId = 0;
    // The records are keyed by prop id, but the tap knows just the slot, so the map is searched by
    // value.
    for (const auto& [id, info] : m_itemPositions) {
        if (info.slot == slot) {
            record = &info;
            propId = id;
        }
    }
    engine::Widget* back = m_pPropBacks[slot - 1];
    switch (event) {
    case engine::WidgetTouchEvent::Began:
        // The backing lights up under the finger only for a prop that can be used; an empty slot
        // gives no such response.
        back->setVisible(record != nullptr && record->count > 0);
        return;
    case engine::WidgetTouchEvent::Moved:
        return;
    case engine::WidgetTouchEvent::Cancelled:
        back->setVisible(false);
        return;
    case engine::WidgetTouchEvent::Ended:
        break;
    }
    // Hidden before the branches below, so the highlight is cleared whichever dialog opens, or
    // none.
    back->setVisible(false);
    if (record == nullptr) {
        return;
    }
    // The count decides between buying and using. Nothing is subtracted here: the count falls in
    // spendProp, which showHornChat and PlayerUsePropHandle call when the use is reported.
    if (record->count <= 0) {
        if (RoomBuyItemLayer* buy = RoomBuyItemLayer::create()) {
            buy->setBuyItem(slot);
            // The tag is how onBuyItemCallBack finds this dialog to close it once the purchase is
            // done.
            addChild(buy, kBuyItemZ, kBuyItemTag);
        }
    } else if (propId == kHornProp) {
        openHorn();
    } else if (RoomUsePropLayer* use = RoomUsePropLayer::create()) {
        use->setUseProp(propId, record->description);
        addChild(use, kUsePropZ);
    }
}

void RoomLayer::spendProp(int32_t propId)
{
    auto record = m_itemPositions.find(propId);
    if (record == m_itemPositions.end()) {
        return;
    }
    const int slot = record->second.slot;
    engine::ImageView* prop = propPicture(slot);
    if (prop == nullptr) {
        return;
    }
    const engine::Point at = convertToNodeSpace(prop->worldPosition());
    riseMarker(engine::Point(at.x, at.y + 30), kMinusPicture, kMinusLook, 1, kRiseSeconds);
    // Clamped at zero, so a use reported for a record already at 0 gives max(0, -1) = 0 and the
    // empty look is simply applied again.
    record->second.count = std::max(0, record->second.count - 1);
    if (record->second.count == 0) {
        m_pPropBuys[slot - 1]->setVisible(true);
        // The pictures are in slot order, so slot 2 takes index 1. The array needs an entry for
        // each prop slot.
        prop->loadTexture(kEmptyPropPictures[slot - 1]);
        removeNodeByTag(prop, kPropMarkTag + slot);
        removeNodeByTag(prop, kPropCountTag + slot);
    } else {
        m_pPropBuys[slot - 1]->setVisible(false);
        setCountText(prop, kPropCountTag + slot, record->second.count);
    }
}

void RoomLayer::PlayerUsePropHandle(const BrocPropUseResponse& use)
{
    DataManager* store = DataManager::GetInstance();
    // The message may concern another player at the table, so the local count is reduced only when
    // the user id is the player's own.
    if (use.userId == store->self.userId) {
        spendProp(use.propId);
    }
    // From here on the user can be anyone at the table, but only the sobering prop has an effect
    // to show at a seat.
    if (use.propId != kSoberingProp || store->roomPlayers.count(use.userId) == 0) {
        return;
    }
    if (PlayerLayer* seat = seatOf(use.userId)) {
        const int percent = TableRules::soberPercent(use.drunkenness, use.maxDrunkenness);
        const PropInfo* info = propInfo(kSoberingProp);
        // When the prop has no record, -1 is passed in place of its parameter, and the animation
        // still plays.
        seat->playDrunkCutAnimation(percent, info != nullptr ? info->getParam1() : -1);
    }
}

void RoomLayer::showHornChat(engine::Ref* senderId)
{
    // A horn message can come from other players too; only the player's own costs a horn from the
    // bar.
    if (engine::intFromObject(senderId) == DataManager::GetInstance()->self.userId) {
        spendProp(kHornProp);
    }
}

void RoomLayer::onBuyItemCallBack(engine::Ref*)
{
    DataManager* store = DataManager::GetInstance();
    if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
        scene->showMessage(kNotifyItemBought);
        scene->loadEnd();
    }
    // Translates the shop's item id into the prop id used by the bar. An item that is neither of
    // the two becomes 0.
    const int32_t propId = store->pendingShopItemId == RoomBuyItemLayer::kSoberingShopItem ? kSoberingProp
        : store->pendingShopItemId == RoomBuyItemLayer::kHornShopItem                      ? kHornProp
                                                                                           : 0;
    auto record = m_itemPositions.find(propId);
    const PropInfo* info = propInfo(propId);
    if (record != m_itemPositions.end() && info != nullptr) {
        constexpr int32_t kBought = 5;
        // The slot's look and the record are both set to 5, so the label matches the count that
        // usePropPush and spendProp read. The number replaces the old count and is not added to
        // it; the bar opens the purchase when the count is zero or less.
        markProp(record->second.slot, kItemFolder + info->getRealPath(), kBought);
        record->second.count = kBought;
        record->second.param = info->getParam1();
        record->second.description = info->getPropDesc();
    }
    // The dialog is closed in either case, even when the item matched no record above.
    removeChildByTag(kBuyItemTag);
}
