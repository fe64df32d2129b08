/*
 * Keeps the client's model of the buildings, the card catalogue, the player's cards, the research
 * slot and the production queue, and brings it in line with the server's answers. The catalogue
 * tables must be filled first, because later answers are resolved through them by type, level or
 * card id. Requests leave through RequestSink; their answers return as notifications or as
 * response objects, and many handlers read the values left in DataManager. Whatever counts down is
 * attached to GameTimer and must be detached before it is dropped. Production edits are uploaded
 * together once the queue has been quiet for a while.
 */
#include "data/GameResManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "data/CardProduceDelegate.h"
#include "data/CardResearchDelegate.h"
#include "data/DataManager.h"
#include "data/GameResCardFactory.h"
#include "data/GameResCardLab.h"
#include "data/GameResCardWareHourse.h"
#include "data/GameResClub.h"
#include "data/GameTimer.h"
#include "data/Notifications.h"
#include "data/StoreLinks.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/UserDefaults.h"
#include "net/PaymentMessages.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"

namespace {

const int kWarehouseType = 4;
const int kFactoryType = 3;
// The basic card has a single star run of its own and no entry in the star table.
const int kCardTypeWithoutStars = 1;
// A card type enters the tables only when its getValide() equals this value; addCardType refuses
// the others.
const int kCardTypeInUse = 1;

// Period of the upload tick. A change flagged between two ticks costs one more period, so the
// queue goes out after a full period without changes.
const float kUploadCheckSeconds = 3.0f;

std::string joinedKey(const char* prefix, int first)
{
    return prefix + std::to_string(first);
}

std::string joinedKey(const char* prefix, int first, int second)
{
    return prefix + std::to_string(first) + std::to_string(second);
}

// The hooks live in a function-local static, not in the manager, so they can be set before the
// manager exists and they outlast destoryInstance().
GameResManager::PurchaseHooks& purchaseHooks()
{
    static GameResManager::PurchaseHooks hooks;
    return hooks;
}

// Sums of server counts are taken in 64 bits and held within an int.
int clampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void hideBusyIndicator()
{
    if (purchaseHooks().hideBusyIndicator) {
        purchaseHooks().hideBusyIndicator();
    }
}

// Asks for the existing timer only. Calling getInstance() here could bring a timer to life during
// teardown just to detach from it.
void detachFromTimer(GameObserver* observer)
{
    if (observer == nullptr) {
        return;
    }
    if (GameTimer* timer = GameTimer::getExistingInstance()) {
        timer->detach(observer);
    }
}

} // namespace

GameResManager* GameResManager::s_instance = nullptr;

GameResManager* GameResManager::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new GameResManager();
    }
    return s_instance;
}

// The static pointer is cleared before the release, so a getInstance() call made while the old
// manager is being destroyed cannot return it. The object itself goes only when its last reference
// does.
void GameResManager::destoryInstance()
{
    if (s_instance == nullptr) {
        return;
    }
    GameResManager* manager = s_instance;
    s_instance = nullptr;
    manager->release();
}

void GameResManager::setPurchaseHooks(PurchaseHooks hooks)
{
    purchaseHooks() = std::move(hooks);
}

const GameResManager::PurchaseHooks& GameResManager::getPurchaseHooks()
{
    return purchaseHooks();
}

// The research slot is made here and from then on only replaced, never emptied, which is why
// onCheckCardResearchCallBack uses it without a null test. Each observer added below holds a raw
// this pointer, which the destructor has to withdraw.
GameResManager::GameResManager()
    : m_develop(new CardDevelopInfo())
{
    GameTimer::getInstance();
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(
        this, callfuncO_selector(GameResManager::onBuildCheckCallBack), notify::EVENT_ACK_USER_BUILD_CHECK);
    centre.addObserver(this, callfuncO_selector(GameResManager::onFastFinishCardProduceCallBack),
        notify::EVENT_ACK_USER_CARD_FACTORY_QUICK);
    centre.addObserver(this, callfuncO_selector(GameResManager::onCheckCardResearchCallBack),
        notify::EVENT_ACK_USER_CARD_DEVELOP_CHECK);
    centre.addObserver(
        this, callfuncO_selector(GameResManager::onBuyDiamondCallBack), notify::EVENT_ACK_USER_BUY_ORDER);
    centre.addObserver(this, callfuncO_selector(GameResManager::onCardFactoryCheckCallBack),
        notify::EVENT_ACK_USER_CARD_FACTORY_CHECK);
    centre.addObserver(this, callfuncO_selector(GameResManager::onCardFactoryUpdateCallBack),
        notify::EVENT_ACK_USER_CARD_FACTORY_UPDATE);
    DataManager::setBuildingStoreLink(this);
}

// The scheduled tick and the observers go first, so that no callback can reach the manager while
// its records are being taken apart.
GameResManager::~GameResManager()
{
    unRegisteUpdateCardProduce();
    engine::NotificationCenter::shared().removeAllObservers(this);
    detachAll();
    // The link and the static pointer are cleared only if they still name this object. A manager
    // that was kept alive past destoryInstance() may die after its successor has registered, and
    // must not wipe the successor's entries.
    if (DataManager::buildingStoreLink() == this) {
        DataManager::setBuildingStoreLink(nullptr);
    }
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

// Takes each counting object off the timer before the lists let go of their references. The
// buildings and the research slot stay in place, merely detached, while queue, bag, owned cards
// and pending checks are emptied.
void GameResManager::detachAll()
{
    detachFromTimer(m_club.get());
    detachFromTimer(m_wareHouse.get());
    detachFromTimer(m_factory.get());
    detachFromTimer(m_lab.get());
    detachFromTimer(m_develop.get());
    for (const RecordRef<CardProduceInfo>& entry : m_produceList) {
        detachFromTimer(entry.get());
    }
    m_produceList.clear();
    m_cardBag.clear();
    m_ownedCards.clear();
    // With no pending check left, a build answer that still arrives is ignored by
    // onBuildCheckCallBack.
    m_pendingChecks.clear();
}

int GameResManager::getFinishNowDiamond(long seconds)
{
    return finishNowDiamonds(seconds, DataManager::GetInstance()->minutesPerDiamond);
}

void GameResManager::postProduceUpdate() const
{
    engine::NotificationCenter::shared().post(notify::CARD_PRODUCE_UPDATE);
}

// Packs two ints into one map key, first in the upper half and second in the lower. The casts
// through uint32_t matter for negative values: (2, -1) gives 0x00000002FFFFFFFF, whereas a
// sign-extended -1 would overwrite the upper half.
uint64_t GameResManager::pairKey(int first, int second)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) | static_cast<uint32_t>(second);
}

BuildInfo* GameResManager::getBuildInfoByTypeLevel(int type, int level) const
{
    return m_buildInfos.get(joinedKey("buildinfo", type, level));
}

BuildType* GameResManager::getBuildTypeInfoByType(int type) const
{
    return m_buildTypes.get(joinedKey("buildtype", type));
}

CardInfo* GameResManager::getCardInfoByCardId(int cardId) const
{
    return m_cardInfos.get(joinedKey("cardinfo", cardId));
}

// Finds the row of one type at one exact level, or null. Callers use this to step to the next
// level: null for level + 1 means that there is no further row.
CardInfo* GameResManager::getCardInfoByCardTypeAndLevel(int cardType, int level) const
{
    auto it = m_cardLevels.find(pairKey(cardType, level));
    return it == m_cardLevels.end() ? nullptr : it->second.get();
}

// Returns the first card of a star run, not the strongest; getMaxCardInfoByStarAndType gives the
// highest level. Mind the arguments: star comes first here and card type first there, and swapped
// ints compile without complaint.
CardInfo* GameResManager::getCardInfoByStarAndCardType(int star, int cardType) const
{
    auto it = m_cardStars.find(pairKey(star, cardType));
    return it == m_cardStars.end() ? nullptr : it->second.get();
}

CardType* GameResManager::getCardTypeInfoByCardType(int cardType) const
{
    return m_cardTypes.get(joinedKey("cardtype", cardType));
}

PlayConfig* GameResManager::getPlayConfigByLevel(int level) const
{
    return m_playConfigs.get(joinedKey("playerconfig", level));
}

// Files a level row under its type and level, and also in a list of its own if it belongs to the
// warehouse or the factory. Those lists keep the order in which rows are added.
void GameResManager::addBuildInfo(RecordRef<BuildInfo> info)
{
    if (!info) {
        return;
    }
    if (info->getBuildTypeId() == kWarehouseType) {
        m_warehouseLevels.push_back(info);
    } else if (info->getBuildTypeId() == kFactoryType) {
        m_factoryLevels.push_back(info);
    }
    // The key is built in a statement of its own, because within one call the move could empty
    // info before its type and level are read.
    std::string key = joinedKey("buildinfo", info->getBuildTypeId(), info->getLevel());
    m_buildInfos.set(std::move(key), std::move(info));
}

void GameResManager::addBuildType(RecordRef<BuildType> type)
{
    if (!type) {
        return;
    }
    std::string key = joinedKey("buildtype", type->getBuildTypeId());
    m_buildTypes.set(std::move(key), std::move(type));
}

// Returns false for a null type or one not in use, and then stores nothing. The order of accepted
// types matters, since endCardTable sorts the card kinds by it.
bool GameResManager::addCardType(RecordRef<CardType> type)
{
    if (!type || type->getValide() != kCardTypeInUse) {
        return false;
    }
    // The list gets a separate copy, so the object in the list and the one in the keyed table are
    // independent: a change to one does not show in the other.
    m_cardTypeList.emplace_back(new CardType(*type));
    std::string key = joinedKey("cardtype", type->getCardTypeId());
    m_cardTypes.set(std::move(key), std::move(type));
    return true;
}

// Must run before the rows of a table are added. It also resets the star-run state, so that the
// first new row is not taken as a continuation of the last row of the previous load.
void GameResManager::beginCardTable()
{
    m_cards.clear();
    m_cardKinds.clear();
    m_lastStar = 0;
    m_lastStarCardType = 0;
    m_inStarRun = false;
}

// Enters one row into the lookups by id, by type and level, and by star. Kinds and star runs are
// found by comparing with the row before, so the rows of a type are expected together and in star
// order. For type 2 with stars 1, 1, 2 the first and third rows enter the star table.
void GameResManager::addCardInfo(RecordRef<CardInfo> card)
{
    if (!card) {
        return;
    }
    const int type = card->getCardTypeId();
    m_cards.push_back(card);
    m_cardInfos.set(joinedKey("cardinfo", card->getCardId()), card);
    m_cardLevels[pairKey(type, card->getLevel())] = card;
    // Only the last kind is compared, so the first row of each run of a type becomes a kind. Types
    // 1, 1, 2, 1 give three kinds, two of them of type 1.
    if (m_cardKinds.empty() || m_cardKinds.back()->getCardTypeId() != type) {
        m_cardKinds.push_back(card);
    }
    // Star runs: the first card of each run of one star within a run of one type.
    if (!m_inStarRun || type != m_lastStarCardType) {
        m_lastStar = 0;
        m_lastStarCardType = type;
        m_inStarRun = true;
    }
    if (card->getStar() != m_lastStar && type != kCardTypeWithoutStars) {
        m_cardStars[pairKey(card->getStar(), type)] = card;
        m_lastStar = card->getStar();
    }
}

// Puts the kinds into the order of the card type list and drops those whose type is not in it. The
// types therefore have to be added before this call. With types listed as 3, 1 and kinds found as
// 1, 2, 3, the result is 3, 1.
void GameResManager::endCardTable()
{
    std::unordered_map<int, std::vector<RecordRef<CardInfo>>> kindsByType;
    for (RecordRef<CardInfo>& kind : m_cardKinds) {
        const int type = kind->getCardTypeId();
        kindsByType[type].push_back(std::move(kind));
    }
    m_cardKinds.clear();
    for (const RecordRef<CardType>& type : m_cardTypeList) {
        // Moving a type's kinds out also makes a type listed twice contribute them once.
        auto it = kindsByType.find(type->getCardTypeId());
        if (it == kindsByType.end()) {
            continue;
        }
        for (RecordRef<CardInfo>& kind : it->second) {
            m_cardKinds.push_back(std::move(kind));
        }
        // Erasing the group is what keeps a second listing of the type from adding its emptied
        // references.
        kindsByType.erase(it);
    }
}

void GameResManager::clearPlayConfigs()
{
    m_playConfigs.clear();
}

void GameResManager::addPlayConfig(RecordRef<PlayConfig> config)
{
    if (!config) {
        return;
    }
    std::string key = joinedKey("playerconfig", config->getLevel());
    m_playConfigs.set(std::move(key), std::move(config));
}

// Scans the whole table. An unknown type gives 0, as does a type whose stars are all 0 or less.
int GameResManager::getMaxStarByCardType(int cardType) const
{
    int best = 0;
    for (const RecordRef<CardInfo>& card : m_cards) {
        if (card->getCardTypeId() == cardType) {
            best = std::max(best, card->getStar());
        }
    }
    return best;
}

// Works like getMaxStarByCardType but on para1, with a flag for the first match. Without the flag,
// a type with only negative values, say -5 and -2, would give 0 instead of -2.
int GameResManager::getMaxCardPurposeValueByCardTypeId(int cardType) const
{
    bool found = false;
    int best = 0;
    for (const RecordRef<CardInfo>& card : m_cards) {
        if (card->getCardTypeId() == cardType && (!found || card->getPara1() > best)) {
            best = card->getPara1();
            found = true;
        }
    }
    return best;
}

// On equal levels the card added first wins, because only a strictly higher level replaces the
// best so far. The pointer is borrowed from the table and is null when nothing matches.
CardInfo* GameResManager::getMaxCardInfoByStarAndType(int cardType, int star) const
{
    CardInfo* best = nullptr;
    for (const RecordRef<CardInfo>& card : m_cards) {
        if (card->getCardTypeId() == cardType && card->getStar() == star
            && (best == nullptr || card->getLevel() > best->getLevel())) {
            best = card.get();
        }
    }
    return best;
}

// ---------------------------------------------------------------- buildings

GameResBase* GameResManager::getGameResInfoByType(int type) const
{
    switch (type) {
    case GameResBase::kTypeClub:
        return m_club.get();
    case GameResBase::kTypeCardWareHouse:
        return m_wareHouse.get();
    case GameResBase::kTypeCardFactory:
        return m_factory.get();
    case GameResBase::kTypeCardLab:
        return m_lab.get();
    default:
        return nullptr;
    }
}

// Brings the buildings in line with the server's records. An existing building is updated in
// place, so its delegate stays connected; a building without a record is left as it is.
void GameResManager::setBuildInfoResponse(UserBuildInfoResponse* response)
{
    if (response == nullptr) {
        return;
    }
    m_userBuilds = response->builds;
    for (const PackageUserBuild& record : m_userBuilds) {
        const int type = record.buildType;
        // A record without a catalogue row is skipped before any building is made, since id, name
        // and capacity all come from that row.
        BuildInfo* row = getBuildInfoByTypeLevel(type, record.level);
        if (row == nullptr) {
            continue;
        }
        GameResBase* building = getGameResInfoByType(type);
        if (building == nullptr) {
            switch (type) {
            case GameResBase::kTypeClub:
                m_club = RecordRef<GameResClub>(new GameResClub());
                break;
            case GameResBase::kTypeCardWareHouse:
                m_wareHouse = RecordRef<GameResCardWareHourse>(new GameResCardWareHourse());
                break;
            case GameResBase::kTypeCardFactory:
                m_factory = RecordRef<GameResCardFactory>(new GameResCardFactory());
                break;
            case GameResBase::kTypeCardLab:
                m_lab = RecordRef<GameResCardLab>(new GameResCardLab());
                break;
            default:
                break;
            }
            building = getGameResInfoByType(type);
            // Still null here means a type outside the four known ones, for which no object was
            // made.
            if (building == nullptr) {
                continue;
            }
        }
        building->setCurrentLevel(record.level);
        building->setBuildType(type);
        building->setBuildId(row->getBuildId());
        building->setName(row->getName());
        building->setCapacity(row->getPara1());
        if (record.upgrading == PackageUserBuild::kUpgrading) {
            // The duration of an upgrade stands in the row of the level being reached: going from
            // level 3 to 4 uses the upgrade time of row 4. Without such a row the total is 0,
            // while the remaining seconds still come from the server.
            BuildInfo* next = getBuildInfoByTypeLevel(type, record.level + 1);
            building->setState(GameResBase::kStateUpgrading);
            building->setTotalSeconds(next != nullptr ? next->getUpgradeTime() : 0);
            building->setRemainingSeconds(record.secondsLeft);
            GameTimer::getInstance()->attach(building);
        } else {
            building->setState(GameResBase::kStateIdle);
            // An upgrade may have ended since the last answer, so an idle building is taken off
            // the timer to stop its old count-down.
            detachFromTimer(building);
        }
        // The research lab describes itself by its level-0 row, the others by their level-1 row.
        BuildInfo* described = getBuildInfoByTypeLevel(type, type == GameResBase::kTypeCardLab ? 0 : 1);
        if (described != nullptr) {
            building->setDescription(described->getDescript());
        }
    }
}

// Stores a field-by-field copy, so the caller keeps ownership of its response. Passing null
// discards the copy held so far.
void GameResManager::setUserBuildUpGradeResponse(const UserBuildUpdateResponse* response)
{
    if (response == nullptr) {
        m_upgradeResponse.reset();
        return;
    }
    auto copy = std::make_unique<UserBuildUpdateResponse>();
    copy->unused = response->unused;
    copy->result = response->result;
    copy->secondsLeft = response->secondsLeft;
    copy->message = response->message;
    m_upgradeResponse = std::move(copy);
}

// Asks the server whether the building's upgrade is done. Nothing is sent when the building does
// not exist yet or has no next level row.
void GameResManager::sendBuildCheck(GameResBase* building)
{
    if (building == nullptr) {
        return;
    }
    BuildInfo* next = building->getUpgradeNeedBuildInfo();
    if (next == nullptr) {
        return;
    }
    UserBuildCheckRequest request;
    request.buildType = next->getBuildTypeId();
    // Only a request that was really sent is queued. A type queued without a request would never
    // get its own answer and would shift all later answers onto the wrong building.
    if (RequestSink::send(request)) {
        m_pendingChecks.push_back(building->getBuildType());
    }
}

void GameResManager::checkWareHouseUpgrade()
{
    sendBuildCheck(m_wareHouse.get());
}

void GameResManager::checkCardLabUpgrade()
{
    sendBuildCheck(m_lab.get());
}

void GameResManager::checkCardFactoryUpgrade()
{
    sendBuildCheck(m_factory.get());
}

void GameResManager::checkClubUpgrade()
{
    sendBuildCheck(m_club.get());
}

// The stored answer is not asked which building it is for, so it is matched to the oldest pending
// check. If checks for the warehouse and then the lab are pending, the first answer goes to the
// warehouse. This holds only while answers arrive in the order of the requests.
void GameResManager::onBuildCheckCallBack(engine::Ref*)
{
    if (m_pendingChecks.empty()) {
        return;
    }
    const int type = m_pendingChecks.front();
    m_pendingChecks.pop_front();
    DataManager* data = DataManager::GetInstance();
    applyBuildCheck(getGameResInfoByType(type), data->buildResult, data->buildSecondsLeft);
}

// Finishes an upgrade only when the result is 0, no seconds are left and the building is still
// upgrading. The last condition keeps a repeated answer from raising the level twice. In all other
// cases just the count-down is corrected.
void GameResManager::applyBuildCheck(GameResBase* building, int result, int secondsLeft)
{
    if (building == nullptr) {
        return;
    }
    if (result != 0 || secondsLeft != 0 || building->getState() != GameResBase::kStateUpgrading) {
        building->setRemainingSeconds(secondsLeft);
        return;
    }
    // The row is looked up from the old level, before setCurrentLevel changes it: a building at
    // level 3 takes id, level and capacity from row 4. Without that row it keeps its level but
    // still becomes idle.
    BuildInfo* next = getBuildInfoByTypeLevel(building->getBuildType(), building->getCurrentLevel() + 1);
    if (next != nullptr) {
        building->setBuildId(next->getBuildId());
        building->setCurrentLevel(next->getLevel());
        // The capacity follows the level (warehouse and factory).
        building->setCapacity(next->getPara1());
    }
    building->setState(GameResBase::kStateIdle);
    building->setTotalSeconds(0);
    detachFromTimer(building);
    // The delegate is told last, so that it finds the new level, the idle state and a stopped
    // timer.
    building->notifyUpgradeCheckRes(0, "");
}

// Gives -1 while no lab exists, which sets that case apart from a lab at level 0.
int GameResManager::cardLabLevel() const
{
    return m_lab ? m_lab->getLevel() : -1;
}

// ---------------------------------------------------------------- owned cards and the card bag

int GameResManager::getUserCardlevelByType(int cardType) const
{
    return getUserOwnedCurTypeCardInfo(cardType).getLevel();
}

// Returns a copy, so changing it does not touch the owned list. A type the player lacks gives a
// default CardInfo, and getUserCardlevelByType then reports that object's level.
CardInfo GameResManager::getUserOwnedCurTypeCardInfo(int cardType) const
{
    for (const CardInfo& card : m_ownedCards) {
        if (card.getCardTypeId() == cardType) {
            return card;
        }
    }
    return CardInfo();
}

void GameResManager::initUserListCardTypeLevel(int cardType, int level)
{
    CardInfo* card = getCardInfoByCardTypeAndLevel(cardType, level);
    if (card != nullptr) {
        refreshListCardsTypeLevel(*card);
    }
}

// Replaces the owned card of the same type in place, keeping the order of the list. A type not in
// the list is not added.
void GameResManager::refreshListCardsTypeLevel(CardInfo& card)
{
    for (CardInfo& owned : m_ownedCards) {
        if (owned.getCardTypeId() == card.getCardTypeId()) {
            owned = card;
            return;
        }
    }
}

// Compares the factory's level with the one the card needs. Until the factory has been created
// every card counts as locked, so building data should come before the research answer, which
// sorts by this.
bool GameResManager::isCardUnlock(int cardId) const
{
    CardInfo* card = getCardInfoByCardId(cardId);
    return m_factory && card != nullptr && m_factory->getLevel() >= card->getBuildFactoryLevel();
}

// Returns copies of the owned cards available at the level or below it.
// getUnlockCardByFactoryLevel instead returns the kinds that need exactly this level, as pointers
// borrowed from the catalogue.
std::vector<CardInfo> GameResManager::getUnlockCardsListByFactoryLevel(int level) const
{
    std::vector<CardInfo> out;
    for (const CardInfo& card : m_ownedCards) {
        if (card.getBuildFactoryLevel() <= level) {
            out.push_back(card);
        }
    }
    return out;
}

std::vector<CardInfo*> GameResManager::getUnlockCardByFactoryLevel(int level) const
{
    std::vector<CardInfo*> out;
    for (const RecordRef<CardInfo>& kind : m_cardKinds) {
        if (kind->getBuildFactoryLevel() == level) {
            out.push_back(kind.get());
        }
    }
    return out;
}

// Replaces the whole bag. An item missing from the catalogue still gets an entry, with card id -1
// and a null card, so the bag has as many entries as the answer.
void GameResManager::setMyCardList(const std::vector<PackageUserCardItem>& cards)
{
    m_cardBag.clear();
    m_cardBag.reserve(cards.size());
    for (const PackageUserCardItem& item : cards) {
        CardInfo* card = getCardInfoByCardTypeAndLevel(item.cardTypeId, item.level);
        m_cardBag.emplace_back(card != nullptr ? card->getCardId() : -1, card, item.count);
    }
    engine::NotificationCenter::shared().post(notify::CARD_GRADE_UPDATE);
}

// Adds finished cards to the bag instead of replacing it: with 5 of a card in the bag and 3
// finished, the entry counts 8. Applying the same answer twice would therefore add the cards
// twice.
void GameResManager::setMyCardList(const std::vector<PackageCardFactory>& cards)
{
    // Bag positions by card id (the first entry of an id takes the cards).
    std::unordered_map<int, size_t> positions;
    for (size_t i = 0; i < m_cardBag.size(); ++i) {
        positions.emplace(m_cardBag[i].getCardId(), i);
    }
    for (const PackageCardFactory& finished : cards) {
        auto it = positions.find(finished.cardId);
        if (it != positions.end()) {
            CardProduceInfo& entry = m_cardBag[it->second];
            entry.setCount(clampToInt(static_cast<int64_t>(entry.getCount()) + finished.count));
        } else {
            // The position is noted before the entry is appended, while size() is still the index
            // it will get. A later record with the same id then adds to this entry.
            positions.emplace(finished.cardId, m_cardBag.size());
            m_cardBag.emplace_back(finished.cardId, getCardInfoByCardId(finished.cardId), finished.count);
        }
    }
}

// Returns a copy of the first entry of the type. Entries without a catalogue card are passed over,
// and a default entry stands for no match.
CardProduceInfo GameResManager::getMyCardInfoByType(int cardType) const
{
    for (const CardProduceInfo& entry : m_cardBag) {
        if (entry.getCardInfo() != nullptr && entry.getCardTypeId() == cardType) {
            return entry;
        }
    }
    return CardProduceInfo();
}

int GameResManager::getCardsStoreSpace() const
{
    int64_t space = 0;
    for (const CardProduceInfo& entry : m_cardBag) {
        space += entry.getSpace();
    }
    return clampToInt(space);
}

int GameResManager::getProducingCardsSpace() const
{
    int64_t space = 0;
    for (const RecordRef<CardProduceInfo>& entry : m_produceList) {
        space += entry->getSpace();
    }
    return clampToInt(space);
}

// Compares free room with the place one card takes: with capacity 100 and 95 stored, a card of
// place 5 fits and one of place 6 does not. Cards still in production are not counted;
// getProducingCardsSpace gives those. No warehouse means no room.
bool GameResManager::canHaveCardSpace(const CardInfo& card) const
{
    if (!m_wareHouse) {
        return false;
    }
    return static_cast<int64_t>(m_wareHouse->getCapacity()) - getCardsStoreSpace() >= card.getPlace();
}

// ---------------------------------------------------------------- research slot

void GameResManager::replaceDevelopSlot(RecordRef<CardDevelopInfo> slot)
{
    // The old slot has to leave the timer before its reference is replaced, or its count-down
    // would go on beside that of the new slot.
    if (m_develop) {
        detachFromTimer(m_develop.get());
        // The screen that shows the slot keeps hearing of it.
        slot->setDelegate(m_develop->getDelegate());
    }
    m_develop = std::move(slot);
}

// Rebuilds the owned cards from the kinds and then raises them to the levels in the records.
// Without a running research the current slot is left untouched.
void GameResManager::setCardDevelopInfoResponse(UserCardDevelopInfoResponse* response)
{
    if (response == nullptr) {
        return;
    }
    // Every card kind, those the factory already makes first, each at the level the player reached.
    m_ownedCards.clear();
    // The first pass takes the unlocked kinds and the second the locked ones, so both groups keep
    // the catalogue's order. While there is no factory, all kinds fall into the second pass.
    for (int unlockedPass = 1; unlockedPass >= 0; --unlockedPass) {
        for (const RecordRef<CardInfo>& kind : m_cardKinds) {
            if (isCardUnlock(kind->getCardId()) == (unlockedPass == 1)) {
                m_ownedCards.push_back(*kind);
            }
        }
    }
    // The owned list must be complete by now, because a level is only applied to a type that is
    // already in it.
    for (const PackageUserCard& record : response->cards) {
        initUserListCardTypeLevel(record.cardTypeId, record.level);
    }
    if (!response->researchRunning) {
        return;
    }
    RecordRef<CardDevelopInfo> slot(new CardDevelopInfo());
    const int type = response->researchCardTypeId;
    auto record = std::find_if(response->cards.begin(), response->cards.end(),
        [type](const PackageUserCard& r) { return r.cardTypeId == type; });
    CardInfo* card = record != response->cards.end() ? getCardInfoByCardTypeAndLevel(type, record->level) : nullptr;
    if (card != nullptr) {
        slot->setCardInfo(*card);
    } else {
        // Not in the catalogue: the slot still names the type under research, so its checks do.
        slot->getCardInfo().setCardTypeId(type);
        slot->getCardInfo().setLevel(record != response->cards.end() ? record->level : 0);
    }
    slot->setState(CardDevelopInfo::kStateRunning);
    replaceDevelopSlot(std::move(slot));
    // The response only says that a research runs, not for how long. This check fetches the
    // remaining seconds, and its answer attaches the slot to the timer. The slot must be marked
    // running before it, or nothing would be sent.
    checkCardResearch();
}

void GameResManager::checkCardResearch()
{
    if (!m_develop || !m_develop->isRunning()) {
        return;
    }
    UserCardDevelopCheckRequest request;
    request.cardTypeId = m_develop->getCardInfo().getCardTypeId();
    RequestSink::send(request);
}

// Applies the answer to a research check. Result 1 with 30 seconds left puts the slot on the timer
// with 30; once no seconds are left, a running slot is finished.
void GameResManager::onCheckCardResearchCallBack(engine::Ref*)
{
    DataManager* data = DataManager::GetInstance();
    const int result = data->researchResult;
    const int secondsLeft = data->researchSecondsLeft;
    CardDevelopInfo* slot = m_develop.get();
    // A type of -1 means that the slot names no card yet. It then takes the owned card of the type
    // in the answer, so that finishing can find the next level.
    if (slot->getCardInfo().getCardTypeId() == -1) {
        const int type = data->researchCardTypeId;
        for (const CardInfo& owned : m_ownedCards) {
            if (owned.getCardTypeId() == type) {
                slot->setCardInfo(owned);
                break;
            }
        }
    }
    if (result == 1 && (secondsLeft > 0 || !slot->isRunning())) {
        GameTimer::getInstance()->attach(slot);
        slot->setRemainingSeconds(secondsLeft);
        return;
    }
    // A research finishes once: an answer to a check sent before the finish (one goes out every
    // second while the answer is awaited) finds the slot idle and changes nothing.
    if (secondsLeft <= 0 && slot->isRunning()) {
        finishResearch(slot->getState());
    }
}

// Moves the researched card up one level and carries it into the owned list, then asks for the bag
// again. The state is passed in because the slot is already idle when the delegate is told.
void GameResManager::finishResearch(int stateBefore)
{
    // A reference of its own keeps the slot alive to the end, even if the delegate causes
    // m_develop to be replaced.
    RecordRef<CardDevelopInfo> slot = m_develop;
    slot->setTotalSeconds(0);
    slot->setState(CardDevelopInfo::kStateIdle);
    CardInfo& card = slot->getCardInfo();
    CardInfo* next = getCardInfoByCardTypeAndLevel(card.getCardTypeId(), card.getLevel() + 1);
    // At the highest level there is no next row. The card then stays as it is, and the refresh
    // below writes the same level again.
    if (next != nullptr) {
        slot->setCardInfo(*next);
    }
    refreshListCardsTypeLevel(slot->getCardInfo());
    getMyCards();
    detachFromTimer(slot.get());
    if (CardResearchDelegate* delegate = slot->getDelegate()) {
        delegate->onCardResearchCheckRes(stateBefore, "");
    }
}

// ---------------------------------------------------------------- production queue

CardProduceInfo* GameResManager::findProduceEntryOfType(int cardType) const
{
    // Entries that were ended have card id -1 and are skipped, so a new order for that type starts
    // a new entry instead of reviving a dead one.
    for (const RecordRef<CardProduceInfo>& entry : m_produceList) {
        if (entry->getCardId() > 0 && entry->getCardInfo() != nullptr && entry->getCardTypeId() == cardType) {
            return entry.get();
        }
    }
    return nullptr;
}

// Orders one more card. A type already in the queue grows by one at its present place; another
// type goes to the end with the full making time for its first card.
void GameResManager::addProduceCard(CardInfo* card)
{
    if (card == nullptr) {
        return;
    }
    if (CardProduceInfo* entry = findProduceEntryOfType(card->getCardTypeId())) {
        entry->setCount(clampToInt(static_cast<int64_t>(entry->getCount()) + 1));
    } else {
        RecordRef<CardProduceInfo> added(new CardProduceInfo(card->getCardId(), card, 1));
        added->setSecondsLeft(card->getFactoryTime());
        m_produceList.push_back(std::move(added));
    }
    // The head is passed, not the new entry, because only the head of the queue is being made. The
    // list cannot be empty here.
    manageCardProduceList(m_produceList.front().get());
}

// Cleans the queue and gets its head going; called after every change to the queue. The update is
// posted before the clean-up and again after the head is settled, so listeners hear of both
// states.
void GameResManager::manageCardProduceList(CardProduceInfo* entry)
{
    if (entry != nullptr && entry->getCount() < 1) {
        detachFromTimer(entry);
        // This may erase the entry and with it the last reference, so entry must not be used below
        // this block.
        if (entry->isCancelled()) {
            clearProducingCardsInfo(entry);
        }
    }
    postProduceUpdate();
    clearRubbishProducingCardData();
    if (!m_produceList.empty()) {
        CardProduceInfo* head = m_produceList.front().get();
        // While production is stopped the head is not attached to the timer; its own check
        // callback is run instead.
        if (m_productionStopped) {
            head->onCheckCardProduceCallBack();
        } else if (!head->isProduced() && head->getCount() > 0) {
            // The full time is given only once per start. Without the started flag, each later
            // call would set the head back to its full making time.
            if (!head->isStarted()) {
                head->setSecondsLeft(head->getFactoryTime());
                head->setStarted(true);
            }
            // A head that was stopped goes on where it stood once production runs again.
            GameTimer::getInstance()->attach(head);
        }
    }
    postProduceUpdate();
}

// Marks the entry as ended and removes it, unless it is flagged as produced; such an entry stays
// in the list with card id -1.
void GameResManager::clearProducingCardsInfo(CardProduceInfo* entry)
{
    if (entry == nullptr) {
        return;
    }
    entry->setCardId(-1);
    detachFromTimer(entry);
    postProduceUpdate();
    if (entry->isProduced()) {
        return;
    }
    auto it = std::find_if(m_produceList.begin(), m_produceList.end(),
        [entry](const RecordRef<CardProduceInfo>& e) { return e.get() == entry; });
    if (it != m_produceList.end()) {
        m_produceList.erase(it);
    }
}

// An entry is dropped when its id is negative or its count is 0 or less, but not while it is
// flagged as produced.
void GameResManager::clearRubbishProducingCardData()
{
    auto finished = [](const RecordRef<CardProduceInfo>& e) {
        return (e->getCardId() < 0 || e->getCount() <= 0) && !e->isProduced();
    };
    // Detaching takes a pass of its own, since after remove_if the elements past the new end no
    // longer reliably name the dropped entries.
    for (const RecordRef<CardProduceInfo>& entry : m_produceList) {
        if (finished(entry)) {
            detachFromTimer(entry.get());
        }
    }
    m_produceList.erase(std::remove_if(m_produceList.begin(), m_produceList.end(), finished), m_produceList.end());
}

// Gives the entry the values that clearRubbishProducingCardData looks for but leaves it in the
// list, so that a caller may loop over the queue while ending entries.
void GameResManager::endProduceEntry(CardProduceInfo* entry)
{
    entry->setCount(0);
    entry->setCardId(-1);
    entry->setCardIProduceDelegate(nullptr);
    detachFromTimer(entry);
    postProduceUpdate();
}

// The flag keeps a single schedule however many edits are made. It must change together with the
// scheduler calls here and in unRegisteUpdateCardProduce.
void GameResManager::registeUpdateCardProduce()
{
    if (m_uploadScheduled) {
        return;
    }
    engine::Scheduler::shared().schedule(
        this, schedule_selector(GameResManager::checkUpdateProducedCards), kUploadCheckSeconds);
    m_uploadScheduled = true;
}

void GameResManager::unRegisteUpdateCardProduce()
{
    if (!m_uploadScheduled) {
        return;
    }
    engine::Scheduler::shared().unschedule(this, schedule_selector(GameResManager::checkUpdateProducedCards));
    m_uploadScheduled = false;
}

// Uploads the queue after a quiet period. If a change was flagged since the last tick, the flag is
// cleared and the tick passes; the next tick without a change sends the queue and ends the
// schedule. Ten quick edits thus lead to one request.
void GameResManager::checkUpdateProducedCards(float)
{
    if (m_produceChanged) {
        m_produceChanged = false;
        return;
    }
    sendCardProduceRequest();
    unRegisteUpdateCardProduce();
}

CardInfo* GameResManager::catalogueCardOf(const PackageCardFactory& record) const
{
    return getCardInfoByCardId(record.cardId);
}

// Merges the server's queue into the local one. Entries the server no longer has are ended,
// matching ones are updated where they stand, and new ones are appended. Updating in place keeps
// an entry's delegate and running count-down. An empty list ends the whole queue.
void GameResManager::setCardProduceInfoList(const std::vector<PackageCardFactory>& list, int count, int secondsSpent)
{
    // Limits the count to the size of the list, and a negative count to 0, so the loops below stay
    // within it.
    const size_t counted = count <= 0 ? 0 : std::min(list.size(), static_cast<size_t>(count));
    // The server's entries by card type, and by card id where the catalogue lacks the card. One pass
    // each way keeps a whole frame of records from stalling the drawing thread.
    std::vector<CardInfo*> cards(counted, nullptr);
    std::unordered_set<int> serverTypes;
    std::unordered_set<int> serverUnknownIds;
    for (size_t i = 0; i < counted; ++i) {
        cards[i] = catalogueCardOf(list[i]);
        if (cards[i] != nullptr) {
            serverTypes.insert(cards[i]->getCardTypeId());
        } else {
            serverUnknownIds.insert(list[i].cardId);
        }
    }
    for (const RecordRef<CardProduceInfo>& entry : m_produceList) {
        // Entries are compared by type, not by card id, so a card that has risen a level on the
        // server still matches its local entry.
        const bool onServer = entry->getCardInfo() != nullptr ? serverTypes.count(entry->getCardTypeId()) != 0
                                                               : serverUnknownIds.count(entry->getCardId()) != 0;
        if (!onServer) {
            endProduceEntry(entry.get());
        }
    }
    // This has to come before the two maps are built, since they hold raw pointers to entries that
    // the clean-up might free.
    clearRubbishProducingCardData();

    // The entry a record updates: the first running one of its card type, or the first with its card
    // id when the catalogue lacks the card.
    std::unordered_map<int, CardProduceInfo*> byType;
    // Both maps keep the first entry of a key, because emplace does not overwrite. Appending to
    // the queue later does not upset them, as they point at the entries and not at places in the
    // list.
    std::unordered_map<int, CardProduceInfo*> byId;
    for (const RecordRef<CardProduceInfo>& entry : m_produceList) {
        if (entry->getCardId() > 0 && entry->getCardInfo() != nullptr) {
            byType.emplace(entry->getCardTypeId(), entry.get());
        }
        byId.emplace(entry->getCardId(), entry.get());
    }
    for (size_t i = 0; i < counted; ++i) {
        const PackageCardFactory& record = list[i];
        CardInfo* card = cards[i];
        CardProduceInfo* entry = nullptr;
        if (card != nullptr) {
            auto it = byType.find(card->getCardTypeId());
            entry = it != byType.end() ? it->second : nullptr;
        } else {
            auto it = byId.find(record.cardId);
            entry = it != byId.end() ? it->second : nullptr;
        }
        if (entry != nullptr) {
            entry->setCardId(record.cardId);
            entry->setCardInfo(card);
            entry->setCount(record.count);
        } else {
            RecordRef<CardProduceInfo> added(new CardProduceInfo(record.cardId, card, record.count));
            added->setSecondsLeft(card != nullptr ? card->getFactoryTime() : 0);
            entry = added.get();
            m_produceList.push_back(std::move(added));
            // The maps take in new entries under the same conditions as above, so a later record
            // of the same type updates this entry instead of adding another.
            if (card != nullptr && record.cardId > 0) {
                byType.emplace(card->getCardTypeId(), entry);
            }
            byId.emplace(record.cardId, entry);
        }
        const int spent = std::max(secondsSpent, 0);
        // Only the first record is being made, so only it gets the time already spent: a card that
        // takes 60 seconds with 20 spent has 40 left. If the spent time reaches the full time, the
        // entry's own count-down is kept.
        if (i == 0 && spent < entry->getFactoryTime()) {
            // The server has been making this card for a while: count on from there, and keep the
            // queue start from giving it the full time again.
            entry->setSecondsLeft(entry->getFactoryTime() - spent);
            entry->setStarted(true);
        }
    }
    if (!m_produceList.empty()) {
        manageCardProduceList(m_produceList.front().get());
    }
}

void GameResManager::setUserProduceCardList(UserCardFactoryInfoResponse* response)
{
    if (response != nullptr) {
        setCardProduceInfoList(response->queue, static_cast<int>(response->queue.size()), response->secondsSpent);
    }
}

void GameResManager::setUserProduceCardList(UserCardFactoryUpdateResponse* response)
{
    if (response != nullptr) {
        setCardProduceInfoList(response->queue, static_cast<int>(response->queue.size()), response->secondsSpent);
    }
}

void GameResManager::setUserProduceCardList(UserCardFactoryCheckResponse* response)
{
    if (response == nullptr) {
        return;
    }
    // The stop flag has to be set before the queue is merged, because the merge ends in
    // manageCardProduceList, which decides by it whether the head runs.
    m_productionStopped = response->productionStopped;
    setCardProduceInfoList(response->queue, static_cast<int>(response->queue.size()), response->secondsSpent);
    // Finished cards are added to the bag and not set, so each answer should be handed over once.
    setMyCardList(response->finished);
}

// Only the finished cards are taken from this answer; the queue itself is emptied by
// onFastFinishCardProduceCallBack.
void GameResManager::setUserProduceCardList(UserCardFactoryQuickResponse* response)
{
    if (response != nullptr) {
        setMyCardList(response->finished);
    }
}

// Ends the entire queue when the paid finish succeeded, which is result 1. The bag is asked for in
// either case, so it shows the server's count even after a refusal.
void GameResManager::onFastFinishCardProduceCallBack(engine::Ref*)
{
    getMyCards();
    if (DataManager::GetInstance()->produceResult == 1) {
        for (const RecordRef<CardProduceInfo>& entry : m_produceList) {
            entry->setCardId(-1);
            entry->setCount(0);
            // The produced flag makes these entries outlast the clean-up below, although their id
            // is -1 and their count 0.
            entry->setProduced(true);
            entry->setCardIProduceDelegate(nullptr);
            detachFromTimer(entry.get());
        }
        m_fastFinished = true;
        m_finishAnimation = false;
    }
    postProduceUpdate();
    clearRubbishProducingCardData();
}

int GameResManager::getTotalProduceTime() const
{
    int64_t total = 0;
    for (const RecordRef<CardProduceInfo>& entry : m_produceList) {
        total += entry->getTotlaTime();
    }
    return clampToInt(total);
}

std::string GameResManager::getProduceingCardTimeString() const
{
    return GameTimer::getTimeStringBySecond(getTotalProduceTime());
}

// Prices the whole queue by its summed time, not card by card, so rounding up happens once for the
// total.
int GameResManager::getFastFinishProduceCardDiamond() const
{
    return getFinishNowDiamond(getTotalProduceTime());
}

// ---------------------------------------------------------------- requests

void GameResManager::checkCardProduce()
{
    UserCardFactoryCheckRequest request;
    RequestSink::send(request);
}

void GameResManager::getMyCards()
{
    UserCardBagShowRequest request;
    request.userId = DataManager::GetInstance()->self.userId;
    RequestSink::send(request);
}

// Sends two separate requests, one for the production state and one for the bag.
void GameResManager::refreshMyCards()
{
    checkCardProduce();
    getMyCards();
}

// Uploads the queue in its local order. Ended entries have id -1 and are left out, so an empty
// request tells the server that nothing is queued.
void GameResManager::sendCardProduceRequest()
{
    UserCardFactoryUpdateRequest request;
    for (const RecordRef<CardProduceInfo>& entry : m_produceList) {
        if (entry->getCardId() > 0) {
            request.queue.push_back({ entry->getCardId(), entry->getCount() });
        }
    }
    RequestSink::send(request);
}

// The queue is uploaded first, because the last edits may still be waiting for the upload tick.
// The server then has the same queue from which the diamonds are worked out here.
void GameResManager::fastFinishCardProduce()
{
    sendCardProduceRequest();
    UserCardFactoryQuickRequest request;
    request.diamonds = getFastFinishProduceCardDiamond();
    RequestSink::send(request);
}

void GameResManager::getShopPropData()
{
    ShopGoodsRequest request;
    request.tab = ShopGoodsRequest::kTabProps;
    // Remembers which of the two goods tabs was asked for last; getShopDiamondData sets the other
    // value.
    m_lastGoodsKind = kGoodsProps;
    RequestSink::send(request);
}

void GameResManager::getShopDiamondData()
{
    ShopGoodsRequest request;
    request.tab = ShopGoodsRequest::kTabDiamonds;
    m_lastGoodsKind = kGoodsDiamonds;
    RequestSink::send(request);
}

// ---------------------------------------------------------------- store purchases

void GameResManager::onGamePayState(int state, std::string data)
{
    // State 0 announces that a purchase is under way and state 1 passes on the receipt; both leave
    // the busy indicator alone. After state 1 it is onBuyDiamondCallBack that hides it, once the
    // server has answered.
    switch (state) {
    case 0:
        engine::NotificationCenter::shared().post(notify::PURCHASING_IN_APP_STORE);
        return;
    case 1: {
        // The receipt is a secret: it goes to the server and nowhere else.
        UserBuyOrderRequest request;
        request.setReceipt(data);
        RequestSink::send(request);
        return;
    }
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        hideBusyIndicator();
        return;
    // All other states, 4 among them, count as a failed purchase, and data then carries the text
    // to show. The states listed above only hide the indicator, without a message.
    default:
        hideBusyIndicator();
        if (purchaseHooks().showPurchaseFailed) {
            purchaseHooks().showPurchaseFailed(data);
        }
        return;
    }
}

// Handles the server's verdict on a receipt, where 0 means accepted. The indicator is hidden first
// so that it goes away on either outcome. Each hook is tested before use because it may be unset.
void GameResManager::onBuyDiamondCallBack(engine::Ref*)
{
    hideBusyIndicator();
    const PurchaseHooks& hooks = purchaseHooks();
    if (DataManager::GetInstance()->receiptResult != 0) {
        if (hooks.showPictureNotice) {
            hooks.showPictureNotice(kNoticeBuyFailed);
        }
        return;
    }
    if (hooks.showPictureNotice) {
        hooks.showPictureNotice(kNoticeBought);
    }
    if (hooks.successFinishPurchase) {
        hooks.successFinishPurchase();
    }
    StoreLinks::playEffect(kBoughtEffect);
    saveFirstBuy();
}

void GameResManager::saveFirstBuy()
{
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    // The key holds the user id, so accounts on one device are kept apart: user 42 is stored as
    // shopped42.
    defaults.setBool("shopped" + std::to_string(DataManager::GetInstance()->self.userId), true);
    defaults.flush();
}

// Turns a waiting time into a price, rounding up twice, first to whole minutes and then to whole
// diamonds. With 2 minutes per diamond, 121 seconds become 3 minutes and cost 2 diamonds. No time
// left or a rate of 0 or less costs nothing, which also keeps the divisions from dividing by zero.
int GameResManager::finishNowDiamonds(int64_t seconds, int minutesPerDiamond)
{
    if (seconds <= 0 || minutesPerDiamond <= 0) {
        return 0;
    }
    // Rounding up by the remainder, instead of adding 59 first, cannot overflow for very large
    // times. The result is capped at INT32_MAX below.
    const int64_t minutes = seconds / 60 + (seconds % 60 != 0 ? 1 : 0);
    const int64_t diamonds = minutes / minutesPerDiamond + (minutes % minutesPerDiamond != 0 ? 1 : 0);
    return diamonds > INT32_MAX ? INT32_MAX : static_cast<int>(diamonds);
}
