#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "widgets/ScrollListBase.h"

namespace engine {
class TableViewCell;
}

// The look shared by the room's three chat lists (greetings, chat history, horn history): one grid of
// one column, 630 x 65 cells from "ui/room_chat_unit.json" (a line in "lbTips"), 630 x 268 at
// (170, 195), served before the dialog around it (touch priority -1001, not swallowing). The lines are
// taken once when the list is made; a list is not reloaded while it is shown.
class ChatListLayer : public engine::Layer, public ScrollListBase
{
public:
    static constexpr int kGridTouchPriority = -1001;
    static constexpr float kGridWidth = 630;
    static constexpr float kGridHeight = 268;
    static constexpr float kCellHeight = 65;

    const char* kindName() const override { return "ChatListLayer"; }
    const std::vector<std::string>& getLines() const { return m_lines; }

    // Draws the line of a row into a cell.
    void showCellCon(engine::TableViewCell* cell, unsigned int row, unsigned int column) override;
    // Taps on lines do nothing unless a list says otherwise.
    void gridCellTouched(TGridView* view, engine::TableViewCell* cell, unsigned int row, unsigned int column) override;

protected:
    ChatListLayer() = default;
    // Keeps the lines and builds the grid.
    bool initWithLines(std::vector<std::string> lines);

private:
    std::vector<std::string> m_lines;
};
