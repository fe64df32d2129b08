/*
 * Checks the language packages on disk against what the program expects of them: format
 * conversions, equal key sets, tutorial steps, channel settings, greetings and loading tips. For
 * dictionary packages, read() resets the stores, parses one file under a type number and returns a
 * copy of that type's dictionary, so the tests compare plain maps. Greetings and tips go through
 * parserTxt instead and are examined in the shared data. The files come from DICE_RESOURCES, so
 * editing a package text can fail a test with no code changed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "DataStoreFixture.h"
#include "data/AppSettings.h"
#include "data/HXmlParse.h"

namespace {

// Each entry is both the folder name under lan/pic and the label in failure messages.
const char* const kLanguages[] = { "chn", "eng" };

std::string packageFile(const std::string& language, const std::string& name)
{
    return std::string(DICE_RESOURCES) + "/lan/pic/" + language + "/" + name;
}

// The printf conversions of a format text, in order ("%s level %d" gives "sd").
std::string conversions(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        size_t j = i + 1;
        // Skips flags, width, precision and length letters, so "%02d" and "%ld" both give "d". A
        // space counts as a flag too: "5% off" gives "o" and shows up as a conversion.
        while (j < text.size() && std::string("-+ #0123456789.lh").find(text[j]) != std::string::npos) {
            ++j;
        }
        // "%%" prints a plain percent sign and takes no argument, so it adds nothing; neither does
        // a '%' that ends the text. "50%% of %d" gives "d".
        if (j < text.size() && text[j] != '%') {
            out += text[j];
        }
        // Continues from the conversion letter. For "%%" this steps over the second sign, which
        // would otherwise start a conversion of its own.
        i = j;
    }
    return out;
}

class PackageFiles : public DataStoreFixture
{
protected:
    std::map<std::string, std::string> read(const std::string& language, const std::string& name, int type)
    {
        // Without the reset, keys left by the previous language could hide ones missing from this
        // file.
        resetStores();
        // EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in a
        // function that returns a map.
        EXPECT_NE(nullptr, HXmlParse::parserWithFile(type, packageFile(language, name).c_str())) << language << "/" << name;
        const TextDictionary& dictionary = *data().textDictionaryForType(type);
        // The copy stays usable after the next read() resets the stores.
        return std::map<std::string, std::string>(dictionary.begin(), dictionary.end());
    }
};

// The callers fill these with their arguments in this order; a text with other conversions would
// print garbage or crash.
TEST_F(PackageFiles, FormatTextsTakeTheirCallersArguments)
{
    // One letter per argument, in order: "sddd" is a string followed by three integers.
    const std::map<std::string, std::string> formats = {
        { "roomhappycoin", "dd" }, { "roomqiangkai", "s" }, { "shopcoinnotenough", "dd" },
        { "taskrewardcoinnum", "d" }, { "taskrewarddiamond", "d" }, { "buildlabopenneedlevel", "sd" },
        { "roomrewardtime", "ddd" }, { "roomgetreward", "ds" }, { "feedbacktitle", "d" },
        { "buildinfo", "sd" }, { "buildstoreunit", "d" }, { "buildstoreunitadded", "dd" },
        { "buildwarehousetitle", "sddd" }, { "buildwarehousefulllevel", "s" }, { "buildupgradingto", "sd" },
        { "buildwillupgradeto", "sd" }, { "buildupgradeneedbuildlevel", "sd" }, { "buildproducedunit", "d" },
        { "buildproducedunitadded", "dd" }, { "buildresearching", "s" }, { "buildupgrading", "s" },
        { "buildwarehousefulltip", "s" }, { "buildfactoryproducecard", "sdd" }, { "commonnotice", "s" },
        { "commonlevelfull", "d" }, { "cardproducenotenoughfactorylevel", "sd" },
        { "cardproducenotenoughresearchlevel", "sd" }, { "carddetailproduceneedcoin", "d" },
        { "cardinfotitle", "sd" }, { "carduse", "s" }, { "cardproducetime", "s" }, { "cardneedspace", "d" },
        { "cardneedresearchstar", "d" }, { "cardresearchconfig", "sd" }, { "cardupgradeconfig", "sd" },
        { "cardeffect", "s" }, { "fastbuyfactorytip", "s" }, { "fastbuywarehousetip", "ss" },
        // Shown both as a plain reason and as a format: no conversion at all.
        { "cardproducewait", "" },
    };
    for (const char* language : kLanguages) {
        std::map<std::string, std::string> texts = read(language, "pic1.png", 1);
        for (const auto& [key, text] : texts) {
            auto format = formats.find(key);
            // A key outside the table must have no conversions, so a new format text has to be
            // entered above.
            EXPECT_EQ(format != formats.end() ? format->second : "", conversions(text)) << language << " " << key;
        }
        // The loop above sees only keys that exist; this one catches a format missing from the
        // package.
        for (const auto& [key, expected] : formats) {
            EXPECT_EQ(1u, texts.count(key)) << language << " " << key;
        }
    }
}

TEST_F(PackageFiles, BothLanguagesDefineTheSameKeys)
{
    for (const char* file : { "pic1.png", "pic3.png", "pic7.png" }) {
        // The type does not follow the number in the file name: pic7.png is read as type 4.
        const int type = std::string(file) == "pic1.png" ? 1 : std::string(file) == "pic3.png" ? 3 : 4;
        std::set<std::string> chn, eng;
        for (const auto& entry : read("chn", file, type)) {
            chn.insert(entry.first);
        }
        for (const auto& entry : read("eng", file, type)) {
            eng.insert(entry.first);
        }
        // Two empty sets would compare equal, so a package that yields nothing has to fail here.
        EXPECT_FALSE(chn.empty()) << file;
        EXPECT_EQ(chn, eng) << file;
    }
}

TEST_F(PackageFiles, TutorialTextsForEveryStep)
{
    for (const char* language : kLanguages) {
        std::map<std::string, std::string> guide = read(language, "pic3.png", 3);
        // The ranges hold 24, 7 and 4 steps; with 2000 that makes 36 keys, from "guide100" to
        // "guide2000".
        std::set<int> steps;
        for (int s = 100; s <= 123; ++s) steps.insert(s);
        for (int s = 200; s <= 206; ++s) steps.insert(s);
        for (int s = 1000; s <= 1003; ++s) steps.insert(s);
        steps.insert(2000);
        for (int step : steps) {
            EXPECT_EQ(1u, guide.count("guide" + std::to_string(step))) << language << " " << step;
        }
    }
}

TEST_F(PackageFiles, ChannelConfigurationPointsAtTheDefaultConfiguration)
{
    AppSettings settings;
    ASSERT_TRUE(settings.loadFromFile(std::string(DICE_RESOURCES) + "/settings.json"));
    for (const char* language : kLanguages) {
        std::map<std::string, std::string> channel = read(language, "pic7.png", 4);
        // Indexing a missing key gives an empty string, which fails the checks below for "1", "0"
        // and non-empty text.
        EXPECT_EQ(settings.defaultConfigUrl, channel["domainname"]) << language;
        EXPECT_EQ("1", channel["guideopen"]) << language;
        EXPECT_EQ("0", channel["shopnotopen"]) << language;
        EXPECT_FALSE(channel["paychanelname"].empty()) << language;
        EXPECT_FALSE(channel["publishchannelname"].empty()) << language;
    }
}

TEST_F(PackageFiles, GreetingsAndLoadingTips)
{
    for (const char* language : kLanguages) {
        resetStores();
        HXmlParse::parserTxt(2, packageFile(language, "pic2.png").c_str());
        HXmlParse::parserTxt(6, packageFile(language, "pic6.png").c_str());
        // One phrase per greeting voice (sound effects 23 to 29).
        ASSERT_EQ(7u, data().greetingPhrases.size()) << language;
        for (const std::string& phrase : data().greetingPhrases) {
            EXPECT_FALSE(phrase.empty());
            EXPECT_EQ(std::string::npos, phrase.find('\n')) << phrase;
        }
        // Fatal, because the next lines dereference the first and last tip.
        ASSERT_FALSE(data().loadingTips.empty()) << language;
        EXPECT_EQ(0, data().loadingTips.begin()->first);
        // With distinct integer keys in order, a first key of 0 and a last key of size - 1 leave
        // no gaps: five tips must be numbered 0 to 4.
        EXPECT_EQ(static_cast<int>(data().loadingTips.size()) - 1, data().loadingTips.rbegin()->first);
        EXPECT_TRUE(logLines().empty());
    }
}

} // namespace
