/*
 * Shows a fixed set of text lines as a grid of one column. initWithLines stores the lines,
 * describes the grid through setters and then creates it; showCellCon fills a cell with the line
 * whose index is the row. The lines do not change afterwards, so the item count given to the grid
 * keeps matching them.
 */
#include "room/ChatListLayer.h"

#include <utility>

#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/TableViewCell.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "widgets/TGridView.h"

namespace {
const char* const kCellLayout = "ui/room_chat_unit.json";
const char* const kLineName = "lbTips";
const char* const kPictureName = "imgpic";
const engine::Point kGridPlace(170, 195);
const float kCellLayoutDrop = 35;
const engine::Point kPictureOffset(-10, -70);
} // namespace

bool ChatListLayer::initWithLines(std::vector<std::string> lines)
{
    m_lines = std::move(lines);
    setContentLayer(this);
    setLeftDownPoint(kGridPlace);
    setListContentSize(engine::Size(kGridWidth, kGridHeight));
    setItemSize(engine::Size(kGridWidth, kCellHeight));
    setNumOfColumOfRow(1);
    setListItemNum(static_cast<int>(m_lines.size()));
    setDirection(kEListViewDirectionVertical);
    // Takes no arguments: place, sizes, item count and direction must be set before it.
    TGridView* grid = createGridView();
    if (grid == nullptr) {
        return false;
    }
    grid->setTouchPriority(kGridTouchPriority);
    return true;
}

void ChatListLayer::showCellCon(engine::TableViewCell* cell, unsigned int row, unsigned int column)
{
    (void)column;
    if (cell == nullptr || row >= m_lines.size()) {
        return;
    }
    engine::Widget* layout = engine::LayoutReader::load(kCellLayout);
    auto* line = layout != nullptr ? layout->findAs<engine::LabelWidget>(kLineName) : nullptr;
    // Searched from the label, so a missing label also means no picture. Either one missing leaves
    // the cell empty with a warning.
    engine::Widget* picture = line != nullptr ? line->findByName(kPictureName) : nullptr;
    if (line == nullptr || picture == nullptr) {
        ENGINE_WARN("%s lacks %s or %s", kCellLayout, kLineName, kPictureName);
        return;
    }
    layout->setPositionY(layout->getPositionY() - kCellLayoutDrop);
    // Shown as it is: chat lines and phrases are never formats.
    line->setText(m_lines[row]);
    // Placed from the line's own position: a line at (100, 80) puts the picture at (90, 10).
    picture->setPosition(line->getPosition() + kPictureOffset);
    engine::WidgetGroup* group = engine::WidgetGroup::create();
    group->addWidget(layout);
    engine::Node* holder = engine::Node::create();
    holder->addChild(group);
    cell->addChild(holder);
}

void ChatListLayer::gridCellTouched(TGridView*, engine::TableViewCell*, unsigned int, unsigned int) {}
