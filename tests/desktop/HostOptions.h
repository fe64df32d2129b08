#pragma once

#include <string>

#include "../../desktop/DesktopHost.h"
#include "common/TempFolder.h"

// The host's options for a run inside a test: the game's package, a writable folder of the test's
// own, steps paced by game time alone, and a picture per scene into `shots` when it is given.
inline DesktopHost::Options testHostOptions(const TempFolder& folder, const std::string& shots = std::string())
{
    DesktopHost::Options options;
    options.packageDir = DICE_RESOURCES;
    options.writableDir = folder.file("host");
    options.realTime = false;
    options.screenshotDir = shots;
    return options;
}
