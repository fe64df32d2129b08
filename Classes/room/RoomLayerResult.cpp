// The open and the result presentation of the table: the count of the dice, the stamps, the card
// effects, the drink, the coin flight and the charm, and the catch-up when the game ends early.

#include "room/RoomLayer.h"

#include "data/CardInfo.h"
#include "data/DataManager.h"
#include "data/GameResCardFactory.h"
#include "data/GameResManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/CallFunc.h"
#include "engine/Delay.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/Hide.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/MoveTo.h"
#include "engine/ParticleEmitter.h"
#include "engine/RandomSource.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/AnimationManager.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "net/GameMessages.h"
#include "room/PlayerLayer.h"
#include "widgets/BaseScene.h"

namespace {

constexpr int kCountDiceEffect = 13;
constexpr int kWinEffect = 16;
constexpr int kFailureEffect = 17;
constexpr int kGoldSaveEffect = 18;
constexpr int kDrinkEffect = 30;
constexpr int kGoldFlyEffect = 33;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGreyedBar(96, 96, 96);
const engine::Point kScreenCentre(480, 320);

// Rising markers: coins won and lost (the sign's picture, the number at its right) and drunkenness
// gained (its picture, a plus, the number).
const char* const kPlusPicture = "ui/room_jia.png";
const char* const kMinusPicture = "ui/room_jian.png";
const RisingMarker::Look kCoinLook { nullptr, 0, "pic/room_jbsz.png", 24, 32, 10 };
const char* const kDrunkPicture = "ui/room_zuijiu.png";
const RisingMarker::Look kDrunkLook { "ui/room_zuijiu_jia.png", 15, "pic/room_zuijiuno.png", 20, 24, 20 };
const engine::Point kSeatMarkerOffset(16, -16);
// Used in place of the seat's anchor when the winner sits at position 2.
const engine::Point kRightWinnerMarker(812, 260);
// Where the catch-up shows what the timeline had not shown yet.
const engine::Point kLateDrunkMarker(538, 184);
const engine::Point kLateCoinMarker(394, 98);
const engine::Point kLateCharmMarker(150, 520);

// The charm panel flies between the middle of the table and the charm label.
const engine::Point kCharmMiddle(520, 365);
const engine::Point kCharmLabel(135, 530);

const char* const kAxePicture = "pic/Card_futou.png";
const engine::Point kDrinkMarkerOffset(60, 65);
const engine::Point kFangyuOffset(53, 70);
// Indexed by the loser's seat position, so a change in the number or order of seats must be
// matched here.
const float kFangyuTurn[TableRules::kSeats] = { 90, 180, -90, 0 };
const engine::Point kPlainCoinTarget(55, 16);
constexpr float kCoinFlightSeconds = 0.6f;
constexpr int kCoinZ = 1001;
constexpr int kBagZ = 1000;

void playEffect(int effect)
{
    MusicManager::GetInstance()->playEffect(effect);
}

// Removes all children with this tag. Several can share one, as the coins of a wave do, so the
// lookup is repeated until it finds none. Actions are stopped first so that no pending callback of
// a removed node runs.
void removeAllTagged(engine::Node* parent, int tag)
{
    while (engine::Node* node = parent->getChildByTag(tag)) {
        node->stopAllActions();
        parent->removeChild(node);
    }
}

} // namespace

// Callers rule out a negative position first, since a seat that was not found is kept as a
// negative value.
engine::Point RoomLayer::anchorOf(int roomPos)
{
    return PlayerLayer::seatPlace(roomPos).anchor;
}

// Maps a card type to its record inside m_result, or to null for types that have no part in the
// result. The pointer leads into the current result, so its contents are replaced when gameOpen
// stores a fresh one.
RoomLayer::CardUse* RoomLayer::cardUseOf(int cardType)
{
    switch (cardType) {
    case kXijinType:
        return &m_result.xijin;
    case kZuijiuType:
        return &m_result.zuijiu;
    case kFangyuType:
        return &m_result.fangyu;
    default:
        return nullptr;
    }
}

// Read access for const callers. It shares the switch of cardUseOf through the const_cast and
// writes nothing. Unknown types yield an empty static record, so the returned reference stays
// valid.
const RoomLayer::CardUse& RoomLayer::cardUse(int cardType) const
{
    static const CardUse kNone;
    const CardUse* use = const_cast<RoomLayer*>(this)->cardUseOf(cardType);
    return use != nullptr ? *use : kNone;
}

// keepAnimation reads this flag to avoid playing an own card's effect a second time at game over.
void RoomLayer::setCardEffectShown(int cardType)
{
    if (CardUse* use = cardUseOf(cardType)) {
        use->effectShown = true;
    }
}

// The bar is disabled while a result is presented: gameOpen turns it off, and updatePlayer or
// gameOver turns it on again.
void RoomLayer::setBarActive(bool active)
{
    if (engine::Widget* bar = m_pMainTree->childByTag(kBarTag)) {
        bar->setTouchEnabled(active);
        bar->setColor(active ? kWhite : kGreyedBar);
    }
}

// The plus or minus sign comes from the first picture; value is printed as it is.
void RoomLayer::riseMarker(const engine::Point& at, const char* first, const RisingMarker::Look& look,
    int32_t value, float seconds, int tag)
{
    RisingMarker::rise(this, 1, tag, at, first, look, std::to_string(value), seconds);
}

// ---------------------------------------------------------------- the open

void RoomLayer::gameOpen(const GameOpenResponse& open)
{
    // Handles the server's answer to an open. A refusal shows a notice and leaves the last result
    // untouched. A success rebuilds m_result, hands each seat its dice and outcome, and starts the
    // timeline, whose steps read everything from m_result. The flag is set in both cases.
    m_bOpenShown = true;
    DataManager* store = DataManager::GetInstance();
    if (!open.ok) {
        // The server's own text is never a format: the notice is the interface text with the factory's name.
        GameResCardFactory* factory = GameResManager::getInstance()->getCardFactory();
        const std::string text = FuncHelper::formatText(
            store->UiTexts.get("roomqiangkai"), { factory != nullptr ? factory->getName() : std::string() });
        if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
            scene->showMessage(text.c_str());
        }
        return;
    }
    setBarActive(false);

    const int32_t ownId = store->self.userId;
    const PackageOpenPlayer* ownRecord = nullptr;
    for (const PackageOpenPlayer& record : open.results) {
        if (record.userId == ownId) {
            ownRecord = &record;
        }
    }
    // The old level must be read before the new one overwrites it, because
    // playCharmLevelupAnimation compares the two. If the own player or record is missing, the
    // level in self serves and nothing is overwritten.
    int ownLevelBefore = store->self.level;
    auto ownPlayer = store->roomPlayers.find(ownId);
    if (ownPlayer != store->roomPlayers.end() && ownRecord != nullptr) {
        ownLevelBefore = ownPlayer->second.level;
        ownPlayer->second.level = ownRecord->level;
    }

    setGrabOpenButton(false);
    m_pControlGroup->setVisible(false);
    m_pControlGroup->setTouchEnabled(false);
    m_pPointsGroup->setVisible(false);
    setFacePickerTouchable(false);

    // A new result; the seat positions and the flight's direction stay when a seat cannot be found.
    ResultState fresh;
    fresh.winnerPos = m_result.winnerPos;
    fresh.loserPos = m_result.loserPos;
    fresh.flyType = m_result.flyType;
    // Replacing the whole state also clears the shown flags, the card records and the dice total.
    // It has to happen before the seat loop, which adds to that total.
    m_result = fresh;
    m_result.ownLevelBefore = ownLevelBefore;
    m_result.jiunu = open.deadDrunk;
    m_result.winnerAmount = open.winnerAmount;
    m_result.loserAmount = open.loserAmount;
    m_result.drunkIncrease = open.drunkIncrease;
    m_result.results = static_cast<int>(open.results.size());

    // One pass over the seats closes their bidding display, gives them their dice and notes the
    // positions of opener, winner and loser for the later animations.
    for (const auto& entry : m_seats) {
        const int32_t userId = entry.first;
        PlayerLayer* seat = entry.second;
        seat->closeNowCall();
        seat->endCoundDown();
        if (userId == open.openerId) {
            auto opener = store->roomPlayers.find(userId);
            seat->openCall(open.grabOpen, opener != store->roomPlayers.end() ? opener->second.sex : 0);
            // The axe flies from the opener to the opened player. For an ordinary open neither
            // position is set, and playGrabAnimation then does nothing.
            if (open.grabOpen) {
                m_result.grabFrom = seat->getRoomPos();
            }
        }
        if (open.grabOpen && userId == open.openedId) {
            m_result.grabTo = seat->getRoomPos();
        }
        for (const PackageOpenDice& dice : open.dice) {
            if (dice.userId == userId) {
                seat->setDicList(std::vector<int>(dice.dice.begin(), dice.dice.end()));
                // Sums over all hands: hands with 2, 0 and 3 counting dice give 5. The total is
                // passed to resultTimeline as an input.
                m_result.matching += TableRules::countMatching(dice.dice, open.face, open.zhai);
            }
        }
        if (userId == open.winnerId) {
            // Two codings meet here. A seat takes 1 for the winner, 0 for the loser and 2 for
            // everyone else, while ownOutcome uses 1 for won and 2 for lost.
            seat->setResult(1);
            m_result.winnerPos = seat->getRoomPos();
            if (userId == ownId) {
                m_result.ownOutcome = 1;
            }
        } else if (userId == open.loserId) {
            seat->setResult(0);
            m_result.loserPos = seat->getRoomPos();
            seat->setDrunkCutValue(static_cast<uint32_t>(static_cast<int32_t>(open.drunkIncrease)));
            if (userId == ownId) {
                m_result.ownOutcome = 2;
            }
        } else {
            seat->setResult(2);
        }
        for (const PackageOpenPlayer& record : open.results) {
            if (record.userId == userId) {
                seat->setPlayerResult(record);
            }
        }
    }
    // Notes which of the three result cards were played. Unknown cards and other types are
    // skipped, and if a type was used twice the later card wins.
    for (const PackageOpenPlayer& record : open.results) {
        for (int32_t cardId : record.usedCards) {
            const CardInfo* card = GameResManager::getInstance()->getCardInfoByCardId(cardId);
            CardUse* use = card != nullptr ? cardUseOf(card->getCardTypeId()) : nullptr;
            if (use == nullptr) {
                continue;
            }
            // Owner 1 is the own player and 2 somebody else; the later steps read 0 as not played.
            // Full-screen card effects are tied to 1, the effects at the seats to any owner.
            use->owner = record.userId == ownId ? 1 : 2;
            use->star = card->getStar();
            if (card->getCardTypeId() == kXijinType) {
                use->starLevel = card->getStarLevel();
            }
        }
    }

    // From here the standing bid is the opened one, and startCountDice takes its face and zhai
    // flag from it.
    m_lastBid = TableRules::Bid { open.count, open.face, open.zhai };
    m_result.charmChange = open.charmChange;
    m_result.loserId = open.loserId;
    auto winner = store->roomPlayers.find(open.winnerId);
    auto loser = store->roomPlayers.find(open.loserId);
    // Both players must still be in the room list. Otherwise hasDisplayRecords is not set and
    // playJiunuAnimation skips its overlay.
    if (winner != store->roomPlayers.end() && loser != store->roomPlayers.end()) {
        m_result.hasDisplayRecords = true;
        m_result.winner = OPENPLAYERINFO { winner->second.sex, winner->second.nickname, winner->second.portrait };
        m_result.loser = OPENPLAYERINFO { loser->second.sex, loser->second.nickname, loser->second.portrait };
    }
    // The seat positions must be known by now. The previous direction is handed in for the case
    // that a seat was not found.
    m_result.flyType = TableRules::flyType(m_result.winnerPos, m_result.loserPos, m_result.flyType);
    runResultTimeline();
}

// Turns the rows of resultTimeline into one sequence on this layer: a wait becomes a delay, any
// other row a call to a member method. The steps do not wait for the animations they start, so the
// waits between them must be long enough. Because the sequence belongs to the layer,
// stopAllActions ends it.
void RoomLayer::runResultTimeline()
{
    TableRules::TimelineInput input;
    input.results = m_result.results;
    input.matching = m_result.matching;
    input.zuijiu = m_result.zuijiu.owner != 0;
    input.jiunu = m_result.jiunu;
    input.xijin = m_result.xijin.owner != 0;
    input.charmGained = m_result.charmChange > 0;
    std::vector<engine::Action*> actions;
    for (const TableRules::TimelineRow& row : TableRules::resultTimeline(input)) {
        // A new ResultStep needs a case in this switch, because calling through a null member
        // pointer is undefined.
        void (RoomLayer::*step)() = nullptr;
        switch (row.step) {
        case TableRules::ResultStep::Wait:
            actions.push_back(engine::Delay::create(row.seconds));
            continue;
        case TableRules::ResultStep::Grab: step = &RoomLayer::playGrabAnimation; break;
        case TableRules::ResultStep::CountDice: step = &RoomLayer::startCountDice; break;
        case TableRules::ResultStep::WinAndLose: step = &RoomLayer::showWinAndLose; break;
        case TableRules::ResultStep::ResultMusic: step = &RoomLayer::playResultMusic; break;
        case TableRules::ResultStep::ZuijiuCard: step = &RoomLayer::playUseZuijiuCard; break;
        case TableRules::ResultStep::Drink: step = &RoomLayer::playDrinkAnimatin; break;
        case TableRules::ResultStep::Jiunu: step = &RoomLayer::playJiunuAnimation; break;
        case TableRules::ResultStep::UpdatePlayers: step = &RoomLayer::updatePlayer; break;
        case TableRules::ResultStep::XijinCard: step = &RoomLayer::playUseXiJinCard; break;
        case TableRules::ResultStep::CoinBag: step = &RoomLayer::showQiankundai; break;
        case TableRules::ResultStep::CoinFlight: step = &RoomLayer::showCoinMove; break;
        case TableRules::ResultStep::Charm: step = &RoomLayer::calcCharmResult; break;
        }
        // The step is captured by value, as the local variable is gone when the action runs.
        actions.push_back(engine::CallFunc::create([this, step] { (this->*step)(); }));
    }
    runAction(engine::Sequence::create(actions));
}

// ---------------------------------------------------------------- the timeline's steps

void RoomLayer::playGrabAnimation()
{
    // Without both seats the method ends here, before the card check at its end as well.
    if (m_result.grabFrom < 0 || m_result.grabTo < 0) {
        return;
    }
    if (engine::Sprite* axe = engine::Sprite::create(kAxePicture)) {
        axe->setPosition(anchorOf(m_result.grabFrom));
        addChild(axe);
        const engine::Point target =
            anchorOf(m_result.grabTo) + TableRules::resultOffsets(m_result.grabTo).grabTarget;
        // The flight and full turn take 0.5 seconds, straightening 0.1 and the pause 0.5, so the
        // axe is gone after 1.1 seconds.
        axe->runAction(engine::Sequence::create({
            engine::Spawn::create({ engine::MoveTo::create(0.5f, target), engine::RotateBy::create(0.5f, 360) }),
            engine::RotateTo::create(0.1f, 0),
            engine::Delay::create(0.5f),
            engine::RemoveSelf::create(),
        }));
    }
    GameResManager::getInstance()->checkCardProduce();
}

// Shows the opened bid with a zero count, lifts the other players' covers and sends the counting
// dice to the centre one after another. The whole schedule is laid out at once through growing
// delays; no step starts the next one.
void RoomLayer::startCountDice()
{
    auto* dicePicture = m_pCountTree->findAs<engine::ImageView>("imgDice");
    auto* count = m_pCountTree->findAs<engine::LabelWidget>("lblDiceCount");
    engine::Widget* zhai = m_pCountTree->findByName("img_zhai");
    if (dicePicture == nullptr || count == nullptr || zhai == nullptr) {
        return;
    }
    m_pCountGroup->setVisible(true);
    dicePicture->loadTexture(TableRules::facePicture(m_lastBid.face));
    count->setText("0");
    zhai->setVisible(m_lastBid.zhai);

    const int32_t ownId = DataManager::GetInstance()->self.userId;
    // The delay begins at 0.3 seconds and grows by 0.3 for each other seat. With three of them the
    // first die leaves at 1.2 seconds, the next at 1.6 and the third at 2.0.
    float delay = 0.3f;
    for (const auto& entry : m_seats) {
        if (entry.first != ownId) {
            entry.second->openCover();
            delay += 0.3f;
        }
    }
    const int face = m_lastBid.face;
    const bool zhaiBid = m_lastBid.zhai;
    for (const auto& entry : m_seats) {
        engine::Widget* diceLayer = entry.second->getDiceLayer();
        for (engine::Widget* die : diceLayer->childWidgets()) {
            // The die's tag carries the value that dieCounts checks against the bid.
            if (!TableRules::dieCounts(die->getTag(), face, zhaiBid)) {
                continue;
            }
            // A die moves in the coordinates of its own dice layer, so the shared screen centre
            // has to be converted for each seat.
            const engine::Point target = diceLayer->convertToNodeSpace(kScreenCentre);
            die->runAction(engine::Sequence::create({
                engine::Delay::create(delay),
                engine::MoveTo::create(0.1f, target),
                engine::CallFunc::create([count] {
                    // The label's text is the running total: "4" is read back and becomes "5". It
                    // therefore has to be set to "0" before the first die arrives.
                    count->setText(std::to_string(std::atoi(count->text().c_str()) + 1));
                    playEffect(kCountDiceEffect);
                }),
                engine::Hide::create(),
            }));
            delay += 0.4f;
        }
    }
}

void RoomLayer::showWinAndLose()
{
    // Hiding the panel also marks the count as finished, since gameOver checks its visibility
    // before stopping the dice.
    m_pCountGroup->setVisible(false);
    for (const auto& entry : m_seats) {
        entry.second->showResult();
    }
}

void RoomLayer::playResultMusic()
{
    // A player who neither won nor lost hears nothing.
    if (m_result.ownOutcome == 1) {
        playEffect(kWinEffect);
    } else if (m_result.ownOutcome == 2) {
        playEffect(kFailureEffect);
    }
}

void RoomLayer::playUseZuijiuCard()
{
    // Another player's card gets no effect of its own here; it still shows through the bottle in
    // playDrinkAnimatin.
    if (m_result.zuijiu.owner == 1) {
        playUseCardAnimatin(kZuijiuType);
    }
}

// With a zuijiu card and both seats known, a bottle flies from the winner to the loser, then
// removeJiuping plays the drinking and ends in showDrunkCut. In all other cases the drunkenness is
// shown at once.
void RoomLayer::playDrinkAnimatin()
{
    if (m_result.zuijiu.owner == 0 || m_result.winnerPos < 0 || m_result.loserPos < 0) {
        showDrunkCut();
        return;
    }
    const int star = m_result.zuijiu.star;
    const engine::Point loser = anchorOf(m_result.loserPos);
    // An empty node that marks the place at the loser's seat where the drinking animation will
    // play.
    engine::Node* marker = engine::Node::create();
    marker->setPosition(loser + kDrinkMarkerOffset);
    addChild(marker, 0, star);
    engine::Sprite* bottle = engine::Sprite::create("Animation/emo/Card_jiu" + std::to_string(star) + ".png");
    if (bottle == nullptr) {
        // Without a picture the flight is skipped, but the drinking and the drunkenness marker
        // still follow.
        removeJiuping(marker);
        return;
    }
    bottle->setPosition(anchorOf(m_result.winnerPos) + TableRules::resultOffsets(m_result.winnerPos).bottle);
    addChild(bottle, 1, kBottleTag);
    // The bottle lands after 0.6 seconds and the drinking lasts 2.0, so the drunkenness rises
    // about 2.6 seconds after this step.
    bottle->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::MoveTo::create(0.5f, loser + TableRules::resultOffsets(m_result.loserPos).bottle),
            engine::RotateBy::create(0.5f, 360),
        }),
        engine::RotateTo::create(0.1f, 0),
        engine::CallFunc::create([this, marker] { removeJiuping(marker); }),
        engine::RemoveSelf::create(),
    }));
}

void RoomLayer::removeJiuping(engine::Node* marker)
{
    // The position is read before the marker is removed, because the node may be destroyed with
    // its removal.
    const engine::Point place = marker->getPosition();
    engine::SpriteBatch* drink = AnimationManager::GetInstance()->createAnimation(
        "Animation/emo", "Card_dh" + std::to_string(m_result.zuijiu.star), 3, 0.1f, place, 5);
    if (drink != nullptr) {
        addChild(drink, 1, kDrinkTag);
    }
    marker->removeFromParent();
    m_result.drinkSound = MusicManager::GetInstance()->playEffect(kDrinkEffect, true);
    // The wait runs on the layer, since the marker is already gone.
    runAction(engine::Sequence::create({
        engine::Delay::create(2.0f),
        engine::CallFunc::create([this] {
            stopDrinkEffect();
            showDrunkCut();
        }),
    }));
}

// Ends the drinking sound if one is playing. Clearing the handle makes a second call harmless,
// which matters because both the timed callback and gameOver come here.
void RoomLayer::stopDrinkEffect()
{
    if (m_result.drinkSound != 0) {
        MusicManager::GetInstance()->stopEffect(m_result.drinkSound);
        m_result.drinkSound = 0;
    }
}

void RoomLayer::showDrunkCut()
{
    if (m_result.loserPos >= 0) {
        const engine::Point at =
            anchorOf(m_result.loserPos) + PlayerLayer::seatPlace(m_result.loserPos).drunkMarker;
        riseMarker(at, kDrunkPicture, kDrunkLook, m_result.drunkIncrease, 1.0f, kDrunkMarkerTag);
    }
    if (m_result.jiunu) {
        if (PlayerLayer* loser = seatOf(m_result.loserId)) {
            loser->setDrunkValue();
        }
    }
    // Tells keepAnimation that the drunkenness has been presented, even if the loser's seat was
    // unknown and no marker rose.
    m_result.drinkShown = true;
}

void RoomLayer::playJiunuAnimation()
{
    if (!m_result.jiunu || !m_result.hasDisplayRecords) {
        return;
    }
    if (RoomJiunuLayer* overlay = RoomJiunuLayer::create(m_result.winner, m_result.loser, m_result.charmChange)) {
        addChild(overlay, kJiunuZ, kJiunuTag);
    }
    // The records are used up here, so the overlay cannot appear again for the same result.
    m_result.hasDisplayRecords = false;
    m_result.winner = OPENPLAYERINFO();
    m_result.loser = OPENPLAYERINFO();
}

// Gives the bar back, lets the seats show their new values and removes the overlay if
// playJiunuAnimation put one up.
void RoomLayer::updatePlayer()
{
    setBarActive(true);
    for (const auto& entry : m_seats) {
        entry.second->showPlayerResult();
    }
    removeAllTagged(this, kJiunuTag);
}

// Plays the effects of the own player's xijin and fangyu cards; with both played, both start in
// this one step.
void RoomLayer::playUseXiJinCard()
{
    if (m_result.xijin.owner == 1) {
        playUseCardAnimatin(kXijinType);
    }
    if (m_result.fangyu.owner == 1) {
        playUseCardAnimatin(kFangyuType);
    }
}

// Opens the bag at the winner's seat when a xijin card was played. The bag has no end of its own:
// it stays until removeQiankundai or gameOver takes it away.
void RoomLayer::showQiankundai()
{
    if (m_result.xijin.owner == 0 || m_result.winnerPos < 0) {
        return;
    }
    const engine::Point winner = anchorOf(m_result.winnerPos);
    const TableRules::ResultOffsets offsets = TableRules::resultOffsets(m_result.winnerPos);
    const TableRules::BagTurn turn = TableRules::bagTurn(m_result.flyType);
    // Stored before the picture is loaded, because showCoinMove aims at the mouth even if the bag
    // cannot be drawn. This step must therefore come before the coin flight.
    m_result.bagMouth = turn.mouth;
    if (engine::Sprite* bag = engine::Sprite::create(TableRules::bagPicture(m_result.xijin.star, m_result.xijin.starLevel))) {
        bag->setPosition(winner + offsets.bag);
        bag->setOpacity(0);
        addChild(bag, kBagZ, kBagTag);
        // One pulse takes a second. After the half-second fade-in, three of them end 3.5 seconds
        // from the start.
        engine::Action* pulse = engine::Sequence::create({ engine::ScaleTo::create(0.5f, 1.5f), engine::ScaleTo::create(0.5f, 1.0f) });
        bag->runAction(engine::Spawn::create({
            engine::RotateTo::create(0.1f, turn.degrees),
            engine::Sequence::create({ engine::FadeIn::create(0.5f), engine::Repeat::create(pulse, 3) }),
        }));
    }
    if (engine::Sprite* greed = engine::Sprite::create("ui/Card_tanlang.png")) {
        greed->setPosition(winner + offsets.mark);
        addChild(greed, kBagZ + 1, kGreedTag);
        greed->runAction(engine::Sequence::create({ engine::Delay::create(4.0f), engine::RemoveSelf::create() }));
    }
}

// The saving sound is tied to the bag's presence, so nothing is heard when gameOver has already
// removed it.
void RoomLayer::removeQiankundai()
{
    if (engine::Node* bag = getChildByTag(kBagTag)) {
        playEffect(kGoldSaveEffect);
        bag->stopAllActions();
        removeChild(bag);
    }
}

// Puts the shield at the loser if a fangyu card was played, fixes where the coins land and starts
// the timer that releases them in waves through flyCoin.
void RoomLayer::showCoinMove()
{
    if (m_result.fangyu.owner != 0 && m_result.loserPos >= 0) {
        const engine::Point loser = anchorOf(m_result.loserPos);
        engine::Node* holder = engine::Node::create();
        holder->setPosition(loser + kFangyuOffset);
        // The turn belongs to the holder, so the animation can sit at the holder's origin for
        // every seat.
        holder->setRotation(kFangyuTurn[m_result.loserPos]);
        if (engine::SpriteBatch* shield = AnimationManager::GetInstance()->createAnimation("Animation/fangyu",
                "fangyu" + std::to_string(m_result.fangyu.star), 21, 0.1f, engine::Point(0, 0), 0)) {
            holder->addChild(shield);
        }
        // The holder stays until the coin totals are shown, while the small mark above it removes
        // itself after four seconds.
        addChild(holder, 0, kFangyuTag);
        if (engine::Sprite* mark = engine::Sprite::create("ui/Card_hudun.png")) {
            mark->setPosition(loser + TableRules::resultOffsets(m_result.loserPos).mark);
            addChild(mark, 1, kShieldTag);
            mark->runAction(engine::Sequence::create({ engine::Delay::create(4.0f), engine::RemoveSelf::create() }));
        }
    }
    const bool xijin = m_result.xijin.owner != 0;
    m_result.coinsPerWave = xijin ? TableRules::kCoinsPerWaveXijin : TableRules::kCoinsPerWave;
    if (m_result.winnerPos >= 0) {
        const engine::Point winner = anchorOf(m_result.winnerPos);
        // With a xijin card the coins fly into the mouth of the bag, otherwise to a fixed offset:
        // an anchor at (100, 300) gives (155, 316).
        m_result.coinTarget = xijin
            ? winner + TableRules::resultOffsets(m_result.winnerPos).bag + m_result.bagMouth
            : winner + kPlainCoinTarget;
    }
    m_result.wavesDone = 0;
    schedule(schedule_selector(RoomLayer::flyCoin), TableRules::kWaveInterval);
}

// Releases one wave per tick. The counter starts at 0 and the test is greater than, so kLastWave +
// 1 waves leave: a value of 5 would give six waves, and the seventh tick would stop the timer.
void RoomLayer::flyCoin(float)
{
    if (m_result.wavesDone > TableRules::kLastWave) {
        unschedule(schedule_selector(RoomLayer::flyCoin));
        // The last wave needs 0.6 seconds to arrive, so one second lets it land before the totals
        // appear.
        scheduleOnce(schedule_selector(RoomLayer::finishCoinFlight), 1.0f);
        return;
    }
    ++m_result.wavesDone;
    // Without both seats the ticks are still counted, so the totals follow at the usual time
    // although no coin flies.
    if (m_result.winnerPos < 0 || m_result.loserPos < 0) {
        return;
    }
    const engine::Point origin = TableRules::coinOrigin(m_result.flyType, anchorOf(m_result.loserPos));
    engine::RandomSource& random = engine::RandomSource::shared();
    for (int i = 0; i < m_result.coinsPerWave; ++i) {
        // Drawn in separate statements because the order in which arguments are evaluated is not
        // fixed, and the two values would otherwise be drawn in an unspecified order.
        const float rx = random.uniform();
        const float ry = random.uniform();
        engine::Node* coin = engine::Node::create();
        coin->setPosition(TableRules::coinStart(m_result.flyType, i, origin, rx, ry));
        if (engine::ParticleEmitter* stars = engine::ParticleEmitter::create("particles/Star.plist")) {
            coin->addChild(stars);
        }
        if (engine::SpriteBatch* spin = AnimationManager::GetInstance()->createAnimation(
                "Animation", "flyCoin", 12, 0.1f, engine::Point(0, 0), AnimationManager::kForeverAbove + 1)) {
            coin->addChild(spin);
        }
        addChild(coin, kCoinZ, kCoinTag);
        // Stars and spin are children of the coin and disappear with it when it removes itself at
        // the target.
        coin->runAction(engine::Sequence::create(
            { engine::MoveTo::create(kCoinFlightSeconds, m_result.coinTarget), engine::RemoveSelf::create() }));
    }
    playEffect(kGoldFlyEffect);
}

void RoomLayer::finishCoinFlight(float)
{
    // After a game over the bag is already gone, and the coins were shown by the catch-up.
    if (m_result.xijin.owner != 0) {
        removeQiankundai();
    }
    showCoinCountValue();
}

// Shows the coins won and lost, removes the shield and updates the seats. The flag lets this
// happen once per result, whether the flight or keepAnimation gets there first.
void RoomLayer::showCoinCountValue()
{
    if (m_result.coinsShown) {
        return;
    }
    m_result.coinsShown = true;
    if (m_result.winnerPos >= 0) {
        const engine::Point at = m_result.winnerPos == 2
            ? kRightWinnerMarker
            : anchorOf(m_result.winnerPos) + kSeatMarkerOffset;
        riseMarker(at, kPlusPicture, kCoinLook, m_result.winnerAmount, 1.0f);
    }
    if (m_result.loserPos >= 0) {
        riseMarker(anchorOf(m_result.loserPos) + kSeatMarkerOffset, kMinusPicture, kCoinLook, m_result.loserAmount,
            1.0f);
    }
    removeAllTagged(this, kFangyuTag);
    for (const auto& entry : m_seats) {
        entry.second->setPlayerCoin();
    }
    offerBuyCoin();
}

// Offers to buy coins when the own player can no longer pay the entry fee: with a fee of 500, 499
// coins lead on and 500 do not. A set zeroHappyCoin or a dialog already on the layer also ends it.
void RoomLayer::offerBuyCoin()
{
    DataManager* store = DataManager::GetInstance();
    if (store->self.coins >= store->hallInfo.entryFee || store->zeroHappyCoin || getChildByTag(kBuyCoinTag) != nullptr) {
        return;
    }
    // The store is changed only if the dialog really opened.
    if (openBuyCoin()) {
        store->happyCoinByte = -1;
        ViewManager::GetInstance()->loadEnd();
    }
}

// Shows the change of charm: a winner's panel flies from the middle of the table to the charm
// label, a loser's from the label to the middle. The flag is set before any condition, so
// keepAnimation does not repeat the step even when no panel was shown.
void RoomLayer::calcCharmResult()
{
    m_result.charmShown = true;
    const DataManager* store = DataManager::GetInstance();
    const bool outcome = m_result.ownOutcome == 1 || m_result.ownOutcome == 2;
    if (seatOf(store->self.userId) != nullptr && outcome && m_result.charmChange > 0) {
        const bool won = m_result.ownOutcome == 1;
        if (auto* sign = m_pPaneJinbei->findAs<engine::ImageView>("imgSign")) {
            sign->loadTexture(won ? kPlusPicture : kMinusPicture);
        }
        if (auto* amount = m_pPaneJinbei->findAs<engine::AtlasLabelWidget>("lblJinbei")) {
            amount->setStringValue(std::to_string(m_result.charmChange));
        }
        // An earlier run may still be moving the panel, and a finished one left it at opacity 0,
        // so both are reset before it starts again.
        m_pPaneJinbei->stopAllActions();
        m_pPaneJinbei->setOpacity(255);
        if (won) {
            m_pPaneJinbei->setPosition(kCharmMiddle);
            m_pPaneJinbei->runAction(
                engine::Sequence::create({ engine::MoveTo::create(0.8f, kCharmLabel), engine::FadeTo::create(0, 0) }));
        } else {
            m_pPaneJinbei->setPosition(kCharmLabel);
            m_pPaneJinbei->runAction(
                engine::Sequence::create({ engine::MoveTo::create(0.5f, kCharmMiddle), engine::FadeOut::create(1.0f) }));
        }
    }
    // The label is refreshed even when the panel was skipped.
    setCharmValue();
}

void RoomLayer::setCharmValue()
{
    m_pCharmValue->setStringValue(std::to_string(DataManager::GetInstance()->self.charm));
    playCharmLevelupAnimation();
}

// Plays when the level stored by gameOpen is below the present one: 4 before and 5 now plays it, 5
// and 5 does not.
void RoomLayer::playCharmLevelupAnimation()
{
    const DataManager* store = DataManager::GetInstance();
    auto own = store->roomPlayers.find(store->self.userId);
    if (own == store->roomPlayers.end() || m_result.ownLevelBefore >= own->second.level) {
        return;
    }
    engine::Sprite* levelUp = engine::Sprite::create("ui/room_levelup.png");
    if (levelUp == nullptr) {
        return;
    }
    const engine::Size size = levelUp->getContentSize();
    // The height moves the picture up by half its size: a height of 60 gives y 335.
    levelUp->setPosition(engine::Point(480, 320 - 15 + size.height / 2));
    levelUp->setOpacity(0);
    levelUp->setScale(0.5f);
    addChild(levelUp, kLevelUpZ);
    // The steps add up to 3.5 seconds, after which the picture removes itself.
    levelUp->runAction(engine::Sequence::create({
        engine::Spawn::create({ engine::FadeIn::create(0.8f), engine::ScaleTo::create(0.8f, 1.5f) }),
        engine::ScaleTo::create(0.4f, 0.8f),
        engine::ScaleTo::create(0.4f, 1.0f),
        engine::Delay::create(0.9f),
        engine::FadeOut::create(1.0f),
        engine::RemoveSelf::create(),
    }));
    // The sparks are children of the picture, so these points are in its own coordinates: a width
    // of 200 puts them at x -10 and 210. They go after 2 seconds, before the picture does.
    for (const engine::Point& at : { engine::Point(-10, size.height - 20), engine::Point(size.width + 10, size.height - 20) }) {
        if (engine::ParticleEmitter* sparks = engine::ParticleEmitter::create("particles/Charm.plist")) {
            sparks->setScale(0.5f);
            sparks->setPosition(at);
            levelUp->addChild(sparks);
            sparks->runAction(engine::Sequence::create({ engine::Delay::create(2.0f), engine::RemoveSelf::create() }));
        }
    }
}

// ---------------------------------------------------------------- game over

void RoomLayer::gameOver(const GameOverResponse&)
{
    // The callback that would end the drinking sound is among the actions cancelled below, so the
    // sound has to be stopped directly.
    stopDrinkEffect();
    // The timeline ends wherever it is; a coin flight under way is a timer and goes on.
    stopAllActions();
    // The counting dice run their own actions, which stopping the layer's does not reach. Left
    // running, they would go on raising the count and playing its sound.
    if (m_pCountGroup->isVisible()) {
        for (const auto& entry : m_seats) {
            for (engine::Widget* die : entry.second->getDiceLayer()->childWidgets()) {
                die->stopAllActions();
            }
        }
        m_pCountGroup->setVisible(false);
    }
    // The tag of the drunkenness marker is not in this list, so a marker already rising is left to
    // finish.
    for (int tag : { kBottleTag, kDrinkTag, kJiunuTag, kBagTag, kGreedTag, kFangyuTag, kShieldTag, kCoinTag }) {
        removeAllTagged(this, tag);
    }
    // The timeline may have been cut before updatePlayer, which would have given the bar back.
    setBarActive(true);
    // This comes last, so that what it adds is not swept away by the removal above.
    keepAnimation();
}

// Shows the own player what the cut timeline had not reached, using the shown flags to tell which
// parts are left. Each flag is set as its part is shown, so nothing appears twice. A player who
// neither won nor lost gets no catch-up.
void RoomLayer::keepAnimation()
{
    const int outcome = m_result.ownOutcome;
    if (outcome != 1 && outcome != 2) {
        return;
    }
    const bool won = outcome == 1;
    // The drunkenness belongs to the loser, so a winner skips this part.
    if (!m_result.drinkShown && !won) {
        m_result.drinkShown = true;
        riseMarker(kLateDrunkMarker, kDrunkPicture, kDrunkLook, m_result.drunkIncrease, 2.0f, kDrunkMarkerTag);
        for (const auto& entry : m_seats) {
            entry.second->refreshPlayer();
        }
    }
    if (!m_result.coinsShown) {
        // A coin timer may still be running; with this set, its finishCoinFlight ends in
        // showCoinCountValue without showing the totals again.
        m_result.coinsShown = true;
        riseMarker(kLateCoinMarker, won ? kPlusPicture : kMinusPicture, kCoinLook,
            won ? m_result.winnerAmount : m_result.loserAmount, 1.0f);
        removeAllTagged(this, kFangyuTag);
        for (const auto& entry : m_seats) {
            entry.second->setPlayerCoin();
        }
        offerBuyCoin();
    }
    if (!m_result.charmShown && m_result.charmChange > 0) {
        m_result.charmShown = true;
        riseMarker(kLateCharmMarker, won ? kPlusPicture : kMinusPicture, kCoinLook, m_result.charmChange, 1.0f);
        setCharmValue();
    }
    // These are exactly the types cardUseOf knows, so the pointer below is not null. Adding a type
    // here requires a case there.
    for (int type : { kXijinType, kFangyuType, kZuijiuType }) {
        const CardUse* use = cardUseOf(type);
        if (use->owner == 1 && !use->effectShown) {
            playUseCardAnimatin(type);
        }
    }
}
