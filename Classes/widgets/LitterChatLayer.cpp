/*
 * Creates its labels once and refills them from the end of the shared chat list on entering and on
 * each loadChat. What was already shown is kept in the records themselves, not in the layer, so it
 * outlives the layer.
 */
#include "widgets/LitterChatLayer.h"

#include "data/ChatInfo.h"
#include "data/DataManager.h"
#include "engine/Delay.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/Make.h"
#include "engine/Sequence.h"

#include <vector>

namespace {

const engine::Point kPlace(30, 80);
const float kLineY[LitterChatLayer::kLines] = { 10, 50, 90 };

} // namespace

LitterChatLayer* LitterChatLayer::node()
{
    return engine::make<LitterChatLayer>();
}

bool LitterChatLayer::init()
{
    setPosition(kPlace);
    for (int i = 0; i < kLines; ++i) {
        engine::Label* label = engine::Label::create("", kFontName, kFontSize);
        label->setAnchorPoint(engine::Point(0, 0));
        label->setPosition(0, kLineY[i]);
        addChild(label, kLabelZ);
        m_lines[static_cast<size_t>(i)] = label;
    }
    return true;
}

engine::Label* LitterChatLayer::getLine(int index) const
{
    // An index outside 0 to kLines - 1 gives null.
    return index >= 0 && index < kLines ? m_lines[static_cast<size_t>(index)] : nullptr;
}

void LitterChatLayer::enter()
{
    engine::Layer::enter();
    showChatCallBack();
}

void LitterChatLayer::loadChat()
{
    showChatCallBack();
}

void LitterChatLayer::showChatCallBack()
{
    const std::vector<RecordRef<ChatInfo>>& chats = DataManager::GetInstance()->allChats;
    const size_t count = chats.size();
    for (size_t line = 0; line < static_cast<size_t>(kLines) && line < count; ++line) {
        ChatInfo* record = chats[count - 1 - line].get();
        if (record == nullptr || !record->notShownYet) {
            continue; // a line already shown stays as it was
        }
        engine::Label* label = m_lines[line];
        // A line still fading from its last record starts again at full strength.
        label->stopAllActions();
        label->setOpacity(255);
        label->setString(record->senderName + ":" + record->content);
        label->runAction(engine::Sequence::create({
            engine::Delay::create(kShowSeconds),
            engine::FadeOut::create(kFadeSeconds),
        }));
        record->notShownYet = false;
    }
}
