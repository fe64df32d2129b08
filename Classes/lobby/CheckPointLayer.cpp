/*
 * Runs the window of the selected stage: it shows the stage's texts and values, switches between a
 * tasks tab and a chart tab, and starts the fight. init builds the window from its layout and
 * empties the stored stage tasks; enter then subscribes to the answers and asks for the stage and
 * its tasks. The first task answer picks the opening tab, and the stage answer fills in the rank.
 * Asking for a fight can lead to the coin dialog, and the payment answer then decides whether the
 * room is requested again. The selected stage, the tasks and the pending purchase are shared
 * through DataManager.
 */
#include "lobby/CheckPointLayer.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteMenuItem.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/FontHepler.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "lobby/CheckPointAchiveLayer.h"
#include "lobby/CheckPointRankLayer.h"
#include "lobby/HallBuyCoinLayer.h"
#include "lobby/HallLayer.h"
#include "net/RequestSink.h"
#include "net/RoomMessages.h"
#include "net/StageMessages.h"
#include "net/TaskMessages.h"
#include "widgets/BaseScene.h"
#include "widgets/PlayerGuideLayer.h"
#include "widgets/Purchases.h"

#include <algorithm>

namespace {
const char* const kLayout = "ui/hall_point_detail.json";


const engine::Point kTasksTabAt(59, 135);
const engine::Point kChartTabAt(55, 133);
const engine::Color3B kGold(255, 215, 0);
constexpr float kDescriptionWidth = 873;
constexpr int kTextSize = 20;


void playClick()
{
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect, false);
}

BaseScene* currentScene()
{
    return ViewManager::GetInstance()->getCurrentView();
}

// Accepts both kinds of text widget. A null widget fails both casts, so callers can pass the
// result of findByName unchecked and an absent text is simply skipped.
void setText(engine::Widget* widget, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::LabelWidget*>(widget)) {
        label->setText(text);
    } else if (auto* atlas = dynamic_cast<engine::AtlasLabelWidget*>(widget)) {
        atlas->setStringValue(text);
    }
}
} // namespace

CheckPointLayer* CheckPointLayer::create()
{
    return engine::make<CheckPointLayer>();
}

// Puts a menu item where the layout's tab button stands and takes the button out. On failure it
// returns null and leaves `menu` untouched, so an item that is not null implies a menu that is not
// null; showTab relies on that pair.
engine::SpriteMenuItem* CheckPointLayer::replaceTabButton(
    const char* name, const char* normal, const char* selected, Tab tab, engine::Menu*& menu)
{
    engine::Widget* button = m_pRoot->findByName(name);
    engine::Sprite* normalPicture = engine::Sprite::create(normal);
    engine::Sprite* selectedPicture = engine::Sprite::create(selected);
    // The disabled picture is the selected one, because showTab disables the item of the open tab
    // and it should then look chosen.
    engine::Sprite* disabledPicture = engine::Sprite::create(selected);
    if (button == nullptr || normalPicture == nullptr) {
        ENGINE_WARN("%s: the tab %s cannot be made", kLayout, name);
        return nullptr;
    }
    engine::SpriteMenuItem* item = engine::SpriteMenuItem::create(normalPicture, selectedPicture, disabledPicture);
    item->setPosition(button->worldPosition());
    item->setCallback([this, tab](engine::MenuItem*) { showTab(tab, true); });
    menu = engine::Menu::create({ item }, kTabItemPriority);
    // The item carries the button's world position itself, so the menu must add no offset of its
    // own.
    menu->setPosition(engine::Point(0, 0));
    // In the touch group with the layout: the other tab stands behind the tab panel.
    m_pPanel->addChild(menu, kOtherTabZ);
    // Removed only now, after its position has been read for the item.
    if (engine::Widget* parent = button->parentWidget()) {
        parent->removeChildWidget(button);
    }
    return item;
}

bool CheckPointLayer::init()
{
    if (!initWithColor(engine::Color4B(10, 10, 10, 240))) {
        return false;
    }
    m_pRoot = engine::LayoutReader::load(kLayout);
    if (m_pRoot == nullptr) {
        return false;
    }
    m_pPanel->addWidget(m_pRoot);
    m_pPanel->setTouchPriority(kLayoutPriority);
    setCloseBtnShow(false);
    setDialogTouch(true);
    changePriorityWithMenu(kTouchPriority);

    engine::Widget* close = m_pRoot->findByName("btnClose");
    m_pFightRank = m_pRoot->findByName("btnFightRank");
    m_pChanllenge = m_pRoot->findByName("btnChanllenge");
    m_pBarRank = m_pRoot->findAs<engine::LabelWidget>("lbBarRank");
    m_pRank = m_pRoot->findAs<engine::AtlasLabelWidget>("lbRank");
    engine::Widget* description = m_pRoot->findByName("lbDescCon");
    // These widgets are used later without a null check, so the window refuses to open if one is
    // missing. The others are filled through setText, which tolerates their absence.
    if (close == nullptr || m_pFightRank == nullptr || m_pChanllenge == nullptr || m_pBarRank == nullptr
        || m_pRank == nullptr || description == nullptr) {
        ENGINE_WARN("%s lacks one of btnClose, btnFightRank, btnChanllenge, lbBarRank, lbRank, lbDescCon", kLayout);
        return false;
    }
    close->setEnabled(true);
    close->setVisible(true);
    close->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { closeWin(sender, event); };

    m_pTasksItem = replaceTabButton("btnListAchive", "ui/hall_chengjiu02.png", "ui/hall_chengjiu01.png", Tab::Tasks,
        m_pTasksMenu);
    m_pChartItem = replaceTabButton("btnDaRenLIst", "ui/hall_daoren02.png", "ui/hall_daren01.png", Tab::Chart,
        m_pChartMenu);

    m_pFightRank->onTouchEvent = [this](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            fightRank();
        }
    };
    m_pChanllenge->onTouchEvent = [this](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            toFight();
        }
    };

    DataManager* data = DataManager::GetInstance();
    // The id is kept for the life of the window, so its requests and tabs stay with this stage
    // even if the selection in the store changes.
    m_stageId = data->selectedStageId;
    setText(m_pRoot->findByName("lbBarDescTitle"), data->UiTexts.get("bardesctitle"));
    setText(m_pBarRank, data->UiTexts.get("barrank"));
    setText(m_pRoot->findByName("lbTotalHonor"), data->UiTexts.get("totalHonor"));
    setText(m_pRoot->findByName("lbBarHonor"), data->UiTexts.get("barHonor"));
    // A placeholder until the stage answer reaches initData.
    m_pRank->setStringValue("0");
    setText(m_pRoot->findByName("lbTotalHonorValue"), std::to_string(data->self.charm));
    auto honour = data->stageValues.find(m_stageId);
    // Without a stored value for this stage the layout's own text stays.
    if (honour != data->stageValues.end()) {
        setText(m_pRoot->findByName("lbBarHonorValue"), std::to_string(honour->second));
    }

    // The stage text wraps under its title.
    const engine::Point at = description->worldPosition();
    m_pDescription = engine::Label::create("", FontHepler::getLbFontName(), kTextSize,
        engine::Size(kDescriptionWidth, 0), engine::HorizontalAlignment::Left);
    // Anchored at its top left corner, so a longer text grows downwards from the place of the
    // widget it replaces.
    m_pDescription->setAnchorPoint(engine::Point(0, 1));
    m_pDescription->setPosition(at);
    m_pPanel->addChild(m_pDescription, 1);
    if (engine::Widget* parent = description->parentWidget()) {
        parent->removeChildWidget(description);
    }
    // The key is built from the stage id: stage 3 is looked up as "gateinfo3". Without an entry
    // the title is blanked and the description stays empty.
    if (HallGatesInfo* gate = data->gateInfos.get("gateinfo" + std::to_string(m_stageId))) {
        m_pDescription->setString(gate->getHallGateSubject());
        setText(m_pRoot->findByName("lbTitle"), gate->getHallGateName());
    } else {
        setText(m_pRoot->findByName("lbTitle"), "");
    }

    // Tasks of another stage never show here: the stage's own answer fills the lists again.
    data->stageTasks.clear();
    data->finishedStageTasks.clear();

    // A full-screen window: no pop-in.
    setMaskAndPopIn(false);
    return true;
}

engine::Rect CheckPointLayer::getGuideRect() const
{
    return PlayerGuideLayer::widgetRect(m_pFightRank);
}

void CheckPointLayer::enter()
{
    BaseModalLayer::enter();
    // Observers are added before the requests are sent, so that no answer can slip past them.
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, callfuncO_selector(CheckPointLayer::onCoinNotEnough), notify::EVENT_ACK_RETURN_AND_MESSAGE_ROOM);
    centre.addObserver(this, callfuncO_selector(CheckPointLayer::onBuyCoinCallBack), notify::EVENT_ACK_USER_PAY_MONEY);
    centre.addObserver(this, callfuncO_selector(CheckPointLayer::initData), notify::EVENT_ACK_STAGE_IN);
    UserStageInRequest stageIn;
    stageIn.stageId = m_stageId;
    RequestSink::send(stageIn);
    // The opening tab is chosen automatically only while none has been shown. If the window enters
    // again later, the tab the player had open stays.
    if (m_tab == Tab::None) {
        centre.addObserver(this, callfuncO_selector(CheckPointLayer::selectTab), notify::EVENT_ACK_USER_CURRENT_TASK);
    }
    UserStageTaskRequest tasks;
    tasks.stageId = m_stageId;
    RequestSink::send(tasks);
    ViewManager::GetInstance()->loadStart(true, kBusySeconds);
}

void CheckPointLayer::exit()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseModalLayer::exit();
}

// Handles the stage answer. A rank of 1 or more is shown as a number, such as "3" for 3; anything
// lower hides the number and puts a gold text in its place.
void CheckPointLayer::initData(engine::Ref*)
{
    DataManager* data = DataManager::GetInstance();
    m_pBarRank->setText(data->UiTexts.get("barrank"));
    engine::Widget* holder = m_pRank->parentWidget();
    if (holder != nullptr) {
        // The answer can come more than once, so the text left by an earlier one is removed first;
        // otherwise texts would pile up, or stay beside a number.
        while (engine::Node* old = holder->getChildByTag(kNotInRankTag)) {
            holder->removeChild(old, true);
        }
    }
    if (data->ownStageRank >= 1) {
        m_pRank->setVisible(true);
        m_pRank->setStringValue(std::to_string(data->ownStageRank));
        return;
    }
    m_pRank->setVisible(false);
    engine::Label* notInRank = engine::Label::create(data->UiTexts.get("notinrank"), FontHepler::getLbFontName(), kTextSize);
    notInRank->setColor(kGold);
    notInRank->setAnchorPoint(engine::Point(0, 0.5f));
    notInRank->setPosition(m_pRank->getPosition());
    // The text joins the parent of the rank number, because the position copied above is relative
    // to that parent.
    if (holder != nullptr) {
        holder->addNode(notInRank, m_pRank->getZOrder(), kNotInRankTag);
    }
}

// Runs once, on the first task answer. It unsubscribes first, since the same event also follows
// later task requests and would pull the player back from a tab chosen by hand.
void CheckPointLayer::selectTab(engine::Ref*)
{
    engine::NotificationCenter::shared().removeObserver(this, notify::EVENT_ACK_USER_CURRENT_TASK);
    const std::vector<PackageTask> tasks = CheckPointAchiveLayer::tasksOfStage(m_stageId);
    // all_of is true for an empty range, hence the separate check: no tasks opens the tasks tab,
    // two claimed tasks open the chart, and one claimed with one running opens the tasks tab.
    const bool allClaimed = !tasks.empty()
        && std::all_of(tasks.begin(), tasks.end(),
            [](const PackageTask& task) { return task.state == PackageTask::kStateClaimed; });
    showTab(allClaimed ? Tab::Chart : Tab::Tasks, false);
}

// Builds the content of the tab anew on each call, then brings the tab items and the fight buttons
// in line with it. `touched` only decides whether the click sound plays.
void CheckPointLayer::showTab(Tab tab, bool touched)
{
    if (touched) {
        playClick();
    }
    // The old content goes before the new one takes the same tag, so the panel holds one tab
    // content at a time.
    m_pPanel->removeChildByTag(kTabTag, true);
    engine::Node* content = nullptr;
    if (tab == Tab::Tasks) {
        content = CheckPointAchiveLayer::create(m_stageId);
        if (content != nullptr) {
            content->setPosition(kTasksTabAt);
        }
    } else {
        content = CheckPointRankLayer::create(m_stageId);
        if (content != nullptr) {
            content->setPosition(kChartTabAt);
        }
    }
    m_tab = tab;
    if (content != nullptr) {
        m_pPanel->addChild(content, 0, kTabTag);
    }
    const bool tasks = tab == Tab::Tasks;
    engine::SpriteMenuItem* chosen = tasks ? m_pTasksItem : m_pChartItem;
    engine::SpriteMenuItem* other = tasks ? m_pChartItem : m_pTasksItem;
    engine::Menu* chosenMenu = tasks ? m_pTasksMenu : m_pChartMenu;
    engine::Menu* otherMenu = tasks ? m_pChartMenu : m_pTasksMenu;
    // The open tab's item is disabled so that a tap cannot rebuild it, and its menu changes depth
    // to stand out from the other. Either item may be null if its button could not be made.
    if (chosen != nullptr) {
        chosen->setEnabled(false);
        chosenMenu->setZOrder(kChosenTabZ);
    }
    if (other != nullptr) {
        other->setEnabled(true);
        otherMenu->setZOrder(kOtherTabZ);
    }
    // Each tab has its own fight button: btnChanllenge belongs to the tasks and btnFightRank to
    // the chart. Both end up in fight().
    m_pChanllenge->setEnabled(tasks);
    m_pChanllenge->setVisible(tasks);
    m_pFightRank->setEnabled(!tasks);
    m_pFightRank->setVisible(!tasks);
}

void CheckPointLayer::toFight()
{
    fight();
}

void CheckPointLayer::fightRank()
{
    fight();
}

// With the first-game guide done, this asks for a room, and the flag makes further taps send
// nothing. Otherwise it opens a tutorial instead: the card tutorial if that step is due, the dice
// tutorial for any other progress.
void CheckPointLayer::fight()
{
    const int progress = FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide);
    if (progress == FuncHelper::kFirstGameDone) {
        if (!m_bFightSent) {
            UserEnterRoomRequest request;
            request.mode = kStageFightMode;
            RequestSink::send(request);
            m_bFightSent = true;
        }
    } else {
        // The guide filter hangs on this window's parent, not on the window, so it has to be
        // removed there.
        if (engine::Node* parent = getParent()) {
            parent->removeChildByTag(HallLayer::kGuideFilterTag, true);
        }
        ViewManager::GetInstance()->showViewbyName(
            progress == FuncHelper::kFirstGameCardDue ? kViewCardTutorial : kViewDiceTutorial);
    }
    playClick();
}

// Opens the coin dialog only if the coins really fall short: with an entry fee of 500, a player
// with 499 gets it, while one with 500 makes the handler return without touching anything.
void CheckPointLayer::onCoinNotEnough(engine::Ref*)
{
    DataManager* data = DataManager::GetInstance();
    if (data->self.coins >= data->hallInfo.entryFee) {
        return;
    }
    // Repeated answers replace the dialog instead of stacking a second one on top.
    removeChildByTag(kCoinDialogTag, true);
    if (HallBuyCoinLayer* coins = HallBuyCoinLayer::create()) {
        addChild(coins, kCoinDialogZ, kCoinDialogTag);
    }
    ViewManager::GetInstance()->loadEnd();
}

// Takes a payment answer whose number is 0 for a refusal and anything else for success. What
// follows depends on the purchase noted as pending in the store; for other kinds only that note is
// reset.
void CheckPointLayer::onBuyCoinCallBack(engine::Ref* object)
{
    DataManager* data = DataManager::GetInstance();
    const intptr_t result = engine::intFromObject(object);
    if (data->pendingPurchaseKind == Purchases::kPropWaitingForCoins) {
        // The coins for a prop are there: buy the prop (a refused payment buys nothing).
        if (result != 0) {
            Purchases::buyPendingShopItem(kBusySeconds);
        }
    } else if (data->pendingPurchaseKind == Purchases::kCoinsForFight) {
        BaseScene* scene = currentScene();
        if (result != 0) {
            if (scene != nullptr) {
                scene->showMessage(data->UiTexts.get("roombuysuccess").c_str());
            }
            // Sent directly and not through fight(), whose flag is already set by the first
            // attempt and would hold this second request back.
            UserEnterRoomRequest request;
            request.mode = kStageFightMode;
            RequestSink::send(request);
        } else if (scene != nullptr) {
            scene->showMessage(data->UiTexts.get("roombuyfailed").c_str());
        }
        ViewManager::GetInstance()->loadEnd();
        removeChildByTag(kCoinDialogTag, true);
    }
    // Cleared after success and refusal alike, so that a later payment answer is not taken for
    // this purchase.
    data->pendingPurchaseKind = Purchases::kNoPendingPurchase;
}
