/*
 * Shows a guide character with a speech strip and types its text piece by piece. npcSay builds the
 * node off its shown position on first use and schedules typeNext, which lengthens the label until
 * m_shown reaches the number of pieces. npcSayShow and npcSayHide slide the node in and out, and
 * do nothing before npcSay has built it. npcSayClose removes it, and a later npcSay builds it
 * anew.
 */
#include "widgets/GameGuideLayer.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "engine/Sprite.h"
#include "engine/SpriteMenuItem.h"
#include "framework/FuncHelper.h"

namespace {
const char* const kGuidePicture = "npc/guide.png";
}

GameGuideLayer* GameGuideLayer::create()
{
    GameGuideLayer* layer = new GameGuideLayer();
    layer->autorelease();
    return layer;
}

bool GameGuideLayer::buildSayNode()
{
    engine::Sprite* strip = engine::Sprite::create(kGuidePicture, engine::Rect(0, 0, 960, 150));
    engine::Sprite* character = engine::Sprite::create(kGuidePicture, engine::Rect(0, 150, 290, 489));
    // Checked before m_pSayNode is set, so after a missing picture the next npcSay tries again.
    if (strip == nullptr || character == nullptr) {
        return false;
    }
    m_pSayNode = engine::Node::create();
    m_pSayNode->setPosition(0, kHiddenY);
    addChild(m_pSayNode);

    engine::SpriteMenuItem* button
        = engine::SpriteMenuItem::create(strip, nullptr, this, menu_selector(GameGuideLayer::onSayTapped));
    button->setAnchorPoint(engine::Point(0, 0));
    button->setPosition(0, 0);
    engine::Menu* menu = engine::Menu::create({ button });
    menu->setPosition(0, 0);
    m_pSayNode->addChild(menu);

    character->setAnchorPoint(engine::Point(0, 0));
    character->setPosition(0, 0);
    m_pSayNode->addChild(character);

    m_pText
        = engine::Label::create("", "Arial", 28, engine::Size(600, 120), engine::HorizontalAlignment::Left);
    m_pText->setAnchorPoint(engine::Point(0, 0));
    // The character is 290 wide, so the text starts 30 points to its right and ends at 920, within
    // the 960 wide strip.
    m_pText->setPosition(320, 0);
    m_pSayNode->addChild(m_pText);
    return true;
}

void GameGuideLayer::npcSay(const std::string& text)
{
    if (m_pSayNode == nullptr && !buildSayNode()) {
        return;
    }
    // A call during typing only completes the current text; the text passed in is dropped.
    if (m_typing) {
        unschedule(schedule_selector(GameGuideLayer::typeNext));
        m_typing = false;
        m_shown = m_pieces.size();
        m_pText->setString(m_text);
        return;
    }
    m_text = text;
    m_pieces.clear();
    FuncHelper::parseUTF8(text, m_pieces);
    m_shown = 0;
    m_pText->setString("");
    // Empty text has no pieces, so nothing is scheduled and the label stays blank.
    m_typing = !m_pieces.empty();
    if (m_typing) {
        schedule(schedule_selector(GameGuideLayer::typeNext), kTypeInterval);
    }
}

void GameGuideLayer::typeNext(float dt)
{
    (void)dt;
    if (m_shown < m_pieces.size()) {
        ++m_shown;
        m_pText->setString(shownText());
    }
    // Checked in the same tick that adds the last piece: three pieces take three ticks.
    if (m_shown >= m_pieces.size()) {
        unschedule(schedule_selector(GameGuideLayer::typeNext));
        m_typing = false;
    }
}

std::string GameGuideLayer::shownText() const
{
    std::string text;
    for (size_t i = 0; i < m_shown && i < m_pieces.size(); ++i) {
        text += m_pieces[i];
    }
    return text;
}

void GameGuideLayer::onSayTapped(engine::Ref* sender)
{
    (void)sender;
    // A tap completes text that is still being typed, and otherwise types the same text again.
    npcSay(m_text);
}

void GameGuideLayer::npcSayShow()
{
    if (m_pSayNode != nullptr) {
        // Stops a hide still in progress, so that two moves do not pull on the node together.
        m_pSayNode->stopAllActions();
        m_pSayNode->runAction(engine::MoveTo::create(kSlideSeconds, engine::Point(0, 0)));
    }
}

void GameGuideLayer::npcSayHide()
{
    if (m_pSayNode != nullptr) {
        m_pSayNode->stopAllActions();
        m_pSayNode->runAction(engine::MoveTo::create(kSlideSeconds, engine::Point(0, kHiddenY)));
    }
}

float GameGuideLayer::npcSayPosY() const
{
    return m_pSayNode != nullptr ? m_pSayNode->getPositionY() : -1.0f;
}

void GameGuideLayer::npcSayClose()
{
    if (m_pSayNode != nullptr) {
        // typeNext writes to m_pText, so it must stop before the label goes.
        unschedule(schedule_selector(GameGuideLayer::typeNext));
        m_typing = false;
        m_pSayNode->removeFromParent(true);
        m_pSayNode = nullptr;
        m_pText = nullptr;
    }
}
