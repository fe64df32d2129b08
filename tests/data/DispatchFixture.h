#pragma once

// A dispatcher under test: a fresh engine and fresh stores, the screens, the platform layer and the
// dispatcher's own requests recorded into one list of effects, and every notification recorded with
// its object and with what a probe read from the session store when it was delivered.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/RecordingSink.h"
#include "common/ViewTestFixture.h"
#include "common/MessageCases.h"
#include "common/WireEncoder.h"
#include "data/DataManager.h"
#include "data/DispatchPlatform.h"
#include "data/DispatchScreens.h"
#include "data/EventManager.h"
#include "data/GameResManager.h"
#include "engine/NotificationCenter.h"
#include "net/BaseRequest.h"

namespace dispatchtest {

using Effects = std::vector<std::string>;

// The own player's base data answer (3) that the dispatch tests deliver.
inline wire::WireEncoder baseData()
{
    return wire::WireEncoder()
        .i32(101).i32(102).i32(7).str("Captain").i32(103).i32(104).i32(55).i32(-1).i32(105).str("me.png")
        .strings8({ "x.png" })
        .records32({ wire::WireEncoder().i32(3).i32(9) })
        .records32({})
        .i32(6)
        .byte(0);
}

// The current scene as the dispatcher reaches it.
class RecordingScreens : public DispatchScreens
{
public:
    explicit RecordingScreens(Effects& log) : m_log(log) {}
    void showView(int viewType, int seconds) override
    {
        m_log.push_back("view " + std::to_string(viewType) + " fade " + std::to_string(seconds));
        currentView = viewType;
    }
    bool hasCurrentScene() override { return hasScene; }
    bool isBackToLogin() override { return backToLogin; }
    void showNetErrorMsg() override { m_log.push_back("network error box"); }
    void showMessage(const std::string& text) override { m_log.push_back("notice " + text); }
    void loadEnd() override { m_log.push_back("busy indicator off"); }

    bool hasScene = true;
    bool backToLogin = true;
    int currentView = 0;

private:
    Effects& m_log;
};

class RecordingPlatform : public DispatchPlatform
{
public:
    explicit RecordingPlatform(Effects& log) : m_log(log) {}
    void setPaidOrder(const std::string& order, int result) override
    {
        m_log.push_back("paid order " + order + " " + std::to_string(result));
    }
    void setGooglePurchasePublicKey(const std::string& key) override { m_log.push_back("store key " + key); }
    std::string getChannelType() override { return channel; }
    void platfornRefreshToken(const std::string& token) override { m_log.push_back("token " + token); }
    void removeWebView() override { m_log.push_back("web view closed"); }

    std::string channel = "official";

private:
    Effects& m_log;
};

struct Delivered
{
    std::string name;
    intptr_t object;
    std::string held; // the probe's reading while the notification was delivered
};

class DispatchFixture : public ViewTestFixture
{
protected:
    using Probe = std::function<std::string(DataManager&)>;

    void SetUp() override
    {
        ViewTestFixture::SetUp();
        EventManager* events = EventManager::GetInstance();
        events->setScreens(&screens);
        events->setPlatform(&platform);
        events->setDelegate(nullptr);
        requests.onSend = [this](BaseRequest& request) {
            effects.push_back("request " + std::to_string(request.GetPackageTypeID()));
        };
        requests.install();
        engine::NotificationCenter::shared().setPostRecorder([this](const std::string& name, engine::Ref* object) {
            delivered.push_back({ name, engine::intFromObject(object), probe ? probe(*DataManager::GetInstance()) : "" });
        });
    }

    void TearDown() override
    {
        engine::NotificationCenter::shared().setPostRecorder(nullptr);
        EventManager* events = EventManager::GetInstance();
        events->setScreens(nullptr);
        events->setPlatform(nullptr);
        events->setDelegate(nullptr);
        resetStores();
        ViewTestFixture::TearDown();
    }

    // Parses a body as the answer with this id and hands it to the dispatcher.
    static void deliver(int id, const wire::WireEncoder& body) { msgtest::deliver(id, body); }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Delivered& d : delivered) {
            out.push_back(d.name);
        }
        return out;
    }

    Effects effects;
    RecordingSink requests;
    RecordingScreens screens { effects };
    RecordingPlatform platform { effects };
    std::vector<Delivered> delivered;
    Probe probe;
};

} // namespace dispatchtest
