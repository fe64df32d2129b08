/*
 * Runs the game table: it loads the panels, seats the players and turns server messages and
 * notifications into changes of seats, panels and dialogs. init builds and wires the widgets,
 * enter registers the observers and switches the accelerometer on, and exit undoes what enter did.
 * Handlers take shared records from DataManager, while m_seats maps a user id to the seat view
 * made for it. Waiting alone and readying each have a panel, a flag and a one-second step. Leaving
 * goes straight to the server, or first through a warning while the player's room state is 3.
 */
#include "room/RoomLayer.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "engine/Accelerometer.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/Delay.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/JumpBy.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Make.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/NotificationCenter.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "lobby/ShopLayer.h"
#include "net/RequestSink.h"
#include "net/GameMessages.h"
#include "net/HallMessages.h"
#include "net/RoomMessages.h"
#include "room/PlayerLayer.h"
#include "room/RoomBuyCoinLayer.h"
#include "room/RoomChatLayer.h"
#include "room/RoomFaceLayer.h"
#include "room/RoomHappyCoinLayer.h"
#include "room/RoomHornLayer.h"
#include "room/RoomRongyuLayer.h"
#include "room/RoomSettingLayer.h"
#include "room/RoomWarningLayer.h"
#include "widgets/BaseScene.h"
#include "widgets/LitterMarqueeLayer.h"
#include "widgets/Purchases.h"

namespace {

const char* const kRoomLayout = "ui/room.json";
const char* const kWaitLayout = "ui/room_wait.json";
const char* const kOpenWaitLayout = "ui/room_openwait.json";
const char* const kReadyLayout = "ui/room_starttip.json";
const char* const kCountLayout = "ui/room_dicecount.json";
const char* const kPointsLayout = "ui/room_dicepoints.json";
const char* const kControlLayout = "ui/room_control.json";

// Main tree.
const char* const kPanelName = "Panel";
const char* const kRoomIdName = "lblRoomID";
const char* const kRoomWagerName = "lblRoomWager";
const char* const kCharmValueName = "lblCharmValue";
const char* const kPaneJinbeiName = "PaneJinbei";
const char* const kCoinName = "imgCoin";
const char* const kStartName = "imgStart";
const char* const kGrabOpenName = "btnGrabOpen";
const char* const kMessageName = "btnMessage";
const char* const kFaceName = "btnFace";
const char* const kConfigName = "btnConfig";
const char* const kJinbeiName = "btnJinbei";
const char* const kMissionName = "btnMission";
const char* const kFinishedNumBgName = "imgFinishedNumBg";
const char* const kFinishedNumName = "lbFinishedNum";
// Wait panel and ready prompt.
const char* const kWaitNumName = "lblNum";
const char* const kReadyName = "btnReady";
const char* const kCountDownName = "lblCountDown";
const char* const kPhoneName = "imgPhone";
// Bidding controls.
const char* const kCountMarkPrefix = "imgDiceNum";

// Effects.
constexpr int kClockEffect = 8;
constexpr int kGoEffect = 11;
constexpr int kFriendEffect = 24;

// The start banner: opacity 50 at scale 5, then to 0.3 while fading in, to 1.0, a pause, a fade out.
constexpr uint8_t kBannerOpacity = 50;
constexpr float kBannerScale = 5.0f;

// The handshake of a new friendship travels from one seat to the other.
const char* const kHandshakePicture = "ui/woshou.png";

// The phone of the ready prompt rocks 45 degrees each 0.1 s.
constexpr float kPhoneDegrees = 45;
constexpr float kPhoneSeconds = 0.1f;

engine::NotificationCenter& centre()
{
    return engine::NotificationCenter::shared();
}

void playEffect(int effect)
{
    MusicManager::GetInstance()->playEffect(effect);
}

void click()
{
    playEffect(MusicManager::kClickEffect);
}

} // namespace

// Runs the action on release only and drops the other events of a touch. The action is copied into
// the handler, so the caller's object may go, but whatever it captures must live as long as the
// button can be touched.
void RoomLayer::onEnded(engine::Widget* button, std::function<void()> action)
{
    button->onTouchEvent = [action](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            action();
        }
    };
}

RoomLayer* RoomLayer::create()
{
    return engine::make<RoomLayer>();
}

RoomLayer::RoomLayer() = default;

RoomLayer::~RoomLayer() = default;

// Gives back two things: the loaded tree through `root` and the group that holds it as the result.
// On failure both are null and nothing has been added to the table.
engine::WidgetGroup* RoomLayer::addPanel(engine::Widget*& root, const char* layout)
{
    root = engine::LayoutReader::load(layout);
    if (root == nullptr) {
        ENGINE_WARN("room: %s does not load", layout);
        return nullptr;
    }
    engine::WidgetGroup* group = engine::WidgetGroup::create();
    group->addWidget(root);
    addChild(group);
    return group;
}

bool RoomLayer::loadPanels()
{
    m_pUILayer = addPanel(m_pMainTree, kRoomLayout);
    if (m_pUILayer == nullptr) {
        return false;
    }
    // The seats go in after the main tree and before the other panels. None of these calls passes
    // a z value, so keep their order.
    m_pSeatLayer = engine::Layer::create();
    addChild(m_pSeatLayer);
    m_pWaitGroup = addPanel(m_pWaitTree, kWaitLayout);
    m_pOpenWaitGroup = addPanel(m_pOpenWaitTree, kOpenWaitLayout);
    m_pReadyGroup = addPanel(m_pReadyTree, kReadyLayout);
    m_pCountGroup = addPanel(m_pCountTree, kCountLayout);
    m_pPointsGroup = addPanel(m_pPointsTree, kPointsLayout);
    m_pControlGroup = addPanel(m_pControlTree, kControlLayout);
    // Tested after all six loads, so the log names every layout that is missing and not just the
    // first.
    if (m_pWaitGroup == nullptr || m_pOpenWaitGroup == nullptr || m_pReadyGroup == nullptr
        || m_pCountGroup == nullptr || m_pPointsGroup == nullptr || m_pControlGroup == nullptr) {
        return false;
    }
    for (engine::WidgetGroup* group :
        { m_pWaitGroup, m_pOpenWaitGroup, m_pReadyGroup, m_pCountGroup, m_pPointsGroup, m_pControlGroup }) {
        group->setVisible(false);
    }
    // The ready prompt alone gets a touch priority of its own here.
    m_pReadyGroup->setTouchPriority(kReadyPromptPriority);
    return true;
}

// Needs the trees that loadPanels set. The code after it uses the widgets without null tests, so a
// single missing one has to fail init here.
bool RoomLayer::findWidgets()
{
    m_pRoomId = m_pMainTree->findAs<engine::LabelWidget>(kRoomIdName);
    m_pRoomWager = m_pMainTree->findAs<engine::LabelWidget>(kRoomWagerName);
    m_pCharmValue = m_pMainTree->findAs<engine::AtlasLabelWidget>(kCharmValueName);
    m_pPaneJinbei = m_pMainTree->findByName(kPaneJinbeiName);
    m_pCoin = m_pMainTree->findByName(kCoinName);
    m_pStartBanner = m_pMainTree->findByName(kStartName);
    m_pGrabOpen = m_pMainTree->findByName(kGrabOpenName);
    m_pFinishedNumBg = m_pMainTree->findByName(kFinishedNumBgName);
    m_pFinishedNum = m_pMainTree->findAs<engine::LabelWidget>(kFinishedNumName);
    m_pWaitNum = m_pWaitTree->findAs<engine::LabelWidget>(kWaitNumName);
    m_pReadyButton = m_pReadyTree->findByName(kReadyName);
    m_pReadyCountDown = m_pReadyTree->findAs<engine::AtlasLabelWidget>(kCountDownName);
    m_pPhone = m_pReadyTree->findByName(kPhoneName);
    bool found = m_pRoomId && m_pRoomWager && m_pCharmValue && m_pPaneJinbei && m_pCoin && m_pStartBanner
        && m_pGrabOpen && m_pFinishedNumBg && m_pFinishedNum && m_pWaitNum && m_pReadyButton && m_pReadyCountDown
        && m_pPhone;
    // These five are only tested here. wireButtons finds them again by the same names and uses the
    // results unchecked, so a button added there belongs in this list too.
    for (const char* name : { kMessageName, kFaceName, kConfigName, kJinbeiName, kMissionName }) {
        found = found && m_pMainTree->findByName(name) != nullptr;
    }
    for (int i = 0; i < TableRules::kCountButtons; ++i) {
        // The marks are numbered from 1 in the layout, so index 0 is "imgDiceNum1".
        m_pControlCountMarks[i] = m_pControlTree->findByName(kCountMarkPrefix + std::to_string(i + 1));
        found = found && m_pControlCountMarks[i] != nullptr;
    }
    if (!found) {
        ENGINE_WARN("room: a widget of the table's layouts is missing");
        return false;
    }
    if (!findBars()) {
        ENGINE_WARN("room: a card or prop slot of the table's layout is missing");
        return false;
    }
    return findControls();
}

void RoomLayer::wireButtons()
{
    onEnded(m_pMainTree->findByName(kMessageName), [this] { openChat(); });
    onEnded(m_pMainTree->findByName(kFaceName), [this] { openFace(); });
    onEnded(m_pMainTree->findByName(kConfigName), [this] { openConfig(); });
    onEnded(m_pMainTree->findByName(kJinbeiName), [this] { openRongyu(); });
    onEnded(m_pMainTree->findByName(kMissionName), [this] { enterMission(); });
    onEnded(m_pReadyButton, [this] { gameReady(); });
}

bool RoomLayer::init()
{
    // The order matters: findWidgets searches the trees that loadPanels loads, and a failed step
    // stops the ones after it.
    if (!BaseLayer::init() || !loadPanels() || !findWidgets()) {
        return false;
    }
    DataManager* store = DataManager::GetInstance();
    m_pRoomId->setText(std::to_string(store->roomInfo.roomId));
    m_pRoomWager->setText(std::to_string(store->roomInfo.wager));
    m_pCharmValue->setStringValue(std::to_string(store->self.charm));
    m_pPaneJinbei->setVisible(true);
    // The pane is visible yet fully transparent, so a change of opacity is enough to bring it out.
    m_pPaneJinbei->setOpacity(0);
    m_pCoin->setVisible(false);
    m_pStartBanner->setVisible(false);
    setGrabOpenButton(false);

    // Off until showReady turns the prompt on; hideReady turns it off again.
    m_pReadyButton->setTouchEnabled(false);
    // The second turn undoes the first, so the phone is back at its own angle after each 0.2 s and
    // does not drift however long it runs.
    m_pPhone->runAction(engine::RepeatForever::create(engine::Sequence::create(
        { engine::RotateBy::create(kPhoneSeconds, kPhoneDegrees), engine::RotateBy::create(kPhoneSeconds, -kPhoneDegrees) })));

    wireButtons();
    wireControls();
    resetSelection();
    buildCardBar();
    buildPropBar();
    return true;
}

void RoomLayer::enter()
{
    BaseLayer::enter();
    DataManager* store = DataManager::GetInstance();
    rebuildCardPositions();
    rebuildPropRecords();
    // A value of -1 means that no offer waits to be shown. It is written only after the notice was
    // made, because the notice reads happyCoinByte while it is built; if it cannot be made, the
    // offer stays waiting.
    if (store->happyCoinByte != -1 && openHappyCoin()) {
        store->happyCoinByte = -1;
    }
    centre().addObserver(this, callfuncO_selector(RoomLayer::refreshTaskInfo), notify::EVENT_USER_UPDATE_TASK_INFO);
    // Called once by hand, since tasks finished before the observer was added send no further
    // notification.
    refreshTaskInfo(nullptr);
    centre().addObserver(this, callfuncO_selector(RoomLayer::addFriendAnimation), notify::EVENT_ACK_FRIENDS_ADD_ANIMATION);
    centre().addObserver(this, callfuncO_selector(RoomLayer::UseCardsCallBack), notify::EVENT_ACK_USER_CARD_USE);
    centre().addObserver(this, callfuncO_selector(RoomLayer::showHornChat), notify::EVENT_ACK_USE_TRUMPET);
    centre().addObserver(this, callfuncO_selector(RoomLayer::onBuyCoinCallBack), notify::EVENT_ACK_USER_PAY_MONEY);
    centre().addObserver(this, callfuncO_selector(RoomLayer::onBuyItemCallBack), notify::EVENT_ACK_BUY_ITEM);
    centre().addObserver(this, callfuncO_selector(RoomLayer::AddCardlist), notify::EVENT_ACK_USER_CARD_BAG_SHOW);
    centre().addObserver(this, callfuncO_selector(RoomLayer::onGoFactoryCallBack), notify::GOTO_CARD_FACTORY);
    centre().addObserver(this, callfuncO_selector(RoomLayer::onGoFactoryProduceCallBack), notify::GOTO_CARD_FACTORY_PRODUCE);
    centre().addObserver(this, callfuncO_selector(RoomLayer::onGoShopCallBack), notify::GOTO_SHOP_BUY_DIAMOND);
    centre().addObserver(this, callfuncO_selector(RoomLayer::onGoWarehouseCallBack), notify::GOTO_CARD_WAREHOUSE);
    centre().addObserver(this, callfuncO_selector(RoomLayer::onRefreshCoins), notify::EVENT_ACK_ROOM_PLAYER_COIN);
    centre().addObserver(this, callfuncO_selector(RoomLayer::onHappyCoin), notify::EVENT_ACK_HAPPY_COIN);
    // The accelerometer stays on while the table is shown; samples count only while the prompt is armed.
    setAccelerometerEnabled(true);
}

void RoomLayer::afterTransition()
{
    BaseLayer::afterTransition();
    LitterMarqueeLayer* marquee = LitterMarqueeLayer::create();
    // The table works without the marquee, so a failed creation is passed over.
    if (marquee != nullptr) {
        marquee->setPosition(engine::Point(kMarqueeX, kMarqueeY));
        addChild(marquee, kMarqueeZ);
    }
}

void RoomLayer::exit()
{
    // The switch survives exit: the table turns it off itself.
    setAccelerometerEnabled(false);
    stopDrinkEffect();
    // Undoes every registration made in enter, which adds them again when the table is next shown.
    centre().removeAllObservers(this);
    // Nothing reaches the table once it has left the scene; the main tree goes at once.
    if (m_pUILayer != nullptr) {
        m_pUILayer->stopUpdates();
        m_pUILayer->removeFromParent();
    }
    BaseLayer::exit();
}

// ---------------------------------------------------------------- requests

bool RoomLayer::send(BaseRequest& request)
{
    return RequestSink::send(request);
}

void RoomLayer::sendLeave()
{
    UserLevelRoomRequest leave;
    send(leave);
}

void RoomLayer::sendRoomListOutsideHall()
{
    // Inside a hall nothing is requested here.
    if (!DataManager::GetInstance()->inHall) {
        UserRoomListRequest list;
        send(list);
    }
}

// ---------------------------------------------------------------- seating

void RoomLayer::updatePlayerPlace()
{
    // Can be called again at any time, because it only adds what is lacking. It passes over empty
    // seats (ids of 0 or less), users who already have a view, and users without a record yet;
    // those last get their view in a later call. The place on screen is worked out from the
    // player's own seat.
    DataManager* store = DataManager::GetInstance();
    const int ownSeat = TableRules::seatOf(store->seatUserIds, store->self.userId);
    for (int s = 0; s < TableRules::kSeats; ++s) {
        const int32_t userId = store->seatUserIds[s];
        if (userId <= 0 || m_seats.count(userId) != 0) {
            continue;
        }
        auto player = store->roomPlayers.find(userId);
        if (player == store->roomPlayers.end()) {
            continue;
        }
        makeSeat(player->second, s, TableRules::roomPosition(s, ownSeat));
    }
    // Counts the views made, not the ids in the store. One view starts the wait; two or more end
    // it, but only if it was running; with none nothing changes.
    if (m_seats.size() == 1) {
        showWaitingAlone();
    } else if (m_seats.size() >= 2 && m_bWaiting) {
        endWaitingAlone();
    }
}

void RoomLayer::removePlayer(int32_t userId)
{
    auto seat = m_seats.find(userId);
    if (seat == m_seats.end()) {
        return;
    }
    seat->second->removeFromParent();
    // Erased before updatePlayerPlace, which counts the map: when the second of two players goes,
    // it must find one and start the wait. The store must have dropped the player by then, or the
    // same call would seat them again.
    m_seats.erase(seat);
    updatePlayerPlace();
}

std::map<int32_t, int> RoomLayer::seatPositions() const
{
    std::map<int32_t, int> positions;
    for (const auto& entry : m_seats) {
        positions[entry.first] = entry.second->getRoomPos();
    }
    return positions;
}

// Null for a user without a view, for instance one whose record has not come yet, so callers test
// the result.
PlayerLayer* RoomLayer::seatOf(int32_t userId) const
{
    auto seat = m_seats.find(userId);
    return seat != m_seats.end() ? seat->second : nullptr;
}

void RoomLayer::makeSeat(const PlayerInfo& record, int seat, int roomPos)
{
    PlayerLayer* view = PlayerLayer::node();
    // A view that cannot be made is left out of m_seats, so the next updatePlayerPlace tries
    // again.
    if (view == nullptr) {
        return;
    }
    view->setPlayerInfo(record, seat, roomPos);
    m_pSeatLayer->addChild(view, kSeatZ);
    m_seats[record.userId] = view;
}

// Clears the count-down and the shown bid of every seat, for the moments when no game is running.
void RoomLayer::endSeatTurns()
{
    for (const auto& seat : m_seats) {
        seat.second->endCoundDown();
        seat.second->closeNowCall();
    }
}

// Sets both the bid and the count-down on every seat, so nothing is left over from the turn
// before. With last bidder 7 and turn 9, seat 7 shows the bid, seat 9 counts down and the others
// show neither.
void RoomLayer::moveSeatTurns(const GameTrunResponse& turn)
{
    for (const auto& entry : m_seats) {
        PlayerLayer* seat = entry.second;
        seat->startGame();
        if (entry.first == turn.lastBidderId) {
            seat->showNowCall(turn.count, turn.face, turn.zhai);
        } else {
            seat->closeNowCall();
        }
        if (entry.first == turn.turnUserId) {
            seat->startCoundDown();
        } else {
            seat->endCoundDown();
        }
    }
    const DataManager* store = DataManager::GetInstance();
    PlayerLayer* own = seatOf(store->self.userId);
    // The player's own seat needs a view and also a record in roomPlayers before showWatch is
    // called.
    if (own != nullptr && store->roomPlayers.count(store->self.userId) != 0) {
        own->showWatch();
    }
}

void RoomLayer::showWaitingAlone()
{
    m_pWaitGroup->setVisible(true);
    // Alone, nobody can start a game: the prompt goes with its count-down and its shake, so no clock
    // sounds behind the wait panel.
    if (m_pReadyGroup->isVisible() || m_bReadyArmed) {
        // hideReady also unschedules stepReadyTime and disarms the shake, which hiding the group
        // alone would not do.
        hideReady();
    }
    hideBiddingAndCountMarks();
    endSeatTurns();
    m_pWaitNum->setText("0");
    // The count starts at 0 on each call, so an updatePlayerPlace that finds one seat during the
    // wait begins it anew.
    m_nWaitSeconds = 0;
    m_bWaiting = true;
    schedule(schedule_selector(RoomLayer::stepWaitTime), 1.0f);
}

// Stops the step as well as hiding the panel; left scheduled, it would make the player leave in
// the middle of a game.
void RoomLayer::endWaitingAlone()
{
    m_pWaitGroup->setVisible(false);
    m_nWaitSeconds = 0;
    m_bWaiting = false;
    unschedule(schedule_selector(RoomLayer::stepWaitTime));
}

void RoomLayer::hideBiddingAndCountMarks()
{
    m_pControlGroup->setVisible(false);
    m_pPointsGroup->setVisible(false);
    for (engine::Widget* mark : m_pControlCountMarks) {
        mark->setVisible(false);
    }
}

void RoomLayer::stepWaitTime(float)
{
    // The panel shows the seconds up to and including the limit, and the tick after that leaves.
    // If the limit were 60, the 61st tick would send the request.
    ++m_nWaitSeconds;
    if (m_nWaitSeconds <= TableRules::kAloneSeconds) {
        m_pWaitNum->setText(std::to_string(m_nWaitSeconds));
        return;
    }
    // Unscheduled before sending, so the leave request goes out once.
    unschedule(schedule_selector(RoomLayer::stepWaitTime));
    sendLeave();
    sendRoomListOutsideHall();
}

// ---------------------------------------------------------------- readying

void RoomLayer::setPromptTouchable(bool touchable)
{
    // The group and the button change together, so that a hidden prompt takes no touches.
    m_pReadyGroup->setTouchEnabled(touchable);
    m_pReadyButton->setTouchEnabled(touchable);
}

void RoomLayer::showReady()
{
    // Arms the shake too: from here on accelerated passes its samples to the detector, and either
    // a tap or a shake readies the player.
    m_bReadyArmed = true;
    m_pReadyGroup->setVisible(true);
    setPromptTouchable(true);
    // The prompt takes the place of whatever the last phase left on the table: the wait panel, the
    // bidding controls, the bids and the count-downs.
    m_pWaitGroup->setVisible(false);
    hideBiddingAndCountMarks();
    setGrabOpenButton(false);
    endSeatTurns();
    if (PlayerLayer* own = seatOf(DataManager::GetInstance()->self.userId)) {
        own->setPlayerCoin();
    }
    // Starts from the full value each time the prompt is shown, whatever an earlier count had
    // reached.
    m_nReadyCountDown = TableRules::kReadyCountDown;
    schedule(schedule_selector(RoomLayer::stepReadyTime), 1.0f);
}

void RoomLayer::hideReady()
{
    // Clearing the flag stops a shake from readying the player once the prompt has gone.
    m_bReadyArmed = false;
    m_pReadyGroup->setVisible(false);
    setPromptTouchable(false);
    unschedule(schedule_selector(RoomLayer::stepReadyTime));
}

void RoomLayer::stepReadyTime(float)
{
    // No lower stop: the prompt counts on until the server hides it.
    --m_nReadyCountDown;
    m_pReadyCountDown->setStringValue(std::to_string(m_nReadyCountDown));
    // The clock sounds at the threshold and on every tick below it. If the threshold were 5, it
    // would be silent at 6 and heard from 5 down.
    if (m_nReadyCountDown <= TableRules::kReadyClockFrom) {
        playEffect(kClockEffect);
    }
}

// The tap and the shake both end here. hideReady disarms the prompt, so shaking on does not send a
// second request.
void RoomLayer::gameReady()
{
    GameShakePrepareRequest ready;
    send(ready);
    hideReady();
}

void RoomLayer::accelerated(const engine::Acceleration& sample)
{
    // The flag is tested first, so the shake detector gets no samples while the prompt is not
    // armed.
    if (m_bReadyArmed && m_shake.sample(sample.x, sample.y, sample.z)) {
        gameReady();
    }
}

// ---------------------------------------------------------------- states and the start

void RoomLayer::updatePlayerState(const UpdatePlayerStateResponse& states)
{
    for (const PackagePlayerState& entry : states.states) {
        // States of users without a seat view are skipped.
        if (PlayerLayer* seat = seatOf(entry.userId)) {
            seat->setState(entry.state);
        }
    }
    DataManager* store = DataManager::GetInstance();
    // The open-wait panel shows while the player's own state is 0 and some other player's is 5.
    // Both are read from the store and not from the message, so the store must hold the new states
    // before this call.
    if (store->self.roomState == 0 && !m_bOpenShown) {
        for (const auto& player : store->roomPlayers) {
            if (player.first != store->self.userId && player.second.roomState == 5) {
                m_pOpenWaitGroup->setVisible(true);
                return;
            }
        }
    }
    // Reached when the search above found nobody or was not made, so a panel left from an earlier
    // update goes.
    if (m_pOpenWaitGroup->isVisible()) {
        m_pOpenWaitGroup->setVisible(false);
    }
}

void RoomLayer::startGame(const GameStartResponse& start)
{
    // Cleared at each start, since updatePlayerState keeps the open-wait panel away while this
    // flag is set.
    m_bOpenShown = false;
    playEffect(kGoEffect);
    m_nStartPlayers = static_cast<int>(start.players.size());
    // Replaces the bid left from the last game. Four players give a starting bid of { 4, 0, false
    // }.
    m_lastBid = TableRules::Bid { m_nStartPlayers, 0, false };
    DataManager* store = DataManager::GetInstance();
    for (const PackageGameStart& entry : start.players) {
        if (entry.userId == store->self.userId) {
            // Done before the seat is looked up, so the stored coins are right even when the
            // player has no view.
            store->self.coins = entry.coins;
        }
        PlayerLayer* seat = seatOf(entry.userId);
        if (seat == nullptr) {
            continue;
        }
        seat->setPaidCoin(start.stake);
        // Dice are handed to the player's own view only; the other seats just show the stake as
        // paid.
        if (entry.userId == store->self.userId) {
            seat->setDicList(std::vector<int>(entry.dice.begin(), entry.dice.end()));
            seat->openCover();
        }
    }

    // A banner from an earlier start may still be running. Stopping it and setting opacity and
    // scale again gives each run the same beginning, also after a finished run that faded out to
    // nothing.
    m_pStartBanner->stopAllActions();
    m_pStartBanner->setVisible(true);
    m_pStartBanner->setOpacity(kBannerOpacity);
    m_pStartBanner->setScale(kBannerScale);
    // The steps last 0.2 + 0.2 + 0.2 + 1.0 s, so the banner is gone after 1.6 s.
    m_pStartBanner->runAction(engine::Sequence::create({
        engine::Spawn::create({ engine::ScaleTo::create(0.2f, 0.3f), engine::FadeIn::create(0.2f) }),
        engine::ScaleTo::create(0.2f, 1.0f),
        engine::Delay::create(0.2f),
        engine::FadeOut::create(1.0f),
    }));
}

// ---------------------------------------------------------------- the game's messages

void RoomLayer::showSeatChat(const UserChatResponse& chat)
{
    // Kinds above 100 are faces, so 107 goes to showFace and 100 itself still counts as chat.
    if (chat.kind > RoomFaceLayer::kFaceKindBase) {
        showFace(chat);
    } else {
        showChat(chat);
    }
}

// Finds the seat a message belongs to. The sender needs both a view and a record in the store,
// otherwise the result is null and `nickname` is left as it was. Pass null for the nickname when
// it is not wanted.
PlayerLayer* RoomLayer::chatSeat(int32_t senderId, std::string* nickname) const
{
    PlayerLayer* seat = seatOf(senderId);
    if (seat == nullptr || seat->getUserId() != senderId) {
        return nullptr;
    }
    const auto& players = DataManager::GetInstance()->roomPlayers;
    auto record = players.find(senderId);
    if (record == players.end()) {
        return nullptr;
    }
    if (nickname != nullptr) {
        *nickname = record->second.nickname;
    }
    return seat;
}

void RoomLayer::showChat(const UserChatResponse& chat)
{
    std::string nickname;
    PlayerLayer* seat = chatSeat(chat.senderId, &nickname);
    if (seat == nullptr) {
        return;
    }
    seat->showChat(chat.text, nickname);
    // A typed line (-1) is silent; a kind from another client names an effect only inside the table.
    if (chat.kind >= 0 && chat.kind < MusicManager::kEffectCount) {
        MusicManager::GetInstance()->playEffect(chat.kind);
    }
}

void RoomLayer::showFace(const UserChatResponse& chat)
{
    const int face = chat.kind - RoomFaceLayer::kFaceKindBase;
    // The kind comes from another client, so its range is checked: 121 would mean face 21 and is
    // dropped.
    if (face < 1 || face > RoomFaceLayer::kFaceCount) {
        return;
    }
    if (PlayerLayer* seat = chatSeat(chat.senderId, nullptr)) {
        seat->showFace(face);
    }
}

// ---------------------------------------------------------------- observers

void RoomLayer::refreshTaskInfo(engine::Ref*)
{
    // The argument is not used, which is why enter can pass null. With no finished task the number
    // and its background are both hidden.
    const std::vector<PackageTask>& finished = DataManager::GetInstance()->finishedTasks;
    const bool any = !finished.empty();
    m_pFinishedNumBg->setVisible(any);
    m_pFinishedNum->setVisible(any);
    m_pFinishedNum->setText(std::to_string(finished.size()));
}

void RoomLayer::onRefreshCoins(engine::Ref*)
{
    // The notification only says that something changed; the user, the difference and the new
    // total are read from the store. A user without a seat is ignored.
    const DataManager::PlayerCoinChange& change = DataManager::GetInstance()->playerCoinChange;
    if (PlayerLayer* seat = seatOf(change.userId)) {
        seat->setplayerRefreshCoin(change.coinsAdded);
        seat->updatePlayerCoin(change.coinsNow);
    }
}

void RoomLayer::onHappyCoin(engine::Ref*)
{
    DataManager* store = DataManager::GetInstance();
    // Tests the amount here, where enter tests the waiting mark. Setting the mark to -1 afterwards
    // keeps enter from showing the same offer again.
    if (store->happyCoins != 0 && openHappyCoin()) {
        store->happyCoinByte = -1;
    }
}

void RoomLayer::addFriendAnimation(engine::Ref*)
{
    const DataManager* store = DataManager::GetInstance();
    const PlayerLayer* first = seatOf(store->friendAddFirst);
    const PlayerLayer* second = seatOf(store->friendAddSecond);
    // Both friends must be seated, because the picture travels between their two places.
    if (first == nullptr || second == nullptr) {
        return;
    }
    const engine::Point from = PlayerLayer::seatPlace(first->getRoomPos()).anchor;
    const engine::Point to = PlayerLayer::seatPlace(second->getRoomPos()).anchor;
    engine::Sprite* handshake = engine::Sprite::create(kHandshakePicture);
    if (handshake == nullptr) {
        return;
    }
    // Between anchors (100, 200) and (600, 400) the picture starts at (150, 250) and ends at (650,
    // 500). It flies for 0.6 s, hops six times on the spot in 2 s and then removes itself.
    handshake->setPosition(engine::Point(from.x + 50, from.y + 50));
    addChild(handshake);
    handshake->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.6f, engine::Point(to.x + 50, to.y + 100)),
        engine::JumpBy::create(2.0f, engine::Point(0, 0), 20, 6),
        engine::RemoveSelf::create(),
    }));
    playEffect(kFriendEffect);
}

void RoomLayer::onBuyCoinCallBack(engine::Ref* object)
{
    DataManager* store = DataManager::GetInstance();
    const bool bought = engine::intFromObject(object) != 0;
    // The answer to a coin purchase means different things by what was waiting for it: a prop
    // purchase to go on with, or the offer opened at the table. Other kinds need nothing more
    // here.
    if (store->pendingPurchaseKind == Purchases::kPropWaitingForCoins) {
        // The prop purchase that waited for these coins goes on, only when they came.
        if (bought) {
            Purchases::buyPendingShopItem(kPropBusySeconds);
        }
    } else if (store->pendingPurchaseKind == Purchases::kCoinsForFight) {
        if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
            scene->showMessage(store->UiTexts.get(bought ? "roombuysuccess" : "roombuyfailed").c_str());
            scene->loadEnd();
        }
        // The offer goes whether the purchase succeeded or failed; the message above tells the
        // player which.
        removeChildByTag(kBuyCoinTag);
    }
    // Cleared for every kind and outcome, so a later answer is not taken for this purchase.
    store->pendingPurchaseKind = Purchases::kNoPendingPurchase;
}

// ---------------------------------------------------------------- leaving

void RoomLayer::goToLeaveTarget(int target)
{
    DataManager* store = DataManager::GetInstance();
    ViewManager* views = ViewManager::GetInstance();
    // The numbers come from the onGo... handlers, directly or through leaveTarget. Targets 3 and 4
    // set the same tab flag but open different views, and 0 or an unknown number opens nothing.
    switch (target) {
    case 1:
        views->showViewbyName(kViewCardFactory);
        break;
    case 2:
        // Set before the view is shown, so the shop can find it while it is being built.
        ShopLayer::m_bToBuyDiamond = true;
        views->showViewbyName(kViewShop);
        break;
    case 3:
        store->warehouseUpgradeTab = true;
        views->showViewbyName(kViewWarehouse);
        break;
    case 4:
        store->warehouseUpgradeTab = true;
        views->showViewbyName(kViewCardFactory);
        break;
    default:
        break;
    }
}

void RoomLayer::leaveFor(int target)
{
    DataManager* store = DataManager::GetInstance();
    // In state 3 nothing is sent yet: the target is kept in the store and confirmLeaveTable picks
    // it up once the player agrees. In other states the table is left at once.
    if (store->self.roomState == 3) {
        store->leaveTarget = target;
        openLeaveWarning(getParent());
        return;
    }
    sendLeave();
    store->leaveElsewhere = true;
    goToLeaveTarget(target);
}

void RoomLayer::onGoFactoryCallBack(engine::Ref*)
{
    leaveFor(1);
}

void RoomLayer::onGoShopCallBack(engine::Ref*)
{
    leaveFor(2);
}

void RoomLayer::onGoWarehouseCallBack(engine::Ref*)
{
    leaveFor(3);
}

void RoomLayer::onGoFactoryProduceCallBack(engine::Ref*)
{
    leaveFor(4);
}

void RoomLayer::leaveTable()
{
    // Same rule as in leaveFor, but with no target, so leaving from the bubble leads back to the
    // room list.
    if (DataManager::GetInstance()->self.roomState == 3) {
        // The bubble lives on the table: the warning goes beside it.
        openLeaveWarning(this);
    } else {
        sendLeave();
        sendRoomListOutsideHall();
    }
    click();
}

void RoomLayer::confirmLeaveTable()
{
    DataManager* store = DataManager::GetInstance();
    sendLeave();
    // A target here was stored by leaveFor. It is set to 0 after use, so that the next confirmed
    // leave does not go to the same view again.
    if (store->leaveTarget != 0) {
        goToLeaveTarget(store->leaveTarget);
        store->leaveTarget = 0;
        store->leaveElsewhere = true;
    } else {
        sendRoomListOutsideHall();
    }
    click();
}

// Writes `text` only on success. An unknown hall, or one whose entry is empty, returns false and
// leaves the string untouched.
bool RoomLayer::leaveWarningText(std::string& text)
{
    const DataManager* store = DataManager::GetInstance();
    auto type = store->hallTypes.find(store->currentHallId);
    if (type == store->hallTypes.end() || !type->second) {
        return false;
    }
    // The amount named is twice the hall's wager: a wager of 500 puts 1000 between the two halves
    // of the text.
    text = store->UiTexts.get("roomquithead") + std::to_string(2 * type->second->getWager())
        + store->UiTexts.get("roomquitback");
    return true;
}

// ---------------------------------------------------------------- buttons of the main tree

void RoomLayer::enterMission()
{
    // The missions dialog (z 10000, tag 2003) opens here once it is built.
    click();
}

void RoomLayer::openChat()
{
    click();
    if (RoomChatLayer* dialog = RoomChatLayer::create()) {
        addChild(dialog, kChatZ);
        m_chatDialog.reset(dialog);
    }
}

void RoomLayer::openFace()
{
    click();
    if (RoomFaceLayer* dialog = RoomFaceLayer::create()) {
        addChild(dialog, kChatZ);
        m_faceDialog.reset(dialog);
    }
}

RoomChatLayer* RoomLayer::chatDialog() const
{
    return m_chatDialog.get();
}

RoomFaceLayer* RoomLayer::faceDialog() const
{
    return m_faceDialog.get();
}

void RoomLayer::openConfig()
{
    if (RoomSettingLayer* bubble = RoomSettingLayer::create()) {
        // The bubble knows nothing about leaving; it calls back, and leaveTable decides between
        // the warning and going at once.
        bubble->onExitRoom = [this] { leaveTable(); };
        addChild(bubble);
    }
    click();
}

void RoomLayer::openRongyu()
{
    if (RoomRongyuLayer* honour = RoomRongyuLayer::create()) {
        addChild(honour, kRongyuZ);
    }
    click();
}

// ---------------------------------------------------------------- dialog seams

void RoomLayer::openLeaveWarning(engine::Node* parent)
{
    RoomWarningLayer* warning = RoomWarningLayer::create();
    // The parent is null when the table is not in a scene; the warning is then not shown.
    if (parent == nullptr || warning == nullptr) {
        return;
    }
    // Captures the table by plain pointer, so the handler may run only while the table exists,
    // even when the warning hangs on the table's parent.
    warning->onConfirm = [this] { confirmLeaveTable(); };
    parent->addChild(warning);
}

// The result tells the callers whether the notice was really shown; only then do they clear the
// waiting mark.
bool RoomLayer::openHappyCoin()
{
    RoomHappyCoinLayer* notice = RoomHappyCoinLayer::create();
    if (notice == nullptr) {
        return false;
    }
    addChild(notice, kHappyCoinZ);
    return true;
}

bool RoomLayer::openBuyCoin()
{
    RoomBuyCoinLayer* offer = RoomBuyCoinLayer::create();
    if (offer == nullptr) {
        return false;
    }
    // The tag is how onBuyCoinCallBack finds the offer again to remove it.
    addChild(offer, kBuyCoinZ, kBuyCoinTag);
    return true;
}

void RoomLayer::openHorn()
{
    if (RoomHornLayer* horn = RoomHornLayer::create()) {
        addChild(horn, kHornZ);
    }
}
