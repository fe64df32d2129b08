/*
 * Turns the stored tasks of one stage into a row of cells and lets the player claim the finished
 * ones. Entering builds the list from the store, or asks the server when the store has none; task
 * answers come back through an observer and rebuild the list. A tap on a claim button is checked
 * against the tab's own copy of the tasks, and the claim is sent when the prize animation ends, or
 * at once if there is no animation. A flag keeps a second claim from starting while the animation
 * runs.
 */
#include "lobby/CheckPointAchiveLayer.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteMenuItem.h"
#include "engine/Widget.h"
#include "framework/AnimationManager.h"
#include "framework/FontHepler.h"
#include "framework/ViewManager.h"
#include "net/RequestSink.h"
#include "net/StageMessages.h"

#include <algorithm>
#include <cstdio>

namespace {
const char* const kItemLayout = "ui/hall_achive_item.json";
const char* const kRewardFolder = "Animation/getRewardAni";
const engine::Point kBusyAt(480, 256);
const engine::Point kListAt(-8, 0);
constexpr int kCoinPrize = 0;
} // namespace

CheckPointAchiveLayer* CheckPointAchiveLayer::create(int stageId)
{
    return engine::make<CheckPointAchiveLayer>(stageId);
}

std::vector<PackageTask> CheckPointAchiveLayer::tasksOfStage(int stageId)
{
    std::vector<PackageTask> tasks;
    for (const PackageTask& task : DataManager::GetInstance()->stageTasks) {
        if (task.stageId == stageId) {
            tasks.push_back(task);
        }
    }
    return tasks;
}

void CheckPointAchiveLayer::enter()
{
    engine::Layer::enter();
    // The observers are in place before the request below goes out, so its answer cannot arrive
    // unheard.
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, callfuncO_selector(CheckPointAchiveLayer::onTasks), notify::EVENT_USER_UPDATE_TASK_INFO);
    centre.addObserver(this, callfuncO_selector(CheckPointAchiveLayer::onTasks), notify::EVENT_ACK_USER_CURRENT_TASK);
    if (!tasksOfStage(m_stageId).empty()) {
        buildList();
        return;
    }
    // Reached only when the store holds no task of this stage; onTasks ends the busy indicator
    // started here.
    UserStageTaskRequest request;
    request.stageId = m_stageId;
    RequestSink::send(request);
    ViewManager::GetInstance()->loadStart(true, kBusySeconds, kBusyAt);
}

void CheckPointAchiveLayer::onTasks(engine::Ref*)
{
    if (!tasksOfStage(m_stageId).empty()) {
        buildList();
    }
    ViewManager::GetInstance()->loadEnd();
}

void CheckPointAchiveLayer::buildList()
{
    // The cells refer to tasks by their index in this copy, so later changes in the store cannot
    // shift what a tap means until the list is built again.
    m_tasks = tasksOfStage(m_stageId);
    if (m_tasks.empty()) {
        return;
    }
    // A new list starts unlocked, even if the callback of an earlier animation never cleared the
    // flag.
    m_bClaiming = false;
    const float height = cellSize().height;
    EListView* list = newList(m_tasks.size(), height, [this](size_t i) { return makeTask(i, m_tasks[i]); });
    list->setPosition(kListAt);
    // A short row of tasks still fills the view.
    list->setContentSize(engine::Size(std::max(list->getContentSize().width, kViewWidth), height));
    showList(list);
}

// The index becomes the tag of the claim item and leads btnLinQuCallBack back to the entry in
// m_tasks. A missing layout or widget still gives a node, never null, so the number of cells keeps
// matching the number of tasks.
engine::Node* CheckPointAchiveLayer::makeTask(size_t index, const PackageTask& task)
{
    engine::Node* node = engine::Node::create();
    engine::Widget* layout = engine::LayoutReader::load(kItemLayout);
    if (layout == nullptr) {
        return node;
    }
    node->addChild(layout);
    engine::Widget* prize = layout->findByName("imgZuanShi");
    engine::Widget* content = layout->findByName("lbAchiveContent");
    engine::Widget* amount = layout->findByName("lbRewardNum");
    engine::Widget* claim = layout->findByName("btnLQ");
    engine::Widget* bar = layout->findByName("imgProcessBarBg");
    engine::Widget* progress = layout->findByName("lbAciveProcess");
    engine::Widget* stamp = layout->findByName("imgRewarded");
    if (prize == nullptr || content == nullptr || amount == nullptr || claim == nullptr || bar == nullptr
        || progress == nullptr || stamp == nullptr) {
        ENGINE_WARN("%s lacks one of its task widgets", kItemLayout);
        return node;
    }

    // A task without prizes counts as not coins: it gets the diamond picture and the amount 0.
    // Only the first prize of a task is shown.
    const bool coins = !task.prizes.empty() && task.prizes.front().kind == kCoinPrize;
    if (engine::Sprite* picture = engine::Sprite::create(coins ? "ui/GY_JB.png" : "ui/GY_zuanshi.png")) {
        picture->setScale(0.6f);
        picture->setPosition(placeIn(node, prize));
        node->addChild(picture, kPrizeZ, kPrizeTag);
    }
    prize->setVisible(false);

    engine::Label* text = engine::Label::create(task.description, FontHepler::getLbFontName(), 18,
        engine::Size(130, 0), engine::HorizontalAlignment::Center);
    text->setColor(engine::Color3B(0, 0, 0));
    text->setPosition(placeIn(node, content));
    node->addChild(text, kTextZ);
    content->setVisible(false);

    if (auto* label = dynamic_cast<engine::LabelWidget*>(amount)) {
        label->setText(std::to_string(task.prizes.empty() ? 0 : task.prizes.front().amount));
    }

    // The layout's button only lends its place and size; the menu item made here takes the taps.
    // If the normal picture is missing there is no item, and the task cannot be claimed from this
    // cell.
    claim->setEnabled(false);
    engine::Sprite* normal = engine::Sprite::create("ui/hall_linqu01.png");
    engine::Sprite* selected = engine::Sprite::create("ui/hall_linqu02.png");
    engine::Sprite* disabled = engine::Sprite::create("ui/hall_linqu02.png");
    engine::SpriteMenuItem* item = normal != nullptr
        ? engine::SpriteMenuItem::create(normal, selected, disabled)
        : nullptr;
    if (item != nullptr) {
        // The pictures are stretched to the size of the layout's button: a 100x50 picture on a
        // 120x40 button gets the scales 1.2 and 0.8. The size check also keeps the division away
        // from zero.
        const engine::Size size = claim->size();
        for (engine::Node* picture : { static_cast<engine::Node*>(normal), static_cast<engine::Node*>(selected),
                 static_cast<engine::Node*>(disabled) }) {
            if (picture != nullptr && picture->getContentSize().width > 0 && picture->getContentSize().height > 0) {
                picture->setScaleX(size.width / picture->getContentSize().width);
                picture->setScaleY(size.height / picture->getContentSize().height);
            }
        }
        item->setContentSize(size);
        item->setTag(static_cast<int>(index));
        item->setPosition(placeIn(node, claim));
        item->setCallback([this](engine::MenuItem* tapped) { btnLinQuCallBack(tapped); });
        addCellMenu(node, item, kClaimPriority, kTextZ + 2);
    }

    // At most one of the two states holds, so the cell shows either the claim item, the stamp or
    // the progress bar with its text.
    const bool finished = task.state == PackageTask::kStateFinished;
    const bool claimed = task.state == PackageTask::kStateClaimed;
    if (item != nullptr) {
        item->setVisible(finished);
    }
    stamp->setVisible(claimed);
    bar->setVisible(!finished && !claimed);
    progress->setVisible(!finished && !claimed);
    char counted[48];
    if (task.kind == PackageTask::kKindCounted) {
        std::snprintf(counted, sizeof counted, "%d/%d", task.progressMade, task.progressNeeded);
    } else {
        // Tasks that are not counted have no steps to show and read "0/1" while they run, where a
        // counted one reads for example "3/10".
        std::snprintf(counted, sizeof counted, "%d/%d", 0, 1);
    }
    if (auto* label = dynamic_cast<engine::LabelWidget*>(progress)) {
        label->setText(counted);
    }
    return node;
}

// Ignores the tap while another claim is running, when the tag lies outside m_tasks, or when the
// task is not finished. Otherwise the claim goes through sendClaim, either directly or from the
// animation's callback.
void CheckPointAchiveLayer::btnLinQuCallBack(engine::MenuItem* item)
{
    const int index = item->getTag();
    if (m_bClaiming || index < 0 || static_cast<size_t>(index) >= m_tasks.size()) {
        return;
    }
    const PackageTask& task = m_tasks[static_cast<size_t>(index)];
    if (task.state != PackageTask::kStateFinished) {
        return;
    }
    // Recorded before the prize check, so getClaimedTaskId also reports a tapped task that has no
    // prize.
    m_claimTaskId = task.taskId;
    if (task.prizes.empty()) {
        // Nothing to claim.
        return;
    }
    EListView* list = m_pList.get();
    // The item's parent is its menu and the menu's parent is the cell node from makeTask, which
    // holds the prize picture under kPrizeTag.
    engine::Node* node = item->getParent() != nullptr ? item->getParent()->getParent() : nullptr;
    engine::Node* prize = node != nullptr ? node->getChildByTag(kPrizeTag) : nullptr;
    const bool coins = task.prizes.front().kind == kCoinPrize;
    // Copied for the callback: a task answer may replace m_tasks during the animation, and the
    // reference to the task would then dangle.
    const int taskId = task.taskId;
    engine::SpriteBatch* animation = nullptr;
    if (prize != nullptr) {
        animation = AnimationManager::GetInstance()->createAnimation(kRewardFolder, coins ? "getCoin" : "getDiamond",
            kRewardFrames, coins ? kCoinFrameSeconds : kDiamondFrameSeconds,
            engine::Point(0, prize->getContentSize().height / 2), 1, [this, taskId] { sendClaim(taskId); });
    }
    // No prize picture or no animation must not cost the player the prize, so the claim is sent
    // without waiting.
    if (animation == nullptr) {
        sendClaim(taskId);
        return;
    }
    // From here until sendClaim the list takes no touches and further claims are refused.
    m_bClaiming = true;
    if (list != nullptr) {
        list->setTouchEnabled(false);
    }
    prize->addChild(animation);
}

// Lifts the lock set in btnLinQuCallBack as well as sending the request. The task's state is not
// changed here; the cell changes when a task answer rebuilds the list.
void CheckPointAchiveLayer::sendClaim(int taskId)
{
    m_bClaiming = false;
    UserTaskPrizeRequest request;
    request.taskId = taskId;
    RequestSink::send(request);
    if (EListView* list = m_pList.get()) {
        list->setTouchEnabled(true);
    }
}
