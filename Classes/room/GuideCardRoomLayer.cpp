/*
 * Plays the card tutorial as a script of numbered steps at a table with an opponent and the
 * player. init seats both and starts the opponent's bid, and guidePlayerCall then plays the
 * current step. playStep arranges the screen for steps 200 to 206: some wait for a button, others
 * block touches while a timeline runs and ends in advance(). The card bar is built before the
 * script starts, because the card animations look their pictures up in it. The pointer, the drink
 * sound and the bag's offset are kept in members, since one step or callback sets them and a later
 * one uses them.
 */
#include "room/GuideCardRoomLayer.h"

#include "data/GameResManager.h"
#include "engine/AtlasLabel.h"
#include "engine/CallFunc.h"
#include "engine/Delay.h"
#include "engine/FadeIn.h"
#include "engine/Make.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/ParticleEmitter.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/WidgetGroup.h"
#include "framework/MusicManager.h"
#include "room/GuideCardPlayerLayer.h"
#include "room/GuideCardSimpleAnimationManager.h"
#include "widgets/PlayerGuideLayer.h"

namespace {

const char* const kOpenPointer = "ui/DH_06.png";

constexpr int kSelectEffect = 21;
constexpr int kDrinkEffect = 30;
constexpr int kGoldSaveEffect = 18;

// Used for the bids of both seats and for the count after opening, so these agree.
constexpr int kOpponentFace = 4;
// The opponent bids 2 s after the start; step 200 runs 1 s later.
constexpr float kOpponentDelay = 2.0f;
constexpr float kFirstStepDelay = 1.0f;
constexpr float kCallAnswerDelay = 1.0f;

// The open timeline: 1 s, the count; 3 s, the result; 2 s, the drink card.
constexpr float kCountAfter = 1;
constexpr float kResultAfter = 3;
constexpr float kCardAfter = 2;

// A card spent: stars for 1.5 s, a minus one rising 20 points in 2 s, a bounce of 10 points.
const char* const kCardParticles = "particles/mofaka.plist";
constexpr float kCardParticleSeconds = 1.5f;
const char* const kMinusPicture = "ui/Card_Minus.png";
const char* const kMinusDigits = "pic/Card_shuzi.png";
constexpr float kMinusAbove = 30;
constexpr float kMinusGap = 10;
constexpr float kMinusRise = 2.0f;
constexpr float kBounce = 10;
constexpr float kBounceSeconds = 0.5f;

// The drink: a bottle flies over the opponent, who drinks for 2 s; 2 s later the gold card acts.
const engine::Point kDrinkNodeAt(510, 519);
const char* const kBottlePicture = "Animation/emo/Card_jiu1.png";
const engine::Point kBottleFrom(428, 164);
const engine::Point kBottleTo(500, 504);
constexpr float kBottleFlight = 0.5f;
constexpr float kBottleTurnBack = 0.1f;
constexpr int kDrinkFrames = 3;
constexpr float kDrinkFrameTime = 0.1f;
// Three frames of 0.1 s run five times take 1.5 s, which fits within the 2 s of drinking.
constexpr int kDrinkRuns = 5;
constexpr float kDrinkSeconds = 2;
constexpr float kGoldCardAfter = 2;

// The coin bag by the player, and the greed mark above it for 7 s.
const char* const kBagPicture = "Animation/qiankundai/daizi1_1.png";
const engine::Point kBagAt(438, 139);
const char* const kGreedPicture = "ui/Card_tanlang.png";
const engine::Point kGreedAt(438, 304);
constexpr float kGreedSeconds = 7;
// Added to kBagAt, which makes (443, 199) the point the coins fly to.
const engine::Point kBagMouth(5, 60);

// The coin flight: four coins a tick into the bag, eleven ticks, the last coin of each from the
// opponent's other side; the bag goes 1 s after the ticks.
constexpr float kCoinTick = 0.15f;
constexpr int kCoinTicks = 11;
constexpr int kCoinsPerTick = 4;
constexpr float kCoinSeconds = 0.6f;
constexpr float kBagGoesAfter = 1.0f;

// Step 205: 2 s, the bag; 1 s, the coins; 8 s, the next step.
constexpr float kBagAfter = 2;
constexpr float kFlightAfter = 1;
constexpr float kCoinsEndAfter = 8;

} // namespace

GuideCardRoomLayer* GuideCardRoomLayer::create()
{
    return engine::make<GuideCardRoomLayer>();
}

GuideCardRoomLayer::GuideCardRoomLayer()
    : GuideTableLayer(kFirstStep, kEndStep, kDoneProgress)
{
}

GuidePlayerLayer* GuideCardRoomLayer::makeSeatView()
{
    return GuideCardPlayerLayer::node();
}

engine::SpriteBatch* GuideCardRoomLayer::createAnimation(const std::string& folder, const std::string& name,
    int frames, float delay, const engine::Point& point, int repeat)
{
    return GuideCardSimpleAnimationManager::GetInstance()->createAnimation(
        folder, name, frames, delay, point, repeat);
}

// ---------------------------------------------------------------- building

bool GuideCardRoomLayer::init()
{
    if (!BaseLayer::init() || !buildTable()) {
        return false;
    }
    buildCardBar();

    // The two hands hold two fours in all, both the opponent's, while guidePlayerCall bids six
    // fours. Keep the hands and that bid in step, or the count no longer fits the script.
    if (!seatPlayers({ fixedOpponent(kAmount, { 2, 2, 3, 4, 4 }), fixedSelf(0, { 3, 3, 6, 6, 6 }) })) {
        return false;
    }
    // The text box waits for step 202.
    showBox(false);

    startGame();
    runAction(engine::Sequence::create(
        { engine::Delay::create(kOpponentDelay), engine::CallFunc::create([this] { guidePlayerCall(); }) }));
    // Without a rectangle the filter takes every touch until step 200.
    return addTouchFilter();
}

// Fills the bar in the order of the card kinds and records which slot holds which type, for
// cardPicture to use later. If a type came twice, the later slot would win.
void GuideCardRoomLayer::buildCardBar()
{
    const auto& kinds = GameResManager::getInstance()->getCardKindList();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Slots count from 1, so the first kind gets slot 1 and cardSlot can use 0 for an absent
        // type.
        const int slot = static_cast<int>(i) + 1;
        const int type = kinds[i]->getCardTypeId();
        // Recorded even when the bar has no picture for the slot; cardPicture then finds the slot
        // but still returns null.
        m_cardSlots[type] = slot;
        if (engine::Widget* card = barCard(slot)) {
            // The count gets kCardCountTag, by which playUseCardAnimatin finds it again.
            markTutorialCard(card, type, kCardCountTag);
            card->setVisible(true);
            card->setTag(slot);
        }
    }
}

int GuideCardRoomLayer::cardSlot(int cardType) const
{
    auto found = m_cardSlots.find(cardType);
    return found != m_cardSlots.end() ? found->second : 0;
}

// Null when the type has no slot or the slot has no picture, so callers must check.
engine::Widget* GuideCardRoomLayer::cardPicture(int cardType) const
{
    const int slot = cardSlot(cardType);
    return slot > 0 ? barCard(slot) : nullptr;
}

// ---------------------------------------------------------------- the script

void GuideCardRoomLayer::rightBubbleStep()
{
    // Shared by steps 202 and 204: text in the right bubble, with the next button let through the
    // touch filter.
    setBubble(kBubbleRight);
    placeBox(engine::Point(50, 100));
    showBox(true);
    nudgeText(engine::Point(5, 10));
    nudgeNext(engine::Point(0, 15));
    showNext(true);
    setNextTouchable(true);
    letThrough(m_pNext);
    m_pCall->setTouchEnabled(false);
}

// Steps 200, 202, 204 and 206 leave a button open and wait. Steps 201, 203 and 205 let nothing
// through and move on by a timeline, so a timeline that never reached advance() would leave the
// player stuck. A step outside the script changes nothing.
void GuideCardRoomLayer::playStep(int step)
{
    switch (step) {
    case 200: {
        showBox(false);
        m_pControlGroup->setVisible(true);
        m_pControlGroup->setTouchEnabled(true);
        letThrough(m_pOpen);
        engine::Sprite* pointer = m_pointer.get();
        // This step can play again, as gameCall leads back here without advancing; the pointer
        // already there is then reused instead of adding a second.
        if (pointer == nullptr) {
            pointer = makePointer(kOpenPointer, m_pControlGroup, m_pOpen->getZOrder(), kPointerTag);
            m_pointer.reset(pointer);
        }
        pointAt(pointer, m_pOpen, engine::Point(40, 2), true);
        break;
    }
    // Just clears the screen for the opening: gameOpen, which advances to this step, runs the
    // timeline that leads to 202.
    case 201:
        // The pointer shares its tag with the controls' root: it goes by itself, not by tag.
        if (engine::Sprite* pointer = m_pointer.get()) {
            pointer->removeFromParent();
        }
        m_pointer.reset(nullptr);
        letThroughNothing();
        break;
    case 202:
        rightBubbleStep();
        placeTail(engine::Point(-12, 3));
        showTail(true);
        break;
    case 203:
        showBox(false);
        setNextTouchable(false);
        letThroughNothing();
        // Ends in advance() once the gold card has bounced, which leads to step 204.
        playDrinkAnimatin();
        break;
    case 204:
        rightBubbleStep();
        break;
    case 205:
        showBox(false);
        setNextTouchable(false);
        letThroughNothing();
        // Each delay counts from the entry before it: the bag comes at 2 s, the coins at 3 s and
        // the next step at 11 s. The bag must come before the coins, because showQiankundai sets
        // the offset that showCoinMove aims at.
        runTimeline({
            { kBagAfter, [this] { showQiankundai(); } },
            { kFlightAfter, [this] { showCoinMove(); } },
            { kCoinsEndAfter, [this] { advance(); } },
        });
        break;
    case 206: {
        setBubble(kBubbleDown);
        const engine::Size bubble = bubbleSize();
        // Centres the bubble 30 points above (480, 320). A bubble of 400 x 200 is placed at (280,
        // 250).
        placeBox(engine::Point(480 - bubble.width / 2, 320 - bubble.height / 2 + 30));
        showBox(true);
        placeTail(engine::Point(2, 10));
        showTail(true);
        nudgeText(engine::Point(-8, 15));
        nudgeNext(engine::Point(-5, -15));
        showNext(true);
        setNextTouchable(true);
        letThrough(m_pNext);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- handlers

void GuideCardRoomLayer::gameOpen()
{
    // Advances first, so step 201 removes the pointer and blocks touches before the dice are
    // shown; the open button cannot be tapped again during the timeline.
    advance();
    showPlayerOpen();
    // The delays add up: the count starts at 1 s, the result shows at 4 s and the drink card acts
    // at 6 s. Its bounce takes 1 s more, so step 202 comes at about 7 s.
    runTimeline({
        { kCountAfter, [this] { startCountDice(kOpponentFace); } },
        { kResultAfter, [this] { showWinAndLose(); } },
        { kCardAfter, [this] { playUseCardAnimatin(kZuijiuType, [this] { advance(); }); } },
    });
}

void GuideCardRoomLayer::gameCall()
{
    // Shows the count as it stands and raises it afterwards, so the player's next bid is one
    // higher. The count rises even without a seat to show it.
    if (GuidePlayerLayer* player = seatAt(kPlayerSeat)) {
        player->showNowCall(m_nScriptCount, kOpponentFace, false);
    }
    ++m_nScriptCount;
    // The opponent answers after 1 s, and guidePlayerCall plays the current step again, since
    // nothing here advances the script.
    runAction(engine::Sequence::create({ engine::Delay::create(kCallAnswerDelay),
        engine::CallFunc::create([this] { guidePlayerCall(); }) }));
}

// Gives a sound and nothing else: the bid in gameCall takes its count from m_nScriptCount and its
// face from kOpponentFace.
void GuideCardRoomLayer::selectDiceNumber(engine::Widget*)
{
    playEffect(kSelectEffect);
}

void GuideCardRoomLayer::selectDicePoint(engine::Widget*)
{
    playEffect(kSelectEffect);
}

void GuideCardRoomLayer::enterMission()
{
    click();
}

void GuideCardRoomLayer::getGuideReward()
{
    click();
    m_pMissionGroup->setVisible(false);
}

// ---------------------------------------------------------------- the game

void GuideCardRoomLayer::guidePlayerCall()
{
    // The opponent bids the same six fours at each call, whatever count the player has reached.
    if (GuidePlayerLayer* opponent = seatAt(kOpponentSeat)) {
        opponent->showNowCall(6, kOpponentFace, false);
    }
    m_pSelectBg->setVisible(false);
    if (GuidePlayerLayer* player = seatAt(kPlayerSeat)) {
        player->closeNowCall();
    }
    runAction(engine::Sequence::create({ engine::Delay::create(kFirstStepDelay),
        engine::CallFunc::create([this] { playCurrentGuide(); }) }));
}

// Shows a card being spent and runs then when the bounce ends, 1 s after the call. Callers pass
// advance() in it, so it has to run on both paths, with the card's picture or without.
void GuideCardRoomLayer::playUseCardAnimatin(int cardType, std::function<void()> then)
{
    engine::Widget* card = cardPicture(cardType);
    if (card == nullptr) {
        // A bar without the card still moves the script on after the bounce's time.
        runAction(engine::Sequence::create(
            { engine::Delay::create(2 * kBounceSeconds), engine::CallFunc::create(std::move(then)) }));
        return;
    }
    // The stars and the minus one are placed in this layer, not in the bar, so the card's world
    // position is converted to the layer's coordinates.
    const engine::Point at = convertToNodeSpace(card->worldPosition());
    if (engine::ParticleEmitter* stars = engine::ParticleEmitter::create(kCardParticles)) {
        stars->setPosition(at);
        addChild(stars, 1);
        stars->runAction(engine::Sequence::create(
            { engine::Delay::create(kCardParticleSeconds), engine::RemoveSelf::create() }));
    }
    riseMarker(engine::Point(at.x, at.y + kMinusAbove), kMinusPicture, nullptr, 0, "1", kMinusDigits, 20, 29,
        kMinusGap, kMinusRise);
    // The new count is a fixed "4" from the script, not worked out from the number shown before.
    for (engine::Node* node : card->nodes()) {
        if (node->getTag() == kCardCountTag) {
            if (auto* count = dynamic_cast<engine::AtlasLabel*>(node)) {
                count->setString("4");
            }
        }
    }
    // Moves up 10 points and down 10 again, so the card ends where it began. The minus one rises
    // for 2 s and can still be seen when then runs.
    card->runAction(engine::Sequence::create({
        engine::MoveBy::create(kBounceSeconds, engine::Point(0, kBounce)),
        engine::MoveBy::create(kBounceSeconds, engine::Point(0, -kBounce)),
        engine::CallFunc::create(std::move(then)),
    }));
}

// Runs step 203 on delays that add up: the drink starts at 0.6 s, the sound stops at 2.6 s and the
// gold card acts at 4.6 s. Its bounce ends at about 5.6 s, when the script advances.
void GuideCardRoomLayer::playDrinkAnimatin()
{
    engine::Node* marker = engine::Node::create();
    marker->setPosition(kDrinkNodeAt);
    addChild(marker, 1, kDrinkNodeTag);
    // Holds the marker by a bare pointer, so the marker must stay a child of this layer until the
    // drink has started.
    auto drink = [this, marker] {
        // The marker's tag is part of the animation's name, so changing kDrinkNodeTag also changes
        // which frames are asked for.
        engine::SpriteBatch* frames
            = createAnimation("Animation/emo", "Card_dh" + std::to_string(marker->getTag()), kDrinkFrames,
                kDrinkFrameTime, engine::Point(0, 0), kDrinkRuns);
        if (frames != nullptr) {
            marker->addChild(frames);
        }
        // The handle is kept so that stopDrinkEffect can end the sound 2 s later.
        m_drinkSound = MusicManager::GetInstance()->playEffect(kDrinkEffect, true);
    };
    engine::Sprite* bottle = engine::Sprite::create(kBottlePicture);
    std::vector<engine::Action*> flight;
    if (bottle != nullptr) {
        bottle->setPosition(kBottleFrom);
        addChild(bottle, 1);
        // One full turn during the 0.5 s flight, then 0.1 s back to upright; together they match
        // the delay before the drink.
        bottle->runAction(engine::Sequence::create({
            engine::Spawn::create({ engine::MoveTo::create(kBottleFlight, kBottleTo),
                engine::RotateBy::create(kBottleFlight, 360) }),
            engine::RotateTo::create(kBottleTurnBack, 0),
            engine::RemoveSelf::create(),
        }));
    }
    // The layer keeps the time, so the drink follows the bottle even when its picture is missing.
    runTimeline({
        { kBottleFlight + kBottleTurnBack, drink },
        { kDrinkSeconds,
            [this] {
                stopDrinkEffect();
                showDrunkCut();
            } },
        { kGoldCardAfter, [this] { playUseCardAnimatin(kXijinType, [this] { advance(); }); } },
    });
}

// A handle of 0 means no drink sound is held. Clearing it after the stop makes a second call do
// nothing.
void GuideCardRoomLayer::stopDrinkEffect()
{
    if (m_drinkSound != 0) {
        MusicManager::GetInstance()->stopEffect(m_drinkSound);
        m_drinkSound = 0;
    }
}

void GuideCardRoomLayer::showQiankundai()
{
    if (engine::Sprite* bag = engine::Sprite::create(kBagPicture)) {
        bag->setPosition(kBagAt);
        // Starts transparent for the fade of 0.5 s. Three swells of 1 s follow, so the bag is
        // still pulsing when the coins start 1 s after it appears.
        bag->setOpacity(0);
        // The tag is how finishCoinFlight finds the bag to remove it.
        addChild(bag, kBagZ, kBagTag);
        bag->runAction(engine::Sequence::create({
            engine::FadeIn::create(0.5f),
            engine::Repeat::create(engine::Sequence::create({ engine::ScaleTo::create(0.5f, 1.5f),
                                       engine::ScaleTo::create(0.5f, 1.0f) }),
                3),
        }));
        // A separate action, so the tilt of 10 degrees happens during the fade rather than after
        // the swells.
        bag->runAction(engine::RotateBy::create(0.1f, 10));
    }
    if (engine::Sprite* greed = engine::Sprite::create(kGreedPicture)) {
        greed->setPosition(kGreedAt);
        addChild(greed, kBagZ + 1);
        greed->runAction(
            engine::Sequence::create({ engine::Delay::create(kGreedSeconds), engine::RemoveSelf::create() }));
    }
    // Set even when a picture is missing, so the coins still have their target.
    m_bagOffset = kBagMouth;
}

void GuideCardRoomLayer::showCoinMove()
{
    const engine::Point mouth(kBagAt.x + m_bagOffset.x, kBagAt.y + m_bagOffset.y);
    startCoinFlight({ kCoinTick, kCoinTicks, kCoinsPerTick, kCoinSeconds, mouth, true, kBagGoesAfter });
}

// Ends the coin flight. A bag whose picture never loaded is skipped, but the sound and the coin
// value still follow.
void GuideCardRoomLayer::finishCoinFlight(float)
{
    if (engine::Node* bag = getChildByTag(kBagTag)) {
        bag->removeFromParent();
    }
    playEffect(kGoldSaveEffect);
    showCoinCountValue(kAmount, kAmount, 0);
}
