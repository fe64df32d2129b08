/*
 * Prepares what a client's start-up reads in a test: a copied package with its addresses changed,
 * a configuration XML, and table files served over HTTP. makePackage edits two dictionary files
 * through setElement and then settings.json, all in the copy, so the source package keeps its
 * values. Failures are reported as false, after which the destination may be half changed.
 */
#include "support/StartupSamples.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <nlohmann/json.hpp>

#include "support/LocalHttpServer.h"

namespace fs = std::filesystem;

namespace {

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Replaces the text of an element of a dictionary file, or adds the element before the root's end.
std::string setElement(const std::string& xml, const std::string& key, const std::string& value)
{
    // Only plain text between the tags matches. Key and value enter the pattern and the
    // replacement unescaped, so the key must hold no regex signs and the value no $ or markup.
    const std::regex element("<" + key + ">[^<]*</" + key + ">");
    const std::string replacement = "<" + key + ">" + value + "</" + key + ">";
    if (std::regex_search(xml, element)) {
        return std::regex_replace(xml, element, replacement);
    }
    const size_t end = xml.rfind("</tavrill>");
    if (end == std::string::npos) {
        return xml;
    }
    return xml.substr(0, end) + "  " + replacement + "\n" + xml.substr(end);
}

} // namespace

// A file that can't be opened gives an empty string, which makePackage takes as a failure.
std::string StartupSamples::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool StartupSamples::makePackage(const std::string& source, const std::string& dest, const Package& package)
{
    std::error_code error;
    fs::create_directories(dest, error);
    fs::copy(source, dest, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) {
        return false;
    }
    // Despite the .png ending, these files are read and written as XML text.
    for (const char* language : { "chn", "eng" }) {
        const std::string path = dest + "/lan/pic/" + language + "/pic7.png";
        std::string xml = readFile(path);
        if (xml.empty()) {
            return false;
        }
        xml = setElement(xml, "domainname", package.configUrl);
        if (!package.channelName.empty()) {
            xml = setElement(xml, "publishchannelname", package.channelName);
        }
        if (!package.guideOpen.empty()) {
            xml = setElement(xml, "guideopen", package.guideOpen);
        }
        if (!writeFile(path, xml)) {
            return false;
        }
    }
    const std::string settingsPath = dest + "/settings.json";
    // With exceptions off, bad JSON gives a discarded value instead of a throw. Settings not named
    // below are kept.
    nlohmann::json settings = nlohmann::json::parse(readFile(settingsPath), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        return false;
    }
    settings["defaultConfigUrl"] = package.configUrl;
    settings["defaultGameServerHost"] = package.gameHost;
    settings["gameServerPort"] = package.gamePort;
    return writeFile(settingsPath, settings.dump(2) + "\n");
}

std::string StartupSamples::configXml(const Config& config)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tavrill>\n";
    // An empty value leaves its element out altogether, so a test can serve a configuration that
    // lacks one.
    auto add = [&](const char* key, const std::string& value) {
        if (!value.empty()) {
            xml += std::string("  <") + key + ">" + value + "</" + key + ">\n";
        }
    };
    add("st", config.state);
    add("sm", config.maintenance);
    add("v", config.version);
    add("vu", "127.0.0.1/update");
    add("sl", config.serverList);
    add("si", config.storeServer);
    add("cu", config.tableHost);
    add("iu", config.tableHost);
    xml += "</tavrill>\n";
    return xml;
}

// Stops at the first missing table; the replies set before it stay in place.
bool StartupSamples::serveTables(LocalHttpServer& server, const std::string& tablesDir)
{
    for (const char* table : kTables) {
        const std::string path = tablesDir + "/" + table;
        if (!fs::exists(path)) {
            return false;
        }
        LocalHttpServer::Reply reply;
        reply.body = readFile(path);
        server.setReply(std::string("/") + table, reply);
    }
    return true;
}
