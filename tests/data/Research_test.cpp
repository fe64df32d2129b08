#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildingStoreFixture.h"
#include "data/CardDevelopInfo.h"
#include "data/CardResearchDelegate.h"

namespace {

class ResearchScreen : public CardResearchDelegate
{
public:
    void onCardResearchProgress(CardDevelopInfo* slot) override
    {
        events.push_back("p" + std::to_string(slot->getRemainingSeconds()));
    }
    void onCardResearchCheckRes(int state, std::string text) override
    {
        events.push_back("done" + std::to_string(state) + ":" + text);
    }
    std::vector<std::string> events;
};

class Research : public BuildingStoreFixture
{
protected:
    void SetUp() override
    {
        BuildingStoreFixture::SetUp();
        answerBuildings({ build(3, 1) }); // the factory makes peek and gold, not drink
    }

    // 52: the researched level of each type, and the research under way.
    void answerResearchInfo(bool running, int researchType, std::vector<PackageUserCard> cards)
    {
        UserCardDevelopInfoResponse response;
        response.researchRunning = running;
        response.researchCardTypeId = researchType;
        response.cards = std::move(cards);
        res().setCardDevelopInfoResponse(&response);
    }

    static std::vector<int> ownedIds()
    {
        std::vector<int> ids;
        for (const CardInfo& card : res().getOwnedCardList()) {
            ids.push_back(card.getCardId());
        }
        return ids;
    }

    ResearchScreen screen;
};

TEST_F(Research, TheSlotStartsIdleAndEmpty)
{
    CardDevelopInfo* slot = res().getCardDevelopInfo();
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(CardDevelopInfo::kStateIdle, slot->getState());
    EXPECT_EQ(-1, slot->getCardInfo().getCardId());
    EXPECT_EQ(-1, slot->getCardInfo().getCardTypeId());
    res().checkCardResearch();
    EXPECT_TRUE(takeSent().empty());
}

// 52 lists every card kind, those the factory makes first, at the researched levels; a running research
// fills the slot and asks for its state. The check answers count it down and finish it.
TEST_F(Research, RunningResearchCountsDownAndFinishes)
{
    CardDevelopInfo* idle = res().getCardDevelopInfo();
    idle->setDelegate(&screen);
    answerResearchInfo(true, 2, { { 2, 1 }, { 11, 1 } });
    // Drink (1201) needs factory level 2, so it comes after peek and gold although its type is first.
    EXPECT_EQ((std::vector<int> { 201, 1101, 1201 }), ownedIds());
    CardDevelopInfo* slot = res().getCardDevelopInfo();
    EXPECT_NE(idle, slot);
    EXPECT_FALSE(timer().isAttached(idle));
    EXPECT_EQ(&screen, slot->getDelegate());
    EXPECT_EQ(201, slot->getCardInfo().getCardId());
    EXPECT_EQ(CardDevelopInfo::kStateRunning, slot->getState());
    EXPECT_EQ((std::vector<std::string> { "54:2" }), takeSent());

    answerResearchCheck(1, 2, 2);
    EXPECT_TRUE(timer().isAttached(slot));
    runTicks(2);
    EXPECT_TRUE(takeSent().empty());
    runTicks(1);
    EXPECT_EQ((std::vector<std::string> { "54:2" }), takeSent());
    EXPECT_EQ((std::vector<std::string> { "p2", "p1", "p-1" }), screen.events);

    answerResearchCheck(1, 0, 2);
    EXPECT_EQ(CardDevelopInfo::kStateIdle, slot->getState());
    EXPECT_EQ(0, slot->getTotalSeconds());
    EXPECT_EQ(202, slot->getCardInfo().getCardId());
    EXPECT_EQ(2, res().getUserCardlevelByType(2));
    EXPECT_EQ(202, res().getUserOwnedCurTypeCardInfo(2).getCardId());
    EXPECT_FALSE(timer().isAttached(slot));
    EXPECT_EQ((std::vector<std::string> { "233:77" }), takeSent());
    EXPECT_EQ("done0:", screen.events.back());

    // The answer to a check sent before the finish finds the slot idle: the card is not raised twice.
    answerResearchCheck(0, 0, 2);
    EXPECT_EQ(202, slot->getCardInfo().getCardId());
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(4u, screen.events.size());
    runTicks(2);
    EXPECT_TRUE(takeSent().empty());
}

// A check answer with seconds left but another result changes nothing; with none left it finishes.
TEST_F(Research, OtherResultsFinishOnlyWhenNoTimeIsLeft)
{
    answerResearchInfo(true, 11, { { 2, 1 }, { 11, 1 } });
    takeSent();
    CardDevelopInfo* slot = res().getCardDevelopInfo();
    answerResearchCheck(3, 40, 11);
    EXPECT_FALSE(timer().isAttached(slot));
    EXPECT_EQ(CardDevelopInfo::kStateRunning, slot->getState());
    answerResearchCheck(3, 0, 11);
    EXPECT_EQ(CardDevelopInfo::kStateIdle, slot->getState());
    // Gold has no level 2 in the catalogue: the card stays where it was.
    EXPECT_EQ(1101, slot->getCardInfo().getCardId());
    EXPECT_EQ((std::vector<std::string> { "233:77" }), takeSent());
}

// A slot started by a screen with no card yet takes the owned card of the answer's type.
TEST_F(Research, AnEmptySlotTakesTheOwnedCardOfTheAnswersType)
{
    answerResearchInfo(false, 0, { { 2, 1 } });
    CardDevelopInfo* slot = res().getCardDevelopInfo();
    slot->setState(CardDevelopInfo::kStateRunning);
    answerResearchCheck(1, 5, 2);
    EXPECT_EQ(201, slot->getCardInfo().getCardId());
    EXPECT_EQ(5, slot->getRemainingSeconds());
    EXPECT_TRUE(timer().isAttached(slot));
}

} // namespace
