#pragma once

#include "data/PlayerInfo.h"
#include "engine/Geometry.h"
#include "room/TableRules.h"
#include "widgets/BaseLayer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ImageView;
class LabelWidget;
class Layer;
class Node;
class Sprite;
class SpriteBatch;
class Widget;
class WidgetGroup;
} // namespace engine

class GuidePlayerLayer;
class PlayerGuideLayer;

// What the two tutorial rooms share: a copy of the dice table played offline against a built-in
// opponent, with a text box, a touch filter that lets through only the control a step teaches, and
// blinking pointers. Neither tutorial sends a request or observes a notification.
//
// The layer's children, in order: the table's panels each in its own touch group, as in the room (the
// main tree "ui/room.json", the seat container with the seats at z 10, the wait panel, the ready
// prompt, the count panel, the face picker and the bidding controls, whose root is tagged 1000; all
// but the main tree hidden), the text box "ui/room_guide.json" with its blinking tail at z 10003, the
// mission box "ui/room_guide_mission.json" at z 10003 (hidden) and the touch filter at z 10002.
//
// The script is a step counter: each step shows the tutorial text "guide<step>" (a missing text keeps
// the one shown), moves the text box, tells the filter what passes and places the pointers.
class GuideTableLayer : public BaseLayer
{
public:
    static constexpr int kSeatZ = 10;
    static constexpr int kControlRootTag = 1000;
    static constexpr int kFilterZ = 10002;
    static constexpr int kTextBoxZ = 10003;
    static constexpr int kMissionBoxZ = 10003;
    // The boxes take touches before the table's groups (all at 0), after the filter (-203).
    static constexpr int kBoxTouchPriority = -1;
    // Pointers put on the table layer itself.
    static constexpr int kPointerZ = 10000;
    static constexpr int kPointerTag = 1000;
    static constexpr int kCoinZ = 1001;
    // The tutorial progress is guide 5 ("guideIndex_5").
    static constexpr int kProgressGuide = 5;
    static constexpr int kHallView = 1004;
    static constexpr int kOpponentSeat = 1;
    static constexpr int kPlayerSeat = 3;
    static constexpr int32_t kOpponentId = 10000;
    static constexpr int kMinimumCount = 2;
    // A pointer fades in over 0.5 s and out over 0.5 s, forever.
    static constexpr float kBlinkSeconds = 0.5f;
    // The text box's bubble pictures, by where the bubble points.
    static constexpr const char* kBubbleUp = "pic/xin_shang.png";
    static constexpr const char* kBubbleLeft = "pic/xin_zuo.png";
    static constexpr const char* kBubbleDown = "pic/xin_xia.png";
    static constexpr const char* kBubbleRight = "pic/xin_you.png";

    // One of the two fixed players.
    struct FixedPlayer
    {
        int seat = 0;
        int roomPos = 0;
        PlayerInfo record;
        std::string localPortrait;
        int result = 2; // 1 wins, 0 loses
        int firstState = 0; // 2: cup shaken and the ready mark
        std::vector<int> dice;
    };

    ~GuideTableLayer() override;

    void enter() override;
    void exit() override;

    // ---- what the script has done
    int getStep() const { return m_nStep; }
    // The seat views by seat (1 the opponent, 3 the player).
    GuidePlayerLayer* seatAt(int seat) const;
    const TableRules::Bid& lastBid() const { return m_lastBid; }
    PlayerGuideLayer* touchFilter() const { return m_pFilter; }
    // The ticks of the coin flight so far.
    int coinTicks() const { return m_nCoinTicks; }

    // ---- widgets
    engine::WidgetGroup* readyPrompt() const { return m_pReadyGroup; }
    engine::WidgetGroup* countPanel() const { return m_pCountGroup; }
    engine::WidgetGroup* controls() const { return m_pControlGroup; }
    engine::WidgetGroup* textBox() const { return m_pTextGroup; }
    engine::WidgetGroup* missionBox() const { return m_pMissionGroup; }
    engine::Sprite* textTail() const { return m_pTail; }

    // Runs one step of the script: a step from the first to the last becomes the current one, shows
    // its text and plays the tutorial's part of it; the last one ends the tutorial. Any other step
    // does nothing.
    void roomPlayGuide(int step);

    // ---- the handlers (touch-end) of the table's and the boxes' buttons, each tutorial's own but
    // the next button's: a click and the next step.
    virtual void showNextGuide();
    virtual void gameReady() = 0;
    virtual void selectDiceNumber(engine::Widget* button) = 0;
    virtual void selectDicePoint(engine::Widget* button) = 0;
    virtual void gameCall() = 0;
    virtual void gameOpen() = 0;
    virtual void enterMission() = 0;
    virtual void getGuideReward() = 0;

protected:
    // The script's first and last steps, and the tutorial progress its end stores.
    GuideTableLayer(int firstStep, int endStep, int doneProgress);
    // The tutorial's part of a step of its script before the last.
    virtual void playStep(int step) = 0;

    // ---- building
    // The panels, the text box, the mission box and the widgets both tutorials use, in their first
    // state with their buttons wired; false (one warning) when a layout or a widget is missing.
    bool buildTable();
    virtual GuidePlayerLayer* makeSeatView() = 0;
    // The tutorial's own maker of frame animations from sprite sheets.
    virtual engine::SpriteBatch* createAnimation(const std::string& folder, const std::string& name,
        int frames, float delay, const engine::Point& point, int repeat)
        = 0;
    // The built-in opponent (seat 1, shaken and ready, loses) and the player (seat 3, wins): both at
    // level 1 and six drinks from full, with each tutorial's coins and dice.
    static FixedPlayer fixedOpponent(int32_t coins, std::vector<int> dice);
    static FixedPlayer fixedSelf(int32_t coins, std::vector<int> dice);
    // Seats the fixed players in the seat container: their records, coins, first state and dice.
    bool seatPlayers(const std::vector<FixedPlayer>& players);
    // Adds the touch filter, last of the layer's children.
    bool addTouchFilter();

    // Runs the step after the current one.
    void advance();

    // ---- the step's text box
    void showGuideText(int step);
    void setBubble(const char* picture);
    void placeBox(const engine::Point& position);
    void showBox(bool shown);
    // The tail stands at the bubble picture's position plus an offset.
    void placeTail(const engine::Point& fromBubble);
    void showTail(bool shown);
    // Moves the text or the next button by an offset from where it stands.
    void nudgeText(const engine::Point& by);
    void nudgeNext(const engine::Point& by);
    void showNext(bool shown);
    void setNextTouchable(bool touchable);
    engine::Size bubbleSize() const;

    // ---- the touch filter: exactly one rectangle passes, or none
    void letThrough(const engine::Widget* control);
    void letThroughRect(const engine::Rect& rect);
    void letThroughNothing();

    // ---- pointers
    // A hidden, blinking pointer picture added to `parent` at z.
    engine::Sprite* makePointer(const char* picture, engine::Node* parent, int z, int tag = -1);
    // Shows a pointer at a control's world position plus an offset; with `takeZ` the pointer takes
    // the control's z order.
    void pointAt(
        engine::Sprite* pointer, const engine::Widget* control, const engine::Point& offset, bool takeZ);
    static void blink(engine::Node* node);
    // Removes the pointer tagged 1000 from the table layer, if any.
    void removeTablePointer();

    // ---- the game
    // The bidding controls, the face picker and the selected-bid mark go.
    void hideBidding();
    // The player opens: the bidding goes, every bid bubble closes and the player's open stamp shows
    // with its voice.
    void showPlayerOpen();
    // Effect 11, the player's dice with the cup opening after 0.5 s, the opponent's dice and no ready
    // mark, the last bid at the minimum count, the start banner.
    void startGame();
    // The count panel with the face's die and 0; the opponent's cup opens after 0.3 s; every die
    // showing 1 or 4, seat by seat, flies to the centre in turn (from 0.6 s, 0.4 s apart) and counts.
    void startCountDice(int face);
    // Result stamps: won on the player's seat, lost on the opponent's; effect 16.
    void showWinAndLose();
    // The loser drinks one: a rising marker over the opponent and a fuller bar.
    void showDrunkCut();
    // The coins change hands: rising plus and minus markers of the amount; the labels end at the
    // winner's and the loser's new coins.
    void showCoinCountValue(int amount, long long playerCoins, long long opponentCoins);
    // A coin flight from the opponent: each tutorial's timing, coins and target.
    struct CoinFlight
    {
        float tick = 0; // seconds from one tick to the next
        int ticks = 0;
        int coinsPerTick = 0;
        float seconds = 0; // each coin's flight
        engine::Point target;
        // The last coin of a tick starts right of the opponent instead of left.
        bool lastFromRight = false;
        // From the tick after the last one to finishCoinFlight.
        float endAfter = 0;
    };
    // Every tick the coins start at random points around the opponent and fly to the target, with
    // effect 33; the tick after the last one ends the ticks and finishCoinFlight runs `endAfter` later.
    void startCoinFlight(const CoinFlight& flight);
    virtual void finishCoinFlight(float dt) = 0;
    // A coin of the flights: stars and the spinning coin, flying to `target` in `seconds`, then gone.
    void flyOneCoin(const engine::Point& from, const engine::Point& target, float seconds);
    // The card bar's picture "imgCard<slot>" (slots from 1) in the main tree, or null.
    engine::Widget* barCard(int slot) const;
    // The bar card picture of a card type: the tutorial's level-1 picture, the count cross, the count 5
    // (tagged `countTag` when not -1) and the "lv1" badge.
    static void markTutorialCard(engine::Widget* card, int cardType, int countTag);
    static std::string tutorialCardPicture(int cardType);
    // A group of a picture, an optional second picture and a number that rises by (0, 20) and goes.
    void riseMarker(const engine::Point& at, const char* first, const char* second, float secondGap,
        const std::string& digits, const char* charMap, int glyphWidth, int glyphHeight, float numberGap,
        float seconds);
    // Steps on the layer one after another: each row waits its seconds, then runs its step.
    void runTimeline(const std::vector<std::pair<float, std::function<void()>>>& rows);

    // ---- the end
    // Stores the tutorial's done progress (flushed), removes the layer and shows the stage hall.
    void finishTutorial();

    void playEffect(int effect) const;
    void click() const;

    int m_nStep = 0;
    TableRules::Bid m_lastBid;

    // ---- widgets
    engine::Widget* m_pMainTree = nullptr;
    engine::Layer* m_pSeatLayer = nullptr;
    engine::WidgetGroup* m_pWaitGroup = nullptr;
    engine::WidgetGroup* m_pReadyGroup = nullptr;
    engine::WidgetGroup* m_pCountGroup = nullptr;
    engine::WidgetGroup* m_pPointsGroup = nullptr;
    engine::WidgetGroup* m_pControlGroup = nullptr;
    engine::WidgetGroup* m_pTextGroup = nullptr;
    engine::WidgetGroup* m_pMissionGroup = nullptr;
    PlayerGuideLayer* m_pFilter = nullptr;
    engine::Widget* m_pWaitTree = nullptr;
    engine::Widget* m_pReadyTree = nullptr;
    engine::Widget* m_pCountTree = nullptr;
    engine::Widget* m_pPointsTree = nullptr;
    engine::Widget* m_pControlTree = nullptr;
    engine::Widget* m_pGuideTree = nullptr;
    engine::Widget* m_pMissionTree = nullptr;

    engine::Widget* m_pStartBanner = nullptr;
    engine::Widget* m_pMission = nullptr;
    engine::Widget* m_pFinishedNumBg = nullptr;
    engine::LabelWidget* m_pFinishedNum = nullptr;
    engine::Widget* m_pReadyBg = nullptr;
    engine::Widget* m_pReadyButton = nullptr;
    engine::Widget* m_pCountButtons[TableRules::kCountButtons] = {};
    engine::LabelWidget* m_pCountLabels[TableRules::kCountButtons] = {};
    engine::Widget* m_pCountMarks[TableRules::kCountButtons] = {};
    engine::Widget* m_pFaceButtons[TableRules::kFaces] = {};
    engine::Widget* m_pFaceMarks[TableRules::kFaces] = {};
    engine::Widget* m_pOpen = nullptr;
    engine::Widget* m_pCall = nullptr;
    engine::Widget* m_pAddOne = nullptr;
    engine::Widget* m_pCallOneMark = nullptr;
    engine::Widget* m_pSelectBg = nullptr;
    engine::ImageView* m_pSelectedDice = nullptr;
    engine::ImageView* m_pGuideBg = nullptr;
    engine::LabelWidget* m_pGuideText = nullptr;
    engine::Widget* m_pNext = nullptr;
    engine::Widget* m_pTask = nullptr;
    engine::Sprite* m_pTail = nullptr;

    std::map<int, GuidePlayerLayer*> m_seats;

private:
    void flyCoin(float dt);

    const int m_nFirstStep;
    const int m_nEndStep;
    const int m_nDoneProgress;
    CoinFlight m_coinFlight;
    int m_nCoinTicks = 0;

    engine::WidgetGroup* addPanel(engine::Widget*& root, const char* layout, int z = 0);
    bool findWidgets();
    // The next, ready, count, face, bid, open, mission and task buttons call the handlers.
    void wireHandlers();
};
