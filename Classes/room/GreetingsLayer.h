#pragma once

#include "engine/Make.h"
#include "room/ChatListLayer.h"

// The chat dialog's quick greetings: the greeting phrases of the package. A tap on phrase i, while the
// list is shown, says it at the table (chat kind 23 + i, whose voice the receivers play) and closes the
// dialog that holds the list.
class GreetingsLayer : public ChatListLayer
{
public:
    static constexpr int kGreetingKindBase = 23;

    static GreetingsLayer* create();
    const char* kindName() const override { return "GreetingsLayer"; }

    void gridCellTouched(TGridView* view, engine::TableViewCell* cell, unsigned int row, unsigned int column) override;

private:
    friend class engine::MakeAccess;
    GreetingsLayer() = default;
    bool init();
};
