#include "data/GameResManager.h"

#include <string>

namespace {

const int kWarehouseType = 4;
const int kFactoryType = 3;
// The basic card has a single star run of its own and no entry in the star table.
const int kCardTypeWithoutStars = 1;
const int kCardTypeInUse = 1;

std::string joinedKey(const char* prefix, int first)
{
    return prefix + std::to_string(first);
}

std::string joinedKey(const char* prefix, int first, int second)
{
    return prefix + std::to_string(first) + std::to_string(second);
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

void GameResManager::destoryInstance()
{
    if (s_instance != nullptr) {
        s_instance->release();
        s_instance = nullptr;
    }
}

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

CardInfo* GameResManager::getCardInfoByCardTypeAndLevel(int cardType, int level) const
{
    auto it = m_cardLevels.find(pairKey(cardType, level));
    return it == m_cardLevels.end() ? nullptr : it->second.get();
}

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

bool GameResManager::addCardType(RecordRef<CardType> type)
{
    if (!type || type->getValide() != kCardTypeInUse) {
        return false;
    }
    m_cardTypeList.emplace_back(new CardType(*type));
    std::string key = joinedKey("cardtype", type->getCardTypeId());
    m_cardTypes.set(std::move(key), std::move(type));
    return true;
}

void GameResManager::beginCardTable()
{
    m_cards.clear();
    m_cardKinds.clear();
    m_lastStar = 0;
    m_lastStarCardType = 0;
    m_inStarRun = false;
}

void GameResManager::addCardInfo(RecordRef<CardInfo> card)
{
    if (!card) {
        return;
    }
    const int type = card->getCardTypeId();
    m_cards.push_back(card);
    m_cardInfos.set(joinedKey("cardinfo", card->getCardId()), card);
    m_cardLevels[pairKey(type, card->getLevel())] = card;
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
