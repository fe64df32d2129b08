#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildingStoreFixture.h"
#include "data/CardFactoryUpgradeDelegate.h"
#include "data/CardLabUpgradeDelegate.h"
#include "data/CardWareHouseUpgradeDelegate.h"
#include "data/ClubUpgradeDelegate.h"
#include "data/GameResCardFactory.h"
#include "data/GameResCardLab.h"
#include "data/GameResCardWareHourse.h"
#include "data/GameResClub.h"

namespace {

// One screen for all four kinds: "p<remaining seconds>" per progress call, "c<result>:<text>" per
// confirmation.
class UpgradeScreen : public CardWareHouseUpgradeDelegate,
                      public CardFactoryUpgradeDelegate,
                      public CardLabUpgradeDelegate,
                      public ClubUpgradeDelegate
{
public:
    void onUpgradeProgress(GameResCardWareHourse* b) override { progress(b); }
    void onUpgradeProgress(GameResCardFactory* b) override { progress(b); }
    void onUpgradeProgress(GameResCardLab* b) override { progress(b); }
    void onUpgradeProgress(GameResClub* b) override { progress(b); }
    void onUpgradeCheckRes(int result, std::string text) override
    {
        events.push_back("c" + std::to_string(result) + ":" + text);
    }

    void watch(GameResBase* building)
    {
        if (auto* b = dynamic_cast<GameResCardWareHourse*>(building)) {
            b->setCardWareHouseUpgradeDelegate(this);
        } else if (auto* b = dynamic_cast<GameResCardFactory*>(building)) {
            b->setCardFactoryUpgradeDelegate(this);
        } else if (auto* b = dynamic_cast<GameResCardLab*>(building)) {
            b->setCardLabUpgradeDelegate(this);
        } else if (auto* b = dynamic_cast<GameResClub*>(building)) {
            b->setUpGradeDelegate(this);
        }
    }

    std::vector<std::string> events;

private:
    void progress(GameResBase* b) { events.push_back("p" + std::to_string(b->getRemainingSeconds())); }
};

class Buildings : public BuildingStoreFixture
{
protected:
    UpgradeScreen screen;
};

// Per building kind: its type, the first four progress calls of a 3 s count-down, the second of its
// first check, and after the confirmation its build id and capacity (-1: it has none).
struct KindCase
{
    int type;
    std::vector<std::string> firstFourSeconds;
    int firstCheckSecond;
    int nextBuildId;
    int nextCapacity;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << "building type " << c.type; }

class BuildingKinds : public Buildings, public ::testing::WithParamInterface<KindCase>
{
};

// Every building counts down once a second and then asks the server each second; the factory asks
// when one second is left, the others when none is.
TEST_P(BuildingKinds, CountDownEndsInACheckEverySecond)
{
    const KindCase& c = GetParam();
    answerBuildings({ build(c.type, 1, 3) });
    GameResBase* building = res().getGameResInfoByType(c.type);
    ASSERT_NE(nullptr, building);
    EXPECT_EQ(GameResBase::kStateUpgrading, building->getState());
    EXPECT_EQ(60, building->getTotalSeconds()); // the next level's building time
    screen.watch(building);

    const std::string check = "50:" + std::to_string(c.type);
    for (int second = 1; second <= 4; ++second) {
        runTicks(1);
        const std::vector<std::string> expected =
            second >= c.firstCheckSecond ? std::vector<std::string> { check } : std::vector<std::string> {};
        EXPECT_EQ(expected, takeSent()) << "second " << second;
    }
    EXPECT_EQ(c.firstFourSeconds, screen.events);
    EXPECT_EQ(c.type, res().getPendingBuildCheck());
}

// A check answer that is not a confirmation sets the count-down again; the confirmation takes the next
// level row: build id, level and capacity (the club counts in its own level), and stops the timer.
TEST_P(BuildingKinds, ConfirmedUpgradeTakesTheNextLevel)
{
    const KindCase& c = GetParam();
    answerBuildings({ build(c.type, 1, 0) });
    GameResBase* building = res().getGameResInfoByType(c.type);
    screen.watch(building);

    runTicks(1);
    ASSERT_EQ(1u, takeSent().size());
    answerBuildCheck(0, 2); // not finished yet: two more seconds
    EXPECT_EQ(GameResBase::kStateUpgrading, building->getState());
    EXPECT_EQ(2, building->getRemainingSeconds());
    runTicks(c.firstCheckSecond - 2);
    EXPECT_TRUE(takeSent().empty());
    runTicks(1);
    ASSERT_EQ(1u, takeSent().size());

    answerBuildCheck(0, 0);
    EXPECT_EQ(GameResBase::kStateIdle, building->getState());
    EXPECT_EQ(0, building->getTotalSeconds());
    EXPECT_EQ(2, building->getCurrentLevel());
    EXPECT_EQ(c.nextBuildId, building->getBuildId());
    if (auto* w = dynamic_cast<GameResCardWareHourse*>(building)) {
        EXPECT_EQ(c.nextCapacity, w->getCapacity());
    }
    if (auto* f = dynamic_cast<GameResCardFactory*>(building)) {
        EXPECT_EQ(c.nextCapacity, f->getCapacity());
    }
    if (auto* club = dynamic_cast<GameResClub*>(building)) {
        EXPECT_EQ(2, club->getClubLevel());
        EXPECT_EQ(0, club->getLevel());
    }
    EXPECT_FALSE(timer().isAttached(building));
    EXPECT_EQ("c0:", screen.events.back());
    EXPECT_EQ(-1, res().getPendingBuildCheck());

    runTicks(3);
    EXPECT_TRUE(takeSent().empty());
}

INSTANTIATE_TEST_SUITE_P(Store, BuildingKinds,
    ::testing::Values(KindCase { 4, { "p3", "p2", "p1", "p-1" }, 4, 402, 200 },
        KindCase { 2, { "p3", "p2", "p1", "p-1" }, 4, 202, -1 },
        KindCase { 1, { "p3", "p2", "p1", "p-1" }, 4, 102, -1 },
        KindCase { 3, { "p3", "p2", "p-1", "p-1" }, 3, 302, 20 }));

// Two buildings checking in the same second: each answer goes to the building whose check it answers,
// oldest first.
TEST_F(Buildings, TwoBuildingsCheckingAtOnceKeepTheirOwnAnswers)
{
    answerBuildings({ build(4, 1, 0), build(2, 1, 0) });
    GameResBase* warehouse = res().getGameResInfoByType(4);
    GameResBase* lab = res().getGameResInfoByType(2);
    runTicks(1);
    EXPECT_EQ((std::vector<std::string> { "50:4", "50:2" }), takeSent());

    answerBuildCheck(0, 0); // the warehouse's
    answerBuildCheck(0, 5); // the lab's
    EXPECT_EQ(2, warehouse->getLevel());
    EXPECT_EQ(GameResBase::kStateIdle, warehouse->getState());
    EXPECT_EQ(1, lab->getLevel());
    EXPECT_EQ(GameResBase::kStateUpgrading, lab->getState());
    EXPECT_EQ(5, lab->getRemainingSeconds());

    // An answer nobody waits for changes nothing.
    answerBuildCheck(0, 0);
    EXPECT_EQ(1, lab->getLevel());
    EXPECT_EQ(GameResBase::kStateUpgrading, lab->getState());
}

TEST_F(Buildings, TheHighestLevelSendsNoCheck)
{
    answerBuildings({ build(4, 3, 0) });
    GameResBase* warehouse = res().getGameResInfoByType(4);
    EXPECT_EQ(0, warehouse->getTotalSeconds());
    EXPECT_EQ(nullptr, warehouse->getUpgradeNeedBuildInfo());
    runTicks(3);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(-1, res().getPendingBuildCheck());
}

// The building list makes only the buildings it names with a known level, describes them by their
// first level row (the lab by its level-0 row), and a later list that reports no upgrade stops the
// count-down.
TEST_F(Buildings, BuildingListCreatesAndUpdatesTheBuildings)
{
    answerBuildings({ build(2, 1), build(4, 2, 30), build(3, 9), build(7, 1) });
    EXPECT_EQ(nullptr, res().getGameResInfoByType(3)); // no level 9 row
    EXPECT_EQ(nullptr, res().getGameResInfoByType(7));
    EXPECT_EQ(nullptr, res().getGameResInfoByType(1));
    EXPECT_EQ(4u, res().getUserBuildList().size());

    GameResBase* lab = res().getGameResInfoByType(2);
    ASSERT_NE(nullptr, lab);
    EXPECT_EQ(GameResBase::kStateIdle, lab->getState());
    EXPECT_EQ("Level 0", lab->getDescription());
    EXPECT_EQ(201, lab->getBuildId());
    EXPECT_EQ(1, res().cardLabLevel());

    auto* warehouse = dynamic_cast<GameResCardWareHourse*>(res().getGameResInfoByType(4));
    ASSERT_NE(nullptr, warehouse);
    EXPECT_EQ("Level 1", warehouse->getDescription());
    EXPECT_EQ(200, warehouse->getCapacity());
    EXPECT_EQ(30, warehouse->getRemainingSeconds());
    EXPECT_TRUE(timer().isAttached(warehouse));

    answerBuildings({ build(4, 2) });
    EXPECT_EQ(warehouse, res().getGameResInfoByType(4));
    EXPECT_EQ(GameResBase::kStateIdle, warehouse->getState());
    EXPECT_FALSE(timer().isAttached(warehouse));
    EXPECT_FALSE(timer().isRunning());
}

// The diamond price of finishing now, at the session's minutes per diamond.
TEST_F(Buildings, FinishNowPriceUsesTheSessionRate)
{
    struct Case
    {
        int minutesPerDiamond;
        int seconds;
        int diamonds;
    };
    const Case cases[] = { { 10, 61, 1 }, { 10, 601, 2 }, { 10, 0, 0 }, { 1, 61, 2 }, { 0, 600, 0 }, { -1, 600, 0 } };
    answerBuildings({ build(4, 1, 0) });
    GameResBase* warehouse = res().getGameResInfoByType(4);
    for (const Case& c : cases) {
        data().minutesPerDiamond = c.minutesPerDiamond;
        warehouse->setRemainingSeconds(c.seconds);
        EXPECT_EQ(c.diamonds, warehouse->getNeedDiamond()) << c.seconds << " s at " << c.minutesPerDiamond;
    }
    warehouse->setRemainingSeconds(3601);
    EXPECT_EQ("1小时1秒", warehouse->getNeedTimeString());
    EXPECT_EQ("60分", warehouse->getToUpNeedTimeString(3600));
}

} // namespace
