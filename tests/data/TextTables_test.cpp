/*
 * Checks how the text tables are read: a table is cut into rows at three backticks and into
 * columns at two carets, and the row objects turn the columns into numbers, times and picture
 * paths. HXmlParse picks the target by table number and puts the records into data() or res(),
 * where the tests look them up. Reading a known table replaces its earlier content, even when the
 * new source is empty. The first row is normally a header and is skipped, with the VIP table as
 * the exception.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "common/TempFolder.h"
#include "data/BaseDataInfo.h"
#include "data/CardInfo.h"
#include "data/HXmlParse.h"
#include "data/TableRow.h"

namespace {

class TextTables : public DataStoreFixture
{
protected:
    // Builds a full card row of 19 columns in which only the 14th (develop time) and the 18th
    // (factory time) vary.
    static std::string cardRow(const std::string& developTime, const std::string& factoryTime)
    {
        return "7^^2^^3^^Peek^^1^^1^^1^^1^^card_TKlv1^^d^^1^^0^^0^^" + developTime + "^^0^^0^^1^^" + factoryTime + "^^100";
    }
};

TEST_F(TextTables, SplitKeepsEmptyPieces)
{
    // Text with n separators gives n + 1 pieces. Dropping empty ones would shift the later columns
    // to the left, so "a^^^^b" must give three pieces, and even an empty text gives one.
    struct Case { std::string text, separator; std::vector<std::string> pieces; };
    const Case cases[] = {
        { "a^^b", "^^", { "a", "b" } },
        { "a^^^^b", "^^", { "a", "", "b" } },
        { "^^a^^", "^^", { "", "a", "" } },
        { "", "^^", { "" } },
        { "no separator", "```", { "no separator" } },
        { "r1``````r3", "```", { "r1", "", "r3" } },
        { "a^b", "^^", { "a^b" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pieces, BaseDataInfo::split(c.text, c.separator)) << c.text;
    }
}

TEST_F(TextTables, IntegerFieldsByTheLeadingDigitsRule)
{
    // Leading white space and one sign are accepted, then digits up to the first other character:
    // "12abc" gives 12 and "1.9" gives 1. Text without leading digits gives 0, and values beyond
    // the int range stop at its limits.
    const std::map<std::string, int> cases = {
        { "42", 42 }, { "NULL", 0 }, { "", 0 }, { "12abc", 12 }, { "x1", 0 }, { " -7", -7 }, { "+5", 5 },
        { "\n3", 3 }, { "-", 0 }, { "99999999999", INT_MAX }, { "-99999999999", INT_MIN }, { "1.9", 1 },
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(value, TableRow::parseInteger(text)) << text;
    }
}

TEST_F(TextTables, DecimalMinutesBecomeWholeSeconds)
{
    // Minutes are multiplied by 60 and then cut: 0.01 is 0.6 seconds and becomes 0. Not-a-number
    // gives 0, and huge values stop at the int limits, because converting them directly would be
    // undefined.
    const std::map<std::string, int> cases = {
        { "0.5", 30 }, { "2", 120 }, { "0.01", 0 }, { "1.5", 90 }, { "NULL", 0 }, { "", 0 },
        { "-1", -60 }, { "nan", 0 }, { "1e30", INT_MAX }, { "-1e30", INT_MIN },
    };
    for (const auto& [minutes, seconds] : cases) {
        CardInfo card;
        card.setData(cardRow(minutes, minutes));
        EXPECT_EQ(seconds, card.getDelevelopTime()) << minutes;
        EXPECT_EQ(seconds, card.getFactoryTime()) << minutes;
    }
}

TEST_F(TextTables, NullIsZeroInIntegerColumnsAndTextInTextColumns)
{
    HXmlParse::parserTxtWithString(1001, "h^^h```NULL^^NULL");
    // The id column reads NULL and becomes 0, so the record is found under type 0, while the name
    // column keeps the four letters as text.
    BuildType* type = res().getBuildTypeInfoByType(0);
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(0, type->getBuildTypeId());
    EXPECT_EQ("NULL", type->getName());

    // Type 4 in the second column and level 2 in the sixth are real numbers, since the lookup
    // needs them; the remaining columns show what NULL turns into.
    HXmlParse::parserTxtWithString(1000, "h```5^^4^^NULL^^NULL^^NULL^^2^^NULL^^NULL^^NULL^^NULL^^NULL");
    BuildInfo* level = res().getBuildInfoByTypeLevel(4, 2);
    ASSERT_NE(nullptr, level);
    EXPECT_EQ("NULL", level->getName());
    EXPECT_EQ(0, level->getUpgradeTime());
    EXPECT_EQ(0, level->getPara1());
    EXPECT_EQ(0, level->getNeedBuildType());
}

TEST_F(TextTables, BuildingTimesAreWholeMinutes)
{
    HXmlParse::parserTxtWithString(1000, "h```1^^3^^0^^0^^Factory^^2^^d^^45^^6000^^20^^0");
    // Building times are whole minutes, unlike the decimal minutes of the cards: 45 in the eighth
    // column is 2700 seconds.
    EXPECT_EQ(45 * 60, res().getBuildInfoByTypeLevel(3, 2)->getUpgradeTime());
}

TEST_F(TextTables, GreetingsLoseOnlyTheirLineBreak)
{
    // Left over from an earlier read, and expected to be gone after the next one.
    data().greetingPhrases = { "from an earlier read" };
    // Both kinds of line break are cut from the end of a phrase. Rows that are empty after that,
    // here three of them, are left out.
    HXmlParse::parserTxtWithString(2, "greetings\n```hello\n```win\r\n```\n```\r\n``````last");
    EXPECT_EQ((std::vector<std::string> { "hello", "win", "last" }), data().greetingPhrases);

    HXmlParse::parserTxtWithString(2, "greetings\n```one\n```two\n");
    EXPECT_EQ((std::vector<std::string> { "one", "two" }), data().greetingPhrases);
}

TEST_F(TextTables, LoadingTipsKeepTheirRowNumbers)
{
    // The key is the row's position after the header, counted before empty rows are dropped. The
    // third row is empty, so "fourth" keeps key 3 and key 2 stays free.
    HXmlParse::parserTxtWithString(6, "tips```first```second``````fourth```\n");
    EXPECT_EQ((std::map<int, std::string> { { 0, "first" }, { 1, "second" }, { 3, "fourth" } }), data().loadingTips);
}

TEST_F(TextTables, ShortRowsAreStoredWithEmptyFieldsAndLoggedOnce)
{
    // Two short rows and one full row. All three are stored, with missing text columns empty and
    // missing numbers 0, and one log line for the whole table reports "2 of 3" instead of a line
    // per row.
    HXmlParse::parserTxtWithString(1003, "header```5^^2```6```7^^2^^1^^Full^^1^^1^^1^^1^^img^^d^^1^^0^^0^^1^^0^^0^^1^^1^^100");
    CardInfo* shortCard = res().getCardInfoByCardId(5);
    ASSERT_NE(nullptr, shortCard);
    EXPECT_EQ(2, shortCard->getCardTypeId());
    EXPECT_EQ("", shortCard->getName());
    EXPECT_EQ(0, shortCard->getFactoryTime());
    EXPECT_NE(nullptr, res().getCardInfoByCardId(6));
    EXPECT_EQ(3u, res().getCardList().size());
    ASSERT_EQ(1u, logLines().size());
    EXPECT_NE(std::string::npos, logLines()[0].find("1003"));
    EXPECT_NE(std::string::npos, logLines()[0].find("2 of 3"));
    EXPECT_EQ(std::string::npos, logLines()[0].find("Full"));
}

TEST_F(TextTables, EveryTypeSkipsEmptyRowsAndTheHeader)
{
    // Blank rows must be skipped before the column count is checked, otherwise they would be
    // logged as short rows.
    const char* text = "1^^head^^0```\n```\r\n``````2^^Stage^^Subject";
    HXmlParse::parserTxtWithString(1007, text);
    EXPECT_EQ(1u, data().gateInfos.size());
    EXPECT_NE(nullptr, data().gateInfos.get("gateinfo2"));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TextTables, VipTableKeepsItsLastRow)
{
    // This table has no header step: the last row that is not empty wins, even if it is the first
    // one. The fifth and sixth columns hold the diamond and coin figures and are empty if the row
    // is too short.
    struct Case { const char* text; const char* tq1; const char* diamond; const char* coin; };
    const Case cases[] = {
        { "h1^^h2^^h3^^h4```a^^b^^c^^d^^10^^500```e^^f^^g^^h", "e", "", "" },
        { "h1^^h2^^h3^^h4```a^^b^^c^^d^^10", "a", "10", "" },
        { "a^^b^^c^^d^^10^^500```", "a", "10", "500" },
        { "h1^^h2^^h3^^h4^^h5^^h6", "h1", "h5", "h6" },
    };
    for (const Case& c : cases) {
        HXmlParse::parserTxtWithString(1008, c.text);
        ASSERT_EQ(1u, data().vipInfos.size()) << c.text;
        VipInfo* vip = data().vipInfos.get("vip_info");
        ASSERT_NE(nullptr, vip);
        EXPECT_EQ(c.tq1, vip->getTq1()) << c.text;
        EXPECT_EQ(c.diamond, vip->getDiamondNum()) << c.text;
        EXPECT_EQ(c.coin, vip->getCoinNum()) << c.text;
    }
    // An empty text has no row to keep, but the record from the previous read must still be
    // removed.
    HXmlParse::parserTxtWithString(1008, "");
    EXPECT_TRUE(data().vipInfos.empty());
}

TEST_F(TextTables, HallTypesKeepTheFirstRowOfAnId)
{
    // Id 2 comes first and again at the end. The first row stays with wager 20, and the map sorts
    // by id, so iteration starts at 1 whatever the row order was.
    HXmlParse::parserTxtWithString(1004, "h```2^^Second^^20```1^^First^^10```2^^Again^^30");
    ASSERT_EQ(2u, data().hallTypes.size());
    EXPECT_EQ(1, data().hallTypes.begin()->first);
    EXPECT_EQ("Second", data().hallTypes.at(2)->getHallTypeName());
    EXPECT_EQ(20, data().hallTypes.at(2)->getWager());
}

TEST_F(TextTables, EmptiedFirstTablesDoNotKeepAnEarlierRead)
{
    HXmlParse::parserTxtWithString(1004, "h```1^^Hall");
    HXmlParse::parserTxtWithString(1005, "h```301^^Horn");
    HXmlParse::parserTxtWithString(1006, "h```1^^0^^Sober");
    HXmlParse::parserTxtWithString(1007, "h```1^^Stage");
    HXmlParse::parserTxtWithString(1004, "h```2^^Hall");
    HXmlParse::parserTxtWithString(1005, "h```302^^Horn");
    HXmlParse::parserTxtWithString(1006, "h```2^^0^^Tipsy");
    TempFolder folder;
    // The file does not exist, yet the table is emptied before the read, so the stage from the
    // earlier read is gone as well.
    HXmlParse::parserTxt(1007, folder.file("missing.png").c_str());
    EXPECT_EQ(1u, data().hallTypes.count(2));
    EXPECT_EQ(0u, data().hallTypes.count(1));
    EXPECT_EQ(nullptr, data().propInfos.get("propinfo301"));
    EXPECT_NE(nullptr, data().propInfos.get("propinfo302"));
    EXPECT_EQ(nullptr, res().getPlayConfigByLevel(1));
    EXPECT_NE(nullptr, res().getPlayConfigByLevel(2));
    EXPECT_TRUE(data().gateInfos.empty());
}

TEST_F(TextTables, ReplacedRecordsStayValidUntilThePoolDrains)
{
    HXmlParse::parserTxtWithString(1005, "h```301^^Horn");
    // A plain pointer that does not retain the record. It stays readable after the second read
    // because the replaced record is released through the autorelease pool, so such a pointer must
    // not be kept past the next drain.
    PropInfo* before = data().propInfos.get("propinfo301");
    HXmlParse::parserTxtWithString(1005, "h```301^^Big horn");
    EXPECT_EQ("Horn", before->getName());
    EXPECT_EQ("Big horn", data().propInfos.get("propinfo301")->getName());
}

TEST_F(TextTables, UnknownTypesStoreNothing)
{
    HXmlParse::parserTxtWithString(1009, "h```1^^x");
    HXmlParse::parserTxtWithString(3, "h```1^^x");
    // The type is remembered even when no table belongs to it, so m_iType tells what was last
    // asked for, not what was last stored.
    EXPECT_EQ(3, HXmlParse::m_iType);
    EXPECT_TRUE(data().greetingPhrases.empty());
    EXPECT_TRUE(data().loadingTips.empty());
    EXPECT_TRUE(res().getCardList().empty());
}

TEST_F(TextTables, PictureNamesStayInTheirFolder)
{
    struct Case { const char* name; bool safe; };
    // A leading slash, a backslash or two dots in a row anywhere rule a name out, even in "a..b".
    // Forward slashes inside a name are allowed, and so is an empty name.
    const Case cases[] = {
        { "card_QKlv1", true }, { "", true }, { "sub/card", true }, { "../card", false }, { "a/../b", false },
        { "/etc/passwd", false }, { "a\\b", false }, { "a..b", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.safe, BaseDataInfo::isSafePictureName(c.name)) << c.name;
    }
}

TEST_F(TextTables, CardPictures)
{
    struct Case { const char* image; int type; const char* common; const char* locked; const char* room; const char* roomDefault; const char* property; };
    // The locked and default room pictures replace the last character of the name with 0, so
    // card_FJKlv2 becomes card_FJKlv0 and "c" becomes "0". The property picture depends on the
    // card type alone: type 11 keeps its picture even when the image name is refused, and type 1
    // has none.
    const Case cases[] = {
        { "card_XJlv1", 11, "card/card_XJlv1_GC.png", "card/card_XJlv0_GC.png", "card/card_XJlv1_room.png", "card/card_XJlv0_room.png", "card/card_XJlv1_p.png" },
        { "card_FJKlv2", 12, "card/card_FJKlv2_GC.png", "card/card_FJKlv0_GC.png", "card/card_FJKlv2_room.png", "card/card_FJKlv0_room.png", "card/card_FJKlv1_p.png" },
        { "c", 13, "card/c_GC.png", "card/0_GC.png", "card/c_room.png", "card/0_room.png", "card/card_FYlv1_p.png" },
        { "", 1, "card/_GC.png", "card/_GC.png", "card/_room.png", "card/_room.png", "" },
        { "../../secret", 11, "", "", "", "", "card/card_XJlv1_p.png" },
    };
    for (const Case& c : cases) {
        CardInfo card;
        // Nine columns are enough here: the type is the second and the image name the ninth.
        card.setData("1^^" + std::to_string(c.type) + "^^0^^n^^1^^1^^1^^1^^" + c.image);
        EXPECT_EQ(c.common, card.getCommonImagePic()) << c.image;
        EXPECT_EQ(c.locked, card.getLockImagePic()) << c.image;
        EXPECT_EQ(c.room, card.getRoomImagePic()) << c.image;
        EXPECT_EQ(c.roomDefault, card.getRoomDefaultPic()) << c.image;
        EXPECT_EQ(c.property, card.getPropertyImg()) << c.image;
        // A refused name gives an empty common picture, and then the plain image path has to be
        // empty too.
        EXPECT_EQ(c.common[0] == '\0' ? "" : std::string("card/") + c.image, card.getImageNamePath()) << c.image;
    }
    CardInfo::ButtonPictures button = CardInfo::getCardInfoBtnPic();
    EXPECT_EQ("card/card_info_normal.png", button.normal);
    EXPECT_EQ("card/card_info_normal.png", button.pressed);
    EXPECT_EQ("card/card_info_disable.png", button.disabled);
}

TEST_F(TextTables, RecordsCopyByValue)
{
    CardInfo card;
    EXPECT_EQ(-1, card.getCardId());
    card.setData("9^^2^^3^^Peek^^4^^2^^2^^1^^card_TKlv4");
    CardInfo copy = card;
    copy.setLevel(5);
    EXPECT_EQ(4, card.getLevel());
    EXPECT_EQ("card/card_TKlv4_GC.png", copy.getCommonImagePic());
    // The copy starts with its own count of 1, and changing its level leaves the source at 4.
    EXPECT_EQ(1u, copy.retainCount());
    EXPECT_EQ(-1, PropInfo().getTemplateId());
}

} // namespace
