/*
 * Runs the loading screen from the table download to the home view. Entering starts a tick and the
 * download; its notification parses the tables, checks network, server state and version, then
 * connects and logs in, as a new guest if no account is stored. Answers mark flags, the tick turns
 * flags into points on m_target, and the shown value follows one step per tick. Reaching the
 * maximum opens the home view; a failed connection or a target that stops rising stops the tick
 * and shows a message.
 */
#include "framework/LoadLayer.h"

#include <cctype>

#include "data/AppSettings.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/GameResManager.h"
#include "data/HXmlParse.h"
#include "data/Notifications.h"
#include "data/SynDatamanager.h"
#include "data/ViewType.h"
#include "engine/Director.h"
#include "engine/FileAccess.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/LoadingBar.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/NotificationCenter.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/StartupLinks.h"
#include "framework/ViewManager.h"
#include "net/AccountMessages.h"
#include "net/CardMessages.h"
#include "net/ConnManager.h"
#include "net/HallMessages.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"
#include "widgets/BaseScene.h"

// Entry i is observed by handler i in enter, which marks flag i + 1, because flag 0 belongs to the
// login. A new answer needs its entry, handler and flag number added together.
const std::array<const char*, LoadLayer::kAnswerFlags - 1> LoadLayer::kCountedAnswers = {
    notify::EVENT_ACK_UPDATE_PRIVATE_INFO,
    notify::EVENT_ACK_UPDATE_BASE_INFO,
    notify::EVENT_ACK_LOGIN_AWARD,
    notify::EVENT_ACK_USER_MASTER_DETAIL,
    notify::EVENT_ACK_USER_CURRENT_TASK,
    notify::EVENT_ACK_USER_ONLINE_TIME,
    notify::EVENT_ACK_USER_EXCHANGE_RATE,
    notify::EVENT_ACK_USER_BUILD_INFO,
    notify::EVENT_ACK_USER_CARD_DEVELOP_INFO,
    notify::EVENT_ACK_PRELOAD_DATA,
};

namespace {

// The nine data tables on the table host, in reading order (table i is text table type 1000 + i).
const char* const kTableFiles[] = { "bi.png", "bt.png", "ct.png", "ci.png", "hi.png", "ii.png", "li.png", "si.png",
    "vip.png" };

// Answer flag states.
constexpr int kNotArrived = 0;
// Callbacks set this state and the next tick turns it into kCounted, so an arrival gives its
// points once.
constexpr int kArrived = 1;
constexpr int kCounted = 2;
// Flags 1..6 count only their first arrival.
constexpr int kLastOnceFlag = 6;

// Passing mark for an established connection: the tick that sets it raises it to kConnectionPoints
// at once.
constexpr int kConnectedTarget = 10;
constexpr int kConnectionPoints = 20;
constexpr int kLoginPoints = 20;
// With one arrival of each answer the target reaches 20 for the connection + 20 for the login + 10
// * 10 = 140.
constexpr int kAnswerPoints = 10;

constexpr float kMusicVolume = 0.25f;
constexpr int kLoadingMusic = 0;
constexpr int kDoneEffect = 4;
constexpr int kBarStartPercent = 7;
// Below this the bar keeps the 7 percent it was given in init.
constexpr int kBarMinShownPercent = 8;
const engine::Size kBarSize(695, 21);
constexpr float kParticleScale = 0.4f;
constexpr float kParticleScaleX = 0.3f;
// The left edge lies half a width from the middle and the bar starts 7 percent in, so the particle
// starts 0.5 - 0.07 = 0.43 widths to the left.
constexpr float kParticleStartShift = 0.43f;
constexpr float kParticleLead = 10;
const engine::Point kParticleAnchor(0.2f, 0.5f);
const char* const kTipFont = "黑体";
constexpr float kTipFontSize = 18;
constexpr float kTipWidth = 650;
// With the tutorials switched off every player starts past both of them.
constexpr int kTutorialsDone = 123;

engine::NotificationCenter& centre()
{
    return engine::NotificationCenter::shared();
}

// May be null, so the callers test it before showing a message.
BaseScene* currentScene()
{
    return ViewManager::GetInstance()->getCurrentView();
}

// Each login or guest request gets its own new block, filled byte by byte.
SessionKeyBlock freshKeyBlock()
{
    SessionKeyBlock block {};
    for (uint8_t& byte : block) {
        byte = static_cast<uint8_t>(FuncHelper::getRandom(256));
    }
    return block;
}

// A link that was not set gives an empty text; calling an empty std::function would throw.
std::string linkText(const std::function<std::string()>& link)
{
    return link ? link() : std::string();
}

} // namespace

LoadLayer* LoadLayer::create()
{
    return engine::make<LoadLayer>();
}

// Missing pictures, layout or widgets are tolerated: the steps that need them are skipped and
// loading goes on without them.
bool LoadLayer::init()
{
    if (engine::Sprite* background = engine::Sprite::create("ui/loading.png")) {
        background->setAnchorPoint(engine::Point(0, 0));
        background->setPosition(engine::Point(0, 0));
        addChild(background, 0, kBackgroundTag);
    }
    m_widgetRoot = engine::WidgetGroup::create();
    addChild(m_widgetRoot);
    engine::Widget* root = engine::LayoutReader::load("ui/load.json");
    if (root != nullptr) {
        root->setPosition(engine::Point(0, 0));
        m_widgetRoot->addWidget(root);
        // The panel may be the layout's root itself or a widget below it.
        engine::Widget* panel = root->getName() == "Panel" ? root : root->findByName("Panel");
        if (panel != nullptr) {
            m_progressBar = panel->findAs<engine::LoadingBar>("imgProcess");
        }
        m_progressBg = root->findByName("imgProcessBg");
    } else {
        ENGINE_WARN("loading screen: ui/load.json did not load");
    }
    if (m_progressBar != nullptr) {
        m_progressBar->setNineSlice(true);
        m_progressBar->setContentSize(kBarSize);
        m_progressBar->setPercent(kBarStartPercent);
    }

    if (engine::ParticleEmitter* particle = engine::ParticleEmitter::create("Animation/load/loading.plist")) {
        particle->setAnchorPoint(kParticleAnchor);
        particle->setScale(kParticleScale);
        particle->setScaleX(kParticleScaleX);
        addChild(particle, 0, kParticleTag);
        if (m_progressBar != nullptr) {
            const engine::Point bar = m_progressBar->worldPosition();
            const float bgWidth = m_progressBg != nullptr ? m_progressBg->getContentSize().width : 0;
            placeParticle(bar.x - kParticleStartShift * bgWidth, bar.y);
        }
    }

    DataManager* data = DataManager::GetInstance();
    // With no tips there is nothing to draw from.
    std::string tip;
    if (root != nullptr && FuncHelper::getRandomLoadingTip(tip)) {
        engine::Widget* tipLabel = root->findByName("txtTip");
        if (tipLabel != nullptr) {
            // The position is read before the widget leaves its parent, since its place on the
            // screen depends on the parents. The new label then takes over that spot.
            const engine::Point at = tipLabel->worldPosition();
            tipLabel->removeFromParent();
            engine::Label* label = engine::Label::create(tip, kTipFont, kTipFontSize,
                engine::Size(kTipWidth, 0), engine::HorizontalAlignment::Center, engine::VerticalAlignment::Center);
            if (label != nullptr) {
                label->setColor(engine::Color3B(255, 255, 255));
                label->setPosition(at);
                addChild(label);
                m_tipLabel = label;
            }
        }
    }
    if (root != nullptr) {
        const std::string* notice = data->UiTexts.find("staticnoticeweibo");
        auto* noticeLabel = root->findAs<engine::LabelWidget>("txNotice");
        if (notice != nullptr && noticeLabel != nullptr) {
            noticeLabel->setText(*notice);
        }
    }

    setValue(m_target);
    MusicManager::GetInstance()->setMusicVolume(kMusicVolume);
    // The links are optional functions, so each is tested before it is called.
    if (StartupLinks::links().checkPortraitCache) {
        StartupLinks::links().checkPortraitCache();
    }
    return true;
}

// Takes world coordinates and converts them to this layer's own. Does nothing once the particle
// has been removed.
void LoadLayer::placeParticle(float x, float y)
{
    if (engine::Node* particle = getChildByTag(kParticleTag)) {
        particle->setPosition(convertToNodeSpace(engine::Point(x, y)));
    }
}

void LoadLayer::enter()
{
    engine::Layer::enter();
    setTouchEnabled(true);
    centre().addObserver(this, callfuncO_selector(LoadLayer::UserTempCallBack), notify::EVENT_ACK_USER_TEMP);
    centre().addObserver(this, callfuncO_selector(LoadLayer::LoginCallBack), notify::EVENT_ACK_LOGIN_ACK);
    static const engine::SEL_CallFuncO kHandlers[] = {
        callfuncO_selector(LoadLayer::UpdatePrivateCallBack),
        callfuncO_selector(LoadLayer::UpdateBaseInfoCallBack),
        callfuncO_selector(LoadLayer::LoginAwardCallBack),
        callfuncO_selector(LoadLayer::UserMasterDetailCallBack),
        callfuncO_selector(LoadLayer::UserCurrentTaskCallBack),
        callfuncO_selector(LoadLayer::UserOnlineCallBack),
        callfuncO_selector(LoadLayer::onExchangeRateCallBack),
        callfuncO_selector(LoadLayer::onGetBuildInfoCallBack),
        callfuncO_selector(LoadLayer::onGetCardsInfoCallBack),
        callfuncO_selector(LoadLayer::onPreLoadDataCallBack),
    };
    // Observers are in place before downloadGameRes runs, so even a download that ends at once
    // finds its handler.
    for (size_t i = 0; i < kCountedAnswers.size(); ++i) {
        centre().addObserver(this, kHandlers[i], kCountedAnswers[i]);
    }
    centre().addObserver(
        this, callfuncO_selector(LoadLayer::onDownloadGmaeResCallBack), notify::EVENT_ACK_DOWNLOAD_RES);
    schedule(schedule_selector(LoadLayer::startLoad), kTickInterval);

    downloadGameRes();

    const std::string* guide = DataManager::GetInstance()->ChannelConfig.find("guideopen");
    // A missing setting leaves the tutorial progress alone; a value other than "1" moves it past
    // both tutorials.
    if (guide != nullptr && *guide != "1") {
        FuncHelper::setGuideIndex(FuncHelper::kFirstGameGuide, kTutorialsDone);
    }
}

// The bar pointers refer to widgets below m_widgetRoot, so they are cleared together with it;
// setValue then skips the drawing. Removing the observers keeps later answers from reaching a
// layer that has left the screen.
void LoadLayer::exit()
{
    stopTick();
    if (m_widgetRoot != nullptr) {
        m_widgetRoot->unscheduleUpdate();
        m_widgetRoot->removeFromParent();
        m_widgetRoot = nullptr;
        m_progressBar = nullptr;
        m_progressBg = nullptr;
    }
    centre().removeAllObservers(this);
    engine::Layer::exit();
    ViewManager::GetInstance()->clearResource();
}

// ---------------------------------------------------------------- progress

bool LoadLayer::isTicking() const
{
    return isScheduled(schedule_selector(LoadLayer::startLoad));
}

void LoadLayer::stopTick()
{
    unschedule(schedule_selector(LoadLayer::startLoad));
}

// One tick first settles the connection, then counts new answers, moves the bar and last checks
// for a stall. The points must be added before the stall check, or an answer would be noticed a
// tick late.
void LoadLayer::startLoad(float)
{
    engine::Director::shared().markForRedraw();

    // The connection result is polled while no points have been gained. m_connectStarted keeps the
    // tick from reading a result before a connect was begun.
    if (m_target == 0 && m_connectStarted) {
        const int result = ConnManager::GetInstance()->getConnError();
        if (result == 0) {
            m_target = kConnectedTarget;
        } else if (result != ConnManager::kPendingResult) {
            ENGINE_WARN("loading screen: no connection to the game server (error %d)", result);
            forgetServerAddress();
            stopTick();
            if (BaseScene* scene = currentScene()) {
                scene->showConnectFailedMsg();
            }
            return;
        }
    }
    if (m_target == kConnectedTarget) {
        m_target = kConnectionPoints;
    }

    for (int i = 0; i < kAnswerFlags; ++i) {
        if (m_flags[i] == kArrived) {
            m_flags[i] = kCounted;
            // If the login and two other answers arrive between ticks, a target of 20 becomes 20 +
            // 20 + 10 + 10 = 60, and the bar needs 40 ticks to catch up.
            m_target += i == 0 ? kLoginPoints : kAnswerPoints;
        }
    }

    // The stall check looks at this tick's own rise: the target only moves inside the tick, so the
    // previous target is the one the last tick ended with.
    const bool rose = m_target > m_previousTarget;
    setValue(m_target);
    m_previousTarget = m_target;
    if (rose) {
        // The count covers ticks in a row without new points, even while the bar is still climbing
        // towards the target.
        m_stallCount = 0;
    } else if (++m_stallCount >= kStallTicks) {
        m_stallCount = 0;
        // Once points have been gained the host has proved reachable, so its stored address is
        // kept.
        if (m_target == 0 && m_connectStarted) {
            forgetServerAddress(); // the connect never finished
        }
        stopTick();
        if (BaseScene* scene = currentScene()) {
            scene->showConnectFailedMsg();
        }
    }
}

// Moves the shown value at most one step per call, so jumps of the target appear as a steady
// climb. Calls do nothing when the target is already shown or loading has finished.
void LoadLayer::setValue(int target)
{
    if (m_finished || m_shown == target) {
        return;
    }
    if (m_shown < target) {
        ++m_shown;
    }
    // The target may exceed the maximum; the clamp keeps the shown value, and so the percentage,
    // in range.
    m_shown = std::max(kProgressMin, std::min(kProgressMax, m_shown));

    const int percent = (m_shown - kProgressMin) * 100 / (kProgressMax - kProgressMin);
    if (percent >= kBarMinShownPercent && percent <= 100 && m_progressBar != nullptr) {
        m_progressBar->setPercent(percent);
        const engine::Point bar = m_progressBar->worldPosition();
        const float bgWidth = m_progressBg != nullptr ? m_progressBg->getContentSize().width : 0;
        // Moves the particle from the left edge to the bar's tip plus a small lead. At 50 percent
        // the two width terms cancel and it stands at bar.x + 10.
        placeParticle(bar.x - bgWidth / 2 + percent * bgWidth / 100 + kParticleLead, bar.y);
    }

    if (m_shown == kProgressMax) {
        // Set first, so later calls return at once and the hall request and the view change happen
        // a single time.
        m_finished = true;
        removeChildByTag(kParticleTag);
        MusicManager::GetInstance()->playEffect(kDoneEffect);
        stopTick();
        HallTypeListRequest hallTypes;
        RequestSink::send(hallTypes);
        ViewManager::GetInstance()->showViewbyName(kViewHome, kFadeSeconds);
        // The diamond offers are requested when none or just one is held.
        if (DataManager::GetInstance()->diamondOffers.size() < 2) {
            GameResManager::getInstance()->getShopDiamondData();
        }
    }
}

// ---------------------------------------------------------------- tables and checks

void LoadLayer::downloadGameRes()
{
    const std::string* host = DataManager::GetInstance()->ServerConfig.find("cu");
    if (host == nullptr) {
        ENGINE_WARN("loading screen: the configuration names no table host");
        return;
    }
    std::vector<std::string> urls;
    for (const char* file : kTableFiles) {
        urls.push_back("http://" + *host + "/" + file);
    }
    if (StartupLinks::links().downloadTables) {
        StartupLinks::links().downloadTables(urls);
    }
}

void LoadLayer::onDownloadGmaeResCallBack(engine::Ref*)
{
    const std::string& folder = engine::FileAccess::shared().writableFolder();
    // The type counts up with the position in kTableFiles, so moving or inserting a file there
    // changes the type of every table after it.
    int type = HXmlParse::kBuildInfoTable;
    for (const char* file : kTableFiles) {
        // Folder and file name are joined without a separator, so the folder text has to end in
        // one.
        HXmlParse::parserTxt(type++, (folder + file).c_str());
    }
    // The login starts after the parsing, so its answers find the tables already read.
    checkAccountAndLogin();
}

bool LoadLayer::isServerNormal()
{
    const std::string* state = DataManager::GetInstance()->ServerConfig.find("st");
    // A missing state counts as not normal and stops the login.
    return state != nullptr && *state == "1";
}

bool LoadLayer::isUpdateVision()
{
    const std::string* version = DataManager::GetInstance()->ServerConfig.find("v");
    // A missing version, or one equal to the known one, asks for no update.
    return version != nullptr && version->compare(kNewestKnownVersion) > 0;
}

// Checks in a fixed order and shows one message for the first failure. These returns come before
// m_connectStarted is set, so the tick does not ask for a connection result.
void LoadLayer::checkAccountAndLogin()
{
    DataManager* data = DataManager::GetInstance();
    BaseScene* scene = currentScene();
    // Without a link to ask, the network counts as available; data->networkOk must be true in
    // either case.
    const bool network = !StartupLinks::links().networkAvailable || StartupLinks::links().networkAvailable();
    if (!data->networkOk || !network) {
        if (scene != nullptr) {
            scene->showNetErrorMsg();
        }
        return;
    }
    if (!isServerNormal()) {
        if (scene != nullptr) {
            scene->showServerUpdateMsg();
        }
        return;
    }
    if (isUpdateVision()) {
        if (scene != nullptr) {
            scene->showGameUpdateMsg();
        }
        return;
    }
    // Read again from storage on each attempt, and before initServerIp, which chooses a server if
    // the address is empty.
    m_serverAddress = FuncHelper::getPlayerData(FuncHelper::kServerAddress);
    m_account = FuncHelper::getPlayerData(FuncHelper::kAccount);
    m_password = FuncHelper::getPlayerData(FuncHelper::kPassword);
    EventManager::GetInstance()->startProcess();
    initServerIp();
    // Both parts are needed; with either one missing a guest is registered instead.
    if (!m_account.empty() && !m_password.empty()) {
        preLogin();
    } else {
        regeste();
    }
}

// Accepts letters, digits, dashes and dots, so a port, path or space is refused. "a-b.c" passes,
// while "a..b", "a.-b" and "a-.b" do not.
bool LoadLayer::isPlainHost(const std::string& host)
{
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-' || host.back() == '.') {
        return false;
    }
    for (size_t i = 0; i < host.size(); ++i) {
        // Passing a negative char to isalnum is undefined, hence the cast.
        const unsigned char c = static_cast<unsigned char>(host[i]);
        if (!(std::isalnum(c) || c == '-' || c == '.')) {
            return false;
        }
        // The first and last characters are known not to be dots, so a dot has a neighbour on both
        // sides and i - 1 and i + 1 stay inside the text.
        if (c == '.' && (host[i + 1] == '.' || host[i + 1] == '-' || host[i - 1] == '-')) {
            return false;
        }
    }
    return true;
}

// A stored address wins over the list. Otherwise the built-in default is set first and replaced if
// the list's first entry is usable, so a bad list still leaves a server to try.
void LoadLayer::initServerIp()
{
    if (m_serverAddress.empty()) {
        m_serverName = kDefaultServerName;
        m_serverAddress = AppSettings::shared().defaultGameServerHost;
        const std::vector<std::string>& servers = DataManager::GetInstance()->getServerList();
        if (!servers.empty()) {
            // An entry such as "S1-a.b" gives the name "S1" and the address "a.b". Both are
            // replaced together, so name and address stay a pair.
            const std::vector<std::string> parts = FuncHelper::split(servers.front(), "-");
            if (parts.size() >= 2 && isPlainHost(parts[1])) {
                m_serverName = parts[0];
                m_serverAddress = parts[1];
            } else if (parts.size() >= 2) {
                ENGINE_WARN("loading screen: the first server of the list has no usable address");
            }
        }
    }
    FuncHelper::setPlayerData(FuncHelper::kServerAddress, m_serverAddress);
}

// Clears the stored address but not m_serverAddress; the next checkAccountAndLogin reads storage
// again and finds it empty.
void LoadLayer::forgetServerAddress()
{
    // The next session chooses from the configuration's list again instead of a host that fails.
    FuncHelper::removePlayerData(FuncHelper::kServerAddress);
}

// A false result from ConnectServer is handled at once; the outcome of a connect that did start is
// polled by startLoad.
void LoadLayer::preLogin()
{
    if (!ConnManager::GetInstance()->ConnectServer(m_serverAddress, AppSettings::shared().gameServerPort)) {
        forgetServerAddress();
        if (BaseScene* scene = currentScene()) {
            scene->showConnectFailedMsg();
        }
        return;
    }
    m_connectStarted = true;
    UserLogin();
}

void LoadLayer::UserLogin()
{
    LoginRequest request;
    request.keyBlock = freshKeyBlock();
    // Account and password come from storage, not from m_account and m_password, because after a
    // guest registration those still hold what was read before it.
    request.loginText = LoginRequest::makeLoginText(FuncHelper::getPlayerData(FuncHelper::kAccount),
        FuncHelper::getPlayerData(FuncHelper::kPassword), linkText(StartupLinks::links().deviceToken),
        linkText(StartupLinks::links().deviceName));
    ConnManager* conn = ConnManager::GetInstance();
    RequestSink::send(request);
    // The key block goes out inside the request first and is handed to the connection afterwards;
    // keep this order, here and in regeste.
    conn->setSocketKey(request.keyBlock.data());
}

// Connects and asks for a guest account. The answer reaches UserTempCallBack, which logs in over
// the same connection without connecting again.
void LoadLayer::regeste()
{
    ConnManager* conn = ConnManager::GetInstance();
    if (!conn->ConnectServer(m_serverAddress, AppSettings::shared().gameServerPort)) {
        forgetServerAddress();
        if (BaseScene* scene = currentScene()) {
            scene->showConnectFailedMsg();
        }
        return;
    }
    m_connectStarted = true;
    UserTempRequest request;
    request.registrationCode = AppSettings::shared().guestRegistrationCode;
    request.channelParam = linkText(StartupLinks::links().deviceChannelParam);
    request.keyBlock = freshKeyBlock();
    RequestSink::send(request);
    conn->setSocketKey(request.keyBlock.data());
    FuncHelper::setPlayerData(FuncHelper::kServerAddress, m_serverAddress);
}

// The two answers mark flags 7 and 9; without these requests their points would be missing from
// the target.
void LoadLayer::exchangeRate()
{
    ExchangeRateRequest rates;
    RequestSink::send(rates);
    // The card research answer is counted here too, and nothing else asks for it after a login.
    UserCardDevelopInfoRequest research;
    RequestSink::send(research);
}

// ---------------------------------------------------------------- answers

void LoadLayer::UserTempCallBack(engine::Ref*)
{
    DataManager::GetInstance()->newGuest = true;
    // Makes a second request with a new key block, which replaces the one from the registration.
    UserLogin();
}

void LoadLayer::LoginCallBack(engine::Ref*)
{
    DataManager* data = DataManager::GetInstance();
    if (data->loginResult != 1) {
        // The tick stops while the login window is up, so the stall check cannot put a connection
        // message over it.
        stopTick();
        if (BaseScene* scene = currentScene()) {
            scene->showLoginWindow();
        }
        return;
    }
    // The points are added by the next tick, not here. The account data is filled in before the
    // requests and links below run.
    m_flags[0] = kArrived;
    data->self.account = FuncHelper::getPlayerData(FuncHelper::kAccount);
    data->self.password = FuncHelper::getPlayerData(FuncHelper::kPassword);
    data->self.nickname = FuncHelper::getPlayerData(FuncHelper::kNickname);
    exchangeRate();
    GameResManager::getInstance()->checkCardProduce();
    if (StartupLinks::links().afterLogin) {
        StartupLinks::links().afterLogin();
    }
    SynDatamanager::getInstance()->loadPreData();
}

// Flags 1 to 6 ignore repeats, while 7 to 10 can be marked again after they were counted. Two
// exchange rate answers in separate ticks add 20 points; two within one tick add 10.
void LoadLayer::markAnswer(int flag)
{
    if (flag <= kLastOnceFlag && m_flags[flag] != kNotArrived) {
        return;
    }
    m_flags[flag] = kArrived;
}

// The numbers must follow the order of kCountedAnswers and stay between 1 and kAnswerFlags - 1,
// since they index m_flags directly.
void LoadLayer::UpdatePrivateCallBack(engine::Ref*) { markAnswer(1); }
void LoadLayer::UpdateBaseInfoCallBack(engine::Ref*) { markAnswer(2); }
void LoadLayer::LoginAwardCallBack(engine::Ref*) { markAnswer(3); }
void LoadLayer::UserMasterDetailCallBack(engine::Ref*) { markAnswer(4); }
void LoadLayer::UserCurrentTaskCallBack(engine::Ref*) { markAnswer(5); }
void LoadLayer::UserOnlineCallBack(engine::Ref*) { markAnswer(6); }
void LoadLayer::onExchangeRateCallBack(engine::Ref*) { markAnswer(7); }
void LoadLayer::onGetBuildInfoCallBack(engine::Ref*) { markAnswer(8); }
void LoadLayer::onGetCardsInfoCallBack(engine::Ref*) { markAnswer(9); }
void LoadLayer::onPreLoadDataCallBack(engine::Ref*) { markAnswer(10); }
