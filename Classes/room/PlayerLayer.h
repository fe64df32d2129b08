#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/PlayerInfo.h"
#include "engine/ColorLayer.h"
#include "engine/Geometry.h"
#include "engine/Make.h"
#include "engine/WeakRef.h"
#include "room/RisingMarker.h"

namespace engine {
class AtlasLabelWidget;
class ImageView;
class LabelWidget;
class LoadingBar;
class Node;
class Widget;
class WidgetGroup;
} // namespace engine

class SpriteEx;
struct PackageOpenPlayer;

// One player at the table: portrait, name, level, coins, drunkenness bar, VIP mark, ready and watching
// marks, the dice cup and (own seat) the dice, with the transient bid bubble, turn count-down, open
// and result stamps, rising coin and drunkenness markers, faces and chat bubbles. A tap on the portrait
// opens the player's profile.
//
// The seat is a full-screen transparent colour layer at the origin of the table's seat container; it
// places everything by its room position (0 left, 1 top, 2 right, 3 the own seat at the bottom) from
// the seat table. Faces go on the table layer (the seat's grandparent). The seat never sends a request.
class PlayerLayer : public engine::ColorLayer
{
public:
    // Where a seat's pieces sit, in design points: the panel's anchor, the cup, and the offsets from
    // the anchor of the bid bubble, the open stamp and the drunkenness marker.
    struct SeatPlace
    {
        engine::Point anchor;
        engine::Point cup;
        engine::Point bubble;
        engine::Point stamp;
        engine::Point drunkMarker;
    };

    static constexpr int kPositions = 4;
    static constexpr int kOwnPosition = 3;
    static constexpr int kMaxDice = 5;
    static constexpr int kFaceCount = 20;
    static constexpr int kChatTag = 1001;
    static constexpr int kFaceTagBase = 8001;
    static constexpr int kFaceZ = 1000;
    static constexpr int kCountDownZ = 1;
    static constexpr int kCountDownStart = 14;
    static constexpr int kCountDownFrames = 77;
    static constexpr float kCountDownFrameTime = 0.25f;
    static constexpr float kChatSeconds = 3;
    static constexpr float kChatWrapWidth = 220;
    static constexpr float kChatFontSize = 20;
    static constexpr size_t kChatPadLimit = 7; // texts of this many bytes or fewer get four spaces each side

    // The seat table; a position outside 0..3 counts modulo 4.
    static const SeatPlace& seatPlace(int roomPosition);
    // Offsets of dice 1 to 5 from the cup point.
    static const std::array<engine::Point, kMaxDice>& diceOffsets();
    // Frames of faces 1 to 20.
    static int faceFrameCount(int face);
    // The text a chat bubble shows for a line: padded with four spaces each side when short.
    static std::string paddedChatText(const std::string& text);

    // Null when a layout or one of its widgets is missing.
    static PlayerLayer* node();
    const char* kindName() const override { return "PlayerLayer"; }

    // ---- the player
    void setPlayerInfo(const PlayerInfo& record, int seat, int roomPosition);
    // Name, portrait, levels and drunkenness bar from the record.
    void updatePlayerInfo();
    int getUserId() const { return m_info.userId; }
    int getRoomPos() const { return m_nRoomPos; }
    int getSeat() const { return m_nSeat; }
    const PlayerInfo& getPlayerInfo() const { return m_info; }
    // The layout that holds the die pictures.
    engine::Widget* getDiceLayer() const { return m_pDiceLayer; }
    const std::string& getPortraitUrl() const { return m_strPortraitUrl; }
    bool isOwnSeat() const;

    // ---- coins (the label's number counts as 0 when it holds none)
    // The own coins of the store on the own seat, else the record's coins.
    void setPlayerCoin();
    void setplayerRefreshCoin(int delta);
    // The record's coins; the label is left alone.
    void updatePlayerCoin(int value);
    // The coin label and the drunkenness bar from the record.
    void refreshPlayer();
    // Takes the stake off the label (0 when it is not below the number) and shows it rising.
    void setPaidCoin(int stake);
    // The number the coin label shows.
    long long shownCoins() const;

    // ---- states
    // 0 covers the cup; 2 covers, shakes and shows the ready mark; another seat's state also becomes
    // the store's table state.
    void setState(int state);
    void showCover();
    // The tutorial seats shake and open the cup their own way.
    virtual void shakeCover();
    void showReady();
    // Hides the ready mark.
    void startGame();
    // The watching mark, only while others play and the own player watches.
    void showWatch();

    // ---- dice: at most five are kept; faces other than 1 to 6 are not shown
    void setDicList(const std::vector<int>& values);
    const std::vector<int>& getDicList() const { return m_vecDice; }
    virtual void openCover();

    // ---- bid bubble
    void showNowCall(int count, int face, bool zhai);
    void closeNowCall();

    // ---- turn count-down (a restart ends the running one first)
    void startCoundDown();
    void endCoundDown();
    bool isCountingDown() const;

    // ---- result
    void openCall(bool grab, int sex);
    void setResult(int result) { m_nResult = result; }
    int getResult() const { return m_nResult; }
    void showResult();
    void setDrunkCutValue(uint32_t value) { m_nDrunkCut = value; }
    uint32_t getDrunkCutValue() const { return m_nDrunkCut; }
    void setPlayerResult(const PackageOpenPlayer& record);
    void showPlayerResult() { updatePlayerInfo(); }
    void setDrunkValue();
    void playDrunkCutAnimation(int percent, int cut);

    // ---- faces and chat
    // Faces 1 to 20; any other number shows nothing.
    void showFace(int face);
    void showChat(const std::string& text, const std::string& senderName);

    // ---- profile
    void selectPlayer();
    // Opens the profile of a seat's player; without one the tap only clicks.
    using ProfileOpener = std::function<void(PlayerLayer& seat)>;
    static void setProfileOpener(ProfileOpener opener);

protected:
    friend class engine::MakeAccess;
    PlayerLayer();
    bool init();
    engine::ImageView* cupPicture() const { return m_pCup; }

private:
    void updatePlayerDrunk();
    void setCoinLabel(long long coins);
    void countDownTick(float dt);
    void setValueOfDrunk();
    // Seat-space point to the space of another node.
    engine::Point pointIn(const engine::Node* node, const engine::Point& seatPoint) const;
    // A rising marker (see RisingMarker) on the seat, with one warning when its picture is missing.
    void riseMarker(const engine::Point& at, const char* first, const RisingMarker::Look& look,
        const std::string& digits, float seconds);

    PlayerInfo m_info;
    int m_nSeat = 0;
    int m_nRoomPos = 0;
    std::vector<int> m_vecDice;
    std::string m_strPortraitUrl;
    int m_nCallCount = 0;
    int m_nCallFace = 0;
    bool m_bCallZhai = false;
    int m_nResult = 2;
    uint32_t m_nDrunkCut = 0;
    int m_nPendingPercent = 0;
    int m_nPendingCut = 0;

    engine::WeakRef<engine::Node> m_countDown;
    int m_nTick = kCountDownStart;
    unsigned int m_clockHandle = 0;

    engine::WidgetGroup* m_pGroup = nullptr;
    engine::Widget* m_pDiceLayer = nullptr;
    engine::ImageView* m_pCup = nullptr;
    engine::Widget* m_pPanel = nullptr;
    engine::Widget* m_pCall = nullptr;
    engine::Widget* m_pReady = nullptr;
    engine::Widget* m_pWatch = nullptr;
    engine::LabelWidget* m_pLevel = nullptr;
    engine::LabelWidget* m_pName = nullptr;
    engine::AtlasLabelWidget* m_pCoin = nullptr;
    engine::ImageView* m_pWinOrLose = nullptr;
    engine::Widget* m_pVip = nullptr;
    engine::AtlasLabelWidget* m_pPlayerLevel = nullptr;
    engine::Widget* m_pHead = nullptr;
    engine::LoadingBar* m_pDrunk = nullptr;
    SpriteEx* m_pPortrait = nullptr;
    engine::ImageView* m_pCallDice = nullptr;
    engine::LabelWidget* m_pCallCount = nullptr;
    engine::Widget* m_pCallOne = nullptr;
    engine::Widget* m_pCallNow = nullptr;
};
