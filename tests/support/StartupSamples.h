#pragma once

#include <string>

class LocalHttpServer;

// Sample data for running a client's start-up against the local servers: a run-time copy of a
// package whose settings and channel file point at the local servers, the remote configuration the
// HTTP server hands out, and the nine data tables.
class StartupSamples
{
public:
    struct Package
    {
        std::string configUrl;     // the channel file's "domainname" and the settings' default
        std::string gameHost = "127.0.0.1";
        int gamePort = 5000;
        std::string channelName;   // "publishchannelname"; empty keeps the package's
        std::string guideOpen;     // "guideopen"; empty keeps the package's
    };
    struct Config
    {
        std::string tableHost;     // "cu"; empty leaves it out
        std::string serverList;    // "sl"
        std::string storeServer;   // "si"
        std::string state = "1";   // "st"
        std::string version = "1.1.6"; // "v"
        std::string maintenance = "Back soon"; // "sm"
    };

    static constexpr const char* kConfigPath = "/diceconfig.xml";
    static constexpr const char* kTables[9] = { "bi.png", "bt.png", "ct.png", "ci.png", "hi.png", "ii.png", "li.png",
        "si.png", "vip.png" };

    // Copies the package folder to dest (made when missing) and points it at the local servers.
    // False when the copy or a rewrite failed.
    static bool makePackage(const std::string& source, const std::string& dest, const Package& package);
    static std::string configXml(const Config& config);
    // Serves the nine tables of a folder under "/<name>"; false when one is missing.
    static bool serveTables(LocalHttpServer& server, const std::string& tablesDir);
    static std::string readFile(const std::string& path);
};
