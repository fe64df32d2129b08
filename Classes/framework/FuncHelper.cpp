/*
 * Static helpers for paths, stored player values, text, random picks, distances and prices, with
 * no state of their own. Player data and guide steps go through UserDefaults under keys built from
 * a number, and each write is flushed at once. The password alone passes through DeviceSecretBox,
 * sealed on the way in and opened on the way out. Several helpers only forward to the class that
 * holds the rule.
 */
#include "framework/FuncHelper.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>

#include "data/BaseDataInfo.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/GameTimer.h"
#include "data/TemplateInfo.h"
#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/SpriteMenuItem.h"
#include "engine/RandomSource.h"
#include "engine/UserDefaults.h"
#include "engine/WallClock.h"
#include "framework/DeviceSecretBox.h"

namespace {

constexpr int kChineseLanguage = 1;

// Index 3 gives "playerdata_3". Values already on the device are found by these names, so changing
// the prefix would lose them; the same holds for guideKey().
std::string playerDataKey(int index)
{
    return "playerdata_" + std::to_string(index);
}

std::string guideKey(int guide)
{
    return "guideIndex_" + std::to_string(guide);
}

bool chineseLanguage()
{
    // Any other language index gets the English paths.
    return DataManager::GetInstance()->languageIndex == kChineseLanguage;
}

// Stores the password sealed; never in the clear.
bool storeSealedPassword(const std::string& key, const std::string& password)
{
    std::string sealed;
    // On failure this returns before the store is touched, so an earlier value stays as it was.
    if (!DeviceSecretBox::seal(password, sealed)) {
        ENGINE_WARN("player data %s not stored: it could not be protected", key.c_str());
        return false;
    }
    engine::UserDefaults& store = engine::UserDefaults::shared();
    store.setString(key, sealed);
    store.flush();
    return true;
}

} // namespace

std::string FuncHelper::getFilePath(const std::string& name)
{
    return engine::FileAccess::shared().fullPath(name);
}

std::string FuncHelper::getLanguagePicPath(const std::string& name)
{
    return (chineseLanguage() ? "lan/chn/" : "lan/eng/") + name;
}

std::string FuncHelper::getLanguageModalPath(const std::string& name)
{
    return (chineseLanguage() ? "lan/pic/chn/" : "lan/pic/eng/") + name;
}

std::string FuncHelper::getPlayerData(int index)
{
    const std::string key = playerDataKey(index);
    engine::UserDefaults& store = engine::UserDefaults::shared();
    if (!store.contains(key)) {
        // A missing value and a password that cannot be opened both read as "", so callers cannot
        // tell them apart.
        return std::string();
    }
    const std::string stored = store.getString(key);
    if (index != kPassword || stored.empty()) {
        return stored;
    }
    if (DeviceSecretBox::isSealed(stored)) {
        std::string password;
        if (!DeviceSecretBox::open(stored, password)) {
            ENGINE_WARN("player data %s is damaged or from another device; read as empty", key.c_str());
        }
        return password;
    }
    // A password an earlier install kept in the clear: taken this once and sealed from now on.
    storeSealedPassword(key, stored);
    // Returned whether or not the sealing worked. If it failed, the stored value is unchanged and
    // the next read tries again.
    return stored;
}

bool FuncHelper::setPlayerData(int index, const std::string& text)
{
    // An empty text is refused and the old value stays; removePlayerData() is the way to clear
    // one.
    if (text.empty()) {
        return false;
    }
    const std::string key = playerDataKey(index);
    if (index == kPassword) {
        return storeSealedPassword(key, text);
    }
    engine::UserDefaults& store = engine::UserDefaults::shared();
    store.setString(key, text);
    store.flush();
    return true;
}

void FuncHelper::removePlayerData(int index)
{
    engine::UserDefaults& store = engine::UserDefaults::shared();
    store.remove(playerDataKey(index));
    store.flush();
}

int FuncHelper::getGuideIndex(int guide)
{
    const std::string key = guideKey(guide);
    engine::UserDefaults& store = engine::UserDefaults::shared();
    if (!store.contains(key)) {
        return 0;
    }
    const std::string text = store.getString(key);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Without leading digits `end` does not move, so "abc" gives 0, the same as a guide never
    // stored. Trailing text is ignored: "12abc" gives 12.
    if (end == text.c_str() || value < INT32_MIN || value > INT32_MAX) {
        return 0;
    }
    return static_cast<int>(value);
}

void FuncHelper::setGuideIndex(int guide, int value)
{
    engine::UserDefaults& store = engine::UserDefaults::shared();
    store.setString(guideKey(guide), std::to_string(value));
    store.flush();
}

std::vector<std::string> FuncHelper::split(const std::string& text, const std::string& separator)
{
    return BaseDataInfo::split(text, separator);
}

std::string FuncHelper::clearSpace(const std::string& text)
{
    return text;
}

bool FuncHelper::isEmail(const std::string& text)
{
    const size_t at = text.find('@');
    return at != std::string::npos && text.find('.', at + 1) != std::string::npos;
}

void FuncHelper::parseUTF8(const std::string& text, std::vector<std::string>& list)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Stays 1 for ASCII, stray continuation bytes and bytes that cannot start a character, so
        // the loop always advances and the pieces joined give the text back. E9 BB 91 becomes one
        // entry; E9 BB at the end of the text becomes two entries of one byte.
        size_t length = 1;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        }
        // Every byte after the lead must be a continuation byte; otherwise the lead stands alone.
        size_t have = 1;
        while (have < length && i + have < text.size()
               && (static_cast<unsigned char>(text[i + have]) & 0xC0) == 0x80) {
            ++have;
        }
        if (have < length) {
            length = 1;
        }
        list.push_back(text.substr(i, length));
        i += length;
    }
}

std::string FuncHelper::getStringByInt(int value, const std::string& prefix)
{
    return prefix + std::to_string(value);
}

// Fills in %d and %s in order and is all or nothing: a wrong kind, a missing or left-over argument
// or an unknown placeholder returns the format unchanged. "%s: %d" with "Oak" and 3 gives "Oak:
// 3"; with "Oak" alone it gives "%s: %d" back.
std::string FuncHelper::formatText(const std::string& format, const std::vector<FormatArg>& args)
{
    std::string text;
    text.reserve(format.size());
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            text += format[i];
            continue;
        }
        // A "%" at the very end gets '\0' as its kind and so falls to the branch that returns the
        // format.
        const char kind = i + 1 < format.size() ? format[i + 1] : '\0';
        ++i;
        if (kind == '%') {
            text += '%';
        } else if ((kind == 'd' || kind == 's') && next < args.size()
                   && args[next].isText() == (kind == 's')) {
            const FormatArg& arg = args[next++];
            text += arg.isText() ? arg.text() : std::to_string(arg.number());
        } else {
            return format;
        }
    }
    return next == args.size() ? text : format;
}

int FuncHelper::getRandom(int n)
{
    if (n <= 0) {
        return 0;
    }
    // The remainder is taken unsigned, so the result is never negative: n = 5 gives 0 to 4.
    return static_cast<int>(engine::RandomSource::shared().strongU32() % static_cast<uint32_t>(n));
}

bool FuncHelper::getRandomLoadingTip(std::string& tip)
{
    const std::map<int, std::string>& tips = DataManager::GetInstance()->loadingTips;
    if (tips.empty()) {
        return false;
    }
    auto it = tips.begin();
    // Picks by position, not by key, so gaps in the tips' numbers do no harm. The map is not empty
    // here, so the iterator stays before end().
    std::advance(it, getRandom(static_cast<int>(tips.size())));
    tip = it->second;
    return true;
}

double FuncHelper::GetDistanceByLongitudeLatitude(double longitude1, double latitude1, double longitude2,
                                                  double latitude2)
{
    // The haversine formula, with angles in degrees and longitude before latitude in each pair.
    // The result has the unit of the radius it is multiplied by at the end; equal points give 0.
    const double toRadians = 3.1415926 / 180.0;
    const double lat1 = latitude1 * toRadians;
    const double lat2 = latitude2 * toRadians;
    const double halfLat = (lat1 - lat2) / 2.0;
    const double halfLon = (longitude1 - longitude2) * toRadians / 2.0;
    const double h = std::sin(halfLat) * std::sin(halfLat)
                     + std::cos(lat1) * std::cos(lat2) * std::sin(halfLon) * std::sin(halfLon);
    // Rounding can push h a hair above 1 for antipodal points; asin would then give NaN.
    return 2.0 * std::asin(std::sqrt(std::fmin(1.0, std::fmax(0.0, h)))) * 6378.137;
}

int64_t FuncHelper::getTime()
{
    return engine::WallClock::shared().hundredthsSinceEpoch();
}

std::string FuncHelper::getTimeString(int64_t seconds)
{
    return GameTimer::timeText(seconds);
}

int FuncHelper::getFinishNowDiamond(int64_t seconds, int minutesPerDiamond)
{
    return GameResManager::finishNowDiamonds(seconds, minutesPerDiamond);
}

int FuncHelper::getDiamondsForCoins(double coins, int coinsPerDiamond)
{
    // Written as a negation so that NaN also gives 0.
    if (!(coins > 0) || coinsPerDiamond <= 0) {
        return 0;
    }
    const double diamonds = std::ceil(coins / coinsPerDiamond);
    // Part of a diamond costs a whole one: 101 coins at 100 each make 2. The limit is tested
    // before the cast, because converting a double too large for int is undefined.
    return diamonds >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int>(diamonds);
}

std::string FuncHelper::getTemplatePic(const TemplateInfo* info)
{
    if (info == nullptr) {
        return std::string();
    }
    const int type = info->getType();
    // For a picture name "house", types 4 and 6 give "house-0.png" and the others "house.png".
    return info->getPicName() + ((type == 4 || type == 6) ? "-0.png" : ".png");
}

std::string FuncHelper::getItemPic(const TemplateInfo* info)
{
    return getTemplatePic(info);
}

void FuncHelper::setMenuItemEnable(engine::MenuItem* item, bool enable)
{
    if (item == nullptr) {
        return;
    }
    item->setEnabled(enable);
    // Null for an item that is not a SpriteMenuItem; then only its children are tinted.
    auto* pictured = dynamic_cast<engine::SpriteMenuItem*>(item);
    // An item with a disabled picture of its own needs no tint, so its colours are left alone.
    if (pictured != nullptr && pictured->getDisabledPicture() != nullptr) {
        return;
    }
    // Enabling sets plain white; a colour given earlier is not remembered.
    const engine::Color3B colour = enable ? engine::Color3B(255, 255, 255) : engine::Color3B(131, 131, 131);
    if (pictured != nullptr && pictured->getNormalPicture() != nullptr) {
        pictured->getNormalPicture()->setColor(colour);
    }
    for (engine::Node* child : item->getChildren()) {
        child->setColor(colour);
    }
}

void FuncHelper::setEnableRecursiveCascading(engine::Node* node, bool enable)
{
    if (node != nullptr) {
        engine::Node::setCascadeRecursively(node, enable);
    }
}
