#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/BuildInfo.h"
#include "data/BuildType.h"
#include "data/CardInfo.h"
#include "data/CardType.h"
#include "data/PlayConfig.h"
#include "data/RecordRef.h"
#include "data/RecordTable.h"
#include "engine/Ref.h"

// Everything the client knows about buildings and cards between screens. This part holds the
// catalogue read from the downloaded tables: building levels and types, card types, cards with their
// level and star indexes, and player levels. Drawing thread only.
class GameResManager : public engine::Ref
{
public:
    // Created on first use after login; destroyed at the end of a session.
    static GameResManager* getInstance();
    static void destoryInstance();

    // Lookups: the record, or null when the tables have none. Borrowed from the tables.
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

private:
    GameResManager() = default;
    ~GameResManager() override = default;

    static uint64_t pairKey(int first, int second);

    static GameResManager* s_instance;

    RecordTable<BuildInfo> m_buildInfos;   // "buildinfo" + type + level
    RecordTable<BuildType> m_buildTypes;   // "buildtype" + type
    RecordTable<CardInfo> m_cardInfos;     // "cardinfo" + card id
    std::unordered_map<uint64_t, RecordRef<CardInfo>> m_cardLevels; // (type, level)
    RecordTable<CardType> m_cardTypes;     // "cardtype" + type
    std::unordered_map<uint64_t, RecordRef<CardInfo>> m_cardStars;  // (star, type)
    RecordTable<PlayConfig> m_playConfigs; // "playerconfig" + level
    std::vector<RecordRef<BuildInfo>> m_warehouseLevels;
    std::vector<RecordRef<BuildInfo>> m_factoryLevels;
    std::vector<RecordRef<CardInfo>> m_cardKinds;
    std::vector<RecordRef<CardType>> m_cardTypeList;
    std::vector<RecordRef<CardInfo>> m_cards;

    // The star run being read: a new run starts with a new star or a new card type.
    int m_lastStar = 0;
    int m_lastStarCardType = 0;
    bool m_inStarRun = false;
};
