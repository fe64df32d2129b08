/*
 * Builds a modal notice window from a notice number and runs its one or two buttons. init() makes
 * the frame, looks up the text, adds the buttons through makeButton() and sets the touch priority
 * last, when the buttons are already in the menu. A tap arrives in onFirst() or onSecond(), which
 * closes the window and, for some notice numbers, opens the home view.
 */
#include "widgets/SystemOperateLayer.h"

#include <cstdio>

#include "data/DataManager.h"
#include "data/ViewType.h"
#include "engine/Label.h"
#include "engine/Make.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteMenuItem.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"

namespace {
const char* const kButtonPicture = "ui/window.png";
const char* const kCaptionPicture = "window.png"; // in the language folder
const engine::Rect kButtonNormal(726, 108, 170, 55);
const engine::Rect kButtonPressed(726, 168, 170, 55);
const engine::Rect kFirstCaption(506, 74, 40, 40);
const engine::Rect kSecondCaption(315, 38, 90, 40);
const engine::Point kCaptionAt(85, 22);
// The pair stands 100 points to either side of x 345, where a single button and the label are
// placed.
const engine::Point kFirstOfTwoAt(245, 82);
const engine::Point kSecondOfTwoAt(445, 82);
const engine::Point kOnlyAt(345, 82);
const engine::Point kLabelAt(345, 220);
const char* const kFont = "Arial";
constexpr float kFontSize = 20;
} // namespace

SystemOperateLayer* SystemOperateLayer::create(int buttons, int noticeNumber)
{
    return engine::make<SystemOperateLayer>(buttons, noticeNumber);
}

bool SystemOperateLayer::init(int buttons, int noticeNumber)
{
    if (!initWithDefault(kFrameRows)) {
        return false;
    }
    setDialogTouch(true);
    m_nNotice = noticeNumber;
    // The prefix takes 13 characters, an int at most 11 and the terminator one, so 48 is ample.
    char key[48];
    std::snprintf(key, sizeof key, "systemnotice_%d", noticeNumber);
    // A notice number without a text still opens the window, with an empty label.
    const std::string* text = DataManager::GetInstance()->UiTexts.find(key);
    m_pLabel = engine::Label::create(
        text != nullptr ? *text : std::string(), kFont, kFontSize, engine::Size(), engine::HorizontalAlignment::Left);
    if (m_pLabel == nullptr) {
        return false;
    }
    m_pLabel->setPosition(kLabelAt);
    addChild(m_pLabel, 1);

    m_pFirst = makeButton(kFirstCaption, menu_selector(SystemOperateLayer::onFirst));
    if (m_pFirst == nullptr) {
        return false;
    }
    if (buttons == 2) {
        m_pSecond = makeButton(kSecondCaption, menu_selector(SystemOperateLayer::onSecond));
        if (m_pSecond == nullptr) {
            return false;
        }
        m_pFirst->setPosition(kFirstOfTwoAt);
        m_pSecond->setPosition(kSecondOfTwoAt);
    } else {
        m_pFirst->setPosition(kOnlyAt);
    }
    changePriorityWithMenu(kTouchPriority);
    return true;
}

engine::SpriteMenuItem* SystemOperateLayer::makeButton(const engine::Rect& caption, engine::SEL_MenuHandler handler)
{
    engine::SpriteMenuItem* item = engine::SpriteMenuItem::create(engine::Sprite::create(kButtonPicture, kButtonNormal),
        engine::Sprite::create(kButtonPicture, kButtonPressed), this, handler);
    if (item == nullptr) {
        return nullptr;
    }
    // The caption is optional: without its picture the button is still added and works, whereas a
    // missing item makes init() fail.
    if (engine::Sprite* text = engine::Sprite::create(FuncHelper::getLanguagePicPath(kCaptionPicture), caption)) {
        text->setPosition(kCaptionAt);
        item->addChild(text, 1);
    }
    m_pMenu->addChild(item);
    return item;
}

void SystemOperateLayer::onFirst(engine::Ref* sender)
{
    // Decided before closeWin(), so that no member is read once the window has been closed.
    const bool home = m_nNotice == 1 || m_nNotice == 2;
    closeWin(sender, engine::WidgetTouchEvent::Ended);
    if (home) {
        ViewManager::GetInstance()->showViewbyName(kViewHome);
    }
}

void SystemOperateLayer::onSecond(engine::Ref* sender)
{
    // Notice 2 differs here from onFirst(): this button only closes the window.
    const bool home = m_nNotice == 1;
    closeWin(sender, engine::WidgetTouchEvent::Ended);
    if (home) {
        ViewManager::GetInstance()->showViewbyName(kViewHome);
    }
}
