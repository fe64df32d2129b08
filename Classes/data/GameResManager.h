#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/BuildInfo.h"
#include "data/BuildType.h"
#include "data/BuildingStoreLink.h"
#include "data/CardDevelopInfo.h"
#include "data/CardInfo.h"
#include "data/CardProduceInfo.h"
#include "data/CardType.h"
#include "data/GamePayDelegate.h"
#include "data/NitificationType.h"
#include "data/PlayConfig.h"
#include "data/RecordRef.h"
#include "data/RecordTable.h"
#include "engine/Ref.h"
#include "net/BuildingMessages.h"
#include "net/CardMessages.h"

class GameResBase;
class GameResCardFactory;
class GameResCardLab;
class GameResCardWareHourse;
class GameResClub;

// Everything the client knows about buildings and cards between screens: the catalogue read from the
// downloaded tables (building levels and types, card types, cards with their level and star indexes,
// player levels), the player's four buildings with their upgrade count-downs, the card the player has
// reached per card type, the card bag, the research lab's single research slot and the card factory's
// production queue with its delayed upload. The building screens keep no such state of their own:
// they read and change it here and register as delegates of the buildings, the slot and the queue
// entries while they are shown. Server answers arrive through the dispatcher, which calls the setters
// below and posts the notifications observed here; the numbers of an answer that the dispatcher keeps
// in the session store (results, seconds left) are read from there. Drawing thread only.
class GameResManager : public engine::Ref, public GamePayDelegate, public BuildingStoreLink
{
public:
    // What a purchase answer shows. The client's wiring installs hooks that hide the current scene's
    // busy indicator, show its purchase-failed message and picture notices, and end the purchase in the
    // platform layer. An empty member does nothing.
    struct PurchaseHooks
    {
        std::function<void()> hideBusyIndicator;
        // The current scene's purchase-failed message with the platform's text.
        std::function<void(const std::string& text)> showPurchaseFailed;
        // The current scene's picture notice of this kind (see kNoticeBought, kNoticeBuyFailed).
        std::function<void(int kind)> showPictureNotice;
        // The platform layer's end of a successful purchase.
        std::function<void()> successFinishPurchase;
    };
    static constexpr int kNoticeBought = kNotifyItemBought;
    static constexpr int kNoticeBuyFailed = kNotifyPurchaseFailed;
    // The effect played when a diamond purchase went through.
    static constexpr int kBoughtEffect = 34;

    // The last goods request asked for ...
    static constexpr int kGoodsDiamonds = 0;
    static constexpr int kGoodsProps = 1;

    // Created (with the game timer) on first use after login; destroyed at the end of a session:
    // the upload check stops, the notifications are no longer observed, every building, the slot and
    // the queue entries are detached from the timer and the lists are emptied.
    static GameResManager* getInstance();
    static void destoryInstance();
    static void setPurchaseHooks(PurchaseHooks hooks);
    static const PurchaseHooks& getPurchaseHooks();

    // Kept for callers; they do nothing.
    void registeEvent() {}
    void removeEvent() {}
    void setPropList() {}
    void testLookListProducingCards() {}
    void testLookListMyCards() {}

    // ---------------------------------------------------------------- catalogue lookups
    // The record, or null when the tables have none. Borrowed from the tables.
    BuildInfo* getBuildInfoByTypeLevel(int type, int level) const;
    BuildType* getBuildTypeInfoByType(int type) const;
    CardInfo* getCardInfoByCardId(int cardId) const;
    // The card of a type at a level. Keyed by the number pair, so type 1 level 12 and type 11 level 2
    // are different cards.
    CardInfo* getCardInfoByCardTypeAndLevel(int cardType, int level) const;
    // The first card of a run of one star within a type (never for card type 1).
    CardInfo* getCardInfoByStarAndCardType(int star, int cardType) const;
    CardType* getCardTypeInfoByCardType(int cardType) const;
    PlayConfig* getPlayConfigByLevel(int level) const;
    // The highest star of a card type in the card list; 0 when the type has no card.
    int getMaxStarByCardType(int cardType) const;
    // The highest para1 of a card type; 0 when the type has no card.
    int getMaxCardPurposeValueByCardTypeId(int cardType) const;
    // The card of that type and star with the highest level, or null.
    CardInfo* getMaxCardInfoByStarAndType(int cardType, int star) const;

    // Warehouse (type 4) and factory (type 3) level rows in file order; the last gives the highest
    // capacity.
    const std::vector<RecordRef<BuildInfo>>& getWarehouseLevelList() const { return m_warehouseLevels; }
    const std::vector<RecordRef<BuildInfo>>& getFactoryLevelList() const { return m_factoryLevels; }
    // One card per card type, in the order of the card type list.
    const std::vector<RecordRef<CardInfo>>& getCardKindList() const { return m_cardKinds; }
    // Copies of the card types in use, in file order.
    const std::vector<RecordRef<CardType>>& getCardTypeList() const { return m_cardTypeList; }
    // Every card in file order.
    const std::vector<RecordRef<CardInfo>>& getCardList() const { return m_cards; }

    // Filled by the table reader, row by row. The card types must be read before the cards.
    void addBuildInfo(RecordRef<BuildInfo> info);
    void addBuildType(RecordRef<BuildType> type);
    // Stores a card type only when it is in use (valide 1); false otherwise.
    bool addCardType(RecordRef<CardType> type);
    // The card table: begin empties the card and card kind lists, each row updates every index, end
    // orders the card kinds by the card type list (kinds of types not in use drop out).
    void beginCardTable();
    void addCardInfo(RecordRef<CardInfo> card);
    void endCardTable();
    void clearPlayConfigs();
    void addPlayConfig(RecordRef<PlayConfig> config);

    // ---------------------------------------------------------------- buildings
    // 48: creates the buildings it names (types 1 to 4 with a level row), sets their levels and
    // starts the count-down of those upgrading.
    void setBuildInfoResponse(UserBuildInfoResponse* response);
    // The building of a type, or null for an unknown type or one the server has not named yet.
    GameResBase* getGameResInfoByType(int type) const;
    GameResClub* getClub() const { return m_club.get(); }
    GameResCardWareHourse* getCardWareHourse() const { return m_wareHouse.get(); }
    GameResCardFactory* getCardFactory() const { return m_factory.get(); }
    GameResCardLab* getCardLab() const { return m_lab.get(); }
    // The records of the last building list.
    const std::vector<PackageUserBuild>& getUserBuildList() const { return m_userBuilds; }
    // A copy of the last building upgrade answer (null until one is set); the caller keeps its own.
    UserBuildUpdateResponse* getUserBuildUpGradeResponse() const { return m_upgradeResponse.get(); }
    void setUserBuildUpGradeResponse(const UserBuildUpdateResponse* response);
    // The building type of the oldest check still waiting for its answer, or -1.
    int getPendingBuildCheck() const { return m_pendingChecks.empty() ? -1 : m_pendingChecks.front(); }
    // 50 for a building, with the type of its next level row; nothing when it has no next level.
    void checkWareHouseUpgrade();
    void checkCardLabUpgrade();
    void checkCardFactoryUpgrade();
    void checkClubUpgrade();
    // "EVENT_ACK_USER_BUILD_CHECK": the answer belongs to the oldest outstanding check. A confirmed
    // upgrade (result 0, no seconds left) takes the next level; otherwise the count-down goes on from
    // the answer's seconds.
    void onBuildCheckCallBack(engine::Ref* object);

    // BuildingStoreLink: the lab's level (-1 without a lab) and the card bag of a base-data answer.
    int cardLabLevel() const override;
    void setMyCardList(const std::vector<PackageUserCardItem>& cards) override;

    // ---------------------------------------------------------------- owned cards and the card bag
    // One card per card type: the card (type and level) the player has reached.
    const std::vector<CardInfo>& getOwnedCardList() const { return m_ownedCards; }
    int getUserCardlevelByType(int cardType) const;
    // A copy of the owned card of the type; an empty record (card id -1) when none.
    CardInfo getUserOwnedCurTypeCardInfo(int cardType) const;
    // The owned card of the type becomes the catalogue card of the type at that level.
    void initUserListCardTypeLevel(int cardType, int level);
    // The owned card of the card's type becomes a copy of the card.
    void refreshListCardsTypeLevel(CardInfo& card);
    // True when the factory exists and its level reaches the card's factory level.
    bool isCardUnlock(int cardId) const;
    // Owned cards whose factory level is at most level.
    std::vector<CardInfo> getUnlockCardsListByFactoryLevel(int level) const;
    // Card kinds whose factory level is exactly level.
    std::vector<CardInfo*> getUnlockCardByFactoryLevel(int level) const;

    // The cards the player holds (card id, catalogue card, count).
    const std::vector<CardProduceInfo>& getMyCardList() const { return m_cardBag; }
    // Finished cards of a production answer (card id, count) are added to the bag.
    void setMyCardList(const std::vector<PackageCardFactory>& cards);
    // A copy of the bag entry whose card has that type; an empty entry when none.
    CardProduceInfo getMyCardInfoByType(int cardType) const;

    // Warehouse units of the bag, and of the production queue; cards missing from the catalogue count 0.
    int getCardsStoreSpace() const;
    int getProducingCardsSpace() const;
    // True when the warehouse's free units hold one more such card (false without a warehouse).
    bool canHaveCardSpace(const CardInfo& card) const;

    // ---------------------------------------------------------------- research slot
    // 52: rebuilds the owned cards and, for a running research, fills the slot and asks for its state.
    void setCardDevelopInfoResponse(UserCardDevelopInfoResponse* response);
    // The slot always exists (idle when no research runs).
    CardDevelopInfo* getCardDevelopInfo() const { return m_develop.get(); }
    // 54 with the slot's card type, only while the slot runs.
    void checkCardResearch();
    // "EVENT_ACK_USER_CARD_DEVELOP_CHECK": counts on from the answer's seconds or finishes the research.
    void onCheckCardResearchCallBack(engine::Ref* object);

    // ---------------------------------------------------------------- production queue
    // The queue in order; the head is being made. Entries stay valid until the end of the frame in
    // which they leave the queue.
    const std::vector<RecordRef<CardProduceInfo>>& getProduceCardList() const { return m_produceList; }
    // One more card of the card's type: the entry of that type grows, or a new entry is appended.
    void addProduceCard(CardInfo* card);
    // After a change of the queue (entry may be null): ends a cancelled empty entry, drops finished
    // ones and starts the head, or tells it that production is stopped.
    void manageCardProduceList(CardProduceInfo* entry);
    // Ends the entry (card id -1) and removes it unless it is marked produced.
    void clearProducingCardsInfo(CardProduceInfo* entry);
    // Drops entries with card id below 0 or count 0, unless marked produced.
    void clearRubbishProducingCardData();
    // Uploads the queue once 3 s have passed without a change (checked every 3 s).
    void registeUpdateCardProduce();
    void unRegisteUpdateCardProduce();
    void checkUpdateProducedCards(float dt);
    // The queue as the server keeps it: (card id, count) records, the number of them that count and
    // the seconds already spent on the first card.
    void setCardProduceInfoList(const std::vector<PackageCardFactory>& list, int count, int secondsSpent);
    // 56, 57, 58 (which also sets production stopped and adds its finished cards to the bag) and 59
    // (its finished cards go to the bag).
    void setUserProduceCardList(UserCardFactoryInfoResponse* response);
    void setUserProduceCardList(UserCardFactoryUpdateResponse* response);
    void setUserProduceCardList(UserCardFactoryCheckResponse* response);
    void setUserProduceCardList(UserCardFactoryQuickResponse* response);
    // "EVENT_ACK_USER_CARD_FACTORY_QUICK": a done fast finish empties every entry and marks it produced.
    void onFastFinishCardProduceCallBack(engine::Ref* object);
    // "EVENT_ACK_USER_CARD_FACTORY_CHECK" and "EVENT_ACK_USER_CARD_FACTORY_UPDATE": nothing to do.
    void onCardFactoryCheckCallBack(engine::Ref* object) { (void)object; }
    void onCardFactoryUpdateCallBack(engine::Ref* object) { (void)object; }

    // Seconds until the whole queue is made, as a number and as a count-down text, and its price.
    int getTotalProduceTime() const;
    std::string getProduceingCardTimeString() const;
    int getFastFinishProduceCardDiamond() const;

    bool isProductionStopped() const { return m_productionStopped; }
    void setProductionStopped(bool stopped) { m_productionStopped = stopped; }
    // Set by the factory screen on every change of the queue; the upload waits while it is set.
    bool isProduceChanged() const { return m_produceChanged; }
    void setProduceChanged(bool changed) { m_produceChanged = changed; }
    bool isUploadScheduled() const { return m_uploadScheduled; }
    bool isFastFinished() const { return m_fastFinished; }
    void setFastFinished(bool value) { m_fastFinished = value; }
    bool isFinishAnimation() const { return m_finishAnimation; }
    void setFinishAnimation(bool value) { m_finishAnimation = value; }

    // ---------------------------------------------------------------- requests
    // 58.
    void checkCardProduce();
    // 233 with the own user id.
    void getMyCards();
    // 58, then 233.
    void refreshMyCards();
    // 57: one record (card id, count) per entry with a card id above 0.
    void sendCardProduceRequest();
    // 57, then 59 with the price of the whole queue.
    void fastFinishCardProduce();
    // 225 for the prop offers / the diamond offers; remembered as the last goods kind.
    void getShopPropData();
    void getShopDiamondData();
    int getLastGoodsKind() const { return m_lastGoodsKind; }

    // ---------------------------------------------------------------- store purchases
    // 0 announces the purchase, 1 sends the receipt (message 144), 2, 3 and 5 to 9 hide the busy
    // indicator, 4 and any other state also show the purchase-failed message with the text.
    void onGamePayState(int state, std::string data) override;
    // "EVENT_ACK_USER_BUY_ORDER": the answer to the receipt.
    void onBuyDiamondCallBack(engine::Ref* object);
    // Marks "shopped%d" for the own user id.
    void saveFirstBuy();

    // Diamonds to finish this many seconds now at the session's exchange rate (0 when it is unknown).
    static int getFinishNowDiamond(long seconds);
    // Diamonds to finish a count-down now: ceil(ceil(seconds / 60) / minutes per diamond). 0 when no
    // time remains, and 0 ("no price") when the rate is not known yet (0 or less).
    static int finishNowDiamonds(int64_t seconds, int minutesPerDiamond);

private:
    GameResManager();
    ~GameResManager() override;

    static uint64_t pairKey(int first, int second);
    void sendBuildCheck(GameResBase* building);
    void applyBuildCheck(GameResBase* building, int result, int secondsLeft);
    void finishResearch(int stateBefore);
    void replaceDevelopSlot(RecordRef<CardDevelopInfo> slot);
    CardInfo* catalogueCardOf(const PackageCardFactory& record) const;
    CardProduceInfo* findProduceEntryOfType(int cardType) const;
    void endProduceEntry(CardProduceInfo* entry);
    void detachAll();
    void postProduceUpdate() const;

    static GameResManager* s_instance;

    // Buildings, created when the building list first names them.
    RecordRef<GameResClub> m_club;
    RecordRef<GameResCardWareHourse> m_wareHouse;
    RecordRef<GameResCardFactory> m_factory;
    RecordRef<GameResCardLab> m_lab;
    std::unique_ptr<UserBuildUpdateResponse> m_upgradeResponse;

    RecordTable<BuildInfo> m_buildInfos;   // "buildinfo" + type + level
    RecordTable<BuildType> m_buildTypes;   // "buildtype" + type
    RecordTable<CardInfo> m_cardInfos;     // "cardinfo" + card id
    std::unordered_map<uint64_t, RecordRef<CardInfo>> m_cardLevels; // (type, level)
    RecordTable<CardType> m_cardTypes;     // "cardtype" + type
    std::unordered_map<uint64_t, RecordRef<CardInfo>> m_cardStars;  // (star, type)
    RecordTable<PlayConfig> m_playConfigs; // "playerconfig" + level
    std::vector<RecordRef<BuildInfo>> m_warehouseLevels;
    std::vector<RecordRef<BuildInfo>> m_factoryLevels;

    std::vector<PackageUserBuild> m_userBuilds;

    std::vector<RecordRef<CardInfo>> m_cardKinds;
    std::vector<RecordRef<CardType>> m_cardTypeList;
    std::vector<RecordRef<CardInfo>> m_cards;

    std::vector<RecordRef<CardProduceInfo>> m_produceList;
    bool m_fastFinished = false;
    bool m_finishAnimation = false;
    std::vector<CardProduceInfo> m_cardBag;
    std::vector<CardInfo> m_ownedCards;
    bool m_productionStopped = false;
    bool m_produceChanged = false;
    bool m_uploadScheduled = false;

    // Building types of the checks sent and not yet answered, oldest first: each answer belongs to
    // the oldest, so two buildings checking at once never take each other's answers.
    std::deque<int> m_pendingChecks;
    RecordRef<CardDevelopInfo> m_develop;
    int m_lastGoodsKind = kGoodsProps;

    // The star run being read: a new run starts with a new star or a new card type.
    int m_lastStar = 0;
    int m_lastStarCardType = 0;
    bool m_inStarRun = false;
};
