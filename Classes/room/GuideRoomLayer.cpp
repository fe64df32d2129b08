/*
 * Plays a scripted dice round as a chain of numbered steps, from the ready prompt through two bids
 * and the opening to the mission reward and a tour of the card bar. playStep dresses the table for
 * one step and tells the touch filter which control may be pressed; that control's handler does
 * the game work and calls advance to reach the next step. Where the player only waits, a delayed
 * call or the open timeline advances instead. The handlers share the last bid, the chosen count
 * and face, and the scripted count, and nextTrun clears the choice before each turn of the player.
 */
#include "room/GuideRoomLayer.h"

#include "data/GameResManager.h"
#include "engine/Accelerometer.h"
#include "engine/CallFunc.h"
#include "engine/Delay.h"
#include "engine/ImageView.h"
#include "engine/JumpBy.h"
#include "engine/LabelWidget.h"
#include "engine/Make.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/WidgetGroup.h"
#include "room/GuidePlayerLayer.h"
#include "room/GuideSimpleAnimationManager.h"
#include "widgets/PlayerGuideLayer.h"

#include <cmath>

namespace {

const char* const kReadyPointer = "ui/DH_07.png";
const char* const kNumberPointer = "ui/DH_04.png";
const char* const kCallPointer = "ui/DH_02.png";
const char* const kOpenPointer = "ui/DH_06.png";
const char* const kMissionPointer = "ui/DH_04.png";
const char* const kArrowPicture = "pic/xin_jiantou.png";
// The three pointers of the bidding controls wait hidden behind them.
constexpr int kControlPointerZ = -1;

const char* const kXiaozaiBadge = "ui/room_xiaozai.png";
constexpr float kBadgeInset = 20;
const engine::Color3B kAllowed(255, 255, 255);
const engine::Color3B kForbidden(131, 131, 131);

constexpr int kOrderEffect = 12;
constexpr int kSelectEffect = 21;

// The open timeline: 1 s, the count; 4 s, the result; 2 s, the drink; 2 s, the coins; 5 s, the next step.
constexpr float kCountAfter = 1;
constexpr float kResultAfter = 4;
constexpr float kDrinkAfter = 2;
constexpr float kCoinsAfter = 2;
// The coins launch for about 8 x 0.15 = 1.2 s and the labels follow 1 s later, about 2.2 s in all,
// so 5 s let the flight finish before the mission step covers the table. Lengthening the flight
// means checking this wait too.
constexpr float kOpenEndAfter = 5;

// The coin flight: two coins a tick from near the opponent to the player, eight ticks.
constexpr float kCoinTick = 0.15f;
// Eight ticks of two coins launch 16 coins.
constexpr int kCoinTicks = 8;
constexpr int kCoinsPerTick = 2;
constexpr float kCoinSeconds = 1.0f;
const engine::Point kCoinTarget(433, 130);
// The coin labels change 1 s after the ticks.
constexpr float kLabelsAfter = 1.0f;
constexpr int kCoinAmount = 1000;

// The opponent bids 1 s after the player.
constexpr float kOpponentDelay = 1.0f;

// The mission box's arrow jumps 20 points twice a second.
constexpr float kArrowJump = 20;
constexpr float kArrowJumpSeconds = 0.5f;

} // namespace

GuideRoomLayer* GuideRoomLayer::create()
{
    return engine::make<GuideRoomLayer>();
}

GuideRoomLayer::GuideRoomLayer()
    : GuideTableLayer(kFirstStep, kEndStep, kDoneProgress)
{
}

GuidePlayerLayer* GuideRoomLayer::makeSeatView()
{
    return GuidePlayerLayer::node();
}

engine::SpriteBatch* GuideRoomLayer::createAnimation(const std::string& folder, const std::string& name,
    int frames, float delay, const engine::Point& point, int repeat)
{
    return GuideSimpleAnimationManager::GetInstance()->createAnimation(
        folder, name, frames, delay, point, repeat);
}

// ---------------------------------------------------------------- building

bool GuideRoomLayer::init()
{
    if (!BaseLayer::init() || !buildTable()) {
        return false;
    }
    // Needs buildTable to have run, since it works on the marks and face buttons of the bidding
    // controls.
    resetSelection();
    buildCardBar();

    // Between them the two hands hold four fours, three with the opponent and one with the player,
    // and no ones. Changing a die changes what the scripted bids are measured against.
    if (!seatPlayers({ fixedOpponent(1000, { 3, 4, 4, 4, 6 }), fixedSelf(1000, { 4, 5, 5, 6, 6 }) })) {
        return false;
    }
    showReady();

    // These pointers are children of the bidding controls, so they can be seen only while that
    // group is visible. The steps move and hide the same three sprites instead of making new ones.
    m_pNumberPointer = makePointer(kNumberPointer, m_pControlGroup, kControlPointerZ);
    m_pCallPointer = makePointer(kCallPointer, m_pControlGroup, kControlPointerZ);
    m_pOpenPointer = makePointer(kOpenPointer, m_pControlGroup, kControlPointerZ);
    // The filter has to exist before the first step runs, because each step that waits for a touch
    // sets what it lets through.
    if (!addTouchFilter()) {
        return false;
    }
    roomPlayGuide(kFirstStep);
    return true;
}

// Slots are 1-based while the kinds are 0-based: kind 0 goes to slot 1 and gets the tag
// kCardBarTagBase + 0. A slot that is missing or is not an image is passed over.
void GuideRoomLayer::buildCardBar()
{
    const auto& kinds = GameResManager::getInstance()->getCardKindList();
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (auto* card = dynamic_cast<engine::ImageView*>(barCard(static_cast<int>(i) + 1))) {
            card->loadTexture(kinds[i]->getRoomDefaultPic());
            card->setTag(kCardBarTagBase + static_cast<int>(i));
        }
    }
}

// Arms m_bReady, the flag without which gameReady and accelerated do nothing, and clears away
// bidding controls that are still on show.
void GuideRoomLayer::showReady()
{
    m_bReady = true;
    m_pReadyGroup->setVisible(true);
    m_pReadyGroup->setTouchEnabled(true);
    if (m_pControlGroup->isVisible()) {
        hideBidding();
    }
}

// ---------------------------------------------------------------- the script

void GuideRoomLayer::leftBubbleStep()
{
    setBubble(kBubbleLeft);
    placeBox(engine::Point(600, 50));
    placeTail(engine::Point(13, 0));
    showTail(true);
    nudgeText(engine::Point(5, 10));
    nudgeNext(engine::Point(5, 15));
    showNext(true);
    letThrough(m_pNext);
    // The bid button stays off from here until step 104 or 109 turns it on again, so no bid can be
    // made while the bubble is being read.
    m_pCall->setTouchEnabled(false);
}

// Serves steps 107 and 113, which follow the opponent's bids. The box must be shown again here
// because steps 106 and 112 hid it.
void GuideRoomLayer::upBubbleStep(const engine::Point& textNudge)
{
    setBubble(kBubbleUp);
    placeBox(engine::Point(500, 350));
    showBox(true);
    placeTail(engine::Point(0, -15));
    showTail(true);
    nudgeText(textNudge);
    nudgeNext(engine::Point(-5, -15));
    showNext(true);
    letThrough(m_pNext);
}

// Most cases set only what differs from the step before: 119 to 122 merely move the box, and 123
// keeps even its place. Steps therefore have to be played in order, and a change to one case can
// show up in later ones. A number without a case changes nothing.
void GuideRoomLayer::playStep(int step)
{
    switch (step) {
    case 100:
        setBubble(kBubbleUp);
        placeBox(engine::Point(550, 110));
        showTail(false);
        showNext(false);
        letThrough(m_pReadyBg);
        // This pointer hangs on the layer under kPointerTag rather than on the bidding controls,
        // so the next step must take it away with removeTablePointer. Step 116 does the same and
        // step 117 cleans up.
        if (engine::Sprite* pointer = makePointer(kReadyPointer, this, kPointerZ, kPointerTag)) {
            pointAt(pointer, m_pReadyBg, engine::Point(0, 0), false);
        }
        setCountAndFaceTouchable(false);
        break;
    case 101:
        leftBubbleStep();
        removeTablePointer();
        break;
    case 102:
        letThrough(m_pNext);
        setCountAndFaceTouchable(true);
        break;
    case 103:
        setBubble(kBubbleDown);
        placeBox(engine::Point(245, 350));
        showTail(false);
        nudgeText(engine::Point(-5, 15));
        showNext(false);
        // Index 1 is the second count button, and its handler, selectDiceNumber, leads on to step
        // 104.
        letThrough(m_pCountButtons[1]);
        pointAt(m_pNumberPointer, m_pCountButtons[1], engine::Point(-2, 6), true);
        break;
    case 104:
        placeBox(engine::Point(340, 450));
        // Faces are stored from 0, so index 3 is the four.
        letThrough(m_pFaceButtons[3]);
        pointAt(m_pNumberPointer, m_pFaceButtons[3], engine::Point(-2, 2), true);
        m_pCall->setTouchEnabled(true);
        break;
    case 105:
        setBubble(kBubbleRight);
        placeBox(engine::Point(400, 50));
        placeTail(engine::Point(-12, 3));
        nudgeText(engine::Point(-10, -10));
        letThrough(m_pCall);
        m_pNumberPointer->setVisible(false);
        pointAt(m_pCallPointer, m_pCall, engine::Point(-40, 2), true);
        break;
    case 106:
        showBox(false);
        // Nothing may be pressed during the second before the opponent answers; guidePlayerCall
        // ends the wait by advancing.
        letThroughNothing();
        m_pCallPointer->setVisible(false);
        break;
    case 107:
        upBubbleStep(engine::Point(10, -15));
        break;
    case 108:
        leftBubbleStep();
        break;
    case 109: {
        showBox(false);
        // The count button passes from a quarter of its height below its centre.
        engine::Rect rect = PlayerGuideLayer::widgetRect(m_pCountButtons[1]);
        // Only the origin moves, the height stays: a button 80 high centred at y 200 passes
        // touches from 180 to 260 instead of 160 to 240.
        rect.origin.y = m_pCountButtons[1]->worldPosition().y - rect.size.height / 4;
        letThroughRect(rect);
        pointAt(m_pNumberPointer, m_pCountButtons[1], engine::Point(-2, 6), true);
        m_pCall->setTouchEnabled(true);
        break;
    }
    case 110:
        placeBox(engine::Point(340, 450));
        letThrough(m_pFaceButtons[3]);
        pointAt(m_pNumberPointer, m_pFaceButtons[3], engine::Point(-2, 2), true);
        break;
    case 111:
        showBox(false);
        letThrough(m_pCall);
        m_pNumberPointer->setVisible(false);
        pointAt(m_pCallPointer, m_pCall, engine::Point(-38, 2), true);
        break;
    case 112:
        showBox(false);
        letThroughNothing();
        m_pCallPointer->setVisible(false);
        break;
    case 113:
        upBubbleStep(engine::Point(-5, -10));
        break;
    case 114:
        setBubble(kBubbleLeft);
        placeBox(engine::Point(230, 50));
        showTail(false);
        nudgeText(engine::Point(5, 10));
        showNext(false);
        letThrough(m_pOpen);
        pointAt(m_pOpenPointer, m_pOpen, engine::Point(40, 2), true);
        break;
    case 115:
        showBox(false);
        // Touches stay blocked for the whole open timeline, whose last entry advances to step 116.
        letThroughNothing();
        m_pOpenPointer->setVisible(false);
        break;
    case 116:
        setBubble(kBubbleRight);
        placeBox(engine::Point(550, 380));
        showBox(true);
        showTail(false);
        nudgeText(engine::Point(-10, 5));
        showNext(false);
        letThrough(m_pMission);
        // The finished count is a fixed 1 for the script, not read from any mission data; step 117
        // hides it when the box opens.
        m_pFinishedNumBg->setVisible(true);
        m_pFinishedNum->setText("1");
        if (engine::Sprite* pointer = makePointer(kMissionPointer, this, kPointerZ, kPointerTag)) {
            pointAt(pointer, m_pMission, engine::Point(0, 0), false);
        }
        break;
    case 117: {
        showBox(false);
        letThrough(m_pTask);
        removeTablePointer();
        m_pFinishedNumBg->setVisible(false);
        m_pMissionGroup->setVisible(true);
        m_pTask->setTouchEnabled(true);
        engine::Sprite* arrow = engine::Sprite::create(kArrowPicture);
        if (arrow != nullptr) {
            const engine::Point task = m_pTask->getPosition();
            arrow->setPosition(engine::Point(task.x, task.y + m_pTask->size().height - 20));
            addChild(arrow, kArrowZ);
            arrow->runAction(engine::RepeatForever::create(
                engine::JumpBy::create(kArrowJumpSeconds, engine::Point(0, 0), kArrowJump, 1)));
            // Kept so that step 118 can remove the arrow, whose jump repeats forever and would
            // otherwise go on over the card tour.
            m_arrow.reset(arrow);
        }
        break;
    }
    case 118:
        // The row's bubble, box and filter hold for every card of the bar; its nudges add up per card.
        setBubble(kBubbleDown);
        placeBox(engine::Point(100, 100));
        showBox(true);
        placeTail(engine::Point(2, 10));
        showTail(true);
        showNext(true);
        // With five kinds, for example, the text and the next button are each nudged five times,
        // 25 points in total, so the layout depends on the length of the card list.
        for (size_t i = 0; i < GameResManager::getInstance()->getCardKindList().size(); ++i) {
            nudgeText(engine::Point(0, 5));
            nudgeNext(engine::Point(0, 5));
        }
        letThrough(m_pNext);
        if (engine::Node* arrow = m_arrow.get()) {
            arrow->removeFromParent();
        }
        m_arrow.reset(nullptr);
        fillCardBar();
        break;
    case 119:
        placeBox(engine::Point(5, 100));
        letThrough(m_pNext);
        break;
    case 120:
        placeBox(engine::Point(50, 100));
        letThrough(m_pNext);
        break;
    case 121:
        placeBox(engine::Point(140, 100));
        letThrough(m_pNext);
        break;
    case 122:
        placeBox(engine::Point(230, 100));
        letThrough(m_pNext);
        break;
    case 123:
        letThrough(m_pNext);
        break;
    default:
        break;
    }
}

// Uses the same order and slot numbers as buildCardBar, so the type marked on a slot belongs to
// the picture loaded there. Changing the mapping in one of them calls for the same change in the
// other.
void GuideRoomLayer::fillCardBar()
{
    const auto& kinds = GameResManager::getInstance()->getCardKindList();
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (engine::Widget* card = barCard(static_cast<int>(i) + 1)) {
            markTutorialCard(card, kinds[i]->getCardTypeId(), -1);
        }
    }
}

// ---------------------------------------------------------------- handlers

void GuideRoomLayer::gameReady()
{
    // A shake also ends up here through accelerated; the flag is cleared below, so the game starts
    // once for each time the prompt is shown.
    if (!m_bReady) {
        return;
    }
    advance();
    m_bReady = false;
    m_pReadyGroup->setVisible(false);
    m_pReadyGroup->setTouchEnabled(false);
    startGame();
    // The opening turn has no bid before it, hence count 0 and face 0; turnBid receives
    // kMinimumCount along with them.
    nextTrun(kPlayerSeat, 0, 0);
}

// The first sample after the prompt becomes the reference, and later ones are compared with it,
// not with their predecessor. One axis differing by more than kShakeDistance is enough. The
// reference is dropped before gameReady, so the next prompt starts from a fresh sample.
void GuideRoomLayer::accelerated(const engine::Acceleration& sample)
{
    if (!m_bReady) {
        return;
    }
    const float x = static_cast<float>(sample.x);
    const float y = static_cast<float>(sample.y);
    const float z = static_cast<float>(sample.z);
    if (!m_bHasShakeReference) {
        m_bHasShakeReference = true;
        m_shakeReference[0] = x;
        m_shakeReference[1] = y;
        m_shakeReference[2] = z;
        return;
    }
    if (std::fabs(x - m_shakeReference[0]) > kShakeDistance
        || std::fabs(y - m_shakeReference[1]) > kShakeDistance
        || std::fabs(z - m_shakeReference[2]) > kShakeDistance) {
        m_bHasShakeReference = false;
        m_shakeReference[0] = m_shakeReference[1] = m_shakeReference[2] = 0;
        gameReady();
    }
}

// Button tags count from 1, and button 1 repeats the last bid's count: after a bid of 5, the
// button tagged 2 gives 5 + 2 - 1 = 6. The face picker opens beside the pressed button, and the
// step moves on only while the bidding controls are visible.
void GuideRoomLayer::selectDiceNumber(engine::Widget* button)
{
    playEffect(kSelectEffect);
    m_nCountButton = button->getTag();
    m_nChosenCount = m_lastBid.count + m_nCountButton - 1;
    if (m_pControlGroup->isVisible()) {
        m_pPointsTree->setPosition(TableRules::facePickerOffset(m_nCountButton));
        m_pPointsGroup->setVisible(true);
        m_pPointsGroup->setTouchEnabled(true);
        m_pSelectBg->setVisible(false);
        advance();
    }
}

// The face is the tens part of the tag, so a tag of 40 means the four. The picked die is drawn at
// the count button chosen before, which is why selectDiceNumber has to come first.
void GuideRoomLayer::selectDicePoint(engine::Widget* button)
{
    playEffect(kSelectEffect);
    m_nChosenFace = button->getTag() / 10;
    m_pSelectedDice->loadTexture(TableRules::facePicture(m_nChosenFace));
    m_pSelectBg->setPosition(TableRules::selectedMarkPoint(m_nCountButton));
    m_pSelectBg->setVisible(true);
    // After resetSelection the button is 0, which would index before the start of the marks.
    if (m_nCountButton >= 1 && m_nCountButton <= TableRules::kCountButtons) {
        m_pCountMarks[m_nCountButton - 1]->setVisible(false);
    }
    m_pPointsGroup->setVisible(false);
    m_pPointsGroup->setTouchEnabled(false);
    showFaceMark(m_nChosenFace);
    advance();
}

// The step advances before the delayed answer is scheduled, so the filter is already closed while
// the opponent thinks.
void GuideRoomLayer::gameCall()
{
    // The script bids, whatever was chosen.
    if (GuidePlayerLayer* player = seatAt(kPlayerSeat)) {
        player->showNowCall(m_nScriptCount, kScriptFace, false);
    }
    ++m_nScriptCount;
    if (GuidePlayerLayer* opponent = seatAt(kOpponentSeat)) {
        opponent->closeNowCall();
    }
    hideBidding();
    advance();
    playEffect(kOrderEffect);
    runAction(engine::Sequence::create(
        { engine::Delay::create(kOpponentDelay), engine::CallFunc::create([this] { guidePlayerCall(); }) }));
}

// Both sides draw from the same rising count: if the player's bid showed 6, the opponent shows 7
// and the player's next bid will show 8.
void GuideRoomLayer::guidePlayerCall()
{
    if (GuidePlayerLayer* opponent = seatAt(kOpponentSeat)) {
        opponent->showNowCall(m_nScriptCount, kScriptFace, false);
    }
    ++m_nScriptCount;
    if (GuidePlayerLayer* player = seatAt(kPlayerSeat)) {
        player->closeNowCall();
    }
    // The next turn builds on the player's choice plus one, so a choice of 6 is answered as 7. The
    // sum is passed by value, so it survives nextTrun setting m_nChosenCount back to 0.
    nextTrun(kPlayerSeat, m_nChosenCount + 1, kScriptFace);
    advance();
}

void GuideRoomLayer::gameOpen()
{
    advance();
    showPlayerOpen();
    // The face is copied now, so the count that starts a second later uses the bid that was
    // opened.
    const int face = m_lastBid.face;
    runTimeline({
        { kCountAfter, [this, face] { startCountDice(face); } },
        { kResultAfter, [this] { showWinAndLose(); } },
        { kDrinkAfter, [this] { showDrunkCut(); } },
        { kCoinsAfter, [this] { showCoinMove(); } },
        { kOpenEndAfter, [this] { advance(); } },
    });
}

// Opens nothing itself: the step it advances to, 117, shows the mission box and its arrow.
void GuideRoomLayer::enterMission()
{
    click();
    advance();
}

// The box is closed before advancing, so it is out of the way when step 118 begins the card tour.
void GuideRoomLayer::getGuideReward()
{
    click();
    m_pMissionGroup->setVisible(false);
    m_pTask->setTouchEnabled(false);
    advance();
}

// ---------------------------------------------------------------- the game

void GuideRoomLayer::showFaceMark(int face)
{
    // Faces run from 1, so a face of 0 matches none and hides all the marks.
    for (int i = 0; i < TableRules::kFaces; ++i) {
        m_pFaceMarks[i]->setVisible(i + 1 == face);
    }
}

void GuideRoomLayer::showCountMark(int button)
{
    for (int i = 0; i < TableRules::kCountButtons; ++i) {
        m_pCountMarks[i]->setVisible(i + 1 == button);
    }
}

// For the face buttons this holds only until updateControlPoint next allows or forbids them by the
// bidding rules.
void GuideRoomLayer::setCountAndFaceTouchable(bool touchable)
{
    for (engine::Widget* button : m_pCountButtons) {
        button->setTouchEnabled(touchable);
    }
    for (engine::Widget* button : m_pFaceButtons) {
        button->setTouchEnabled(touchable);
    }
}

void GuideRoomLayer::resetSelection()
{
    showCountMark(0);
    showFaceMark(0);
    m_nChosenCount = 0;
    m_nCountButton = 0;
    m_nChosenFace = 0;
    // Comes last because the look of the faces depends on the chosen count, which must already be
    // 0.
    updateControlPoint();
}

// Starts a turn from the bid to beat. The old choice is cleared first, then the new bid is stored,
// and only then are the counts and faces redrawn, since both are worked out from m_lastBid. For a
// seat other than the player's the controls are hidden again.
void GuideRoomLayer::nextTrun(int seat, int count, int face)
{
    playEffect(kOrderEffect);
    resetSelection();
    m_lastBid = TableRules::turnBid(count, face, false, kMinimumCount);
    m_pControlGroup->setVisible(true);
    if (seat == kPlayerSeat) {
        updateControlNum();
        updateControlPoint();
        m_pControlGroup->setTouchEnabled(true);
        m_pOpen->setVisible(true);
        m_pCall->setVisible(true);
    } else {
        hideBidding();
    }
    m_pCallOneMark->setVisible(false);
    m_pSelectBg->setVisible(false);
}

// Relabels the count buttons for the current bid; the loop index is raised by one because
// countLabel numbers its buttons from 1.
void GuideRoomLayer::updateControlNum()
{
    for (int i = 0; i < TableRules::kCountButtons; ++i) {
        m_pCountButtons[i]->removeAllNodes();
        m_pCountLabels[i]->setText(std::to_string(TableRules::countLabel(m_lastBid, i + 1)));
    }
}

void GuideRoomLayer::updateControlPoint()
{
    for (int i = 0; i < TableRules::kFaces; ++i) {
        engine::Widget* face = m_pFaceButtons[i];
        // Old badges go first, or another would be added with each redraw.
        face->removeAllNodes();
        const TableRules::FaceLook look
            = TableRules::faceLook(m_lastBid, kMinimumCount, m_nChosenCount, i + 1);
        if (look.badge) {
            if (engine::Sprite* badge = engine::Sprite::create(kXiaozaiBadge)) {
                const engine::Size size = face->size();
                // On a face 100 points wide and high the offset is 100 / 2 - 20 = 30 both ways.
                badge->setPosition(
                    engine::Point(size.width / 2 - kBadgeInset, size.height / 2 - kBadgeInset));
                face->addNode(badge);
            }
        }
        // Keep leaves colour and touch as they were, so an earlier ban or permission stays in
        // force. Otherwise the two change together: a greyed face cannot be pressed.
        if (look.paint != TableRules::FaceLook::Paint::Keep) {
            const bool allowed = look.paint == TableRules::FaceLook::Paint::Allowed;
            face->setColor(allowed ? kAllowed : kForbidden);
            face->setTouchEnabled(allowed);
        }
    }
}

// ---------------------------------------------------------------- coins

void GuideRoomLayer::showCoinMove()
{
    startCoinFlight({ kCoinTick, kCoinTicks, kCoinsPerTick, kCoinSeconds, kCoinTarget, false, kLabelsAfter });
}

// Both seats were given 1000 in init, so moving 1000 leaves the winner 2000 and the loser 0. The
// totals are written out, not computed, and must be changed together with kCoinAmount and the
// starting sums.
void GuideRoomLayer::finishCoinFlight(float)
{
    showCoinCountValue(kCoinAmount, 2000, 0);
}
