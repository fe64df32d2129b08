/*
 * Lists the greeting phrases and turns a tap into a chat request before closing the dialog.
 */
#include "room/GreetingsLayer.h"

#include "engine/Make.h"

#include "data/DataManager.h"
#include "net/GameMessages.h"
#include "net/RequestSink.h"

GreetingsLayer* GreetingsLayer::create()
{
    return engine::make<GreetingsLayer>();
}

bool GreetingsLayer::init()
{
    return initWithLines(DataManager::GetInstance()->greetingPhrases);
}

void GreetingsLayer::gridCellTouched(TGridView*, engine::TableViewCell*, unsigned int row, unsigned int)
{
    // The history list lies over a hidden greetings list: its taps are not greetings.
    if (!isVisible() || row >= getLines().size()) {
        return;
    }
    GameCharRequest request;
    // Row 2 gives kind 25, so the order of the phrases is part of the message.
    request.kind = kGreetingKindBase + static_cast<int>(row);
    request.text = getLines()[row];
    RequestSink::send(request);
    setVisible(false);
    // Comes last, as removing the dialog may release this list with it.
    if (engine::Node* dialog = getParent()) {
        dialog->removeFromParent();
    }
}
