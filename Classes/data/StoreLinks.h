#pragma once

#include <functional>
#include <string>

class PreloadDownloadDelegate;

// What the stores and the dispatcher ask of the client's upper layers, which they do not include: the
// player data kept on the device, the table downloads, the sound effects and the single portrait
// downloads of the preload. The client's wiring (ClientWiring) connects each link to its piece; a link
// that is not set leaves its step out.
class StoreLinks
{
public:
    // The indexes of the player data on the device (FuncHelper::getPlayerData uses the same).
    static constexpr int kServerAddress = 2;
    static constexpr int kAccount = 3;
    static constexpr int kNickname = 4;
    static constexpr int kPassword = 5;
    static constexpr int kSex = 6;
    static constexpr int kUserId = 7;

    struct Links
    {
        // Stores one piece of player data (the password protected); an empty text changes nothing.
        std::function<void(int index, const std::string& text)> savePlayerData;
        // Stops the table downloads under way: they belong to a session that ended.
        std::function<void()> cancelTableDownloads;
        // Plays a sound effect by its number.
        std::function<void(int effect)> playEffect;
        // The keeper every single portrait download reports its end to, and the one installed now.
        std::function<void(PreloadDownloadDelegate* keeper)> setPreloadKeeper;
        std::function<PreloadDownloadDelegate*()> preloadKeeper;
    };

    // The links in use.
    static Links& links();

    // Each link called when it is set.
    static void savePlayerData(int index, const std::string& text);
    static void cancelTableDownloads();
    static void playEffect(int effect);
    static void setPreloadKeeper(PreloadDownloadDelegate* keeper);
    // Null when the link is not set.
    static PreloadDownloadDelegate* preloadKeeper();
};
