// Runs the desktop host against the local servers: a sample game server and an HTTP server with the
// remote configuration, the nine data tables and the sample portraits, and a run-time copy of the
// package whose settings and channel file point at them. The host runs on a fresh writable folder (a
// new device) and its exit code is returned.
//
//     dice_local_run PACKAGE_DIR TABLES_DIR HOST_BINARY [--refuse-login] [--bots N] [host options...]
//
// --refuse-login: the game server refuses every login (message 1), so the start-up stops at the login
// window; the account dialogs' log-in check still accepts the accounts the server knows.
// --bots N (0 to 3, default 2) sets the scripted players at the sample table. Every other option goes
// to the host.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LocalHttpServer.h"
#include "support/SampleGameServer.h"
#include "support/StartupSamples.h"

namespace fs = std::filesystem;

namespace {

std::string makeTempDir(const char* name)
{
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) != nullptr ? std::string(buffer.data()) : std::string();
}

bool readInitialKey(const std::string& settingsPath, TestGameServer::Key& key)
{
    nlohmann::json settings = nlohmann::json::parse(StartupSamples::readFile(settingsPath), nullptr, false);
    if (settings.is_discarded() || !settings.contains("scramblerInitialKey")) {
        return false;
    }
    const nlohmann::json& values = settings["scramblerInitialKey"];
    if (!values.is_array() || values.size() != key.size()) {
        return false;
    }
    for (size_t i = 0; i < key.size(); ++i) {
        key[i] = static_cast<uint8_t>(values[i].get<int>());
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr,
            "usage: dice_local_run PACKAGE_DIR TABLES_DIR HOST_BINARY [--refuse-login] [--bots N] [host options...]\n");
        return 64;
    }
    const std::string packageDir = argv[1];
    const std::string tablesDir = argv[2];
    const std::string host = argv[3];
    bool refuseLogin = false;
    int bots = 2;
    std::vector<std::string> hostOptions;
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--refuse-login") {
            refuseLogin = true;
        } else if (option == "--bots") {
            char* end = nullptr;
            const long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
            if (i + 1 >= argc || *end != '\0' || n < 0 || n > 3) {
                std::fprintf(stderr, "local run: --bots needs 0 to 3\n");
                return 64;
            }
            bots = static_cast<int>(n);
            ++i;
        } else {
            hostOptions.push_back(option);
        }
    }

    LocalHttpServer http;
    SampleGameServer game;
    TestGameServer::Key key {};
    if (!readInitialKey(packageDir + "/settings.json", key)) {
        std::fprintf(stderr, "local run: %s/settings.json has no initial key\n", packageDir.c_str());
        return 1;
    }
    game.setInitialKey(key);
    game.setRefuseLogin(refuseLogin);
    game.setTableBots(bots);
    if (!http.start() || !game.start()) {
        std::fprintf(stderr, "local run: the local servers could not start\n");
        return 1;
    }
    const std::string httpHost = "127.0.0.1:" + std::to_string(http.port());
    game.setPortraitHost(httpHost);

    StartupSamples::Config config;
    config.tableHost = httpHost;
    config.serverList = "Server01-127.0.0.1";
    config.storeServer = "127.0.0.1";
    http.setReply(StartupSamples::kConfigPath, { 200, StartupSamples::configXml(config), "text/xml" });
    if (!StartupSamples::serveTables(http, tablesDir)) {
        std::fprintf(stderr, "local run: the tables of %s are incomplete\n", tablesDir.c_str());
        return 1;
    }
    // The sample players' portraits in their three sizes.
    const std::string picture = StartupSamples::readFile(packageDir + "/ui/load_bar.png");
    for (int n : { 10, 11, 20, 30, 40, 51, 52, 53, 60, 61, 62 }) {
        for (const char* size : { "_s", "_n", "_b" }) {
            const std::string path = "/head/" + std::to_string(n) + "/pic_" + std::to_string(n) + size + ".png";
            http.setReply(path, { 200, picture, "image/png" });
        }
    }

    const std::string runPackage = makeTempDir("dice-package");
    const std::string writable = makeTempDir("dice-device");
    StartupSamples::Package package;
    package.configUrl = http.url(StartupSamples::kConfigPath);
    package.gamePort = game.port();
    if (runPackage.empty() || writable.empty() || !StartupSamples::makePackage(packageDir, runPackage, package)) {
        std::fprintf(stderr, "local run: the run-time package could not be made\n");
        return 1;
    }
    std::printf("local servers: http 127.0.0.1:%d, game 127.0.0.1:%d\n", http.port(), game.port());
    std::fflush(stdout);

    std::vector<std::string> args = { host, "--package", runPackage, "--writable", writable };
    args.insert(args.end(), hostOptions.begin(), hostOptions.end());
    std::vector<char*> argvOut;
    for (std::string& a : args) {
        argvOut.push_back(a.data());
    }
    argvOut.push_back(nullptr);

    int code = 1;
    const pid_t child = fork();
    if (child == 0) {
        execv(host.c_str(), argvOut.data());
        std::perror("local run: cannot start the host");
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            code = WEXITSTATUS(status);
        }
    }
    game.stop();
    http.stop();
    std::error_code ignored;
    fs::remove_all(runPackage, ignored);
    fs::remove_all(writable, ignored);
    return code;
}
