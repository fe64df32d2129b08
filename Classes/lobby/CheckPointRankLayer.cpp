#include "lobby/CheckPointRankLayer.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "data/PlayerInfo.h"
#include "engine/AtlasLabel.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "framework/PicCacheManager.h"
#include "framework/SpriteEx.h"
#include "framework/ViewManager.h"
#include "lobby/CheckPointAchiveLayer.h"
#include "net/RequestSink.h"
#include "net/StageMessages.h"
#include "widgets/MenuExt.h"

#include <algorithm>

namespace {
const char* const kRowLayout = "ui/hall_point_rank_item.json";
const engine::Point kBusyAt(480, 256);
const engine::Point kListAt(-5, 0);
const char* const kMedals[] = { "ui/hall_jin.png", "ui/hall_ying.png", "ui/hall_tong.png" };

engine::Size cellSize()
{
    engine::Size size;
    if (!engine::Widget::pictureSize(CheckPointAchiveLayer::kCellPicture, size)) {
        size = engine::Size(180, 280);
    }
    return size;
}

engine::Point placeIn(engine::Node* holder, const engine::Widget* widget)
{
    return holder->convertToNodeSpace(widget->worldPosition());
}
} // namespace

CheckPointRankLayer* CheckPointRankLayer::create(int stageId)
{
    return engine::make<CheckPointRankLayer>(stageId);
}

bool CheckPointRankLayer::init(int stageId)
{
    m_stageId = stageId;
    return true;
}

void CheckPointRankLayer::enter()
{
    engine::Layer::enter();
    engine::NotificationCenter::shared().addObserver(
        this, callfuncO_selector(CheckPointRankLayer::onCharts), notify::EVENT_ACK_STAGE_CHARTS);
    DataManager* data = DataManager::GetInstance();
    if (!data->stageChartRows.empty()) {
        buildList();
    }
    data->pageCounter = 0;
    askForRows();
}

void CheckPointRankLayer::exit()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
    engine::Layer::exit();
}

void CheckPointRankLayer::askForRows()
{
    UserStageChartRequest request;
    request.stageId = m_stageId;
    request.firstRow = 1;
    request.setPage(DataManager::GetInstance()->pageCounter);
    RequestSink::send(request);
    ViewManager::GetInstance()->loadStart(true, kBusySeconds, kBusyAt);
}

void CheckPointRankLayer::onCharts(engine::Ref*)
{
    if (!DataManager::GetInstance()->stageChartRows.empty()) {
        buildList();
    }
    ViewManager::GetInstance()->loadEnd();
}

void CheckPointRankLayer::buildList()
{
    DataManager* data = DataManager::GetInstance();
    m_rows = data->stageChartRows;
    if (m_rows.empty()) {
        return;
    }
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.post(notify::LIST_HEAD_RELEASE_NOTIFICATION);
    centre.post(notify::LIST_ROOT_RELEASE_NOTIFICATION);
    if (EListView* old = m_pList.get()) {
        old->removeFromParent(true);
    }
    const engine::Size cell = cellSize();
    EListView* list = EListView::create(engine::Size(kViewWidth, cell.height + 10));
    list->setDirection(kEListViewDirectionHorizontal);
    list->setTouchPriority(kListPriority);
    list->setPosition(kListAt);
    list->setDelegate(this);
    list->setListHeadDelegate(this);
    list->setListRootDelegate(this);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        engine::Node* node = makeRow(i, m_rows[i]);
        node->setPosition(engine::Point(static_cast<float>(i) * cell.width * kItemSpacing, 0));
        list->addChild(node, 0, kItemTag);
    }
    const float width = static_cast<float>(m_rows.size()) * cell.width * kItemSpacing;
    list->setContentSize(engine::Size(width, cell.height + 10));
    // A longer chart keeps the place the player pulled from; otherwise the list starts at its head,
    // or shows its end when the player had pulled past it.
    engine::Point offset(0, 0);
    if (data->pageCounter > 1 && data->stageChartRefresh) {
        offset = m_rememberedOffset;
    } else if (m_rememberedOffset.x < 0) {
        offset = engine::Point(kViewWidth - width, 0);
    }
    list->setContentOffset(offset, false);
    addChild(list, 1);
    m_pList.reset(list);
    ViewManager::GetInstance()->loadEnd();
}

engine::Node* CheckPointRankLayer::makeRow(size_t index, const PackageUserTop& row)
{
    DataManager* data = DataManager::GetInstance();
    engine::Node* node = engine::Node::create();
    engine::Widget* layout = engine::LayoutReader::load(kRowLayout);
    if (layout == nullptr) {
        return node;
    }
    node->addChild(layout);
    auto* background = layout->findAs<engine::ImageView>("imgItemBg");
    engine::Widget* rank = layout->findByName("imgRank");
    engine::Widget* rankPlate = layout->findByName("imgRankBg");
    engine::Widget* portraitPlace = layout->findByName("imgPlayerPortrait");
    auto* name = layout->findAs<engine::LabelWidget>("lbName");
    engine::Widget* cup = layout->findByName("imgJinBei");
    engine::Widget* honour = layout->findByName("lbJinBeiNum");
    if (background == nullptr || rank == nullptr || rankPlate == nullptr || portraitPlace == nullptr
        || name == nullptr || cup == nullptr || honour == nullptr) {
        ENGINE_WARN("%s lacks one of its row widgets", kRowLayout);
        return node;
    }
    if (row.userId == data->self.userId) {
        background->loadTexture("ui/hall_huadong03.png");
    }

    // Rank: a medal for the first three, the number on a plate for the others.
    rank->setVisible(false);
    rankPlate->setVisible(false);
    const bool medalled = row.rank >= 1 && row.rank <= 3;
    engine::Sprite* medal = engine::Sprite::create(medalled ? kMedals[row.rank - 1] : kMedals[0]);
    if (medal != nullptr) {
        medal->setPosition(placeIn(node, rank));
        medal->setVisible(medalled);
        node->addChild(medal, kMarkZ);
    }
    engine::Sprite* plate = engine::Sprite::create("ui/hall_biao.png");
    if (plate != nullptr) {
        plate->setPosition(placeIn(node, rankPlate));
        plate->setVisible(!medalled);
        if (engine::AtlasLabel* number = engine::AtlasLabel::create(std::to_string(row.rank), "ui/number02.png", 22, 36, '0')) {
            number->setAnchorPoint(engine::Point(0.5f, 0.5f));
            number->setScale(0.5f);
            number->setPosition(engine::Point(plate->getContentSize().width / 2, plate->getContentSize().height / 2));
            plate->addChild(number);
        }
        node->addChild(plate, kMarkZ);
    }

    // The portrait, with the VIP badge (the own row always carries it, grey without VIP).
    const engine::Point portraitAt = placeIn(node, portraitPlace);
    portraitPlace->setVisible(false);
    if (SpriteEx* portrait = SpriteEx::create("player/default_s.png")) {
        portrait->setDownloadUrl(PicCacheManager::getInstance()->getServerSmallPicUrl(row.portrait));
        portrait->setTag(row.userId);
        portrait->setDestSize(engine::Size(kPortraitSize, kPortraitSize));
        portrait->ruleSize();
        portrait->setPosition(portraitAt);
        portrait->refreshVip(engine::Point(0, 1), engine::Point(0, kPortraitSize - 50), 0.4f, row.vipLevel > 0, row.userId);
        node->addChild(portrait, 1);
    }
    const engine::Size cell = cellSize();
    engine::MenuItem* open = engine::MenuItem::create(cell);
    open->setAnchorPoint(engine::Point(0.5f, 0.5f));
    open->setPosition(portraitAt);
    open->setTag(static_cast<int>(index));
    open->setCallback([this](engine::MenuItem* tapped) { btnItemClickBack(tapped); });
    MenuExt* menu = MenuExt::createWithItem(open);
    menu->setTouchPriority(kItemPriority);
    menu->setPosition(engine::Point(0, 0));
    menu->setDelegate(this);
    node->addChild(menu, 2);

    name->setText(row.nickname);
    cup->setVisible(false);
    honour->setVisible(false);
    if (engine::Sprite* cupPicture = engine::Sprite::create("ui/hall_jinbei.png")) {
        cupPicture->setPosition(placeIn(node, cup));
        node->addChild(cupPicture, 1);
    }
    if (engine::AtlasLabel* count = engine::AtlasLabel::create(std::to_string(row.charm), "ui/GY_jinbeiSZ.png", 24, 32, '0')) {
        count->setScale(0.6f);
        count->setAnchorPoint(engine::Point(0, 0.5f));
        count->setPosition(placeIn(node, honour));
        node->addChild(count, 1);
    }
    return node;
}

void CheckPointRankLayer::btnItemClickBack(engine::MenuItem* item)
{
    const int index = item->getTag();
    if (index < 0 || static_cast<size_t>(index) >= m_rows.size()) {
        return;
    }
    const PlayerInfo player = PlayerInfo::fromTopRow(m_rows[static_cast<size_t>(index)]);
    ENGINE_LOG("stage chart: the profile of player %d is not part of the client yet", player.userId);
}

void CheckPointRankLayer::onListHeadCallBack(EListView*)
{
    m_bListBusy = false;
}

void CheckPointRankLayer::onListRootCallBack(EListView* view)
{
    m_rememberedOffset = view->getContentOffset();
    m_bListBusy = true;
    DataManager::GetInstance()->stageChartRefresh = false;
    askForRows();
}

bool CheckPointRankLayer::onToucheBegan(engine::Touch* touch, engine::MenuItem* item)
{
    EListView* list = m_pList.get();
    if (item == nullptr || list == nullptr || !list->viewScreenRect().containsPoint(touch->getLocation())) {
        return false;
    }
    list->touchBegan(touch);
    return true;
}

void CheckPointRankLayer::onTouchEnded(engine::Touch* touch, engine::MenuItem*)
{
    if (EListView* list = m_pList.get()) {
        list->touchEnded(touch);
    }
}

void CheckPointRankLayer::onTouchCancelled(engine::Touch* touch, engine::MenuItem*)
{
    if (EListView* list = m_pList.get()) {
        list->touchCancelled(touch);
    }
}

void CheckPointRankLayer::onTouchMoved(engine::Touch* touch, engine::MenuItem*)
{
    if (EListView* list = m_pList.get()) {
        list->touchMoved(touch);
    }
}
