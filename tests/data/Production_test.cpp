#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildingStoreFixture.h"
#include "data/CardProduceDelegate.h"
#include "data/CardProduceInfo.h"
#include "data/GameResCardWareHourse.h"

namespace {

class ProduceUnit : public CardProduceDelegate
{
public:
    void onProduceProgress(CardProduceInfo* entry) override
    {
        events.push_back("p" + std::to_string(entry->getCardId()) + "/" + std::to_string(entry->getSecondsLeft()));
    }
    void onProduceCheckRes(int result, std::string text, CardProduceInfo* entry) override
    {
        events.push_back("stopped" + std::to_string(result) + ":" + text + ":" + std::to_string(entry->getCardId()));
    }
    void onFinishProduce() override { events.push_back("finish"); }
    std::vector<std::string> events;
};

class Production : public BuildingStoreFixture
{
protected:
    // As the factory screen adds a card: add, mark the queue changed, start the upload check.
    void addLikeTheScreen(int cardId)
    {
        res().addProduceCard(res().getCardInfoByCardId(cardId));
        res().setProduceChanged(true);
        res().registeUpdateCardProduce();
    }

    static std::vector<PackageCardFactory> records(std::vector<PackageCardFactory> list) { return list; }

    void answerQueue(int secondsSpent, std::vector<PackageCardFactory> list)
    {
        UserCardFactoryInfoResponse response;
        response.secondsSpent = secondsSpent;
        response.queue = std::move(list);
        res().setUserProduceCardList(&response);
    }

    void answerCheck(bool stopped, int secondsSpent, std::vector<PackageCardFactory> list,
        std::vector<PackageCardFactory> finished = {})
    {
        UserCardFactoryCheckResponse response;
        response.productionStopped = stopped;
        response.secondsSpent = secondsSpent;
        response.queue = std::move(list);
        response.finished = std::move(finished);
        res().setUserProduceCardList(&response);
    }

    CardProduceInfo* head() const { return res().getProduceCardList().front().get(); }

    ProduceUnit unit;
};

// Three quick additions of one type make one entry, and the queue goes up once, 3 to 6 s after the
// last change.
TEST_F(Production, QuickAdditionsOfOneTypeGoUpOnce)
{
    for (int i = 0; i < 3; ++i) {
        addLikeTheScreen(1201);
        runTicks(1);
    }
    EXPECT_EQ((std::vector<std::string> { "1201x3" }), queue());
    EXPECT_TRUE(head()->isStarted());
    EXPECT_TRUE(timer().isAttached(head()));

    int secondsAfterLast = 1;
    while (sent().empty() && secondsAfterLast < 10) {
        runTicks(1);
        ++secondsAfterLast;
    }
    EXPECT_GE(secondsAfterLast, 3);
    EXPECT_LE(secondsAfterLast, 6);
    EXPECT_EQ((std::vector<std::string> { "57:1201x3" }), takeSent());
    EXPECT_FALSE(res().isUploadScheduled());
    runTicks(7);
    EXPECT_TRUE(takeSent().empty());
}

// The head counts its card down; with one second left it asks the screen to poll the card bag; the
// next card starts with the full time; the entry whose last card is done stops ticking.
TEST_F(Production, TheHeadCountsDownCardByCard)
{
    res().addProduceCard(res().getCardInfoByCardId(201)); // 6 s a card
    res().addProduceCard(res().getCardInfoByCardId(201));
    CardProduceInfo* entry = head();
    entry->setCardIProduceDelegate(&unit);
    EXPECT_EQ(12, res().getTotalProduceTime());

    runTicks(4);
    EXPECT_EQ(0, postCount("PRODUCE_NUM_REFRESH"));
    runTicks(1);
    EXPECT_EQ(1, postCount("PRODUCE_NUM_REFRESH"));
    EXPECT_EQ((std::vector<std::string> { "p201/5", "p201/4", "p201/3", "p201/2", "p201/1" }), unit.events);
    runTicks(1);
    EXPECT_EQ(1, entry->getCount());
    EXPECT_EQ(6, entry->getSecondsLeft());
    EXPECT_EQ(6, res().getTotalProduceTime());

    unit.events.clear();
    runTicks(6);
    EXPECT_EQ(0, entry->getCount());
    EXPECT_EQ(-1, entry->getCardId());
    EXPECT_EQ("p-1/0", unit.events.back());
    EXPECT_FALSE(timer().isAttached(entry));
    EXPECT_FALSE(timer().isRunning());
}

// A queue answer merges into the local queue by card type: counts come from the server, the head
// counts on from the seconds already spent, types the server lacks end, new ones are appended.
TEST_F(Production, QueueAnswerMergesByCardType)
{
    res().addProduceCard(res().getCardInfoByCardId(201));
    res().addProduceCard(res().getCardInfoByCardId(1201));
    CardProduceInfo* peek = head();
    CardProduceInfo* drink = res().getProduceCardList()[1].get();
    drink->setCardIProduceDelegate(&unit);

    answerQueue(2, { { 202, 5 }, { 1101, 1 } });
    EXPECT_EQ((std::vector<std::string> { "202x5", "1101x1" }), queue());
    EXPECT_EQ(peek, head());
    EXPECT_EQ(4, peek->getSecondsLeft()); // 6 s a card, 2 spent
    EXPECT_EQ(nullptr, drink->getCardIProduceDelegate());
    EXPECT_FALSE(res().getProduceCardList()[1]->isStarted());

    // A fresh queue from the server counts on from the seconds spent as well.
    answerQueue(0, {});
    EXPECT_TRUE(queue().empty());
    answerQueue(10, { { 1201, 2 } });
    EXPECT_EQ(20, head()->getSecondsLeft());
    EXPECT_TRUE(timer().isAttached(head()));
    runTicks(1);
    EXPECT_EQ(19, head()->getSecondsLeft());
}

TEST_F(Production, AnEmptyServerListClearsTheQueue)
{
    res().addProduceCard(res().getCardInfoByCardId(201));
    res().addProduceCard(res().getCardInfoByCardId(1101));
    const int updatesBefore = postCount("CARD_PRODUCE_UPDATE");
    UserCardFactoryUpdateResponse response; // 57 answered with nothing queued
    res().setUserProduceCardList(&response);
    EXPECT_TRUE(queue().empty());
    EXPECT_GT(postCount("CARD_PRODUCE_UPDATE"), updatesBefore);
    EXPECT_EQ(0u, timer().getObserverCount());
    runTicks(2);
}

// A check answer that stops production tells the head's unit; in the next tick the head detaches
// itself, and the observers after it in that tick are still served. Once production runs again the
// head goes on where it stood.
TEST_F(Production, StoppedProductionDetachesTheHeadMidTick)
{
    res().addProduceCard(res().getCardInfoByCardId(1201)); // 30 s
    head()->setCardIProduceDelegate(&unit);
    answerBuildings({ build(4, 1, 10) }); // attached after the head
    GameResBase* warehouse = res().getGameResInfoByType(4);

    answerCheck(true, 0, { { 1201, 1 } }, { { 201, 2 } });
    EXPECT_TRUE(res().isProductionStopped());
    EXPECT_EQ("stopped0::1201", unit.events.back());
    EXPECT_EQ(2, res().getMyCardInfoByType(2).getCount());

    runTicks(1);
    EXPECT_FALSE(timer().isAttached(head()));
    EXPECT_EQ(29, head()->getSecondsLeft());
    EXPECT_EQ(9, warehouse->getRemainingSeconds());
    runTicks(2);
    EXPECT_EQ(29, head()->getSecondsLeft());
    EXPECT_EQ(7, warehouse->getRemainingSeconds());

    answerCheck(false, 1, { { 1201, 1 } });
    EXPECT_TRUE(timer().isAttached(head()));
    runTicks(1);
    EXPECT_EQ(28, head()->getSecondsLeft());
}

// Fast finish: the queue goes up with the price of the whole queue; a done answer empties every entry
// and marks it produced for the finish animation, which later drops them.
TEST_F(Production, FastFinishEmptiesTheQueue)
{
    res().addProduceCard(res().getCardInfoByCardId(201));
    res().addProduceCard(res().getCardInfoByCardId(201));
    res().addProduceCard(res().getCardInfoByCardId(1101));
    EXPECT_EQ(24, res().getTotalProduceTime());
    EXPECT_EQ("24秒", res().getProduceingCardTimeString());
    data().minutesPerDiamond = 1;
    res().fastFinishCardProduce();
    EXPECT_EQ((std::vector<std::string> { "57:201x2,1101x1", "59:1" }), takeSent());

    UserCardFactoryQuickResponse answer;
    answer.result = 1;
    answer.finished = { { 201, 2 }, { 1101, 1 } };
    res().setUserProduceCardList(&answer);
    data().produceResult = 1;
    res().setFinishAnimation(true);
    engine::NotificationCenter::shared().post("EVENT_ACK_USER_CARD_FACTORY_QUICK");

    EXPECT_EQ((std::vector<std::string> { "233:77" }), takeSent());
    EXPECT_EQ((std::vector<std::string> { "-1x0", "-1x0" }), queue());
    EXPECT_TRUE(head()->isProduced());
    EXPECT_TRUE(res().isFastFinished());
    EXPECT_FALSE(res().isFinishAnimation());
    EXPECT_EQ(0u, timer().getObserverCount());
    EXPECT_EQ(2, res().getMyCardInfoByType(2).getCount());
    EXPECT_EQ(1, res().getMyCardInfoByType(11).getCount());

    for (const auto& entry : res().getProduceCardList()) {
        entry->setProduced(false);
    }
    res().manageCardProduceList(nullptr);
    EXPECT_TRUE(queue().empty());
}

TEST_F(Production, RefusedFastFinishKeepsTheQueue)
{
    res().addProduceCard(res().getCardInfoByCardId(201));
    data().produceResult = 0;
    engine::NotificationCenter::shared().post("EVENT_ACK_USER_CARD_FACTORY_QUICK");
    EXPECT_EQ((std::vector<std::string> { "233:77" }), takeSent());
    EXPECT_EQ((std::vector<std::string> { "201x1" }), queue());
    EXPECT_FALSE(res().isFastFinished());
    EXPECT_TRUE(timer().isAttached(head()));
}

// Taking the last card of an entry off the queue ends it; taking one of several keeps it.
TEST_F(Production, CancelledEmptyEntryLeavesTheQueue)
{
    res().addProduceCard(res().getCardInfoByCardId(201));
    res().addProduceCard(res().getCardInfoByCardId(1101));
    CardProduceInfo* gold = res().getProduceCardList()[1].get();
    gold->setCount(0);
    gold->setCancelled(true);
    res().sendCardProduceRequest();
    EXPECT_EQ((std::vector<std::string> { "57:201x1,1101x0" }), takeSent());
    res().manageCardProduceList(gold);
    EXPECT_EQ((std::vector<std::string> { "201x1" }), queue());
}

} // namespace
