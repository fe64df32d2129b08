#pragma once

#include <array>
#include <string>

#include "engine/Layer.h"
#include "engine/Make.h"

namespace engine {
class LoadingBar;
class Node;
class Widget;
class WidgetGroup;
}

// The loading screen's content: the nine data tables, the server state and version checks, the choice
// of the game server, the guest registration or the login, and the progress bar.
//
// Progress counts to 140: 20 when the connection is made, 20 for a successful login answer, 10 for each
// of the ten answers that follow the login, the last being the end of the preload. The shown value
// rises by one per tick (every 0.01 s, at most once per drawn frame) towards the target; 1,500 ticks in
// a row without a rise of the target show the connection-failed box. At 140 the hall types are asked
// for and the home page follows through a 1 s fade.
//
// Connecting never blocks the drawing thread: the first request of the session is handed to the
// connection at once and leaves when the connection is made; each tick reads the connect outcome, and
// only once this screen has started its own connect. A server address that cannot be reached is
// forgotten (player data 2), so that the next session chooses from the configuration's list again.
class LoadLayer : public engine::Layer
{
public:
    static constexpr int kProgressMax = 140;
    static constexpr int kProgressMin = 0;
    static constexpr float kTickInterval = 0.01f;
    static constexpr int kStallTicks = 1500;
    static constexpr int kBackgroundTag = 1;
    static constexpr int kParticleTag = 100;
    static constexpr int kFadeSeconds = 1;
    static constexpr const char* kNewestKnownVersion = "1.1.6";
    static constexpr const char* kDefaultServerName = "Server01";
    // The answers counted after the login, in flag order (flag 0 is the login itself).
    static constexpr int kAnswerFlags = 11;
    static const std::array<const char*, kAnswerFlags - 1> kCountedAnswers;

    static LoadLayer* create();
    const char* kindName() const override { return "LoadLayer"; }

    void enter() override;
    void exit() override;

    // ---- progress
    void startLoad(float dt);
    void setValue(int target);

    // ---- tables, checks and the session's first request
    void downloadGameRes();
    void onDownloadGmaeResCallBack(engine::Ref* object);
    void checkAccountAndLogin();
    static bool isServerNormal();
    // Whether "v" of the server configuration is newer than this client (a byte-wise comparison).
    static bool isUpdateVision();
    void initServerIp();
    void preLogin();
    void UserLogin();
    void regeste();
    void exchangeRate();

    // ---- answers
    void UserTempCallBack(engine::Ref* object);
    void LoginCallBack(engine::Ref* object);
    void UpdatePrivateCallBack(engine::Ref* object);
    void UpdateBaseInfoCallBack(engine::Ref* object);
    void LoginAwardCallBack(engine::Ref* object);
    void UserMasterDetailCallBack(engine::Ref* object);
    void UserCurrentTaskCallBack(engine::Ref* object);
    void UserOnlineCallBack(engine::Ref* object);
    void onExchangeRateCallBack(engine::Ref* object);
    void onGetBuildInfoCallBack(engine::Ref* object);
    void onGetCardsInfoCallBack(engine::Ref* object);
    void onPreLoadDataCallBack(engine::Ref* object);

    // A socket host from the server list: a host name or a dotted address, nothing else.
    static bool isPlainHost(const std::string& host);

    // ---- inspection
    int getTarget() const { return m_target; }
    int getShown() const { return m_shown; }
    int getStallCount() const { return m_stallCount; }
    bool isTicking() const;
    const std::string& getServerName() const { return m_serverName; }
    const std::string& getServerAddress() const { return m_serverAddress; }
    engine::LoadingBar* getProgressBar() const { return m_progressBar; }
    engine::Node* getTipLabel() const { return m_tipLabel; }

private:
    friend class engine::MakeAccess;
    LoadLayer() = default;
    bool init();

    void stopTick();
    void forgetServerAddress();
    // Flag i arrived: the first six answers count once, the others on every arrival.
    void markAnswer(int flag);
    void placeParticle(float x, float y);

    std::string m_serverName = kDefaultServerName;
    std::string m_serverAddress;
    std::string m_account;
    std::string m_password;
    std::array<int, kAnswerFlags> m_flags {};
    int m_target = 0;
    int m_previousTarget = 0;
    int m_shown = 0;
    engine::LoadingBar* m_progressBar = nullptr;
    engine::Widget* m_progressBg = nullptr;
    engine::WidgetGroup* m_widgetRoot = nullptr;
    engine::Node* m_tipLabel = nullptr;
    int m_stallCount = 0;
    // Set once this screen's own connect has started: before that no connect outcome is read.
    bool m_connectStarted = false;
    bool m_finished = false;
};
