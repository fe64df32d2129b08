/*
 * Draws a stage's chart as a horizontal list and asks for a longer chart when the player pulls
 * past the end. Entering shows whatever rows the store already holds, then sends a request; the
 * answer comes back as a notification, and the whole list is rebuilt from the store instead of
 * being appended to. The layer works from its own copy of the rows, so cells and taps index the
 * same data. The store's page counter and refresh flag, together with the remembered offset,
 * decide where a rebuilt list stands.
 */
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
#include "engine/Widget.h"
#include "framework/PicCacheManager.h"
#include "framework/SpriteEx.h"
#include "framework/ViewManager.h"
#include "net/RequestSink.h"
#include "net/StageMessages.h"

namespace {
const char* const kRowLayout = "ui/hall_point_rank_item.json";
const engine::Point kBusyAt(480, 256);
const engine::Point kListAt(-5, 0);
const char* const kMedals[] = { "ui/hall_jin.png", "ui/hall_ying.png", "ui/hall_tong.png" };
} // namespace

CheckPointRankLayer* CheckPointRankLayer::create(int stageId)
{
    return engine::make<CheckPointRankLayer>(stageId);
}

void CheckPointRankLayer::enter()
{
    engine::Layer::enter();
    // Observing starts before askForRows sends, so the answer cannot arrive unheard.
    engine::NotificationCenter::shared().addObserver(
        this, callfuncO_selector(CheckPointRankLayer::onCharts), notify::EVENT_ACK_STAGE_CHARTS);
    DataManager* data = DataManager::GetInstance();
    // Rows left in the store give the player a list at once, while the new answer is still under
    // way.
    if (!data->stageChartRows.empty()) {
        buildList();
    }
    // askForRows reads this counter, so it is reset first; otherwise the request would carry the
    // page reached earlier.
    data->pageCounter = 0;
    askForRows();
}

void CheckPointRankLayer::askForRows()
{
    UserStageChartRequest request;
    request.stageId = m_stageId;
    // The first row stays 1 on every request, which suits buildList: it replaces the rows and
    // never joins two parts.
    request.firstRow = 1;
    request.setPage(DataManager::GetInstance()->pageCounter);
    RequestSink::send(request);
    ViewManager::GetInstance()->loadStart(true, kBusySeconds, kBusyAt);
}

void CheckPointRankLayer::onCharts(engine::Ref*)
{
    // An answer without rows leaves the present list standing, but the busy indicator started by
    // askForRows still has to end.
    if (!DataManager::GetInstance()->stageChartRows.empty()) {
        buildList();
    }
    ViewManager::GetInstance()->loadEnd();
}

void CheckPointRankLayer::buildList()
{
    DataManager* data = DataManager::GetInstance();
    // The copy is taken before the list is made, because the row maker reads m_rows by index. Taps
    // use the same copy, so a later change in the store cannot shift a row's index under the
    // player.
    m_rows = data->stageChartRows;
    if (m_rows.empty()) {
        return;
    }
    const float height = cellSize().height + 10;
    EListView* list = newList(m_rows.size(), height, [this](size_t i) { return makeRow(i, m_rows[i]); });
    list->setPosition(kListAt);
    list->setListHeadDelegate(this);
    list->setListRootDelegate(this);
    const float width = list->getContentSize().width;
    // A longer chart keeps the place the player pulled from; otherwise the list starts at its head,
    // or shows its end when the player had pulled past it.
    engine::Point offset(0, 0);
    // The remembered offset is reused only when the counter is above 1 and the refresh flag is set
    // at this moment. A list left at x = -1200 then reopens at -1200, although it has become
    // wider.
    if (data->pageCounter > 1 && data->stageChartRefresh) {
        offset = m_rememberedOffset;
    } else if (m_rememberedOffset.x < 0) {
        // Content moves left as x falls, so the end shows when x is the view's width less the
        // list's. A view of 800 and a list of 1500 would give -700.
        offset = engine::Point(kViewWidth - width, 0);
    }
    list->setContentOffset(offset, false);
    showList(list);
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
    // Rank 2 takes kMedals[1]. A rank outside 1 to 3 falls back to the first picture, which keeps
    // the index inside the array; that sprite is then hidden and the plate shown in its place.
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
        // The number is a child of the plate, so it is centred in the plate's own coordinates and
        // disappears with it when a medal is shown.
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
        // The second point is 148 - 50 = 98 up. The user id is passed along with the VIP state,
        // which is true from level 1.
        portrait->refreshVip(engine::Point(0, 1), engine::Point(0, kPortraitSize - 50), 0.4f, row.vipLevel > 0, row.userId);
        node->addChild(portrait, 1);
    }
    const engine::Size cell = cellSize();
    // The tap area has the size of a whole cell but is centred on the portrait, whose position it
    // shares.
    engine::MenuItem* open = engine::MenuItem::create(cell);
    open->setAnchorPoint(engine::Point(0.5f, 0.5f));
    open->setPosition(portraitAt);
    // The tag carries the row's index, not the user id, because btnItemClickBack looks the player
    // up in m_rows.
    open->setTag(static_cast<int>(index));
    open->setCallback([this](engine::MenuItem* tapped) { btnItemClickBack(tapped); });
    addCellMenu(node, open, kItemPriority, 2);

    name->setText(row.nickname);
    // The layout's cup and honour widgets serve as place markers: they are hidden, and the sprites
    // added below take their positions.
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
    // The tag is checked against the current rows, so an index outside them is ignored instead of
    // read.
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
    // Saved before the request goes out, because the answer makes buildList create a new list that
    // knows nothing of this one's position.
    m_rememberedOffset = view->getContentOffset();
    m_bListBusy = true;
    // Unless the flag has been set again when the answer arrives, buildList does not restore the
    // exact offset and shows the list's end if x was negative.
    DataManager::GetInstance()->stageChartRefresh = false;
    askForRows();
}
