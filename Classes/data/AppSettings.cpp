/*
 * Fills the shared settings object from JSON text, which the file loader merely reads and passes
 * on. Values are collected in a copy that replaces the live object only after every check has
 * passed.
 */
#include "data/AppSettings.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

AppSettings& AppSettings::shared()
{
    static AppSettings settings;
    return settings;
}

bool AppSettings::loadFromText(const std::string& json)
{
    // With exceptions turned off here, malformed text gives a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        ENGINE_WARN("settings: not a JSON object");
        return false;
    }
    // Starting from the current values means an optional field absent from the text keeps what it
    // had.
    AppSettings next = *this;
    try {
        next.defaultConfigUrl = doc.at("defaultConfigUrl").get<std::string>();
        next.defaultGameServerHost = doc.at("defaultGameServerHost").get<std::string>();
        next.guestRegistrationCode = doc.at("guestRegistrationCode").get<std::string>();
        if (doc.contains("gameServerPort")) {
            const int port = doc.at("gameServerPort").get<int>();
            if (port < 1 || port > 65535) {
                ENGINE_WARN("settings: the game server port is out of range");
                return false;
            }
            next.gameServerPort = port;
        }
        if (doc.contains("javaEntryClass")) {
            next.javaEntryClass = doc.at("javaEntryClass").get<std::string>();
        }
        const nlohmann::json& key = doc.at("scramblerInitialKey");
        if (!key.is_array() || key.size() != next.scramblerInitialKey.size()) {
            ENGINE_WARN("settings: the initial key must hold %zu values", next.scramblerInitialKey.size());
            return false;
        }
        for (size_t i = 0; i < key.size(); ++i) {
            // Checked as an int before narrowing, since 256 would otherwise turn into 0 unnoticed.
            int v = key[i].get<int>();
            if (v < 0 || v > 255) {
                ENGINE_WARN("settings: initial key value out of range");
                return false;
            }
            next.scramblerInitialKey[i] = static_cast<uint8_t>(v);
        }
    } catch (const nlohmann::json::exception&) {
        ENGINE_WARN("settings: a field is missing or has the wrong type");
        return false;
    }
    next.loaded = true;
    *this = next;
    return true;
}

bool AppSettings::loadFromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ENGINE_WARN("settings: cannot open %s", path.c_str());
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return loadFromText(text);
}
