/*
 * Feeds a one-column grid with the horn lines kept in the store. The grid calls back into this
 * layer for the number of cells, their size and their contents, and the layer holds no copy of the
 * lines, so each call sees the store as it is then. Cells are reused when the grid has a spare one
 * and get a newly loaded layout each time.
 */
#include "lobby/HallChatHornContentLayer.h"

#include "data/DataManager.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/TableViewCell.h"
#include "engine/Widget.h"
#include "widgets/TGridView.h"

namespace {
const char* const kCellLayout = "ui/room_chat_unit.json";
const engine::Point kGridAt(170, 195);
const engine::Point kPictureOffset(-10, -70);
} // namespace

HallChatHornContentLayer* HallChatHornContentLayer::create()
{
    return engine::make<HallChatHornContentLayer>();
}

bool HallChatHornContentLayer::init()
{
    m_pGrid = TGridView::create(this, engine::Size(kWidth, kHeight));
    if (m_pGrid == nullptr) {
        return false;
    }
    // The delegate must be in place before reloadData below, which makes the grid ask for its
    // cells.
    m_pGrid->setDelegate(this);
    m_pGrid->setAnchorPoint(engine::Point(0, 0));
    m_pGrid->setPosition(kGridAt);
    m_pGrid->setTouchPriority(kTouchPriority);
    addChild(m_pGrid);
    m_pGrid->reloadData();
    return true;
}

engine::Size HallChatHornContentLayer::cellSizeForGridView(TGridView*)
{
    return engine::Size(kWidth, kCellHeight);
}

unsigned int HallChatHornContentLayer::numberOfCellsInGridView(TGridView*)
{
    return static_cast<unsigned int>(DataManager::GetInstance()->hornHistory.size());
}

unsigned int HallChatHornContentLayer::numberOfColumnOfRowInGridView(TGridView*)
{
    // With a single column the row number is also the index of the line, which gridCellAtIndex
    // relies on.
    return 1;
}

int HallChatHornContentLayer::gapBetweenRowsInGridView(TGridView*)
{
    return 0;
}

engine::TableViewCell* HallChatHornContentLayer::gridCellAtIndex(TGridView* view, unsigned int row, unsigned int)
{
    engine::TableViewCell* cell = view->dequeueCell();
    if (cell != nullptr) {
        // A reused cell still holds the layout of its former line, which would otherwise show
        // beneath the new one.
        cell->removeAllChildren(true);
    } else {
        cell = engine::TableViewCell::create();
    }
    const std::vector<std::string>& lines = DataManager::GetInstance()->hornHistory;
    // A row past the end of the lines gets an empty cell, not a null one, and no layout is loaded
    // for it.
    engine::Widget* layout = row < lines.size() ? engine::LayoutReader::load(kCellLayout) : nullptr;
    if (layout == nullptr) {
        return cell;
    }
    auto* text = layout->findAs<engine::LabelWidget>("lbTips");
    engine::Widget* picture = layout->findByName("imgpic");
    if (text == nullptr || picture == nullptr) {
        ENGINE_WARN("%s lacks lbTips or imgpic", kCellLayout);
        return cell;
    }
    layout->setPositionY(layout->getPositionY() - kLayoutDrop);
    // Horn lines are shown as they are: never formats.
    text->setText(lines[row]);
    // The picture follows the text: with the text at (200, 100) it stands at (190, 30).
    picture->setPosition(text->getPosition() + kPictureOffset);
    cell->addChild(layout);
    return cell;
}
