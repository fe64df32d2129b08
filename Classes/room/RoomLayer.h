#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "data/PlayerInfo.h"
#include "engine/WeakRef.h"
#include "engine/Widget.h"
#include "room/RisingMarker.h"
#include "room/RoomJiunuLayer.h"
#include "room/TableRules.h"
#include "widgets/BaseLayer.h"

namespace engine {
class AtlasLabelWidget;
class MakeAccess;
class ImageView;
class LabelWidget;
class Layer;
class Node;
class WidgetGroup;
struct Acceleration;
} // namespace engine

class BaseRequest;
class PlayerLayer;
class RoomChatLayer;
class RoomFaceLayer;
class BrocPropUseResponse;
class GameOpenResponse;
class GameOverResponse;
class GameStartResponse;
class GameTrunResponse;
class UpdatePlayerStateResponse;
class UserChatResponse;

// The dice table of the room (view 1005): its widget trees, the seats, the waiting, readying and
// game-start flow, and the ways out of the table.
//
// The table is eight layers, each in its own touch group, later ones above earlier ones: the main
// tree "ui/room.json", the seat container (seat views at z 10), the wait panel "ui/room_wait.json",
// the open-wait panel "ui/room_openwait.json", the ready prompt "ui/room_starttip.json" (served at
// priority -1000), the count panel "ui/room_dicecount.json", the face picker
// "ui/room_dicepoints.json" and the bidding controls "ui/room_control.json". All but the main tree
// start hidden.
//
// The room scene's pump hands the table one queued server message per tick; the table answers with
// requests through the screens' request sender and reacts to the dispatcher's notifications while it
// is in the scene.
class RoomLayer : public BaseLayer
{
public:
    // Children of the table layer, in creation order.
    static constexpr int kSeatZ = 10;
    static constexpr int kReadyPromptPriority = -1000;
    static constexpr int kMarqueeZ = 1000;
    static constexpr float kMarqueeX = 270;
    static constexpr float kMarqueeY = 592;
    static constexpr int kHappyCoinZ = 1000;
    static constexpr int kMissionZ = 10000;
    static constexpr int kMissionTag = 2003;
    static constexpr int kChatZ = 10001;
    static constexpr int kRongyuZ = 10000;
    // The widget under the main tree's "Panel" that is greyed while a result is shown.
    static constexpr int kBarTag = 1;

    // Null (with one warning) when a layout or one of its widgets is missing.
    static RoomLayer* create();

    ~RoomLayer() override;
    const char* kindName() const override { return "RoomLayer"; }

    bool init() override;
    void enter() override;
    void afterTransition() override;
    void exit() override;

    // ---- seating
    // Seats every room player of the store's seat map that has no seat yet, then shows or ends the
    // waiting-alone state.
    void updatePlayerPlace();
    // A player left: the seat goes and the seating runs again.
    void removePlayer(int32_t userId);
    // Room position of each seated user id.
    std::map<int32_t, int> seatPositions() const;
    size_t seatCount() const { return m_seats.size(); }
    // The seat view of a user, or null.
    PlayerLayer* seatOf(int32_t userId) const;
    // 454 and the player list need nothing more on the table.
    void loadRoomInfo() {}
    void loadPlayerList() {}

    // ---- waiting alone, readying, seat states, game start
    void stepWaitTime(float dt);
    bool isWaitingAlone() const { return m_bWaiting; }
    int waitingSeconds() const { return m_nWaitSeconds; }
    void showReady();
    void hideReady();
    void stepReadyTime(float dt);
    bool isReadyArmed() const { return m_bReadyArmed; }
    int readyCountDown() const { return m_nReadyCountDown; }
    uint32_t shakeCount() const { return m_shake.count(); }
    // Sends the ready request, then hides the prompt.
    void gameReady();
    void accelerated(const engine::Acceleration& sample) override;
    void updatePlayerState(const UpdatePlayerStateResponse& states);
    void startGame(const GameStartResponse& start);
    int startPlayerCount() const { return m_nStartPlayers; }
    bool isOpenShown() const { return m_bOpenShown; }

    // ---- the bidding controls
    // 210: records the last bid, shows the controls to the player whose turn it is (and the
    // grab-open button to a playing non-bidder), and moves the seats' bid bubbles and count-downs.
    void nextTrun(const GameTrunResponse& turn);
    // Relabels the count buttons from the last bid.
    void updateControlNum();
    // Badges and paints the face buttons for the current choice.
    void updateControlPoint();
    // The count buttons' handler: began, moved (the face drag), ended, cancelled.
    void selectDiceNumber(engine::Widget* button, engine::WidgetTouchEvent event);
    void diceNumberTouch(engine::Widget* button);
    void diceNumberMove(engine::Widget* button);
    void diceNumberCancel(engine::Widget* button);
    // The face buttons' handler (touch-end); a null button clears the face marks.
    void selectDicePoint(engine::Widget* button, engine::WidgetTouchEvent event);
    // Shows the chosen bid once a face was dragged to, and decides zhai.
    void showSelectDicePoint();
    // The zhai toggle.
    void gameCallOne();
    // 210 with the choice; 210 one above the last bid; 211 in turn; 211 grab-open. Unchecked: the
    // server judges every bid.
    void gameCall();
    void gameAddOne();
    void gameOpen();
    void gameGrabOpen();
    // The selection as a new turn leaves it: no count or face mark, the bid button, no drag.
    void resetSelection();

    const TableRules::Bid& lastBid() const { return m_lastBid; }
    int chosenCount() const { return m_nChosenCount; }
    int chosenFace() const { return m_nChosenFace; }
    int countButton() const { return m_nCountButton; }
    bool isFaceDragged() const { return m_bFaceDragged; }
    bool isZhaiSelected() const { return m_bZhaiSelected; }

    // ---- the open and the result
    // Tags of the result's pieces on the table layer.
    static constexpr int kBottleTag = 203;
    static constexpr int kDrinkTag = 204;
    static constexpr int kDrunkMarkerTag = 205;
    static constexpr int kJiunuTag = 206;
    static constexpr int kBagTag = 207;
    static constexpr int kGreedTag = 208;
    static constexpr int kFangyuTag = 209;
    static constexpr int kShieldTag = 210;
    static constexpr int kCoinTag = 211;
    static constexpr int kLevelUpZ = 212;
    static constexpr int kBuyCoinTag = 8800;
    static constexpr int kPropBusySeconds = 5;
    static constexpr int kBuyCoinZ = 10000;
    static constexpr int kJiunuZ = 15000;
    // Card kinds of a result: xijin moves more coins, zuijiu makes the loser drink, fangyu shields.
    static constexpr int kXijinType = 11;
    static constexpr int kZuijiuType = 12;
    static constexpr int kFangyuType = 13;

    // 211: the dice, the count, the stamps, the card effects, the drink, the coins and the charm, as
    // one timeline on the table layer (after the store marked the game opened).
    void gameOpen(const GameOpenResponse& result);
    // 213: the timeline stops; whatever of the own result it had not shown yet is shown at once.
    void gameOver(const GameOverResponse& over);
    void keepAnimation();

    // The timeline's steps.
    void playGrabAnimation();
    void startCountDice();
    void showWinAndLose();
    void playResultMusic();
    void playUseZuijiuCard();
    void playDrinkAnimatin();
    void removeJiuping(engine::Node* marker);
    void stopDrinkEffect();
    void showDrunkCut();
    void playJiunuAnimation();
    void updatePlayer();
    void playUseXiJinCard();
    void showQiankundai();
    void removeQiankundai();
    void showCoinMove();
    void flyCoin(float dt);
    void showCoinCountValue();
    void calcCharmResult();
    void setCharmValue();
    void playCharmLevelupAnimation();

    // The card bar's effect display of a card kind used in this game: a burst over its slot for
    // 1.5 s, then reduceCardAni. Kinds without a slot show nothing.
    void playUseCardAnimatin(int cardType);
    void setCardEffectShown(int cardType);

    // The result as the table keeps it: reset by every open result.
    struct CardUse
    {
        uint8_t owner = 0; // 0 not used, 1 by the own player, 2 by another player
        int star = 0;
        int starLevel = 0; // xijin only
        bool effectShown = false;
    };
    struct ResultState
    {
        int ownLevelBefore = 0;
        int winnerPos = -1;
        int loserPos = -1;
        int32_t winnerAmount = 0;
        int32_t loserAmount = 0;
        int8_t drunkIncrease = 0;
        int32_t loserId = 0;
        int32_t charmChange = 0;
        int ownOutcome = 0; // 1 won, 2 lost, 0 neither
        int grabFrom = -1;
        int grabTo = -1;
        bool jiunu = false;
        int results = 0; // P
        int matching = 0; // N
        CardUse xijin;
        CardUse zuijiu;
        CardUse fangyu;
        bool drinkShown = false;
        bool coinsShown = false;
        bool charmShown = false;
        bool hasDisplayRecords = false;
        OPENPLAYERINFO winner;
        OPENPLAYERINFO loser;
        int flyType = 0;
        uint32_t wavesDone = 0;
        int coinsPerWave = 0;
        engine::Point coinTarget;
        engine::Point bagMouth;
        unsigned int drinkSound = 0;
    };
    const ResultState& result() const { return m_result; }
    const CardUse& cardUse(int cardType) const;
    // 212: a face (kind above 100) on the sender's seat, else a chat bubble.
    void showSeatChat(const UserChatResponse& chat);
    // A chat line on the sender's seat (a bubble and a history line); kinds 0 to 35 also play their
    // sound (greeting i is kind 23 + i). Only a sender with a seat and a room record is heard.
    void showChat(const UserChatResponse& chat);
    // Faces 1 to 20 (kinds 101 to 120) on the sender's seat; other kinds are dropped.
    void showFace(const UserChatResponse& chat);

    // ---- cards and props
    // Tags of the bars' pictures and of the marks added to them.
    static constexpr int kCardSlots = 4;
    static constexpr int kPropSlots = 2;
    static constexpr int kCardPictureTag = 2000; // + slot
    static constexpr int kCardCountTag = 3000;   // + slot
    static constexpr int kCardMarkTag = 4000;    // + slot
    static constexpr int kCardLevelTag = 5000;   // + slot
    static constexpr int kPropMarkTag = 2000;    // + slot
    static constexpr int kPropCountTag = 1000;   // + slot
    static constexpr int kFastBuyZ = 10000;
    static constexpr int kUsePropZ = 10000;
    static constexpr int kHornZ = 10000;
    static constexpr int kBuyItemTag = 9800;
    static constexpr int kBuyItemZ = 1000;
    static constexpr int32_t kSoberingProp = 14001;
    static constexpr int32_t kHornProp = 15001;

    // A card kind of the bar, by card type id.
    struct CardTypeInfo
    {
        int32_t slot = 0; // 1-based
        std::string description;
        std::string roomPicture;
    };
    // A slot of the card bar, by slot.
    struct CardTipsInfo
    {
        std::string description;
        int32_t count = 0;
        bool producible = false;
        int32_t cardId = 0;
    };
    // An owned card kind with cards left, by card type id.
    struct cardPosInfo
    {
        int32_t cardTypeId = 0;
        int32_t slot = 0;
        int32_t cardId = 0;
        int32_t count = 0;
    };
    // A prop of the prop bar, by prop id.
    struct itemPosInfo
    {
        int32_t slot = 0;
        int32_t count = 0;
        int32_t param = 0;
        std::string description;
    };

    // 233 (and the entering step): the card bar from the kinds and the card bag.
    void AddCardlist(engine::Ref* object);
    // A card of the bar was tapped: the quick card purchase for its kind, over the tapped slot.
    void showClickCardTips(engine::Widget* card, engine::WidgetTouchEvent event);
    // The count of a used card kind drops by one on the bar.
    void reduceCardAni(int cardType);
    // 60: each used card shows being spent (kinds the result spends are left to it), then the
    // factory's production is checked.
    void UseCardsCallBack(engine::Ref* object);
    // A prop slot pressed (highlight) and released (use, or buy when none are left).
    void usePropPush(engine::Widget* prop, engine::WidgetTouchEvent event);
    // 8: a prop was used at the table.
    void PlayerUsePropHandle(const BrocPropUseResponse& use);
    // 133 accepted (object: the sender's id): the own horn count drops.
    void showHornChat(engine::Ref* senderId);
    // 224 bought (the pending shop item): the prop's slot holds 5.
    void onBuyItemCallBack(engine::Ref* object);

    const std::map<int32_t, CardTypeInfo>& cardTypes() const { return m_cardTypes; }
    const std::map<int32_t, CardTipsInfo>& cardTips() const { return m_cardTips; }
    const std::map<int32_t, cardPosInfo>& cardPositions() const { return m_cardPositions; }
    const std::map<int32_t, itemPosInfo>& itemPositions() const { return m_itemPositions; }
    // The prop slot of a prop id: 14001 -> 1, 15001 -> 2.
    const std::map<int32_t, int32_t>& propSlots() const { return m_propSlots; }

    // ---- observers
    void refreshTaskInfo(engine::Ref* object);
    void onRefreshCoins(engine::Ref* object);
    void onHappyCoin(engine::Ref* object);
    void addFriendAnimation(engine::Ref* object);
    void onGoFactoryCallBack(engine::Ref* object);
    void onGoShopCallBack(engine::Ref* object);
    void onGoWarehouseCallBack(engine::Ref* object);
    void onGoFactoryProduceCallBack(engine::Ref* object);
    // Coins bought while a purchase waited for them (the room's buy-coin dialogs connect here).
    void onBuyCoinCallBack(engine::Ref* object);

    // ---- leaving
    // The settings bubble's exit: during a game the leave warning beside the bubble, otherwise the table
    // is left (197, and 147 when the player did not come through a hall). Plays the click.
    void leaveTable();
    // The leave warning's confirm: 197, then the stored leave target's scene, or 147 when the player
    // did not come through a hall. Plays the click.
    void confirmLeaveTable();
    // The leave warning's text: "roomquithead", twice the wager of the current hall type,
    // "roomquitback". False (text untouched) without a record for the current hall type.
    static bool leaveWarningText(std::string& text);

    // ---- the main tree's buttons (each plays the click)
    void enterMission();
    void openChat();
    void openFace();
    // The chat and face dialogs the table opened, while they are open.
    RoomChatLayer* chatDialog() const;
    RoomFaceLayer* faceDialog() const;
    void openConfig();
    void openRongyu();

    // ---- widgets
    engine::Widget* mainTree() const { return m_pMainTree; }
    engine::Layer* seatLayer() const { return m_pSeatLayer; }
    engine::WidgetGroup* waitPanel() const { return m_pWaitGroup; }
    engine::WidgetGroup* openWaitPanel() const { return m_pOpenWaitGroup; }
    engine::WidgetGroup* readyPrompt() const { return m_pReadyGroup; }
    engine::WidgetGroup* countPanel() const { return m_pCountGroup; }
    engine::WidgetGroup* facePicker() const { return m_pPointsGroup; }
    engine::WidgetGroup* controls() const { return m_pControlGroup; }

protected:
    RoomLayer();

private:
    friend class engine::MakeAccess;

    bool loadPanels();
    bool findWidgets();
    // A button of the table's trees that acts on the end of a touch.
    static void onEnded(engine::Widget* button, std::function<void()> action);
    void wireButtons();
    engine::WidgetGroup* addPanel(engine::Widget*& root, const char* layout);

    bool send(BaseRequest& request);
    void sendLeave();
    void sendRoomListOutsideHall();
    // Goes to the scene of a navigation target (1 factory, 2 diamond shop, 3 warehouse, 4 factory
    // with the warehouse tab) after the table was left.
    void goToLeaveTarget(int target);
    void leaveFor(int target);

    bool findControls();
    // The chosen count and face become the bid: the selected-bid mark, the picker hidden, zhai decided.
    void chooseBid();
    void wireControls();
    void setFacePickerTouchable(bool touchable);
    void showFaceMark(int face);
    void showCountMark(int button);
    void setZhaiToggle(bool locked);
    void showCallButton(bool call);
    void setOpenButton(bool shown);
    void setGrabOpenButton(bool shown);

    void showWaitingAlone();
    void endWaitingAlone();
    void hideBiddingAndCountMarks();
    void setPromptTouchable(bool touchable);

    // ---- seats
    void makeSeat(const PlayerInfo& record, int seat, int roomPos);
    // The seat of a chat's sender when the sender also has a room record (and its nickname), or null.
    PlayerLayer* chatSeat(int32_t senderId, std::string* nickname) const;
    // Every seat ends its count-down and closes its bid bubble.
    void endSeatTurns();
    // Every seat: its ready mark hidden, the last bidder's bid bubble shown and the others closed, the
    // count-down on the seat whose turn it is and ended elsewhere; then the own seat's watching mark.
    void moveSeatTurns(const GameTrunResponse& turn);

    // ---- the room's dialogs
    // The leave warning on `parent`: beside the settings bubble (on the table) when the bubble asks,
    // on the table's parent when a way out of the room does.
    void openLeaveWarning(engine::Node* parent);
    bool openHappyCoin();
    // The buy-coin dialog (z 10000, tag 8800); true when it opened.
    bool openBuyCoin();
    // The horn dialog of the horn slot (z 10000).
    void openHorn();

    // ---- cards and props
    bool findBars();
    // Every kind of the bar in its slot with its default picture (the buy mark shown when the factory
    // can make it), then the owned kinds with their pictures, counts and level badges.
    void buildCardBar();
    void rebuildCardPositions();
    void buildPropBar();
    void rebuildPropRecords();
    // The owned look of a prop slot: the prop's picture with its mark and count.
    void markProp(int slot, const std::string& picture, int32_t count);
    // The own player spent one of a prop (8 or 133).
    void spendProp(int32_t propId);
    engine::ImageView* cardPicture(int slot) const;
    engine::Widget* cardBuyMark(int slot) const;
    engine::ImageView* propPicture(int slot) const;

    // ---- the result's pieces
    CardUse* cardUseOf(int cardType);
    void runResultTimeline();
    // The buy-coin offer when the own coins fell below the hall's entry fee.
    void offerBuyCoin();
    // The tag-1 widget under the main tree's "Panel": greyed while a result is shown.
    void setBarActive(bool active);
    // A rising marker (see RisingMarker) on the table layer.
    void riseMarker(const engine::Point& at, const char* first, const RisingMarker::Look& look, int32_t value,
        float seconds, int tag = -1);
    // Seat anchor of a room position.
    static engine::Point anchorOf(int roomPos);
    void finishCoinFlight(float dt);

    // ---- widgets
    engine::Widget* m_pMainTree = nullptr;
    engine::Layer* m_pSeatLayer = nullptr;
    engine::WidgetGroup* m_pWaitGroup = nullptr;
    engine::WidgetGroup* m_pOpenWaitGroup = nullptr;
    engine::WidgetGroup* m_pReadyGroup = nullptr;
    engine::WidgetGroup* m_pCountGroup = nullptr;
    engine::WidgetGroup* m_pPointsGroup = nullptr;
    engine::WidgetGroup* m_pControlGroup = nullptr;
    engine::Widget* m_pWaitTree = nullptr;
    engine::Widget* m_pOpenWaitTree = nullptr;
    engine::Widget* m_pReadyTree = nullptr;
    engine::Widget* m_pCountTree = nullptr;
    engine::Widget* m_pPointsTree = nullptr;
    engine::Widget* m_pControlTree = nullptr;

    engine::LabelWidget* m_pRoomId = nullptr;
    engine::LabelWidget* m_pRoomWager = nullptr;
    engine::AtlasLabelWidget* m_pCharmValue = nullptr;
    engine::Widget* m_pPaneJinbei = nullptr;
    engine::Widget* m_pCoin = nullptr;
    engine::Widget* m_pStartBanner = nullptr;
    engine::Widget* m_pGrabOpen = nullptr;
    engine::Widget* m_pFinishedNumBg = nullptr;
    engine::LabelWidget* m_pFinishedNum = nullptr;
    engine::LabelWidget* m_pWaitNum = nullptr;
    engine::Widget* m_pReadyButton = nullptr;
    engine::AtlasLabelWidget* m_pReadyCountDown = nullptr;
    engine::Widget* m_pPhone = nullptr;
    engine::Widget* m_pControlCountMarks[TableRules::kCountButtons] = {};
    engine::Widget* m_pCountButtons[TableRules::kCountButtons] = {};
    engine::LabelWidget* m_pCountLabels[TableRules::kCountButtons] = {};
    engine::Widget* m_pFaceButtons[TableRules::kFaces] = {};
    engine::Widget* m_pFaceMarks[TableRules::kFaces] = {};
    engine::Widget* m_pOpen = nullptr;
    engine::Widget* m_pCall = nullptr;
    engine::Widget* m_pAddOne = nullptr;
    engine::Widget* m_pCallOne = nullptr;
    engine::Widget* m_pCallOneMark = nullptr;
    engine::Widget* m_pSelectBg = nullptr;
    engine::ImageView* m_pSelectedDice = nullptr;

    // ---- table state
    // The seat views by user id; the seat container holds them.
    std::map<int32_t, PlayerLayer*> m_seats;
    engine::WeakRef<RoomChatLayer> m_chatDialog;
    engine::WeakRef<RoomFaceLayer> m_faceDialog;
    int m_nStartPlayers = 0;
    bool m_bWaiting = false;
    int m_nWaitSeconds = 0;
    bool m_bReadyArmed = false;
    int m_nReadyCountDown = 0;
    TableRules::ShakeCounter m_shake;
    bool m_bOpenShown = false;

    // ---- the turn: the last bid (L, F, Z) and the choice (c, f, b)
    TableRules::Bid m_lastBid;
    int m_nChosenCount = 0;
    int m_nChosenFace = 0;
    int m_nCountButton = 0;
    bool m_bFaceDragged = false;
    bool m_bZhaiSelected = false;
    engine::Point m_touchStart;
    engine::Point m_touchMove;

    ResultState m_result;

    // ---- cards and props
    engine::ImageView* m_pCards[kCardSlots] = {};
    engine::Widget* m_pCardBuys[kCardSlots] = {};
    engine::ImageView* m_pProps[kPropSlots] = {};
    engine::Widget* m_pPropBuys[kPropSlots] = {};
    engine::Widget* m_pPropBacks[kPropSlots] = {};
    std::map<int32_t, CardTypeInfo> m_cardTypes;
    std::map<int32_t, CardTipsInfo> m_cardTips;
    std::map<int32_t, cardPosInfo> m_cardPositions;
    std::map<int32_t, itemPosInfo> m_itemPositions;
    std::map<int32_t, int32_t> m_propSlots { { kSoberingProp, 1 }, { kHornProp, 2 } };
};
