#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "engine/Make.h"

namespace engine {
struct WebResponse;
}

// The logo screen's content.
//
// Created: the device language goes to the session store, the package's interface, tutorial and
// channel files are read from the language folder, the platform layer takes the channel names, then
// the loading tips and greeting phrases are read. Entering: the logo picture, the remote configuration
// download (its result is the session store's network-ok flag), then either the start button of a
// store-login channel or, on every other channel, a second download after 1 s that leads on to the
// loading screen.
//
// The remote configuration is fetched on the HTTP client's worker, so a slow configuration server never
// holds up the drawing thread: the answer arrives between steps. The GET has a 10 s time-out and the
// body may hold at most 3000 bytes; a larger body, a transfer error, an answer other than 200 or a body
// that is not a configuration file count as a failed download (the network-error box). The channel
// decision waits for the first answer, the move to the loading screen for the second.
class LogoLayer : public engine::Layer
{
public:
    static constexpr int kLogoTag = 1;
    static constexpr long kConfigTimeoutSeconds = 10;
    static constexpr size_t kConfigBufferBytes = 3000;
    static constexpr float kEnterGameDelay = 1.0f;
    static constexpr int kFadeSeconds = 1;
    static constexpr const char* kPlatformLoginKey = "platformLogin";

    static LogoLayer* create();
    const char* kindName() const override { return "LogoLayer"; }

    void enter() override;
    void exit() override;

    // Starts a remote configuration download; its answer comes to onConfigAnswer between steps. A
    // download already under way is abandoned.
    void httpProcess();
    // Reads an answer of the download into ServerConfig; true on success.
    static bool readConfigAnswer(const engine::WebResponse& response);
    // The answer read; on failure the current scene shows the network-error box first.
    static bool isNetWork(const engine::WebResponse& response);
    // The timed second download: on success the loading screen follows through a 1 s fade.
    void enterGame(float dt);
    // The start button of store-login channels.
    void enterPlatform(engine::Ref* sender);
    // The download's body receiver: false (the answer counts as failed) when the bytes would take the
    // buffer past its limit.
    static bool write_data(const char* data, size_t size);
    // Whether a configuration download is under way.
    bool isDownloadingConfig() const { return m_configRequest != 0; }

    // The start button, when this channel has one.
    engine::Node* getStartButton() const { return m_startButton; }

private:
    friend class engine::MakeAccess;
    LogoLayer() = default;
    bool init();

    static std::string& configBuffer();
    void onConfigAnswer(const engine::WebResponse& response);
    // After the first answer: the start button of a store-login channel, or the timed second download.
    void decideChannel();

    engine::Node* m_startButton = nullptr;
    uint64_t m_configRequest = 0;
    // Which download is under way: the one on entering (true) or the timed second one.
    bool m_enteringDownload = false;
};
