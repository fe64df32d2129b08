/*
 * Builds the tutorial's dice table from layout panels and runs a numbered script over it. Touches
 * end in virtual handlers, and a step goes through roomPlayGuide, which sets the text and then
 * calls playStep or, at the end step, leaves for the hall. Control, text and pointer helpers
 * assume buildTable has returned true, the touch helpers that addTouchFilter has too. The seat map
 * filled by seatPlayers is shared by the game steps: start, open, count, result, drink and coins.
 * Those steps only stage effects on the seats; no rule of the game is worked out here.
 */
#include "room/GuideTableLayer.h"

#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "engine/AtlasLabel.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/CallFunc.h"
#include "engine/Delay.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Hide.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/ParticleEmitter.h"
#include "engine/RandomSource.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "room/GuidePlayerLayer.h"
#include "widgets/PlayerGuideLayer.h"

#include <cstdlib>

namespace {

const char* const kRoomLayout = "ui/room.json";
const char* const kWaitLayout = "ui/room_wait.json";
const char* const kReadyLayout = "ui/room_starttip.json";
const char* const kCountLayout = "ui/room_dicecount.json";
const char* const kPointsLayout = "ui/room_dicepoints.json";
const char* const kControlLayout = "ui/room_control.json";
const char* const kGuideLayout = "ui/room_guide.json";
const char* const kMissionLayout = "ui/room_guide_mission.json";

const char* const kTailPicture = "ui/DH_03.png";

// The start banner: opacity 50 at scale 5, then to 0.3 while fading in, to 1.0, a pause, a fade out.
constexpr uint8_t kBannerOpacity = 50;
constexpr float kBannerScale = 5.0f;
// The phone of the ready prompt rocks 45 degrees each 0.1 s.
constexpr float kPhoneDegrees = 45;
constexpr float kPhoneSeconds = 0.1f;

// Passed to openCall as the voice of the player's open, whoever is playing.
constexpr int kOpenEffectSex = 1; // the open stamp's voice: effect 14
constexpr int kGoEffect = 11;
constexpr int kCountDiceEffect = 13;
constexpr int kWinEffect = 16;
constexpr int kGoldFlyEffect = 33;

// The player's cup opens 0.5 s after the start, the opponent's 0.3 s after the count begins.
constexpr float kPlayerCupDelay = 0.5f;
constexpr float kOpponentCupDelay = 0.3f;
// Coins of a flight start within 55 points left or right of x 505 and 150 points below y 504.
constexpr float kCoinFromX = 505;
constexpr float kCoinFromY = 504;
constexpr float kCoinSpreadX = 55;
constexpr float kCoinSpreadY = 150;
// Counted dice fly to the table's centre one after another.
const engine::Point kTableCentre(480, 320);
// Leaves 0.3 s after the opponent's cup starts to open before its first die moves.
constexpr float kFirstDieDelay = 0.6f;
// Used when no opponent is seated, so there is no cup of theirs to wait for.
constexpr float kFirstDieDelayAlone = 0.3f;
// Must stay longer than kDieFlight: a die then lands before the next one leaves, and the count
// goes up one at a time.
constexpr float kDieGap = 0.4f;
constexpr float kDieFlight = 0.1f;

// The drink marker over the opponent.
const engine::Point kDrunkMarkerAt(610, 524);
const char* const kDrunkPicture = "ui/room_zuijiu.png";
const char* const kDrunkPlusPicture = "ui/room_zuijiu_jia.png";
const char* const kDrunkDigits = "pic/room_zuijiuno.png";
// From the right edge of the first picture to the position of the second; the number gap is
// measured from the right edge of whichever picture stands last.
constexpr float kDrunkSecondGap = 15;
constexpr float kDrunkNumberGap = 20;
constexpr float kDrunkRise = 2.0f;

// The coin markers: plus by the player, minus by the opponent.
const engine::Point kPlusAt(394, 98);
const engine::Point kMinusAt(466, 438);
const char* const kPlusPicture = "ui/room_jia.png";
const char* const kMinusPicture = "ui/room_jian.png";
const char* const kCoinDigits = "pic/room_jbsz.png";
constexpr float kCoinNumberGap = 10;
constexpr float kCoinRise = 1.0f;
// Points climbed over the whole life of a marker, so kDrunkRise and kCoinRise set the speed: 10
// and 20 points a second.
constexpr float kMarkerRise = 20;
constexpr int kMarkerZ = 1;

// Bar cards of the tutorials.
const char* const kCardCross = "ui/Card_X.png";
const char* const kCardCountDigits = "pic/Card_shuliang.png";
const char* const kCardBadge = "ui/cardlab_lvdi.png";
constexpr float kCardBadgeScale = 0.75f;
constexpr float kCardBadgeFont = 20;

const char* const kStarParticles = "particles/Star.plist";

// Runs the action when the touch ends on the widget and ignores the other touch events. The action
// is copied into the callback, so the caller's object may go away. A widget has one callback here:
// a second call replaces the first.
void onEnded(engine::Widget* widget, std::function<void(engine::Widget*)> action)
{
    widget->onTouchEvent = [action](engine::Widget* sender, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            action(sender);
        }
    };
}

} // namespace

// Sets the step number without playing it. The script has to be opened with
// roomPlayGuide(firstStep); with a first step of 100, calling advance() straight away would play
// 101 and skip 100.
GuideTableLayer::GuideTableLayer(int firstStep, int endStep, int doneProgress)
    : m_nStep(firstStep)
    , m_nFirstStep(firstStep)
    , m_nEndStep(endStep)
    , m_nDoneProgress(doneProgress)
{
}

GuideTableLayer::~GuideTableLayer() = default;

// ---------------------------------------------------------------- building

engine::WidgetGroup* GuideTableLayer::addPanel(engine::Widget*& root, const char* layout, int z)
{
    // The root is written even when loading fails, so the caller's pointer is then null, and
    // nothing has been added to the layer.
    root = engine::LayoutReader::load(layout);
    if (root == nullptr) {
        ENGINE_WARN("tutorial room: %s does not load", layout);
        return nullptr;
    }
    engine::WidgetGroup* group = engine::WidgetGroup::create();
    group->addWidget(root);
    addChild(group, z);
    return group;
}

// Returns false as soon as a layout or a required widget is absent. Panels added before that stay
// on the layer, so the caller should give up the layer rather than try again on it.
bool GuideTableLayer::buildTable()
{
    m_pUILayer = addPanel(m_pMainTree, kRoomLayout);
    if (m_pUILayer == nullptr) {
        return false;
    }
    m_pSeatLayer = engine::Layer::create();
    addChild(m_pSeatLayer);
    m_pWaitGroup = addPanel(m_pWaitTree, kWaitLayout);
    m_pReadyGroup = addPanel(m_pReadyTree, kReadyLayout);
    m_pCountGroup = addPanel(m_pCountTree, kCountLayout);
    m_pPointsGroup = addPanel(m_pPointsTree, kPointsLayout);
    m_pControlGroup = addPanel(m_pControlTree, kControlLayout);
    m_pTextGroup = addPanel(m_pGuideTree, kGuideLayout, kTextBoxZ);
    m_pMissionGroup = addPanel(m_pMissionTree, kMissionLayout, kMissionBoxZ);
    // The order matters: findWidgets looks into the trees without null checks, so it runs only
    // after each group is known to have loaded. Once it returns true, the lookups below can be
    // used unchecked.
    if (m_pWaitGroup == nullptr || m_pReadyGroup == nullptr || m_pCountGroup == nullptr
        || m_pPointsGroup == nullptr || m_pControlGroup == nullptr || m_pTextGroup == nullptr
        || m_pMissionGroup == nullptr || !findWidgets()) {
        return false;
    }
    // The text box is left out of this list and stays visible, ready for the first step's text.
    for (engine::WidgetGroup* group :
        { m_pWaitGroup, m_pReadyGroup, m_pCountGroup, m_pPointsGroup, m_pControlGroup, m_pMissionGroup }) {
        group->setVisible(false);
    }
    // Touch is switched separately from visibility, so a step that shows the bidding panels must
    // also enable them.
    m_pPointsGroup->setTouchEnabled(false);
    m_pControlGroup->setTouchEnabled(false);
    m_pControlTree->setTag(kControlRootTag);
    m_pTask->setTouchEnabled(false);
    // The boxes lie above the table: they are served before its groups, whichever of those registered
    // last, so a next button over a bidding button is the one pressed.
    m_pTextGroup->setTouchPriority(kBoxTouchPriority);
    m_pMissionGroup->setTouchPriority(kBoxTouchPriority);

    // The main tree: no room of the server, no charm of a game, no banner, no grab-open or purchases.
    DataManager* store = DataManager::GetInstance();
    m_pMainTree->findAs<engine::LabelWidget>("lblRoomID")->setText(std::to_string(store->roomInfo.roomId));
    m_pMainTree->findAs<engine::LabelWidget>("lblRoomWager")->setText(std::to_string(store->roomInfo.wager));
    m_pMainTree->findAs<engine::AtlasLabelWidget>("lblCharmValue")->setStringValue("0");
    m_pMainTree->findByName("imgCoin")->setVisible(false);
    m_pStartBanner->setVisible(false);
    m_pMainTree->findByName("btnGrabOpen")->setVisible(false);
    for (const char* name : { "imgPropBuy1", "imgPropBuy2" }) {
        // These marks are not among the widgets findWidgets demands, so a layout without them is
        // accepted.
        if (engine::Widget* mark = m_pMainTree->findByName(name)) {
            mark->setVisible(false);
        }
    }
    // Slots are numbered from 1: with three card kinds the names tried are imgCardBuy1 to
    // imgCardBuy3.
    const size_t cardKinds = GameResManager::getInstance()->getCardKindList().size();
    for (size_t slot = 1; slot <= cardKinds; ++slot) {
        if (engine::Widget* mark = m_pMainTree->findByName("imgCardBuy" + std::to_string(slot))) {
            mark->setVisible(false);
        }
    }
    // The two turns cancel out, so the phone is back at its starting angle after each 0.2 s and
    // does not drift.
    m_pReadyTree->findByName("imgPhone")
        ->runAction(engine::RepeatForever::create(
            engine::Sequence::create({ engine::RotateBy::create(kPhoneSeconds, kPhoneDegrees),
                engine::RotateBy::create(kPhoneSeconds, -kPhoneDegrees) })));
    m_pCountTree->findByName("img_zhai")->setVisible(false);
    m_pAddOne->setVisible(false);
    m_pAddOne->setTouchEnabled(false);
    m_pSelectBg->setVisible(false);

    // The text box: the bubble with its text and next button, the blinking tail behind them.
    m_pTail = engine::Sprite::create(kTailPicture);
    // An empty sprite stands in when the picture does not load, so placeTail and showTail need no
    // null check.
    if (m_pTail == nullptr) {
        m_pTail = engine::Sprite::create();
    }
    // The tail is a child of the box, so placeBox moves it along; z -1 puts it behind the bubble.
    m_pTextGroup->addChild(m_pTail, -1);
    blink(m_pTail);
    // Comes after findWidgets because it writes a callback into the widgets found there.
    wireHandlers();
    return true;
}

// Looks up the widgets once and keeps them in members for the later steps. A failed lookup does
// not stop the search; the results are combined and a single warning is logged.
bool GuideTableLayer::findWidgets()
{
    m_pStartBanner = m_pMainTree->findByName("imgStart");
    m_pMission = m_pMainTree->findByName("btnMission");
    m_pFinishedNumBg = m_pMainTree->findByName("imgFinishedNumBg");
    m_pFinishedNum = m_pMainTree->findAs<engine::LabelWidget>("lbFinishedNum");
    m_pReadyBg = m_pReadyTree->findByName("imgbg");
    m_pReadyButton = m_pReadyTree->findByName("btnReady");
    m_pOpen = m_pControlTree->findByName("btnOpen");
    m_pCall = m_pControlTree->findByName("btnCall");
    m_pAddOne = m_pControlTree->findByName("btnAddOne");
    m_pCallOneMark = m_pControlTree->findByName("imgIsCallOne");
    m_pSelectBg = m_pControlTree->findByName("imgDiceSelectBg");
    m_pSelectedDice = m_pControlTree->findAs<engine::ImageView>("imgSelctedDice");
    m_pGuideBg = m_pGuideTree->findAs<engine::ImageView>("imgGuideBg");
    m_pGuideText = m_pGuideTree->findAs<engine::LabelWidget>("taGuideText");
    m_pNext = m_pGuideTree->findByName("btnNext");
    m_pTask = m_pMissionTree->findByName("btnTask");
    bool found = m_pStartBanner && m_pMission && m_pFinishedNumBg && m_pFinishedNum && m_pReadyBg
        && m_pReadyButton && m_pOpen && m_pCall && m_pAddOne && m_pCallOneMark && m_pSelectBg
        && m_pSelectedDice && m_pGuideBg && m_pGuideText && m_pNext && m_pTask;
    // Not kept in members, but buildTable uses them without a check, so they are required here as
    // well.
    for (const char* name : { "imgCoin", "btnGrabOpen" }) {
        found = found && m_pMainTree->findByName(name) != nullptr;
    }
    found = found && m_pMainTree->findAs<engine::LabelWidget>("lblRoomID")
        && m_pMainTree->findAs<engine::LabelWidget>("lblRoomWager")
        && m_pMainTree->findAs<engine::AtlasLabelWidget>("lblCharmValue")
        && m_pReadyTree->findByName("imgPhone") && m_pCountTree->findAs<engine::ImageView>("imgDice")
        && m_pCountTree->findAs<engine::LabelWidget>("lblDiceCount") && m_pCountTree->findByName("img_zhai");
    // Layout names count from 1 and the arrays from 0: btnDiceNum1 is m_pCountButtons[0]. The
    // faces below follow the same rule.
    for (int i = 0; i < TableRules::kCountButtons; ++i) {
        const std::string n = std::to_string(i + 1);
        m_pCountButtons[i] = m_pControlTree->findByName("btnDiceNum" + n);
        m_pCountLabels[i] = m_pControlTree->findAs<engine::LabelWidget>("lblDiceNum" + n);
        m_pCountMarks[i] = m_pControlTree->findByName("imgDiceNum" + n);
        found = found && m_pCountButtons[i] && m_pCountLabels[i] && m_pCountMarks[i];
    }
    for (int i = 0; i < TableRules::kFaces; ++i) {
        const std::string n = std::to_string(i + 1);
        m_pFaceButtons[i] = m_pPointsTree->findByName("btnDicePoint" + n);
        m_pFaceMarks[i] = m_pPointsTree->findByName("imgDicePoint" + n);
        found = found && m_pFaceButtons[i] && m_pFaceMarks[i];
    }
    if (!found) {
        ENGINE_WARN("tutorial room: a widget of the table's layouts is missing");
    }
    return found;
}

// Describes the opponent without touching the table; seatPlayers makes the view from it. Coins and
// dice come from the caller, so a tutorial can fix the outcome of its game in advance.
GuideTableLayer::FixedPlayer GuideTableLayer::fixedOpponent(int32_t coins, std::vector<int> dice)
{
    FixedPlayer opponent;
    opponent.seat = kOpponentSeat;
    opponent.roomPos = 1;
    opponent.record.userId = kOpponentId;
    opponent.record.nickname = "霓虹女王";
    opponent.record.level = 1;
    opponent.record.coins = coins;
    // A full 6 of 6, which showDrunkCut later lowers to 5 of 6 on screen.
    opponent.record.drunkenness = 6;
    opponent.record.maxDrunkenness = 6;
    opponent.localPortrait = "ui/guide_girl.png";
    opponent.result = 0;
    // State 2 makes seatPlayers shake the cup and show the ready mark at once, so the opponent is
    // waiting before the player has acted.
    opponent.firstState = 2;
    opponent.dice = std::move(dice);
    return opponent;
}

// Takes the id and nickname from the signed-in player, but level, coins and drink values are
// fixed, so the game looks the same for any account.
GuideTableLayer::FixedPlayer GuideTableLayer::fixedSelf(int32_t coins, std::vector<int> dice)
{
    const DataManager* store = DataManager::GetInstance();
    FixedPlayer player;
    player.seat = kPlayerSeat;
    player.roomPos = 3;
    player.record.userId = store->self.userId;
    player.record.nickname = store->self.nickname;
    player.record.level = 1;
    player.record.coins = coins;
    player.record.drunkenness = 6;
    player.record.maxDrunkenness = 6;
    player.result = 1;
    // Unlike the opponent's 2, this leaves the cup still and shows no ready mark when the player
    // is seated.
    player.firstState = 0;
    player.dice = std::move(dice);
    return player;
}

// Creates one view per player through makeSeatView, which a derived table can override. It stops
// with false at the first view that cannot be made; players handled before that remain seated.
bool GuideTableLayer::seatPlayers(const std::vector<FixedPlayer>& players)
{
    for (const FixedPlayer& player : players) {
        GuidePlayerLayer* seat = makeSeatView();
        if (seat == nullptr) {
            return false;
        }
        // The record, result and dice go in before the view is attached and its cover shown, so
        // the later steps only have to reveal what is already there.
        seat->seatPlayer(player.record, player.seat, player.roomPos, player.localPortrait);
        seat->setResult(player.result);
        seat->setDicList(player.dice);
        m_pSeatLayer->addChild(seat, kSeatZ);
        // The map is keyed by seat number for seatAt. The numbers in the list must differ: a
        // repeated one would replace the map entry while the earlier view stayed in the seat
        // layer.
        m_seats[player.seat] = seat;
        seat->showCover();
        if (player.firstState == 2) {
            seat->shakeCover();
            seat->showReady();
        }
    }
    return true;
}

// Has to succeed before any letThrough call, since those use m_pFilter without checking it.
bool GuideTableLayer::addTouchFilter()
{
    m_pFilter = PlayerGuideLayer::create();
    if (m_pFilter == nullptr) {
        return false;
    }
    addChild(m_pFilter, kFilterZ);
    return true;
}

// Connects the buttons to member functions. The gameplay handlers are overridden by the concrete
// tutorial, so the lambdas call through this and reach its version.
void GuideTableLayer::wireHandlers()
{
    onEnded(m_pNext, [this](engine::Widget*) { showNextGuide(); });
    onEnded(m_pReadyButton, [this](engine::Widget*) { gameReady(); });
    for (engine::Widget* button : m_pCountButtons) {
        // One function serves the whole row of count buttons; the sender tells it which was
        // tapped. The face buttons work the same way.
        onEnded(button, [this](engine::Widget* sender) { selectDiceNumber(sender); });
    }
    for (engine::Widget* button : m_pFaceButtons) {
        onEnded(button, [this](engine::Widget* sender) { selectDicePoint(sender); });
    }
    onEnded(m_pCall, [this](engine::Widget*) { gameCall(); });
    onEnded(m_pOpen, [this](engine::Widget*) { gameOpen(); });
    onEnded(m_pMission, [this](engine::Widget*) { enterMission(); });
    onEnded(m_pTask, [this](engine::Widget*) { getGuideReward(); });
}

// Gives null for a seat nobody was put in, which is why the game steps test the result before
// using it.
GuidePlayerLayer* GuideTableLayer::seatAt(int seat) const
{
    auto found = m_seats.find(seat);
    return found != m_seats.end() ? found->second : nullptr;
}

// ---------------------------------------------------------------- entering and leaving

void GuideTableLayer::enter()
{
    BaseLayer::enter();
    // Samples are wanted only while the layer is on stage, so exit switches them off again.
    setAccelerometerEnabled(true);
}

void GuideTableLayer::exit()
{
    setAccelerometerEnabled(false);
    // Takes the main panel down before the base class leaves. Clearing m_pMainTree as well makes
    // barCard return null from then on, and the null test lets a second exit skip this part.
    if (m_pUILayer != nullptr) {
        m_pUILayer->stopUpdates();
        m_pUILayer->removeFromParent();
        m_pUILayer = nullptr;
        m_pMainTree = nullptr;
    }
    BaseLayer::exit();
    // Comes last, after this layer has dropped its main panel and the base has finished leaving.
    ViewManager::GetInstance()->clearResource();
}

// ---------------------------------------------------------------- the script

void GuideTableLayer::roomPlayGuide(int step)
{
    // Numbers outside the script change nothing. With steps 100 to 124, a stray call for 125
    // leaves the current step and its text as they are.
    if (step < m_nFirstStep || step > m_nEndStep) {
        return;
    }
    // Stored before the step is played, so a playStep that calls advance() itself moves on from
    // this step and not from the one before.
    m_nStep = step;
    showGuideText(step);
    // The end step gets its text like the others but does not reach playStep, so a derived table
    // needs no case for it.
    if (step == m_nEndStep) {
        finishTutorial();
    } else {
        playStep(step);
    }
}

// Moves on by exactly one. Past the end step the request is dropped by the range test in
// roomPlayGuide.
void GuideTableLayer::advance()
{
    roomPlayGuide(m_nStep + 1);
}

void GuideTableLayer::showNextGuide()
{
    click();
    advance();
}

// ---------------------------------------------------------------- the text box

void GuideTableLayer::showGuideText(int step)
{
    // The key is the word and the number, such as guide101. A step without an entry keeps the
    // previous text on display.
    if (const std::string* text
        = DataManager::GetInstance()->GuideTexts.find("guide" + std::to_string(step))) {
        m_pGuideText->setText(*text);
    }
}

void GuideTableLayer::setBubble(const char* picture)
{
    m_pGuideBg->loadTexture(picture);
}

// Moves the bubble, text, next button and tail together, because they are all inside this group.
void GuideTableLayer::placeBox(const engine::Point& position)
{
    m_pTextGroup->setPosition(position);
}

void GuideTableLayer::showBox(bool shown)
{
    m_pTextGroup->setVisible(shown);
}

void GuideTableLayer::placeTail(const engine::Point& fromBubble)
{
    // The bubble picture's position in the box, through the layout's root.
    const engine::Point bubble = m_pGuideTree->getPosition() + m_pGuideBg->getPosition();
    // Measured from the bubble's current position, so place the tail again after the bubble itself
    // has been moved. With the root at (0, 0), the bubble at (200, 100) and an offset of (-80,
    // 10), the tail goes to (120, 110).
    m_pTail->setPosition(bubble + fromBubble);
}

void GuideTableLayer::showTail(bool shown)
{
    m_pTail->setVisible(shown);
}

// The shift adds to the current position and is not undone by the next step: two calls with (0,
// 10) raise the text by 20. To restore it, nudge by the opposite amount. nudgeNext behaves alike.
void GuideTableLayer::nudgeText(const engine::Point& by)
{
    m_pGuideText->setPosition(m_pGuideText->getPosition() + by);
}

void GuideTableLayer::nudgeNext(const engine::Point& by)
{
    m_pNext->setPosition(m_pNext->getPosition() + by);
}

void GuideTableLayer::showNext(bool shown)
{
    m_pNext->setVisible(shown);
}

// Independent of showNext: a button can be in view while a step is not yet ready to be skipped.
void GuideTableLayer::setNextTouchable(bool touchable)
{
    m_pNext->setTouchEnabled(touchable);
}

engine::Size GuideTableLayer::bubbleSize() const
{
    return m_pGuideBg->size();
}

// ---------------------------------------------------------------- the touch filter

void GuideTableLayer::letThrough(const engine::Widget* control)
{
    // The rectangle is taken once, at this moment. If the control moves afterwards, this has to be
    // called again.
    letThroughRect(PlayerGuideLayer::widgetRect(control));
}

void GuideTableLayer::letThroughRect(const engine::Rect& rect)
{
    // Clearing first means one open area at a time: opening a second control closes the first.
    m_pFilter->clearTouchRect();
    m_pFilter->addTouchRect(rect);
}

void GuideTableLayer::letThroughNothing()
{
    m_pFilter->clearTouchRect();
}

// ---------------------------------------------------------------- pointers

void GuideTableLayer::blink(engine::Node* node)
{
    // Has no end of its own; it lasts until the node's actions are stopped or the node goes.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        { engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds) })));
}

// Returns a hidden, already blinking sprite owned by its parent; pointAt is what brings it into
// view. If the picture does not load, an empty sprite is used, so the caller does not get null.
engine::Sprite* GuideTableLayer::makePointer(const char* picture, engine::Node* parent, int z, int tag)
{
    engine::Sprite* pointer = engine::Sprite::create(picture);
    if (pointer == nullptr) {
        pointer = engine::Sprite::create();
    }
    pointer->setVisible(false);
    parent->addChild(pointer, z, tag);
    blink(pointer);
    return pointer;
}

void GuideTableLayer::pointAt(
    engine::Sprite* pointer, const engine::Widget* control, const engine::Point& offset, bool takeZ)
{
    engine::Node* parent = pointer->getParent();
    // Goes through world coordinates because pointer and control may have different parents. With
    // the control at world (300, 200), an offset of (0, 40) and an unscaled parent at (100, 50),
    // the pointer is placed at (200, 190).
    const engine::Point world = control->worldPosition() + offset;
    pointer->setPosition(parent != nullptr ? parent->convertToNodeSpace(world) : world);
    if (takeZ && parent != nullptr) {
        // Gives the pointer the control's z number within the pointer's own parent.
        parent->reorderChild(pointer, control->getZOrder());
    }
    pointer->setVisible(true);
}

void GuideTableLayer::removeTablePointer()
{
    // Looks among the layer's direct children only, so a pointer made under a panel is not found
    // by this. With no such child it does nothing.
    if (engine::Node* pointer = getChildByTag(kPointerTag)) {
        pointer->removeFromParent();
    }
}

// ---------------------------------------------------------------- the game

void GuideTableLayer::hideBidding()
{
    // Each panel is both hidden and closed to touch; whoever brings the bidding back has to undo
    // both.
    m_pControlGroup->setVisible(false);
    m_pControlGroup->setTouchEnabled(false);
    m_pPointsGroup->setVisible(false);
    m_pPointsGroup->setTouchEnabled(false);
    m_pSelectBg->setVisible(false);
}

void GuideTableLayer::showPlayerOpen()
{
    // The button is inside the control panel, so hideBidding takes it out of sight with the rest;
    // its own flag stays on for when that panel is shown again.
    m_pOpen->setVisible(true);
    hideBidding();
    // The running calls of both sides are closed first, then the player's open is shown.
    for (const auto& seat : m_seats) {
        seat.second->closeNowCall();
    }
    if (GuidePlayerLayer* player = seatAt(kPlayerSeat)) {
        player->openCall(false, kOpenEffectSex);
    }
}

void GuideTableLayer::startGame()
{
    playEffect(kGoEffect);
    if (GuidePlayerLayer* player = seatAt(kPlayerSeat)) {
        player->openCoverAfter(kPlayerCupDelay);
    }
    if (GuidePlayerLayer* opponent = seatAt(kOpponentSeat)) {
        opponent->startGame();
    }
    // Face 0 matches no face button, as those count from 1, so this is a starting floor for the
    // count and not a bid somebody made.
    m_lastBid = TableRules::Bid { kMinimumCount, 0, false };

    // An earlier run may still be scaling or fading the banner. Opacity and scale are also set
    // anew, because the last run ended with the banner faded out.
    m_pStartBanner->stopAllActions();
    m_pStartBanner->setVisible(true);
    m_pStartBanner->setOpacity(kBannerOpacity);
    m_pStartBanner->setScale(kBannerScale);
    // The steps take 0.2, 0.2, 0.2 and 1.0 s, so the banner is gone after 1.6 s. Nothing waits for
    // it.
    m_pStartBanner->runAction(engine::Sequence::create({
        engine::Spawn::create({ engine::ScaleTo::create(0.2f, 0.3f), engine::FadeIn::create(0.2f) }),
        engine::ScaleTo::create(0.2f, 1.0f),
        engine::Delay::create(0.2f),
        engine::FadeOut::create(1.0f),
    }));
}

// Counts the dice on screen by flying them to the centre. The face given here chooses only the
// picture next to the count. With three counted dice for the opponent and two for the player, they
// leave at 0.6, 1.0, 1.4, 1.8 and 2.2 s, and the label reads 5 at about 2.3 s.
void GuideTableLayer::startCountDice(int face)
{
    auto* dicePicture = m_pCountTree->findAs<engine::ImageView>("imgDice");
    auto* count = m_pCountTree->findAs<engine::LabelWidget>("lblDiceCount");
    m_pCountGroup->setVisible(true);
    dicePicture->loadTexture(TableRules::facePicture(face));
    // The label itself is the counter that the landing dice add to, so it has to start from a
    // number.
    count->setText("0");

    float delay = kFirstDieDelayAlone;
    GuidePlayerLayer* opponent = seatAt(kOpponentSeat);
    if (opponent != nullptr) {
        opponent->openCoverAfter(kOpponentCupDelay);
        delay = kFirstDieDelay;
    }
    // Only ones and fours count in the tutorials, whatever was bid.
    for (int seatNumber : { kOpponentSeat, kPlayerSeat }) {
        GuidePlayerLayer* seat = seatAt(seatNumber);
        if (seat == nullptr) {
            continue;
        }
        engine::Widget* diceLayer = seat->getDiceLayer();
        for (engine::Widget* die : diceLayer->childWidgets()) {
            // The tag of a die is read as its face; the others stay where they are and use up no
            // time.
            if (die->getTag() != 1 && die->getTag() != 4) {
                continue;
            }
            // A move works in the space of the die's parent, so the centre is converted for each
            // seat's dice layer.
            const engine::Point target = diceLayer->convertToNodeSpace(kTableCentre);
            die->runAction(engine::Sequence::create({
                engine::Delay::create(delay),
                engine::MoveTo::create(kDieFlight, target),
                engine::CallFunc::create([this, count] {
                    // Runs when the die arrives, so number and sound go with the landing, and the
                    // die is hidden right after.
                    count->setText(std::to_string(std::atoi(count->text().c_str()) + 1));
                    playEffect(kCountDiceEffect);
                }),
                engine::Hide::create(),
            }));
            // Carries on from the opponent's dice to the player's, which keeps the two hands from
            // flying at once.
            delay += kDieGap;
        }
    }
}

// Reveals the results given to the seats by setResult in seatPlayers; nothing is compared here.
void GuideTableLayer::showWinAndLose()
{
    m_pCountGroup->setVisible(false);
    for (const auto& seat : m_seats) {
        seat.second->showResult();
    }
    playEffect(kWinEffect);
}

void GuideTableLayer::showDrunkCut()
{
    riseMarker(kDrunkMarkerAt, kDrunkPicture, kDrunkPlusPicture, kDrunkSecondGap, "1", kDrunkDigits, 20, 24,
        kDrunkNumberGap, kDrunkRise);
    if (GuidePlayerLayer* opponent = seatAt(kOpponentSeat)) {
        // The stored record is read, not changed. Seated with 6 of 6, the opponent is shown with 5
        // of 6, and a repeated call would show 5 again.
        const PlayerInfo& record = opponent->getPlayerInfo();
        // One drink more: (1 + maximum - current) / maximum.
        opponent->showDrunkenness(record.drunkenness - 1, record.maxDrunkenness);
    }
}

// The new totals come from the caller and are not derived from the amount, so the three numbers
// must agree. The sign is a picture and the digit strip starts at 0, so the amount should not be
// negative.
void GuideTableLayer::showCoinCountValue(int amount, long long playerCoins, long long opponentCoins)
{
    const std::string digits = std::to_string(amount);
    riseMarker(kPlusAt, kPlusPicture, nullptr, 0, digits, kCoinDigits, 24, 32, kCoinNumberGap, kCoinRise);
    riseMarker(kMinusAt, kMinusPicture, nullptr, 0, digits, kCoinDigits, 24, 32, kCoinNumberGap, kCoinRise);
    if (GuidePlayerLayer* opponent = seatAt(kOpponentSeat)) {
        opponent->showCoins(opponentCoins);
    }
    if (GuidePlayerLayer* player = seatAt(kPlayerSeat)) {
        player->showCoins(playerCoins);
    }
}

// There is one set of flight data and one tick counter, so a new flight takes the place of a
// running one.
void GuideTableLayer::startCoinFlight(const CoinFlight& flight)
{
    m_coinFlight = flight;
    m_nCoinTicks = 0;
    schedule(schedule_selector(GuideTableLayer::flyCoin), flight.tick);
}

void GuideTableLayer::flyCoin(float)
{
    // This runs once more than there are ticks, and the extra run launches nothing. With 3 ticks
    // of 0.2 s and an endAfter of 1 s, coins leave at 0.2, 0.4 and 0.6 s, the timer stops at 0.8
    // s, and finishCoinFlight, which a derived table overrides, runs at 1.8 s.
    if (m_nCoinTicks >= m_coinFlight.ticks) {
        unschedule(schedule_selector(GuideTableLayer::flyCoin));
        scheduleOnce(schedule_selector(GuideTableLayer::finishCoinFlight), m_coinFlight.endAfter);
        return;
    }
    ++m_nCoinTicks;
    engine::RandomSource& random = engine::RandomSource::shared();
    for (int i = 0; i < m_coinFlight.coinsPerTick; ++i) {
        const float rx = random.uniform();
        const float ry = random.uniform();
        // Coins start left of x 505, except the last one of a tick when the flight asks for it.
        // With both random values at 0.5 a left coin starts at (477.5, 429) and a right one at
        // (532.5, 429).
        const bool right = m_coinFlight.lastFromRight && i == m_coinFlight.coinsPerTick - 1;
        const float x = right ? kCoinFromX + kCoinSpreadX * rx : kCoinFromX - kCoinSpreadX * rx;
        flyOneCoin(engine::Point(x, kCoinFromY - kCoinSpreadY * ry), m_coinFlight.target, m_coinFlight.seconds);
    }
    // Once per tick, however many coins it launched.
    playEffect(kGoldFlyEffect);
}

void GuideTableLayer::flyOneCoin(const engine::Point& from, const engine::Point& target, float seconds)
{
    // A plain node carries the stars and the spinning coin, so one move serves both. If either
    // cannot be created, the node still flies and removes itself on arrival.
    engine::Node* coin = engine::Node::create();
    coin->setPosition(from);
    if (engine::ParticleEmitter* stars = engine::ParticleEmitter::create(kStarParticles)) {
        coin->addChild(stars);
    }
    // A turn lasts 12 frames of 0.1 s, so 1000 repeats far outlast a flight and the coin does not
    // stop spinning midway.
    if (engine::SpriteBatch* spin
        = createAnimation("Animation", "flyCoin", 12, 0.1f, engine::Point(0, 0), 1000)) {
        coin->addChild(spin);
    }
    addChild(coin, kCoinZ);
    coin->runAction(
        engine::Sequence::create({ engine::MoveTo::create(seconds, target), engine::RemoveSelf::create() }));
}

engine::Widget* GuideTableLayer::barCard(int slot) const
{
    // Null means the slot has no card in the layout or the layer has already left, so test it
    // before passing it to markTutorialCard.
    return m_pMainTree != nullptr ? m_pMainTree->findByName("imgCard" + std::to_string(slot)) : nullptr;
}

std::string GuideTableLayer::tutorialCardPicture(int cardType)
{
    switch (cardType) {
    case 1:
        return "card/card_QKlv1_room.png";
    case 11:
        return "card/card_XJlv1_1_room.png";
    case 12:
        return "card/card_FJKlv1_room.png";
    case 13:
        return "card/card_FYlv1_room.png";
    // Other types have no tutorial picture and give an empty name.
    default:
        return std::string();
    }
}

// Needs a non-null card. The marks are added as new nodes, so call it once per card; a second call
// would stack another set on top.
void GuideTableLayer::markTutorialCard(engine::Widget* card, int cardType, int countTag)
{
    if (auto* picture = dynamic_cast<engine::ImageView*>(card)) {
        picture->loadTexture(tutorialCardPicture(cardType));
    }
    // Marks in the picture's own space, from its centre.
    const engine::Size size = card->size();
    engine::Sprite* cross = engine::Sprite::create(kCardCross);
    // The count is placed relative to the cross, so without it the card gets neither count nor
    // badge.
    if (cross == nullptr) {
        return;
    }
    // The origin is the card's centre. A card of 120 by 160 gets the cross at (-20, 40) and the
    // badge at (-20, -45); with a cross 20 wide, the count is centred at (5, 40).
    cross->setPosition(engine::Point(-size.width / 2 + 40, size.height / 2 - 40));
    card->addNode(cross);
    if (engine::AtlasLabel* count = engine::AtlasLabel::create("5", kCardCountDigits, 18, 23, '0')) {
        // Centred just right of the cross, level with it.
        count->setAnchorPoint(engine::Point(0.5f, 0.5f));
        count->setPosition(
            engine::Point(cross->getPositionX() + cross->getContentSize().width + 5, cross->getPositionY()));
        // The tag lets a later step find this label and change the number.
        card->addNode(count, 0, countTag);
    }
    if (engine::Sprite* badge = engine::Sprite::create(kCardBadge)) {
        badge->setScale(kCardBadgeScale);
        badge->setPosition(engine::Point(-size.width / 2 + 40, -size.height / 2 + 35));
        if (engine::Label* level = engine::Label::create("lv1", "", kCardBadgeFont)) {
            const engine::Size badgeSize = badge->getContentSize();
            // Inside the badge positions count from its lower left corner, so half its size is the
            // middle. As a child, the text shrinks with the badge to three quarters.
            level->setPosition(engine::Point(badgeSize.width / 2, badgeSize.height / 2));
            badge->addChild(level);
        }
        card->addNode(badge);
    }
}

void GuideTableLayer::riseMarker(const engine::Point& at, const char* first, const char* second,
    float secondGap, const std::string& digits, const char* charMap, int glyphWidth, int glyphHeight,
    float numberGap, float seconds)
{
    // The first picture anchors the row, so without it no marker appears; a second picture or
    // number that fails is just left out.
    engine::Sprite* last = engine::Sprite::create(first);
    if (last == nullptr) {
        return;
    }
    engine::Node* group = engine::Node::create();
    last->setPosition(at);
    group->addChild(last);
    const auto halfWidth
        = [](const engine::Node* node) { return node->getContentSize().width * node->getScaleX() / 2; };
    if (second != nullptr) {
        if (engine::Sprite* next = engine::Sprite::create(second)) {
            // For a first picture 40 wide at x 610 and a gap of 15, the second is placed at 610 +
            // 20 + 15 = 645. If that one is 20 wide, a number gap of 20 starts the digits at 675.
            next->setPosition(last->getPositionX() + halfWidth(last) + secondGap, at.y);
            group->addChild(next);
            last = next;
        }
    }
    if (engine::AtlasLabel* number
        = engine::AtlasLabel::create(digits, charMap, glyphWidth, glyphHeight, '0')) {
        // Anchored at the left edge, so longer numbers grow to the right and do not run into the
        // picture.
        number->setAnchorPoint(engine::Point(0, 0.5f));
        number->setPosition(last->getPositionX() + halfWidth(last) + numberGap, at.y);
        group->addChild(number);
    }
    addChild(group, kMarkerZ);
    // The whole group moves and then removes itself, so the caller has nothing to keep or clean
    // up.
    group->runAction(engine::Sequence::create(
        { engine::MoveBy::create(seconds, engine::Point(0, kMarkerRise)), engine::RemoveSelf::create() }));
}

// Plays the rows one after another, each delay counted from the row before. Rows of 0.5 and 1.0 s
// run at 0.5 and 1.5 s. Separate calls do not wait for one another.
void GuideTableLayer::runTimeline(const std::vector<std::pair<float, std::function<void()>>>& rows)
{
    std::vector<engine::Action*> actions;
    for (const auto& row : rows) {
        // A row with zero delay follows directly on the previous one.
        if (row.first > 0) {
            actions.push_back(engine::Delay::create(row.first));
        }
        actions.push_back(engine::CallFunc::create(row.second));
    }
    runAction(engine::Sequence::create(actions));
}

// ---------------------------------------------------------------- the end

void GuideTableLayer::finishTutorial()
{
    // Progress is stored before the view changes, so the hall already finds the tutorial done.
    FuncHelper::setGuideIndex(kProgressGuide, m_nDoneProgress);
    // The layer may be leaving from inside one of its own buttons: it lives until the event is over.
    retain();
    // Hands the extra reference from retain to the pool, so the removal below does not destroy the
    // object while its own code is still running.
    autorelease();
    removeFromParent();
    ViewManager::GetInstance()->showViewbyName(kHallView);
}

void GuideTableLayer::playEffect(int effect) const
{
    MusicManager::GetInstance()->playEffect(effect);
}

void GuideTableLayer::click() const
{
    playEffect(MusicManager::kClickEffect);
}
