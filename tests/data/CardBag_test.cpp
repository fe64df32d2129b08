#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "BuildingStoreFixture.h"
#include "data/CardProduceInfo.h"
#include "data/GameResCardWareHourse.h"

namespace {

class CardBag : public BuildingStoreFixture
{
protected:
    void answerBag(std::vector<PackageUserCardItem> items) { res().setMyCardList(items); }
};

// The bag of 233 replaces the bag; a card the catalogue lacks stays in it but takes no room. The
// finished cards of a production answer add to the entries with the same card id.
TEST_F(CardBag, BagAnswersReplaceAndFinishedCardsAdd)
{
    answerBag({ { 2, 30, 1 }, { 99, 4, 1 } });
    ASSERT_EQ(2u, res().getMyCardList().size());
    EXPECT_EQ(1, postCount("CARD_GRADE_UPDATE"));
    EXPECT_EQ(90, res().getCardsStoreSpace());
    EXPECT_EQ(4, res().getMyCardList()[1].getCount());
    EXPECT_EQ(nullptr, res().getMyCardList()[1].getCardInfo());

    res().setMyCardList(std::vector<PackageCardFactory> { { 201, 2 }, { 1101, 1 } });
    EXPECT_EQ(32, res().getMyCardInfoByType(2).getCount());
    EXPECT_EQ(1, res().getMyCardInfoByType(11).getCount());
    EXPECT_EQ(-1, res().getMyCardInfoByType(12).getCardId());
    EXPECT_EQ(106, res().getCardsStoreSpace());

    answerBag({});
    EXPECT_TRUE(res().getMyCardList().empty());
    EXPECT_EQ(0, res().getCardsStoreSpace());
}

// Server counts near the largest int keep every sum in range instead of wrapping around.
TEST_F(CardBag, HugeServerCountsStayInRange)
{
    const int most = std::numeric_limits<int>::max();
    answerBag({ { 2, most, 1 } });
    res().setMyCardList(std::vector<PackageCardFactory> { { 201, 5 } });
    EXPECT_EQ(most, res().getMyCardInfoByType(2).getCount());
    EXPECT_EQ(most, res().getCardsStoreSpace());
    answerBuildings({ build(4, 1) });
    EXPECT_FALSE(res().canHaveCardSpace(*res().getCardInfoByCardId(201)));

    UserCardFactoryInfoResponse queue;
    queue.queue = { { 201, most }, { 1101, most } };
    res().setUserProduceCardList(&queue);
    EXPECT_EQ(most, res().getTotalProduceTime());
    EXPECT_EQ(most, res().getProducingCardsSpace());
}

// A warehouse of 100 units holding 30 cards of place 3 takes a card of place 10, not one of 11.
TEST_F(CardBag, WarehouseSpace)
{
    struct Case
    {
        int cardId;
        bool fits;
    };
    const Case cases[] = { { 1101, true }, { 1201, false }, { 201, true } };
    EXPECT_FALSE(res().canHaveCardSpace(*res().getCardInfoByCardId(201))); // no warehouse yet
    answerBuildings({ build(4, 1) });
    answerBag({ { 2, 30, 1 } });
    for (const Case& c : cases) {
        EXPECT_EQ(c.fits, res().canHaveCardSpace(*res().getCardInfoByCardId(c.cardId))) << c.cardId;
    }
    res().addProduceCard(res().getCardInfoByCardId(201));
    res().addProduceCard(res().getCardInfoByCardId(201));
    res().addProduceCard(res().getCardInfoByCardId(1201));
    EXPECT_EQ(3 * 2 + 11, res().getProducingCardsSpace());
}

// Card lookups over the player's cards and the factory level.
TEST_F(CardBag, UnlockedCardsFollowTheFactoryLevel)
{
    EXPECT_FALSE(res().isCardUnlock(201)); // no factory yet
    answerBuildings({ build(3, 1) });
    EXPECT_TRUE(res().isCardUnlock(201));
    EXPECT_FALSE(res().isCardUnlock(1201));
    EXPECT_FALSE(res().isCardUnlock(9999));

    std::vector<int> levelTwoKinds;
    for (CardInfo* card : res().getUnlockCardByFactoryLevel(2)) {
        levelTwoKinds.push_back(card->getCardId());
    }
    EXPECT_EQ((std::vector<int> { 1201 }), levelTwoKinds);
    EXPECT_EQ(2, res().getMaxCardInfoByStarAndType(2, 1)->getLevel());
    EXPECT_EQ(nullptr, res().getMaxCardInfoByStarAndType(2, 5));
    EXPECT_EQ(1, res().getMaxStarByCardType(2));
    EXPECT_EQ(0, res().getMaxStarByCardType(40));
}

} // namespace
