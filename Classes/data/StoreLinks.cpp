/*
 * Forwards calls through one shared set of function links, testing each link first, since calling
 * an empty std::function throws.
 */
#include "data/StoreLinks.h"

StoreLinks::Links& StoreLinks::links()
{
    // Built on the first call, so wiring done during static initialisation already finds it.
    static Links links;
    return links;
}

void StoreLinks::savePlayerData(int index, const std::string& text)
{
    if (links().savePlayerData) {
        links().savePlayerData(index, text);
    }
}

void StoreLinks::cancelTableDownloads()
{
    if (links().cancelTableDownloads) {
        links().cancelTableDownloads();
    }
}

void StoreLinks::playEffect(int effect)
{
    if (links().playEffect) {
        links().playEffect(effect);
    }
}

void StoreLinks::setPreloadKeeper(PreloadDownloadDelegate* keeper)
{
    if (links().setPreloadKeeper) {
        links().setPreloadKeeper(keeper);
    }
}

PreloadDownloadDelegate* StoreLinks::preloadKeeper()
{
    return links().preloadKeeper ? links().preloadKeeper() : nullptr;
}
