/*
 * XML texts go through the parser and the tests then look into the dictionary that belongs to the
 * given type number. A table of cases covers the storing rules, with the reader delivering text
 * whole and in pieces; the single tests cover the "st" key, the separation of types, files on disk
 * and the ownership of the parser. Since a stored key normally keeps its first value, a test that
 * parses the same text again has to reset the stores in between.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "common/TempFolder.h"
#include "data/HXmlParse.h"

namespace {

using Expected = std::map<std::string, std::optional<std::string>>; // nullopt: the key is absent

struct XmlCase
{
    // Becomes the suffix of the generated test name, so it must be unique and made of letters and
    // digits, without blanks.
    const char* name;
    int type;
    std::vector<std::string> files; // read in order as the same type
    // Concerns the last file alone: true when its parse returned a parser, false when it returned
    // null.
    bool lastParses;
    Expected expected;              // in the dictionary of the type
};

// An empty element does not count as a definition: with an empty "a" first and "later" in a second
// one, "later" is stored. Keys finished before a syntax error stay, so in the malformed case "a"
// and "b" are kept, while "c", whose end tag is missing, is absent.
const XmlCase kXmlCases[] = {
    { "FirstDefinitionWinsWithinAFile", 1,
      { "<tavrill><roomzhai>first</roomzhai><roomzhai>second</roomzhai></tavrill>" }, true,
      { { "roomzhai", "first" } } },
    { "FirstDefinitionWinsAcrossFiles", 3,
      { "<tavrill><guide100>one</guide100></tavrill>",
        "<tavrill><guide100>two</guide100><guide101>new</guide101></tavrill>" }, true,
      { { "guide100", "one" }, { "guide101", "new" } } },
    { "EmptyValuesAreNotStored", 1,
      { "<tavrill><a></a><b/><c>  \t </c><d>\n</d><a>later</a></tavrill>" }, true,
      { { "a", "later" }, { "b", std::nullopt }, { "c", std::nullopt }, { "d", std::nullopt } } },
    { "IndentationIsNoValue", 4,
      { "<tavrill>\n  <domainname></domainname>\n  <guideopen>1</guideopen>\n  stray\n</tavrill>\n" }, true,
      { { "domainname", std::nullopt }, { "guideopen", "1" }, { "tavrill", std::nullopt } } },
    { "ValueKeepsItsOwnBlanks", 1,
      { "<tavrill><a> two words </a></tavrill>" }, true, { { "a", " two words " } } },
    { "EntitiesAndCharacterReferencesJoinTheValue", 1,
      { "<tavrill><a>fish &amp; chips &#x4E2D;&#25991; &lt;ok&gt;</a><b><![CDATA[x<y]]></b></tavrill>" }, true,
      { { "a", "fish & chips \xE4\xB8\xAD\xE6\x96\x87 <ok>" }, { "b", "x<y" } } },
    { "MalformedAfterTwoKeysKeepsThem", 1,
      { "<tavrill><a>1</a><b>2</b><c>3</tavrill>" }, false,
      { { "a", "1" }, { "b", "2" }, { "c", std::nullopt } } },
    { "NotXmlAtAll", 1, { "roomzhai=1" }, false, { { "roomzhai", std::nullopt } } },
    { "EmptyText", 2, { "" }, false, { { "st", std::nullopt } } },
};

class XmlDictionaries : public DataStoreFixture, public ::testing::WithParamInterface<XmlCase>
{
};

// Every case holds whether the reader hands text over whole or split at references and every byte.
TEST_P(XmlDictionaries, StoresByTheRules)
{
    // The type of a case must have a dictionary, since the result of textDictionaryForType is
    // dereferenced below; a type such as 5 gives null.
    const XmlCase& c = GetParam();
    for (bool split : { false, true }) {
        // Without the reset the second round would find the values of the first and could pass
        // without storing anything.
        resetStores();
        // The setting is static and not tied to a parser, so it is made before the files are
        // parsed. One-byte pieces also cut through multi-byte characters, which must come out
        // joined again.
        engine::XmlSaxReader::setTextSplitting(split ? engine::XmlSaxReader::TextSplitting { true, 1 }
                                                     : engine::XmlSaxReader::TextSplitting {});
        HXmlParse* last = nullptr;
        for (const std::string& file : c.files) {
            last = HXmlParse::parserWithString(c.type, file);
        }
        EXPECT_EQ(c.lastParses, last != nullptr) << "split " << split;
        const TextDictionary& dictionary = *data().textDictionaryForType(c.type);
        for (const auto& [key, value] : c.expected) {
            // find() returns null for an absent key, which keeps "not stored" apart from "stored
            // as empty text".
            const std::string* found = dictionary.find(key);
            if (value) {
                // ASSERT, because the next line dereferences the pointer; the other checks let the
                // loop go on to the remaining keys.
                ASSERT_NE(nullptr, found) << key << " split " << split;
                EXPECT_EQ(*value, *found) << key << " split " << split;
            } else {
                EXPECT_EQ(nullptr, found) << key << " split " << split;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlDictionaries, ::testing::ValuesIn(kXmlCases),
                         [](const ::testing::TestParamInfo<XmlCase>& info) { return info.param.name; });

class XmlReader : public DataStoreFixture
{
};

TEST_F(XmlReader, ServerStateIsAlwaysReplaced)
{
    ASSERT_NE(nullptr, HXmlParse::parserWithString(2, "<tavrill><st>0</st><sm>down</sm><cu>a</cu></tavrill>"));
    ASSERT_NE(nullptr, HXmlParse::parserWithString(2, "<tavrill><st>1</st><sm>up</sm><cu>b</cu></tavrill>"));
    // Of the three keys in both files just "st" takes the second value; "sm" and "cu" keep the
    // first, as ordinary keys do.
    EXPECT_EQ("1", data().ServerConfig.get("st"));
    EXPECT_EQ("down", data().ServerConfig.get("sm"));
    EXPECT_EQ("a", data().ServerConfig.get("cu"));
    // An empty "st" carries no value and leaves the last one.
    ASSERT_NE(nullptr, HXmlParse::parserWithString(2, "<tavrill><st></st></tavrill>"));
    EXPECT_EQ("1", data().ServerConfig.get("st"));
    // "st" reaches the server state from a file of any type.
    ASSERT_NE(nullptr, HXmlParse::parserWithString(1, "<tavrill><st>2</st></tavrill>"));
    EXPECT_EQ("2", data().ServerConfig.get("st"));
    // The value is stored twice: in the server state and, as for other keys, in the dictionary of
    // type 1.
    EXPECT_EQ("2", data().UiTexts.get("st"));
}

TEST_F(XmlReader, TypesKeepTheirOwnDictionaries)
{
    const char* xml = "<tavrill><k>v</k></tavrill>";
    // Numbers without a dictionary are mixed in: parsing still succeeds for them, so a non-null
    // result does not mean that something was stored.
    for (int type : { 0, 1, 2, 3, 4, 5, -1, 1000 }) {
        EXPECT_NE(nullptr, HXmlParse::parserWithString(type, xml));
        // The static field holds the type of the latest call, so it has to be read before the next
        // parse.
        EXPECT_EQ(type, HXmlParse::m_iType);
    }
    EXPECT_EQ("v", data().UiTexts.get("k"));
    EXPECT_EQ("v", data().ServerConfig.get("k"));
    EXPECT_EQ("v", data().GuideTexts.get("k"));
    EXPECT_EQ("v", data().ChannelConfig.get("k"));
    EXPECT_EQ(nullptr, data().textDictionaryForType(5));
}

TEST_F(XmlReader, FilesFromThePackageOrAnAbsolutePath)
{
    TempFolder folder;
    // The three leading bytes are a UTF-8 byte order mark, which must not make the parse fail.
    ASSERT_TRUE(TempFolder::write(folder.file("pic1.png"), "\xEF\xBB\xBF<tavrill><roomkick>out</roomkick></tavrill>"));
    ASSERT_TRUE(TempFolder::write(folder.file("broken.png"), "<tavrill><roomkick>"));
    EXPECT_NE(nullptr, HXmlParse::parserWithFile(1, folder.file("pic1.png").c_str()));
    EXPECT_EQ("out", data().UiTexts.get("roomkick"));
    EXPECT_EQ(nullptr, HXmlParse::parserWithFile(1, folder.file("broken.png").c_str()));
    EXPECT_EQ(nullptr, HXmlParse::parserWithFile(1, folder.file("missing.png").c_str()));
    EXPECT_EQ(nullptr, HXmlParse::parserWithFile(1, nullptr));
    // The broken file, the missing file and the null path leave no further key behind.
    EXPECT_EQ(1u, data().UiTexts.size());
}

TEST_F(XmlReader, ParserIsHandedToTheReleasePool)
{
    // An empty root element is enough for a parser to be returned. The pool holds it, so the
    // caller must not delete it.
    HXmlParse* parser = HXmlParse::parserWithString(1, "<tavrill/>");
    ASSERT_NE(nullptr, parser);
    EXPECT_TRUE(engine::AutoreleasePool::shared().contains(parser));
}

} // namespace
