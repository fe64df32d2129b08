/*
 * Nine data tables are parsed into the stores before each test body runs, and the two tests look
 * at the result from different sides: sampled rows and cells through the store getters, and the
 * log lines left behind by the parsing. Both depend on the tables being read in a fixed order,
 * since a table's place in the list decides the type number it is parsed as.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataStoreFixture.h"
#include "data/HXmlParse.h"

namespace {

// The nine sample tables, read the way the loading screen reads the downloaded ones.
class FixtureTables : public DataStoreFixture
{
protected:
    void SetUp() override
    {
        DataStoreFixture::SetUp();
        const char* files[] = { "bi.png", "bt.png", "ct.png", "ci.png", "hi.png", "ii.png", "li.png", "si.png", "vip.png" };
        for (int i = 0; i < 9; ++i) {
            // The type is 1000 plus the index, so the order of the names matters: bi.png is read
            // as 1000, ct.png as 1002 and vip.png as 1008. A name inserted in the middle would
            // shift the types after it.
            HXmlParse::parserTxt(1000 + i, fixture(files[i]).c_str());
        }
    }
};

TEST_F(FixtureTables, EveryTableLoads)
{
    BuildInfo* warehouse = res().getBuildInfoByTypeLevel(4, 3);
    // ASSERT ends the test on null, because the next lines dereference the pointer.
    ASSERT_NE(nullptr, warehouse);
    EXPECT_EQ(300, warehouse->getPara1());
    EXPECT_EQ(0, warehouse->getUpgradeTime());
    EXPECT_EQ(90 * 60, res().getBuildInfoByTypeLevel(4, 2)->getUpgradeTime());
    EXPECT_EQ("Research Lab", res().getBuildInfoByTypeLevel(2, 0)->getName());
    EXPECT_EQ(3u, res().getWarehouseLevelList().size());
    // The last entry carries the same 300 as level 3 of type 4 above, so this checks the order of
    // the list besides its length.
    EXPECT_EQ(300, res().getWarehouseLevelList().back()->getPara1());
    EXPECT_EQ(2u, res().getFactoryLevelList().size());
    EXPECT_EQ(20, res().getFactoryLevelList().back()->getPara1());

    EXPECT_EQ("Card Warehouse", res().getBuildTypeInfoByType(4)->getName());
    // The expected value is the text NULL inside a real object, not a null pointer.
    EXPECT_EQ("NULL", res().getBuildTypeInfoByType(0)->getName());

    EXPECT_EQ(4u, res().getCardTypeList().size());
    CardInfo* gold = res().getCardInfoByCardId(1102);
    ASSERT_NE(nullptr, gold);
    EXPECT_EQ(90, gold->getDelevelopTime());
    EXPECT_EQ(0, gold->getFactoryTime());
    EXPECT_EQ(30, res().getCardInfoByCardId(101)->getFactoryTime());
    EXPECT_EQ(0, res().getCardInfoByCardId(1103)->getPara2());

    ASSERT_EQ(3u, data().hallTypes.size());
    EXPECT_EQ("Beginner Bar", data().hallTypes.at(1)->getHallTypeName());
    EXPECT_EQ(0, data().hallTypes.at(2)->getHighestCoins());
    EXPECT_EQ("hall_2", data().hallTypes.at(2)->getImageName());

    PropInfo* cure = data().propInfos.get("propinfo321");
    ASSERT_NE(nullptr, cure);
    EXPECT_EQ("prop_xingjiu", cure->getRealPath());
    EXPECT_EQ(1, cure->getProperty());
    EXPECT_EQ(0, cure->getParam1());
    EXPECT_EQ("", data().propInfos.get("propinfo341")->getRealPath());
    EXPECT_NE(nullptr, data().propInfos.get("propinfo350"));

    EXPECT_EQ("Tipsy", res().getPlayConfigByLevel(2)->getTitle());
    EXPECT_EQ("NULL", res().getPlayConfigByLevel(3)->getTitle());
    EXPECT_EQ(900, res().getPlayConfigByLevel(4)->getGP());

    EXPECT_EQ("NULL", data().gateInfos.get("gateinfo2")->getHallGateSubject());
    EXPECT_EQ(3u, data().gateInfos.size());

    VipInfo* vip = data().vipInfos.get("vip_info");
    ASSERT_NE(nullptr, vip);
    EXPECT_EQ("VIP lasts 30 days", vip->getNotice());
    EXPECT_EQ("", vip->getDiamondNum());
}

TEST_F(FixtureTables, ShortRowsAreReportedPerTable)
{
    // Every sample table but the VIP one ends with a short row.
    for (int type = 1000; type <= 1007; ++type) {
        int lines = 0;
        for (const std::string& line : logLines()) {
            // The comparison adds 1 for a matching line. The colon ends the number, so type 1000
            // does not also count a line about 10001.
            lines += line.find("data table " + std::to_string(type) + ":") != std::string::npos;
        }
        EXPECT_EQ(1, lines) << type;
    }
}

} // namespace
