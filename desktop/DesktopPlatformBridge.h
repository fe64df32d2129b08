#pragma once

#include <string>
#include <vector>

#include "framework/PlatformBridge.h"

// The desktop host's side of the calls the device makes into its Java part. There is no store, camera,
// location service, web view or chat app here: every call is taken and written down (for the host and
// the tests, which play the Java part's answers through PlatformManager), and only the native message
// box shows itself, as a log line. WeChat reads as not installed.
class DesktopPlatformBridge : public PlatformBridge
{
public:
    // The calls taken so far, one line each: the method name, then its arguments after ": " separated
    // by ", ". Texts that may be secret (order and token texts) are written as "<hidden>".
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    bool getLocation() override;
    bool downlaodNewVersionGame(const std::string& url) override;
    bool haveEvaluation(const std::string& url) override;
    bool showWebView() override;
    bool removeWebView() override;
    bool sendMsg() override;
    bool openCamera() override;
    bool openPhotos() override;
    bool feedback() override;
    bool setPayChannelName(const std::string& name) override;
    bool setPublishChannelName(const std::string& name) override;
    bool commonPayParam(double price, const std::string& itemId, const std::string& itemText,
        const std::string& itemDetail) override;
    bool showMessageBox(const std::string& title, const std::string& text, int buttons) override;
    bool setPayOrder(const std::string& order) override;
    bool platformLogin() override;
    bool platformSwitchAccount() override;
    bool platformRefreshToken(const std::string& token) override;
    bool chengMiGame() override;
    bool happyToShare(int kind) override;
    bool showTip(const std::string& tip) override;
    int isWeiXinInstalled() override;
    bool userRegiste() override;

private:
    bool take(const std::string& name, const std::vector<std::string>& args = {});

    std::vector<std::string> m_calls;
};
