/*
 * Reads the packaged configuration files, then downloads the server configuration on entry and, on
 * channels without store login, again after a delay. Both downloads run through httpProcess and
 * onConfigAnswer: m_enteringDownload tells them apart, and m_configRequest holds the id of the one
 * answer still wanted. The first answer leads to decideChannel whether or not it succeeded, while
 * the second opens the loading view only on success.
 */
#include "framework/LogoLayer.h"

#include <vector>

#include "data/AppSettings.h"
#include "data/DataManager.h"
#include "data/HXmlParse.h"
#include "data/ViewType.h"
#include "engine/Application.h"
#include "engine/ImageMenuItem.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/UserDefaults.h"
#include "engine/WebClient.h"
#include "framework/FuncHelper.h"
#include "framework/PlatformManager.h"
#include "framework/StartupLinks.h"
#include "framework/ViewManager.h"
#include "widgets/BaseScene.h"

namespace {

// Configuration file types of the reader.
constexpr int kUiTextsType = 1;
constexpr int kServerConfigType = 2;
constexpr int kGuideTextsType = 3;
constexpr int kChannelConfigType = 4;

const engine::Point kStartButtonPosition(480, 100);

} // namespace

LogoLayer* LogoLayer::create()
{
    return engine::make<LogoLayer>();
}

bool LogoLayer::init()
{
    DataManager* data = DataManager::GetInstance();
    const engine::Application* app = engine::Application::current();
    data->languageIndex = app != nullptr ? app->languageCode() : engine::Application::kLanguageEnglish;

    HXmlParse::parserWithFile(kUiTextsType, FuncHelper::getLanguageModalPath("pic1.png").c_str());
    HXmlParse::parserWithFile(kGuideTextsType, FuncHelper::getLanguageModalPath("pic3.png").c_str());
    HXmlParse::parserWithFile(kChannelConfigType, FuncHelper::getLanguageModalPath("pic7.png").c_str());
    if (StartupLinks::links().platformInit) {
        StartupLinks::links().platformInit();
    }
    HXmlParse::parserTxt(HXmlParse::kLoadingTipTable, FuncHelper::getLanguageModalPath("pic6.png").c_str());
    HXmlParse::parserTxt(HXmlParse::kGreetingTable, FuncHelper::getLanguageModalPath("pic2.png").c_str());
    return true;
}

void LogoLayer::enter()
{
    engine::Layer::enter();
    // The tag test keeps a repeated entry from stacking a second logo on the first.
    if (getChildByTag(kLogoTag) == nullptr) {
        if (engine::Sprite* logo = engine::Sprite::create("ui/logo.png")) {
            logo->setAnchorPoint(engine::Point(0, 0));
            logo->setPosition(engine::Point(0, 0));
            addChild(logo, 0, kLogoTag);
        }
    }
    // Must be set before the request goes out, because onConfigAnswer reads it to choose between
    // decideChannel and the loading view.
    m_enteringDownload = true;
    httpProcess();
}

void LogoLayer::decideChannel()
{
    const std::string channelName = PlatformManager::GetInstance()->getChannelType();
    if (PlatformManager::isStoreLoginChannel(channelName)) {
        // Entering again repeats the download and comes back here, so an existing button is kept
        // rather than doubled.
        if (m_startButton == nullptr) {
            engine::ImageMenuItem* item = engine::ImageMenuItem::create("ui/logo_anniu01.png", "ui/logo_anniu02.png",
                this, menu_selector(LogoLayer::enterPlatform));
            if (item != nullptr) {
                item->setPosition(kStartButtonPosition);
                engine::Menu* menu = engine::Menu::create({ item });
                menu->setPosition(engine::Point(0, 0));
                addChild(menu);
                m_startButton = item;
            }
        }
        engine::UserDefaults& store = engine::UserDefaults::shared();
        // With the key cleared, enterPlatform starts a platform login instead of going straight to
        // the loading view, until something sets the key again.
        store.setBool(kPlatformLoginKey, false);
        store.flush();
        // The text may stand anywhere in the channel name. Such a channel gets its platform login
        // at once, and the button stays for another try.
        if (channelName.find("oppo") != std::string::npos) {
            enterPlatform(nullptr);
        }
    } else {
        scheduleOnce(schedule_selector(LogoLayer::enterGame), kEnterGameDelay);
    }
}

void LogoLayer::exit()
{
    // An answer arriving after the screen has gone belongs to nobody.
    m_configRequest = 0;
    engine::Layer::exit();
    ViewManager::GetInstance()->clearResource();
}

std::string& LogoLayer::configBuffer()
{
    static std::string buffer;
    return buffer;
}

bool LogoLayer::write_data(const char* data, size_t size)
{
    std::string& buffer = configBuffer();
    // Comparing with the room left avoids an overflowing sum, and the room cannot go below zero
    // because this is the only place that appends. With 2,900 bytes held, 100 more fit and 101 are
    // refused, leaving the buffer as it was.
    if (size > kConfigBufferBytes - buffer.size()) {
        return false;
    }
    buffer.append(data, size);
    return true;
}

void LogoLayer::httpProcess()
{
    DataManager* data = DataManager::GetInstance();
    const std::string* configured = data->ChannelConfig.find("domainname");
    // A channel file without this key falls back to the address from the application settings.
    const std::string url = configured != nullptr ? *configured : AppSettings::shared().defaultConfigUrl;
    engine::WebLimits limits;
    limits.timeoutSeconds = kConfigTimeoutSeconds;
    limits.maxBodyBytes = kConfigBufferBytes;
    // Replacing the id is what abandons an earlier download: its answer no longer matches in
    // onConfigAnswer.
    m_configRequest = engine::WebClient::shared().get(
        url, "remoteconfig", this, webresponse_selector(LogoLayer::onConfigAnswer), limits);
}

bool LogoLayer::readConfigAnswer(const engine::WebResponse& response)
{
    // The buffer is static and outlives the layer, so bytes left from an earlier answer would end
    // up in front of this one. It is empty again on every return.
    configBuffer().clear();
    if (!response.succeeded || response.status != 200) {
        ENGINE_WARN("remote configuration: download failed (status %ld)", response.status);
        return false;
    }
    if (!write_data(reinterpret_cast<const char*>(response.body.data()), response.body.size())) {
        ENGINE_WARN("remote configuration: longer than %zu bytes", kConfigBufferBytes);
        configBuffer().clear();
        return false;
    }
    HXmlParse* parsed = HXmlParse::parserWithString(kServerConfigType, configBuffer());
    configBuffer().clear();
    if (parsed == nullptr) {
        ENGINE_WARN("remote configuration: not a configuration file");
        return false;
    }
    return true;
}

bool LogoLayer::isNetWork(const engine::WebResponse& response)
{
    const bool ok = readConfigAnswer(response);
    if (!ok) {
        // With no current view there is nowhere to show the box, and the failure is only returned.
        if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
            scene->showNetErrorMsg();
        }
    }
    return ok;
}

void LogoLayer::onConfigAnswer(const engine::WebResponse& response)
{
    // Drops stale answers: exit has zeroed the id, a newer request has replaced it, or the layer
    // is no longer running.
    if (m_configRequest == 0 || response.request.id != m_configRequest || !isRunning()) {
        return;
    }
    // Cleared before the answer is handled, so isDownloadingConfig already reports false while the
    // steps below run.
    m_configRequest = 0;
    // A failed download shows the network-error box; the box is never shown twice.
    const bool ok = isNetWork(response);
    DataManager::GetInstance()->networkOk = ok;
    // The channel is decided even after a failed first download, so the player still gets the
    // start button, or the timed download acts as a second try.
    if (m_enteringDownload) {
        m_enteringDownload = false;
        decideChannel();
        return;
    }
    if (ok) {
        ViewManager::GetInstance()->showViewbyName(kViewLoading, kFadeSeconds);
    }
}

void LogoLayer::enterGame(float)
{
    m_enteringDownload = false;
    httpProcess();
}

void LogoLayer::enterPlatform(engine::Ref*)
{
    if (engine::UserDefaults::shared().getBool(kPlatformLoginKey, false)) {
        ViewManager::GetInstance()->showViewbyName(kViewLoading, kFadeSeconds);
        return;
    }
    // Without a platform login hook a press has no effect.
    if (StartupLinks::links().platformLogin) {
        StartupLinks::links().platformLogin();
    }
}
