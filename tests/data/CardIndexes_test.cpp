/*
 * Loads the card type table and the card table from fixture files into the resource store, then
 * checks the lists and lookups the store derives from them: cards in file order, one kind for each
 * type in use, and single cards by id, by type and level, and by star and type. Each test starts
 * with both tables freshly read. One clears the stores again to read the cards alone, which shows
 * that the kind list depends on types that are already loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "data/HXmlParse.h"

namespace {

// The fixture card types in file order: 11, 1, 12, 2 in use; 13 and 14 not in use. The cards come in
// runs of type 1, 11, 2, 13 and 12.
class CardIndexes : public DataStoreFixture
{
protected:
    // Types are read before cards, because cards read without their types leave the kind list
    // empty.
    void SetUp() override
    {
        DataStoreFixture::SetUp();
        HXmlParse::parserTxt(1002, fixture("ct.png").c_str());
        HXmlParse::parserTxt(1003, fixture("ci.png").c_str());
    }

    static std::vector<int> ids(const std::vector<RecordRef<CardInfo>>& cards)
    {
        std::vector<int> out;
        for (const auto& card : cards) {
            out.push_back(card->getCardId());
        }
        return out;
    }
};

TEST_F(CardIndexes, CardTypesInUseOnly)
{
    std::vector<int> types;
    for (const auto& type : res().getCardTypeList()) {
        types.push_back(type->getCardTypeId());
    }
    EXPECT_EQ((std::vector<int> { 11, 1, 12, 2 }), types);
    EXPECT_NE(nullptr, res().getCardTypeInfoByCardType(12));
    EXPECT_EQ(nullptr, res().getCardTypeInfoByCardType(13));
    EXPECT_EQ(nullptr, res().getCardTypeInfoByCardType(14));
    // The list holds copies, not the table's records.
    EXPECT_NE(res().getCardTypeInfoByCardType(11), res().getCardTypeList()[0].get());
    EXPECT_EQ("Gold Card", res().getCardTypeList()[0]->getName());
}

TEST_F(CardIndexes, KindListFollowsTheCardTypeOrder)
{
    EXPECT_EQ((std::vector<int> { 1102, 101, 1201, 201 }), ids(res().getCardKindList()));
    EXPECT_EQ((std::vector<int> { 101, 112, 1102, 1103, 201, 202, 203, 204, 1301, 1201 }), ids(res().getCardList()));
}

TEST_F(CardIndexes, LevelTableUsesThePairOfNumbers)
{
    struct Case { int type, level, cardId; };
    // The pairs 1/12 and 11/2 would both become 112 if their digits were joined, so they must find
    // different cards, 112 and 1102. The absent pairs 1/2 and 11/12 must find none, shown here as
    // -1.
    const Case cases[] = { { 1, 12, 112 }, { 11, 2, 1102 }, { 2, 4, 204 }, { 13, 0, 1301 }, { 1, 2, -1 }, { 11, 12, -1 } };
    for (const Case& c : cases) {
        CardInfo* card = res().getCardInfoByCardTypeAndLevel(c.type, c.level);
        EXPECT_EQ(c.cardId, card != nullptr ? card->getCardId() : -1) << c.type << "/" << c.level;
    }
    EXPECT_EQ(12, res().getCardInfoByCardId(112)->getLevel());
    EXPECT_EQ(nullptr, res().getCardInfoByCardId(7));
}

TEST_F(CardIndexes, StarTableHoldsTheFirstCardOfEachRun)
{
    struct Case { int star, type, cardId; };
    const Case cases[] = {
        { 1, 2, 201 }, { 2, 2, 203 },   // stars 1, 1, 2, 2
        { 1, 11, 1102 }, { 2, 11, 1103 },
        { 2, 12, 1201 },                // a new type starts a new run, even at the star before it
        { 1, 1, -1 },                   // type 1 has none
        { 0, 13, -1 }, { 3, 2, -1 },
    };
    for (const Case& c : cases) {
        CardInfo* card = res().getCardInfoByStarAndCardType(c.star, c.type);
        EXPECT_EQ(c.cardId, card != nullptr ? card->getCardId() : -1) << c.star << "/" << c.type;
    }
}

TEST_F(CardIndexes, ReadingAgainRebuildsTheLists)
{
    // SetUp has read this table once already, so a second read that only appended would give 20
    // cards and 8 kinds.
    HXmlParse::parserTxt(1003, fixture("ci.png").c_str());
    EXPECT_EQ(10u, res().getCardList().size());
    EXPECT_EQ(4u, res().getCardKindList().size());
}

TEST_F(CardIndexes, CardsBeforeTheirTypesHaveNoKinds)
{
    // SetUp loaded both tables, so the types have to go before the cards are read alone.
    resetStores();
    HXmlParse::parserTxt(1003, fixture("ci.png").c_str());
    EXPECT_TRUE(res().getCardKindList().empty());
    EXPECT_EQ(10u, res().getCardList().size());
}

} // namespace
