#pragma once

#include <array>
#include <cstdint>
#include <string>

// The values the client needs that are ours to choose and must not be literals in the code. They are
// read from "settings.json" in the package at start; tests fill their own.
class AppSettings
{
public:
    static AppSettings& shared();

    // Replace the values with those of a JSON text or file. On a missing file, malformed JSON or a
    // field of the wrong type nothing changes and false is returned.
    bool loadFromText(const std::string& json);
    bool loadFromFile(const std::string& path);

    std::string defaultConfigUrl;
    std::string defaultGameServerHost;
    std::string guestRegistrationCode;
    // The port of every game server connection (optional in the file).
    int gameServerPort = 5000;
    std::array<uint8_t, 8> scramblerInitialKey {};
    // The Java class of the device entry natives (optional in the file; the library's build reads the
    // same field, since the load hook runs before the package can be read).
    std::string javaEntryClass;
    bool loaded = false;
};
