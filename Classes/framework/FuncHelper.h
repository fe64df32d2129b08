#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/StoreLinks.h"

namespace engine {
class MenuItem;
class Node;
}
class TemplateInfo;

// Small helpers every screen uses: package paths by language, the player data and tutorial progress
// kept in the user-defaults store, text splitting, random numbers, distances, time texts and prices.
// Drawing thread only.
class FuncHelper
{
public:
    // Player data indexes (the stores name them through StoreLinks).
    static constexpr int kServerAddress = StoreLinks::kServerAddress;
    static constexpr int kAccount = StoreLinks::kAccount;
    static constexpr int kNickname = StoreLinks::kNickname;
    static constexpr int kPassword = StoreLinks::kPassword;
    static constexpr int kSex = StoreLinks::kSex;
    static constexpr int kUserId = StoreLinks::kUserId;

    // Tutorial guides: 5 the first-game tutorial (0 dice tutorial due, 500 card tutorial due, 123 both
    // done), 1 the main map's guide, 7 the shop, 9 the missions.
    static constexpr int kFirstGameGuide = 5;
    // The first-game tutorial's progress once both its parts are done, and while its card part is due.
    static constexpr int kFirstGameDone = 123;
    static constexpr int kFirstGameCardDue = 500;

    // ---- package paths
    // The full path of a package file.
    static std::string getFilePath(const std::string& name);
    // "lan/chn/" + name for the Chinese language (code 1 in the session store), else "lan/eng/" + name.
    static std::string getLanguagePicPath(const std::string& name);
    // "lan/pic/chn/" or "lan/pic/eng/" (same rule) + name.
    static std::string getLanguageModalPath(const std::string& name);

    // ---- player data and tutorial progress ("playerdata_%d", "guideIndex_%d")
    // The stored text, or "" when absent. Index 5 (the password) is kept protected and returned in the
    // clear; a damaged or foreign protected value reads as "".
    static std::string getPlayerData(int index);
    // Stores a non-empty text and flushes; an empty text changes nothing (so a key is never cleared
    // through here). Index 5 is stored only in protected form. False when nothing was stored.
    static bool setPlayerData(int index, const std::string& text);
    // Forgets the stored value (flushed).
    static void removePlayerData(int index);
    // Absent (or not a number) reads as 0.
    static int getGuideIndex(int guide);
    // Stores the decimal text and flushes.
    static void setGuideIndex(int guide, int value);

    // ---- texts
    // The pieces between separators, empty pieces kept; the last piece is always included, so "" gives
    // one empty piece. An empty separator gives the whole text as one piece.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    // The text unchanged.
    static std::string clearSpace(const std::string& text);
    // True when the text holds an "@" with a "." somewhere after it.
    static bool isEmail(const std::string& text);
    // Appends each UTF-8 character of the text to the list. A byte that cannot start a character, or
    // a character cut short, is taken as one piece of its own and the scan goes on.
    static void parseUTF8(const std::string& text, std::vector<std::string>& list);
    // Decimal text of a number after an optional prefix.
    static std::string getStringByInt(int value, const std::string& prefix = "");

    // One argument of formatText: a whole number (for %d) or a text (for %s). Floating-point values
    // are refused at compile time: the caller says how a price is rounded.
    class FormatArg
    {
    public:
        template <typename T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
        FormatArg(T value) : m_isText(false), m_number(static_cast<long long>(value))
        {
        }
        FormatArg(const char* text) : m_isText(true), m_text(text != nullptr ? text : "") {}
        FormatArg(std::string text) : m_isText(true), m_text(std::move(text)) {}
        template <typename T, typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0>
        FormatArg(T) = delete;

        bool isText() const { return m_isText; }
        long long number() const { return m_number; }
        const std::string& text() const { return m_text; }

    private:
        bool m_isText;
        long long m_number = 0;
        std::string m_text;
    };
    // Fills a format text from the interface texts: each %d takes the next argument, which must be a
    // number, each %s the next, which must be a text, and %% is one percent sign. Any other use of %,
    // an argument of the other kind, too few or too many arguments give the format unfilled, so a
    // damaged or mistranslated text never reads past its arguments.
    static std::string formatText(const std::string& format, const std::vector<FormatArg>& args);

    // ---- numbers
    // Uniform in 0..n-1 from the engine's strong random source; 0 when n <= 0.
    static int getRandom(int n);
    // One loading tip, drawn uniformly among the tips present (their numbers may have gaps); false
    // when there are none.
    static bool getRandomLoadingTip(std::string& tip);
    // Great-circle distance in kilometres between two points given in degrees.
    static double GetDistanceByLongitudeLatitude(double longitude1, double latitude1, double longitude2,
                                                 double latitude2);
    // The wall clock in hundredths of a second.
    static int64_t getTime();

    // ---- count-downs and prices
    // "%d天" for whole days when more than a day remains, then "%d小时" when more than an hour remains,
    // "%d分" when more than a minute remains and "%d秒" when anything remains: exactly 3600 s reads
    // "60分", exactly 60 s "60秒", 0 or less "".
    static std::string getTimeString(int64_t seconds);
    // Diamonds to finish a count-down now: ceil(ceil(seconds / 60) / minutes per diamond). 0 when no
    // time remains, and 0 ("no price") when the rate is not known yet (0 or less).
    static int getFinishNowDiamond(int64_t seconds, int minutesPerDiamond);
    // Diamonds for a number of coins: ceil(coins / coins per diamond); 0 for no coins or a rate of 0 or
    // less.
    static int getDiamondsForCoins(double coins, int coinsPerDiamond);

    // ---- pictures and nodes
    // The picture of a template: its name plus "-0.png" for types 4 and 6, else ".png".
    static std::string getTemplatePic(const TemplateInfo* info);
    static std::string getItemPic(const TemplateInfo* info);
    // Enables or disables a menu item. An item with a disabled picture shows it by itself; any other
    // item has its normal picture and every child coloured white when enabled, grey (131, 131, 131)
    // when disabled.
    static void setMenuItemEnable(engine::MenuItem* item, bool enable);
    // Colour and opacity cascading on or off for a node and every descendant.
    static void setEnableRecursiveCascading(engine::Node* node, bool enable);
};
