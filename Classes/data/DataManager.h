#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "data/ChatInfo.h"
#include "data/HallGatesInfo.h"
#include "data/HallInfo.h"
#include "data/HallTypeInfo.h"
#include "data/LetterStore.h"
#include "data/MsgInfo.h"
#include "data/PlayerInfo.h"
#include "data/PropInfo.h"
#include "data/RecordRef.h"
#include "data/RecordTable.h"
#include "data/RoomInfo.h"
#include "data/TextDictionary.h"
#include "data/VipInfo.h"
#include "net/BaseResponse.h"
#include "net/HallRecords.h"
#include "net/RoomRecords.h"
#include "net/ShopMessages.h"
#include "net/SocialRecords.h"
#include "net/TaskMessages.h"

class AroundLoadResponse;
class BuildingStoreLink;
class CoinNotEnoughResponse;
class ExchangeRateResponse;
class FriendsDetailResponse;
class FriendsLoadResponse;
class GameOpenResponse;
class GameOverResponse;
class GamePlayerEnterResponse;
class GameRoomCreateResponse;
class GameStartResponse;
class GameTrunResponse;
class HallTypeListResponse;
class LoginAwardResponse;
class RoomUpdateInfoResponse;
class RoomUpdatePlaceResponse;
class UpdateBaseInfoResponse;
class UpdatePlayerStateResponse;
class UpdatePrivateInfoResponse;
class UserBuildCheckResponse;
class UserBuildQuickResponse;
class UserBuildUpdateResponse;
class UserCardDevelopCheckResponse;
class UserCardDevelopQuickResponse;
class UserCardDevelopUpdateResponse;
class UserCardFactoryQuickResponse;
class UserCurrentTaskResponse;
class UserEnterHallResponse;
class UserLoginResponse;
class UserRegMemberResponse;
class UserRewardStateResponse;
class UserRoomListResponse;
class UserSlavesResponse;
class UserStageChartResponse;
class UserStageResponse;
class UserStageTopHeadResponse;
class UserTopResponse;
class UserTrumpetResponse;
class UserUpdateResponse;

// The session's memory on the client: the own player, the configuration read at start-up (the four
// text dictionaries, the loading tips, the greeting phrases and the downloaded hall, prop, stage and VIP
// tables), the hall and the room the player is in with the room message queue, the lists the screens
// show, the results of the last building, research and production requests, and the flags through
// which screens hand decisions to each other and to the dispatcher.
//
// The dispatcher writes it from server answers through the setters below (one per answer); screens
// read the fields and set their flags. Server values used as indexes (seats) are checked: a value out
// of range is ignored, never written out of bounds. Drawing thread only; no locks.
class DataManager
{
public:
    // Created on first use; destroyed (and so emptied) at the end of a session.
    static DataManager* GetInstance();
    static void destoryInstance();

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // The dictionary an XML configuration file of this type fills: 0 and 1 the interface texts, 2 the
    // server configuration, 3 the tutorial texts, 4 the channel configuration; null for other types.
    TextDictionary* textDictionaryForType(int type);

    // Interface texts by key ("roomzhai", "cardproducestopped", ...); format texts keep their
    // printf conversions.
    TextDictionary UiTexts;
    // The remote configuration: "st" server state, "sm" maintenance text, "v" newest version, "vu"
    // update host, "sl" server list, "si" store-login server, "cu" table host, "iu" upload host, "eu"
    // rating page host.
    TextDictionary ServerConfig;
    // Tutorial texts under "guide" followed by the step number.
    TextDictionary GuideTexts;
    // "domainname", "paychanelname", "publishchannelname", "shopnotopen", "guideopen".
    TextDictionary ChannelConfig;

    // Loading tips by number. Numbers may have gaps: pick among the keys present.
    std::map<int, std::string> loadingTips;
    // Quick greeting phrases in file order; greeting i is chat kind 23 + i.
    std::vector<std::string> greetingPhrases;

    // Hall types by hall type id, in id order.
    std::map<int, RecordRef<HallTypeInfo>> hallTypes;
    // Prop templates under "propinfo" + template id.
    RecordTable<PropInfo> propInfos;
    // Stages under "gateinfo" + stage id.
    RecordTable<HallGatesInfo> gateInfos;
    // The VIP panel texts: one record under "vip_info".
    RecordTable<VipInfo> vipInfos;

    // ================================================================ device and start-up
    // 1 Chinese; any other value English (the path helpers choose their folders by it).
    int languageIndex = 1;
    bool cornerChatEnabled = true;
    // Window width / 960 and height / 640.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool networkOk = false;
    // Rebuilds the server list from the server configuration's "sl", split at ",".
    const std::vector<std::string>& getServerList();
    std::vector<std::string> serverList;
    bool dailyAwardFlag = false;
    int32_t dailyAwardFigure = 0;
    // Set at a session end in the fresh store, so the announcement page opens once per process.
    bool announcementShown = false;

    // ================================================================ own player
    // The own record, the only one that holds the password.
    PlayerInfo self;
    // The login answer's result byte (1 logged in).
    uint8_t loginResult = 0;
    // 0: account, password, nickname, sex code, portrait; the picture list is replaced.
    void setUserUpdateInfo(const UserUpdateResponse& answer);
    // 1: the login fields; then player data 4 (nickname), 6 (sex code as one character) and 7 (user id
    // in decimal), and the lab gate.
    void setUserLogin(const UserLoginResponse& answer);
    // 2: diamonds, coins, charm.
    void setUpdatePrivateInfoInfo(const UpdatePrivateInfoResponse& answer);
    // 3: the base figures, portrait, stage and VIP level; pictures not yet in the list are appended;
    // the card bag goes to the building store; the prop bag is rebuilt; then the lab gate.
    void setUpdateBaseInfoInfo(const UpdateBaseInfoResponse& answer);
    // 9: the own user id.
    void setLoginAward(const LoginAwardResponse& answer);
    // 273: the failed flag; a failure keeps its message, a success the user id, account and password.
    void setUserRegMember(const UserRegMemberResponse& answer);
    bool regMemberFailed = false;
    std::string regMemberMessage;
    // Prop id to count, from the base-data answer.
    std::map<int32_t, int32_t> propBag;

    // The building store the lab gate and the card bag go to; not owned, null until one installs itself.
    // It outlives the session store, so it is kept across destoryInstance.
    static void setBuildingStoreLink(BuildingStoreLink* link);
    static BuildingStoreLink* buildingStoreLink();

    // ================================================================ horn
    // "name:content" of the own accepted horn lines.
    std::vector<std::string> hornHistory;
    // Appends the line's "sender name:content" to the horn history.
    void addHornHistory(const UserTrumpetResponse& answer);
    // Accepted horn lines, smallest priority first; the marquee removes the first after showing it.
    std::vector<MsgInfo> hornList;
    // 133: only an accepted line (result 0) is appended; then the list is sorted by priority.
    void setMsgs(const UserTrumpetResponse& answer);

    // ================================================================ purchases in progress
    int32_t payResult = 0;      // 231
    int32_t receiptResult = 0;  // 144
    // -1 none, 0 coins for a stage fight, 1 a prop waiting for coins.
    int pendingPurchaseKind = -1;
    int32_t pendingShopItemId = -1;
    // Non-zero: the store purchases are closed (the channel configuration's "shopnotopen").
    int shopNotOpen = 0;
    // 256
    bool profileChangeOk = false;
    std::string profileChangeMessage;

    // ================================================================ hall
    int32_t currentHallId = 0;
    std::string hallText; // 405
    HallInfo hallInfo;
    // The last three values of the room list answer, kept without a reader.
    bool roomListFlag = false;
    int32_t roomListFigure1 = 0;
    int32_t roomListFigure2 = 0;
    std::vector<int32_t> hallIds;
    // The hall types of message 148, kept without a reader (the screens use the hall type table).
    std::vector<PackageHallType> hallTypeList;
    std::vector<PackageHallRoom> hallRooms;
    bool inHall = false;
    bool reopenStageDialog = false;
    // 145: the rooms of the hall with their players.
    void useEnterHall(const UserEnterHallResponse& answer);
    // 148
    void getHallTypeList(const HallTypeListResponse& answer);
    // 147: hall ids, the hall record and the last three values; the dispatcher then sets the current
    // hall id.
    void setRoomList(const UserRoomListResponse& answer);

    // ================================================================ room
    RoomInfo roomInfo;
    // The last room state a seat view reported for another player's seat; 5 after an open.
    int tableState = 0;
    struct LastBid
    {
        int32_t turnUserId = 0;
        int32_t count = 0;
        int32_t face = 0;
        bool zhai = false;
    };
    LastBid lastBid;
    bool isHost = false;
    static constexpr int kSeats = 4;
    std::array<int32_t, kSeats> seatUserIds { { -1, -1, -1, -1 } };
    std::array<int32_t, kSeats> seatStates { { 0, 0, 0, 0 } };
    // User id to player; a record is never replaced by a second entry for the same id.
    std::map<int32_t, PlayerInfo> roomPlayers;
    std::vector<int32_t> usedCards; // 60
    bool leaveElsewhere = false;
    int leaveTarget = 0;
    // The free-coin offers left (a signed byte; -1 none to show), the coins offered, and whether the
    // server last offered none.
    int8_t happyCoinByte = -1;
    int32_t happyCoins = 0;
    bool zeroHappyCoin = false;
    // 162
    int32_t friendAddFirst = 0;
    int32_t friendAddSecond = 0;
    // 206
    struct PlayerCoinChange
    {
        int32_t userId = 0;
        int32_t coinsAdded = 0;
        int32_t coinsNow = 0;
    };
    PlayerCoinChange playerCoinChange;

    // 193: the room record; room figure 5 is also the current hall id.
    void gameRoomCreate(const GameRoomCreateResponse& answer);
    // 194: a fresh record under its user id; an id already present keeps its first record.
    void gamePlayerEnter(const GamePlayerEnterResponse& answer);
    // 197: every seat holding the id is freed (user id -1, state 0) and the player removed.
    void exitRoomPlayer(int32_t userId);
    // The own player left: every room player goes.
    void clearRoomPlayers() { roomPlayers.clear(); }
    // 60
    void setUseCards(const std::vector<int32_t>& cardIds);
    // 240: offers left = first count - second count, the coins; coins of 0 set the zero flag, any other
    // value clears it.
    void setCoinNotEnough(const CoinNotEnoughResponse& answer);

    // The room message queue: responses for the table, first in first out. The dispatcher appends
    // (the queue then owns the response; a null one is not queued); the room's pump takes one at a
    // time and owns it from then on. Destroying the store releases whatever is left.
    void pushRoomMessage(ResponsePtr response);
    // The oldest message, now the caller's; null when the queue is empty.
    ResponsePtr popRoomMessage();
    // Releases every queued message: a table that was left never replays them at the next one.
    void clearRoomMessages() { m_roomMessages.clear(); }
    size_t roomMessageCount() const { return m_roomMessages.size(); }

    // Room operations of the pump.
    // 195: seat to user id for each listed place; a seat outside 0..3 is ignored.
    void updateRoomPlace(const RoomUpdatePlaceResponse& answer);
    // 196: each listed room player's state, and the own player's when listed.
    void updateRoomState(const UpdatePlayerStateResponse& answer);
    // 454: host flag (the host is the own player) and lock flag (1 locked).
    void updateRoomInfo(const RoomUpdateInfoResponse& answer);
    // 198: stores nothing, so the seats stay as they are.
    void updateRoomHost(const RoomUpdatePlaceResponse& answer);
    // 208: the last bid becomes (number of players in the answer, face 0, no zhai).
    void startGame(const GameStartResponse& answer);
    // 210: turn user id, count, face and zhai.
    void nextTrun(const GameTrunResponse& answer);
    // 211: the table state becomes 5.
    void openGame(const GameOpenResponse& answer);
    // 213: nothing the screens read.
    void endGame(const GameOverResponse& answer);

    // ================================================================ lists for screens
    std::vector<PackageTask> currentTasks;
    std::vector<PackageTask> finishedTasks;
    std::vector<PackageTask> stageTasks;
    std::vector<PackageTask> finishedStageTasks;
    // The task whose prize the missions dialog claimed last; empty (task id 0) at start.
    PackageTask claimedTask;
    std::vector<PackageUserTop> rankingRows;
    std::vector<PackageShopItem> currentShopOffers;
    std::vector<PackageShopItem> propOffers;
    std::vector<PackageShopItem> diamondOffers;
    PlayerInfo viewedPlayer; // 161
    std::vector<PlayerInfo> nearbyPlayers;
    std::vector<PackageFriend> friends;
    std::vector<PackageSlave> slaves;
    std::vector<PackageSlaveLog> slaveLog;
    // The letters: inbox, notices, unread list, threads and their device files (see LetterStore).
    LetterStore letters;
    // 121, 122, 117, 118 and the letter screens' operations, kept under these names for the callers.
    void setNoReadLetterResponse(const UserNoReadLetterResponse& answer) { letters.setNoReadLetterResponse(answer); }
    void setUserReceiveLetters(const UserReviceLetterResponse& letter) { letters.setUserReceiveLetters(letter); }
    void setReadLetterResponse(const UserReadLetterResponse& answer) { letters.setReadLetterResponse(answer); }
    void setSendMsgResponse(const UserSendLetterResponse& answer) { letters.setSendMsgResponse(answer); }
    bool getNoReadLetter() { return letters.getNoReadLetter(); }
    void saveChatFile() { letters.saveChatFile(); }
    void readChatFile() { letters.readChatFile(); }
    void saveNoReadList(const PackageNoReadLetter& summary) { letters.saveNoReadList(summary); }
    void deleteNoReadLetter(const PackageNoReadLetter& summary) { letters.deleteNoReadLetter(summary); }
    void setNoReadListLetterItemCount(int32_t partner, int32_t count, int32_t type)
    {
        letters.setNoReadListLetterItemCount(partner, count, type);
    }
    int getNoReadListLetterItemCount(int32_t partner, int32_t type) const
    {
        return letters.getNoReadListLetterItemCount(partner, type);
    }
    void resetNoReadItemLetterCount(int32_t partner, int32_t type) { letters.resetNoReadItemLetterCount(partner, type); }
    bool isChatingToPlayer(int32_t partner) const { return letters.isChatingToPlayer(partner); }
    void sortLetter() { letters.sortLetter(); }

    // One page counter shared by the rankings, the nearby players and the stage charts: screens set
    // it before they ask, the store moves it back when a later page comes back empty.
    int pageCounter = 1;

    // 161: a fresh viewed-player record.
    void setFriendDetail(const FriendsDetailResponse& answer);
    // 160
    void loadFriendList(const FriendsLoadResponse& answer);
    // 80
    void loadSlavesList(const UserSlavesResponse& answer);
    // 73: on page 1 (or below) the rows replace the list; a later page appends them, and an empty later
    // page moves the counter back by 1.
    void setUserTop(const UserTopResponse& answer);
    // 176: below page 2 the list is cleared first; an empty later page moves the counter back by 1;
    // every row is appended as a player.
    void loadAroundList(const AroundLoadResponse& answer);
    // 99: at page 0 the chart is cleared and the refresh flag set; an answer with more rows than the
    // chart replaces it, sets the refresh flag and moves the counter on by 1; otherwise nothing changes.
    void setCheckPointUserTop(const UserStageChartResponse& answer);

    // 129: a stage answer (its first task has a stage id) rebuilds the stage lists; any other rebuilds
    // the mission lists (unfinished tasks, then finished ones) and puts its stage tasks into the stage
    // lists in place of entries with the same id.
    void setUserTask(const UserCurrentTaskResponse& answer);
    // Rebuilds the stage lists: every task, and those with state 1 also in the finished stage list.
    void setCheckPointTask(const std::vector<PackageTask>& tasks);
    // 128 and 130: each task's state and progress go into every entry with its id (the stage lists for
    // a stage task); an ordinary task that became finished joins the finished list once; then
    // sortTaskList.
    void updateUserTask(const std::vector<PackageTask>& tasks);
    // Sorts the finished and current lists by order and makes the current list the finished tasks
    // followed by the others, each id once.
    void sortTaskList();

    // 225: tab 0 replaces the diamond offers, tab 1 the prop offers, and the current offers become a
    // copy of that list; other tabs change nothing.
    void setShopGoods(const ShopGoodsResponse& answer);

    // ================================================================ chat
    // Channel chat lines: all, guild, private. No server message fills them.
    std::vector<RecordRef<ChatInfo>> allChats;
    std::vector<RecordRef<ChatInfo>> guildChats;
    std::vector<RecordRef<ChatInfo>> privateChats;

    // ================================================================ buildings and cards
    // -1 until the exchange rates arrive; prices are never computed from a rate of 0 or less.
    int32_t coinsPerDiamond = -1;
    int32_t minutesPerDiamond = -1;
    void exchangeRate(const ExchangeRateResponse& answer);
    int32_t buildResult = 0;
    int32_t buildSecondsLeft = 0;
    std::string buildMessage;
    int32_t buildFirstValue = 0; // kept without a reader
    // 49: result, seconds, message; 50 and 51 leave the message as it was.
    void setBuildUpgradeResp(const UserBuildUpdateResponse& answer);
    void setBuildCheckUpgradeResp(const UserBuildCheckResponse& answer);
    void setBuildUpgradeFastResp(const UserBuildQuickResponse& answer);
    int32_t researchResult = 0;
    int32_t researchSecondsLeft = 0;
    int32_t researchCardTypeId = 0;
    std::string researchMessage;
    // 53: result, seconds, card type, message; 54 and 55 empty the message.
    void setCardResearchUpgradeResp(const UserCardDevelopUpdateResponse& answer);
    void setCardResearchCheckResp(const UserCardDevelopCheckResponse& answer);
    void setCardResearchFastFinishResp(const UserCardDevelopQuickResponse& answer);
    int32_t produceResult = 0;
    std::string produceMessage;
    // 59: production result and message.
    void setCardProduceFastResp(const UserCardFactoryQuickResponse& answer);

    // ================================================================ rewards
    struct RewardState
    {
        uint8_t ratingState = 0;   // 0 not rated, 1 rated, 2 rated and rewarded
        uint8_t m_ShareFlag = 0;   // friends circle: 1 shared, 2 rewarded
        uint8_t m_FriendFlag = 0;  // invite: the same
        int32_t circleCooldown = 0;
        int32_t inviteCooldown = 0;
        int32_t unused1 = 0;
        int32_t unused2 = 0;
        int32_t circleRewardKind = 0; // -1 diamonds, 0 coins
        int32_t circleRewardAmount = 0;
        int32_t inviteRewardKind = 0;
        int32_t inviteRewardAmount = 0;
    };
    RewardState rewardState;
    // 136: the whole reward state, rating state included.
    void refreshRewardInfo(const UserRewardStateResponse& answer);

    // ================================================================ other flags
    std::vector<std::string> feedbackTexts;
    bool pendingPaidOrder = false;
    std::string pendingOrderId;
    bool newGuest = false;
    bool warehouseUpgradeTab = false;

    // ================================================================ stages
    // Stage id to the leaders' portrait names (101; replaced whole).
    std::map<int32_t, std::vector<std::string>> stageLeaderPortraits;
    // Stage id to the player's value in it (97).
    std::map<int32_t, int32_t> stageValues;
    std::vector<PackageUserTop> stageChartRows;
    bool stageChartRefresh = false;
    int32_t ownStageRank = -1; // 100
    int32_t selectedStageId = 1;
    // 97: each value under its stage id, replacing an older one.
    void setUserStage(const UserStageResponse& answer);
    // 101
    void setTopHeadUserInfo(const UserStageTopHeadResponse& answer);


private:
    DataManager();
    ~DataManager();

    // Research lab open for this player: a lab of level at most 1 and a player level of 1 or more.
    void checkCardLabGate();

    static DataManager* s_instance;
    static BuildingStoreLink* s_buildingStore;

    std::deque<ResponsePtr> m_roomMessages;
};
