/*
 * Keeps the session's data between server answers: the handlers copy an answer's fields into
 * members, which stay until a later answer replaces them. The login answer brings the user id and
 * the base-data answer the level, and both then run the lab gate, which needs the two. Room
 * answers fill the players, seats and last bid, while other answers can wait in a first-in,
 * first-out queue. The paged lists share pageCounter, which must be set before an answer is
 * handled because it decides whether rows are replaced or added. Stage tasks and other tasks are
 * held in separate lists.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <set>

#include "data/BaseDataInfo.h"
#include "data/BuildingStoreLink.h"
#include "data/StoreLinks.h"
#include "engine/UserDefaults.h"
#include "net/AccountMessages.h"
#include "net/BaseResponse.h"
#include "net/BuildingMessages.h"
#include "net/CardMessages.h"
#include "net/GameMessages.h"
#include "net/HallMessages.h"
#include "net/HornMessages.h"
#include "net/PlayerMessages.h"
#include "net/RewardMessages.h"
#include "net/RoomMessages.h"
#include "net/SocialMessages.h"
#include "net/StageMessages.h"

DataManager* DataManager::s_instance = nullptr;
// Static, so the link outlives destoryInstance; this class does not own it and does not delete it.
BuildingStoreLink* DataManager::s_buildingStore = nullptr;

namespace {

constexpr int32_t kTaskFinished = PackageTask::kStateFinished;

// Seat numbers come from the server and are used as array indexes, so they are tested against 0 to
// kSeats - 1 first.
bool validSeat(int32_t seat)
{
    return seat >= 0 && seat < DataManager::kSeats;
}

// Replaces the entry with the task's id, or appends the task.
void putTask(std::vector<PackageTask>& list, const PackageTask& task)
{
    for (PackageTask& entry : list) {
        if (entry.taskId == task.taskId) {
            entry = task;
            return;
        }
    }
    list.push_back(task);
}

bool hasTask(const std::vector<PackageTask>& list, int32_t taskId)
{
    return std::any_of(list.begin(), list.end(), [taskId](const PackageTask& t) { return t.taskId == taskId; });
}

// Copies the state and the progress made into every entry with the task's id; true when one was found.
bool updateTaskIn(std::vector<PackageTask>& list, const PackageTask& task)
{
    bool found = false;
    for (PackageTask& entry : list) {
        if (entry.taskId == task.taskId) {
            entry.state = task.state;
            entry.progressMade = task.progressMade;
            found = true;
        }
    }
    return found;
}

void sortByOrder(std::vector<PackageTask>& list)
{
    // The sort is stable so that tasks with the same order value keep their places and do not swap
    // on a refresh.
    std::stable_sort(list.begin(), list.end(),
        [](const PackageTask& a, const PackageTask& b) { return a.order < b.order; });
}

} // namespace

DataManager::DataManager()
{
    // The id is read through a callback instead of copied, because login sets self.userId only
    // after this constructor has run.
    letters.setOwnUserIdSource([this]() { return self.userId; });
}

DataManager::~DataManager() = default;

DataManager* DataManager::GetInstance()
{
    // Created on first use, and again after destoryInstance, then without the earlier session's
    // data.
    if (s_instance == nullptr) {
        s_instance = new DataManager();
    }
    return s_instance;
}

void DataManager::destoryInstance()
{
    // Pointers taken from GetInstance before this call are no longer valid. Calling it without an
    // instance does nothing, as deleting null is allowed.
    delete s_instance;
    s_instance = nullptr;
}

// Types 0 and 1 share one dictionary. Any other type outside 2 to 4 gives null, which the caller
// has to check for.
TextDictionary* DataManager::textDictionaryForType(int type)
{
    switch (type) {
    case 0:
    case 1: return &UiTexts;
    case 2: return &ServerConfig;
    case 3: return &GuideTexts;
    case 4: return &ChannelConfig;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- start-up

const std::vector<std::string>& DataManager::getServerList()
{
    // The member list is rebuilt on each call, so a reference held from an earlier call shows the
    // new content. A text "a,b" gives two entries, and an empty one leaves the list empty.
    serverList.clear();
    const std::string& list = ServerConfig.get("sl");
    if (!list.empty()) {
        serverList = BaseDataInfo::split(list, ",");
    }
    return serverList;
}

// ---------------------------------------------------------------- own player

void DataManager::setBuildingStoreLink(BuildingStoreLink* link)
{
    s_buildingStore = link;
}

BuildingStoreLink* DataManager::buildingStoreLink()
{
    return s_buildingStore;
}

// Sets the player's "buildopen" flag once the lab level is 0 or 1 and the player's level is at
// least 1. It never writes false, so a flag set earlier stays when the test fails later.
void DataManager::checkCardLabGate()
{
    if (s_buildingStore == nullptr) {
        return;
    }
    const int labLevel = s_buildingStore->cardLabLevel();
    // A lab level of -1 means there is no lab yet; from level 2 on nothing is written either.
    if (labLevel < 0 || labLevel > 1 || self.level < 1) {
        return;
    }
    engine::UserDefaults& store = engine::UserDefaults::shared();
    // The user id is part of the key, so players sharing a device have separate flags: id 42 gives
    // "userid42buildopen".
    store.setBool("userid" + std::to_string(self.userId) + "buildopen", true);
    store.flush();
}

void DataManager::setUserUpdateInfo(const UserUpdateResponse& answer)
{
    self.account = answer.account;
    self.password = answer.password;
    self.nickname = answer.nickname;
    self.sex = answer.sex;
    self.portrait = answer.portrait;
    // The picture list is replaced outright here, while setUpdateBaseInfoInfo only adds to it.
    self.pictures = answer.pictures;
}

void DataManager::setUserLogin(const UserLoginResponse& answer)
{
    self.userId = answer.userId;
    self.nickname = answer.nickname;
    self.profileText = answer.profileText;
    self.sex = answer.sex;
    self.loginFigure1 = answer.loginFigure1;
    self.loginFigure2 = answer.loginFigure2;
    self.firstLoginFlag = answer.loginFlag1;
    self.secondLoginFlag = answer.loginFlag2;
    self.registered = answer.registered != 0;

    StoreLinks::savePlayerData(StoreLinks::kNickname, self.nickname);
    // Saved as a single raw character, not as a digit: a sex of 1 becomes the byte 1, not the text
    // "1".
    StoreLinks::savePlayerData(StoreLinks::kSex, std::string(1, static_cast<char>(answer.sex)));
    StoreLinks::savePlayerData(StoreLinks::kUserId, std::to_string(self.userId));
    // Has to follow the assignment of self.userId, which the gate puts in its key.
    checkCardLabGate();
}

void DataManager::setUpdatePrivateInfoInfo(const UpdatePrivateInfoResponse& answer)
{
    self.diamonds = answer.diamonds;
    self.coins = answer.coins;
    self.charm = answer.charm;
}

void DataManager::setUpdateBaseInfoInfo(const UpdateBaseInfoResponse& answer)
{
    self.extraFigure1 = answer.extraFigure1;
    self.extraFigure2 = answer.extraFigure2;
    self.level = answer.level;
    self.levelTitle = answer.levelTitle;
    self.loginFigure1 = answer.loginFigure1;
    self.loginFigure2 = answer.loginFigure2;
    self.drunkenness = answer.drunkenness;
    self.baseFigure3 = answer.baseFigure3;
    self.portrait = answer.portrait;
    self.pictureCount = answer.pictureCount;
    self.stageLevel = answer.stageLevel;
    self.vipLevel = answer.vipLevel;
    self.vipText = answer.vipText;
    // Has to follow the assignment of self.level, which the gate tests.
    checkCardLabGate();
    // The answer comes after login and again on every change: a picture already listed is not
    // listed twice.
    for (const std::string& picture : answer.pictures) {
        if (std::find(self.pictures.begin(), self.pictures.end(), picture) == self.pictures.end()) {
            // Pictures are only added here: one that the answer no longer names stays listed until
            // setUserUpdateInfo replaces the list.
            self.pictures.push_back(picture);
        }
    }
    if (s_buildingStore != nullptr) {
        s_buildingStore->setMyCardList(answer.cards);
    }
    // The bag is rebuilt from the answer, so a prop missing from it disappears. If a prop id comes
    // twice, the later count wins.
    propBag.clear();
    for (const PackageUserPropItem& prop : answer.props) {
        propBag[prop.propId] = prop.count;
    }
}

void DataManager::setLoginAward(const LoginAwardResponse& answer)
{
    self.userId = answer.userId;
}

void DataManager::setUserRegMember(const UserRegMemberResponse& answer)
{
    regMemberFailed = answer.failed;
    // A failed registration leaves the user id, account and password as they were and only brings
    // a message. That message belongs to the failure, so read it together with regMemberFailed.
    if (answer.failed) {
        regMemberMessage = answer.message;
        return;
    }
    self.userId = answer.userId;
    self.account = answer.account;
    self.password = answer.password;
}

// ---------------------------------------------------------------- horn

void DataManager::setMsgs(const UserTrumpetResponse& answer)
{
    // Answers with another result add no line to the horn list.
    if (answer.result != UserTrumpetResponse::kBroadcast) {
        return;
    }
    MsgInfo line;
    line.setValidataResult(answer.result);
    line.setContent(answer.content);
    line.setPriority(answer.priority);
    line.setsendUserID(answer.senderId);
    line.setSendUserName(answer.senderName);
    // The list is kept sorted, so the new line goes after every line of its priority or less: the
    // same order as appending and sorting again, without the sort.
    const auto after = std::upper_bound(hornList.begin(), hornList.end(), line.getPriority(),
        [](int priority, const MsgInfo& entry) { return priority < entry.getPriority(); });
    // With priorities 1, 2, 2, 5 in the list, a new 2 goes in just before the 5, so lines of equal
    // priority keep their order of arrival.
    hornList.insert(after, line);
}

void DataManager::addHornHistory(const UserTrumpetResponse& answer)
{
    // The history grows in order of arrival and ignores the priority. The result is not tested
    // here, so each answer passed in adds a line such as "Player1:hello".
    hornHistory.push_back(answer.senderName + ":" + answer.content);
}

// ---------------------------------------------------------------- hall

void DataManager::useEnterHall(const UserEnterHallResponse& answer)
{
    hallRooms = answer.rooms;
}

// In spite of its name this stores the answer's hall types and returns nothing.
void DataManager::getHallTypeList(const HallTypeListResponse& answer)
{
    hallTypeList = answer.types;
}

void DataManager::setRoomList(const UserRoomListResponse& answer)
{
    hallIds = answer.hallIds;
    hallInfo.hallId = answer.currentHallId;
    hallInfo.text1 = answer.hallText1;
    hallInfo.text2 = answer.hallText2;
    hallInfo.entryFee = answer.entryFee;
    roomListFlag = answer.flag;
    roomListFigure1 = answer.figure1;
    roomListFigure2 = answer.figure2;
}

// ---------------------------------------------------------------- room

void DataManager::gameRoomCreate(const GameRoomCreateResponse& answer)
{
    // Starts from a fresh record so that nothing of the previous room, such as its locked flag,
    // carries over. updateRoomInfo sets that flag later.
    roomInfo = RoomInfo();
    roomInfo.roomId = answer.roomId;
    roomInfo.wager = answer.wager;
    roomInfo.roomFigure3 = answer.roomFigure3;
    roomInfo.roomFigure4 = answer.roomFigure4;
    roomInfo.roomFigure5 = answer.roomFigure5;
    roomInfo.roomFigure6 = answer.roomFigure6;
    roomInfo.roomFigure7 = answer.roomFigure7;
    roomInfo.roomName = answer.roomName;
    roomInfo.roomFigure8 = answer.roomFigure8;
    // The hall id is taken from the same answer field as roomFigure5, so the two agree after a
    // room is created.
    currentHallId = answer.roomFigure5;
}

void DataManager::gamePlayerEnter(const GamePlayerEnterResponse& answer)
{
    // A player already in the room keeps the existing record, including the state that
    // updateRoomState put there. New figures are taken only after exitRoomPlayer has removed the
    // old entry.
    if (roomPlayers.count(answer.userId) != 0) {
        return;
    }
    PlayerInfo player;
    player.userId = answer.userId;
    player.sex = answer.sex;
    player.nickname = answer.nickname;
    player.portrait = answer.portrait;
    player.level = answer.level;
    player.vipLevel = answer.vipLevel;
    player.diamonds = answer.diamonds;
    player.coins = answer.coins;
    player.charm = answer.charm;
    player.drunkenness = answer.drunkenness;
    player.maxDrunkenness = answer.maxDrunkenness;
    PlayerInfo::RoomFigures& room = player.room;
    room.byte1 = answer.roomByte1;
    room.figure1 = answer.roomFigure1;
    room.text1 = answer.roomText1;
    room.text2 = answer.roomText2;
    room.byte2 = answer.roomByte2;
    room.text3 = answer.roomText3;
    room.figure2 = answer.roomFigure2;
    room.figure3 = answer.roomFigure3;
    room.flag1 = answer.roomFlag1;
    room.figure4 = answer.roomFigure4;
    room.byte3 = answer.roomByte3;
    room.flag2 = answer.roomFlag2;
    room.figure5 = answer.roomFigure5;
    room.byte4 = answer.roomByte4;
    room.flag3 = answer.roomFlag3;
    roomPlayers.emplace(answer.userId, player);
}

void DataManager::exitRoomPlayer(int32_t userId)
{
    // The loop does not stop at the first match, so the player is cleared from every seat that
    // holds the id. The seat gets user id -1 and state 0.
    for (int seat = 0; seat < kSeats; ++seat) {
        if (seatUserIds[static_cast<size_t>(seat)] == userId) {
            seatUserIds[static_cast<size_t>(seat)] = -1;
            seatStates[static_cast<size_t>(seat)] = 0;
        }
    }
    // Erasing an id that is not in the map does nothing, so a repeated exit is harmless.
    roomPlayers.erase(userId);
}

void DataManager::setUseCards(const std::vector<int32_t>& cardIds)
{
    usedCards = cardIds;
}

void DataManager::setCoinNotEnough(const CoinNotEnoughResponse& answer)
{
    // The difference is taken as int and then stored as a signed byte, so it can be negative:
    // counts of 2 and 5 give -3.
    happyCoinByte = static_cast<int8_t>(static_cast<int>(answer.firstCount) - static_cast<int>(answer.secondCount));
    happyCoins = answer.coins;
    zeroHappyCoin = answer.coins == 0;
}

void DataManager::pushRoomMessage(ResponsePtr response)
{
    // Null answers are not queued, so a null from popRoomMessage can only mean that the queue is
    // empty.
    if (response != nullptr) {
        m_roomMessages.push_back(std::move(response));
    }
}

ResponsePtr DataManager::popRoomMessage()
{
    if (m_roomMessages.empty()) {
        return nullptr;
    }
    // The answer is moved out first because pop_front destroys the front element.
    ResponsePtr oldest = std::move(m_roomMessages.front());
    m_roomMessages.pop_front();
    return oldest;
}

void DataManager::updateRoomPlace(const RoomUpdatePlaceResponse& answer)
{
    for (const PackagePlaceState& place : answer.places) {
        // An entry with a seat outside the table is skipped, and seats the answer does not name
        // keep their player.
        if (validSeat(place.seat)) {
            seatUserIds[static_cast<size_t>(place.seat)] = place.userId;
        }
    }
}

void DataManager::updateRoomState(const UpdatePlayerStateResponse& answer)
{
    for (const PackagePlayerState& state : answer.states) {
        auto it = roomPlayers.find(state.userId);
        // A state for a player who has not entered the room is dropped; find is used so that no
        // empty record is created.
        if (it != roomPlayers.end()) {
            it->second.roomState = state.state;
        }
        // The own state is also kept in self, whether or not the own player is in roomPlayers.
        if (state.userId == self.userId) {
            self.roomState = state.state;
        }
    }
}

void DataManager::updateRoomInfo(const RoomUpdateInfoResponse& answer)
{
    // The host is found by comparing ids, so the login answer must have set self.userId before.
    // Only a lock flag of exactly 1 counts as locked.
    isHost = answer.hostId == self.userId;
    roomInfo.locked = answer.lockFlag == 1;
}

void DataManager::updateRoomHost(const RoomUpdatePlaceResponse& answer)
{
    (void)answer;
}

void DataManager::startGame(const GameStartResponse& answer)
{
    // The opening count is the number of players: 4 players give a count of 4 with face 0.
    // turnUserId keeps its value until nextTrun sets it.
    lastBid.count = static_cast<int32_t>(answer.players.size());
    lastBid.face = 0;
    lastBid.zhai = false;
}

void DataManager::nextTrun(const GameTrunResponse& answer)
{
    lastBid.turnUserId = answer.turnUserId;
    lastBid.count = answer.count;
    lastBid.face = answer.face;
    lastBid.zhai = answer.zhai;
}

void DataManager::openGame(const GameOpenResponse& answer)
{
    (void)answer;
    tableState = 5;
}

void DataManager::endGame(const GameOverResponse& answer)
{
    (void)answer;
}

// ---------------------------------------------------------------- lists

void DataManager::setFriendDetail(const FriendsDetailResponse& answer)
{
    // Built as a new record, so fields this answer does not bring hold their defaults and not the
    // figures of the player viewed before.
    PlayerInfo player;
    player.userId = answer.userId;
    player.portrait = answer.portrait;
    player.pictures = answer.pictures;
    player.nickname = answer.nickname;
    player.level = answer.level;
    player.levelTitle = answer.levelTitle;
    player.extraFigure1 = answer.extraFigure1;
    player.extraFigure2 = answer.extraFigure2;
    player.vipLevel = answer.vipLevel;
    player.distance = answer.distance;
    player.profileText = answer.profileText;
    player.isFriend = answer.isFriend;
    player.sex = answer.sex;
    player.loginFigure1 = answer.loginFigure1;
    player.loginFigure2 = answer.loginFigure2;
    player.baseFigure3 = answer.baseFigure3;
    player.coins = answer.coins;
    player.charm = answer.charm;
    player.drunkenness = answer.drunkenness;
    viewedPlayer = player;
}

void DataManager::loadFriendList(const FriendsLoadResponse& answer)
{
    friends = answer.friends;
}

void DataManager::loadSlavesList(const UserSlavesResponse& answer)
{
    slaves = answer.slaves;
    slaveLog = answer.log;
}

void DataManager::setUserTop(const UserTopResponse& answer)
{
    // Page 0 or 1 replaces the rows, even with an empty list; later pages are added at the end.
    if (pageCounter <= 1) {
        rankingRows = answer.rows;
        return;
    }
    if (answer.rows.empty()) {
        // An empty later page means there was nothing more, so the counter steps back to the last
        // page that had rows: 3 becomes 2.
        --pageCounter;
        return;
    }
    rankingRows.insert(rankingRows.end(), answer.rows.begin(), answer.rows.end());
}

void DataManager::loadAroundList(const AroundLoadResponse& answer)
{
    // The first page clears the list and then goes on to the loop below, so an empty first page
    // leaves the list empty. An empty later page keeps the rows and steps the counter back.
    if (pageCounter < 2) {
        nearbyPlayers.clear();
    } else if (answer.players.empty()) {
        --pageCounter;
        return;
    }
    for (const PackageFriend& row : answer.players) {
        nearbyPlayers.push_back(PlayerInfo::fromFriendRow(row));
    }
}

void DataManager::setCheckPointUserTop(const UserStageChartResponse& answer)
{
    // Page 0 starts the chart afresh and asks for a redraw even when the answer has no rows.
    if (pageCounter == 0) {
        stageChartRows.clear();
        stageChartRefresh = true;
    }
    // Rows are replaced as a whole, and only by a longer list. With 20 rows held, an answer of 20
    // changes nothing, while one of 30 takes over and raises the counter. After the reset above,
    // one row is enough.
    if (answer.rows.size() > stageChartRows.size()) {
        stageChartRows = answer.rows;
        stageChartRefresh = true;
        ++pageCounter;
    }
}

void DataManager::setUserTask(const UserCurrentTaskResponse& answer)
{
    // The first task decides: if it belongs to a stage, the whole answer is taken as the new stage
    // list and the other task lists are left alone.
    if (!answer.tasks.empty() && answer.tasks.front().stageId != 0) {
        setCheckPointTask(answer.tasks);
        return;
    }
    std::vector<PackageTask> unfinished;
    std::vector<PackageTask> finished;
    for (const PackageTask& task : answer.tasks) {
        if (task.stageId != 0) {
            // Stage tasks inside a general answer are merged by task id, so the stage tasks
            // already held are not lost.
            putTask(stageTasks, task);
            if (task.state == kTaskFinished) {
                putTask(finishedStageTasks, task);
            }
        } else if (task.state == kTaskFinished) {
            finished.push_back(task);
        } else {
            unfinished.push_back(task);
        }
    }
    // The general lists are replaced, so an empty answer empties both. Finished tasks are stored
    // twice, in their own list and at the end of currentTasks.
    finishedTasks = finished;
    currentTasks = unfinished;
    currentTasks.insert(currentTasks.end(), finished.begin(), finished.end());
}

void DataManager::setCheckPointTask(const std::vector<PackageTask>& tasks)
{
    // Both stage lists are rebuilt together, which keeps the finished list a subset of the full
    // one.
    stageTasks.clear();
    finishedStageTasks.clear();
    for (const PackageTask& task : tasks) {
        stageTasks.push_back(task);
        if (task.state == kTaskFinished) {
            finishedStageTasks.push_back(task);
        }
    }
}

void DataManager::updateUserTask(const std::vector<PackageTask>& tasks)
{
    for (const PackageTask& task : tasks) {
        // Stage tasks are updated only in the stage lists and must not reach the general lists
        // below.
        if (task.stageId != 0) {
            updateTaskIn(stageTasks, task);
            updateTaskIn(finishedStageTasks, task);
            continue;
        }
        // Only state and progress are copied into an existing entry. A task id that is not in
        // currentTasks is not added.
        const bool known = updateTaskIn(currentTasks, task);
        updateTaskIn(finishedTasks, task);
        // A task that has just finished joins finishedTasks once; the hasTask test keeps a
        // repeated update from adding it again.
        if (known && task.state == kTaskFinished && !hasTask(finishedTasks, task.taskId)) {
            for (const PackageTask& entry : currentTasks) {
                if (entry.taskId == task.taskId) {
                    // The stored entry is added, not the update, because updateTaskIn has changed
                    // only its state and progress and left its other fields as they were.
                    finishedTasks.push_back(entry);
                    break;
                }
            }
        }
    }
    // New states can move tasks between the groups, so the order is rebuilt after all updates are
    // in.
    sortTaskList();
}

// Rebuilds currentTasks with the finished tasks first and the rest after them, each group by its
// order value.
void DataManager::sortTaskList()
{
    sortByOrder(finishedTasks);
    sortByOrder(currentTasks);
    std::vector<PackageTask> ordered;
    // Finished tasks are in both lists, so the ids already placed are remembered. With 7 finished
    // and 3 and 7 current, the result is 7, 3.
    std::set<int32_t> seen;
    for (const PackageTask& task : finishedTasks) {
        // insert reports false in second when the id was there before, so one call both tests and
        // records it.
        if (seen.insert(task.taskId).second) {
            ordered.push_back(task);
        }
    }
    for (const PackageTask& task : currentTasks) {
        if (seen.insert(task.taskId).second) {
            ordered.push_back(task);
        }
    }
    // Assigned only at the end, since the loop above still reads the old currentTasks.
    currentTasks = ordered;
}

void DataManager::setShopGoods(const ShopGoodsResponse& answer)
{
    // Each tab's offers are kept for later, and currentShopOffers is set to the tab that arrived
    // last. An answer for any other tab changes nothing.
    if (answer.tab == ShopGoodsRequest::kTabDiamonds) {
        diamondOffers = answer.items;
        currentShopOffers = diamondOffers;
    } else if (answer.tab == ShopGoodsRequest::kTabProps) {
        propOffers = answer.items;
        currentShopOffers = propOffers;
    }
}

// ---------------------------------------------------------------- buildings and cards

void DataManager::exchangeRate(const ExchangeRateResponse& answer)
{
    coinsPerDiamond = answer.coinsPerDiamond;
    minutesPerDiamond = answer.minutesPerDiamond;
}

namespace {

// The three building answers (49, 50, 51) and the three research answers (53, 54, 55) each carry the
// same fields; the store keeps the last of each kind.
template <typename Answer>
void keepBuildAnswer(DataManager& store, const Answer& answer)
{
    store.buildFirstValue = answer.unused;
    store.buildResult = answer.result;
    store.buildSecondsLeft = answer.secondsLeft;
}

// The message is a separate parameter because only answer 53 passes a text on; the other two pass
// an empty string, which clears the earlier text.
template <typename Answer>
void keepResearchAnswer(DataManager& store, const Answer& answer, const std::string& message)
{
    store.researchCardTypeId = answer.cardTypeId;
    store.researchResult = answer.result;
    store.researchSecondsLeft = answer.secondsLeft;
    store.researchMessage = message;
}

} // namespace

void DataManager::setBuildUpgradeResp(const UserBuildUpdateResponse& answer)
{
    keepBuildAnswer(*this, answer);
    // Only answer 49 sets buildMessage. Answers 50 and 51 leave it alone, so it can be older than
    // buildResult.
    buildMessage = answer.message;
}

void DataManager::setBuildCheckUpgradeResp(const UserBuildCheckResponse& answer) { keepBuildAnswer(*this, answer); }

void DataManager::setBuildUpgradeFastResp(const UserBuildQuickResponse& answer) { keepBuildAnswer(*this, answer); }

void DataManager::setCardResearchUpgradeResp(const UserCardDevelopUpdateResponse& answer)
{
    keepResearchAnswer(*this, answer, answer.message);
}

void DataManager::setCardResearchCheckResp(const UserCardDevelopCheckResponse& answer)
{
    keepResearchAnswer(*this, answer, std::string());
}

void DataManager::setCardResearchFastFinishResp(const UserCardDevelopQuickResponse& answer)
{
    keepResearchAnswer(*this, answer, std::string());
}

void DataManager::setCardProduceFastResp(const UserCardFactoryQuickResponse& answer)
{
    // Only the result and the text are kept here; the queue in the same answer goes to
    // setUserProduceCardList.
    produceResult = answer.result;
    produceMessage = answer.message;
}

// ---------------------------------------------------------------- rewards and stages

void DataManager::refreshRewardInfo(const UserRewardStateResponse& answer)
{
    rewardState.ratingState = answer.ratingState;
    // The circle share is held in m_ShareFlag and the invitation in m_FriendFlag.
    rewardState.m_ShareFlag = answer.circleShared;
    rewardState.m_FriendFlag = answer.inviteShared;
    // These are the seconds left when the answer came; nothing here counts them down.
    rewardState.circleCooldown = answer.circleSecondsLeft;
    rewardState.inviteCooldown = answer.inviteSecondsLeft;
    rewardState.unused1 = answer.unused1;
    rewardState.unused2 = answer.unused2;
    rewardState.circleRewardKind = answer.circleRewardKind;
    rewardState.circleRewardAmount = answer.circleRewardAmount;
    rewardState.inviteRewardKind = answer.inviteRewardKind;
    rewardState.inviteRewardAmount = answer.inviteRewardAmount;
}

void DataManager::setUserStage(const UserStageResponse& answer)
{
    for (const PackageUserStage& stage : answer.stages) {
        // Values are merged by stage id: a stage the answer does not name keeps its earlier value.
        stageValues[stage.stageId] = stage.stageValue;
    }
}

void DataManager::setTopHeadUserInfo(const UserStageTopHeadResponse& answer)
{
    // Unlike the stage values, the portraits are replaced as a whole, so entries missing from the
    // answer disappear. If a value comes twice, the later texts win.
    stageLeaderPortraits.clear();
    for (const PackageStageTopHead& head : answer.heads) {
        stageLeaderPortraits[head.value] = head.texts;
    }
}
