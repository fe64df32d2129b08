/*
 * Builds the common parts of a dialog and runs its life from pop-in to closing. One init form
 * creates the panel and the menu, with a shade, picture or frame behind them; enter() then plays
 * the pop-in and registers for touches if asked, and exit() undoes the registration and removes
 * the mask. A touch is offered to the panel and the menu when it begins, and two flags remember
 * which of them took it, so that later events go only there. Closing removes the dialog from its
 * parent.
 */
#include "widgets/BaseModalLayer.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteMenuItem.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "widgets/BaseScene.h"

#include <algorithm>

namespace {

const char* const kFramePicture = "pic/window.png";
const char* const kBgCloseButtonPicture = "ui/closebtn.png";

const engine::Color4B kDefaultColor(10, 10, 10, 200);
const engine::Color4B kFrameShade(10, 10, 10, 125);
const engine::Color4B kMaskColor(0, 0, 0, 125);

// Pieces of the window frame picture (pixels, y down from the top edge).
const engine::Rect kFrameBottom(0, 194, 707, 70);
const engine::Rect kFrameMiddle(0, 154, 707, 22);
const engine::Rect kFrameTop(0, 0, 707, 144);
const engine::Rect kFrameCloseNormal(713, 0, 63, 70);
const engine::Rect kFrameClosePressed(783, 0, 63, 70);
const engine::Rect kBgCloseNormal(0, 0, 60, 60);
const engine::Rect kBgClosePressed(60, 0, 60, 60);

constexpr float kPopInFrom = 0.8f;
constexpr float kPopInOver = 1.1f;
constexpr float kPopInStep = 0.05f;

// The scene that dialogs put their mask on: the current view, or the running scene before the view
// manager has shown one.
engine::Scene* currentScene()
{
    if (BaseScene* view = ViewManager::GetInstance()->getCurrentView()) {
        return view;
    }
    return engine::Director::shared().runningScene();
}

} // namespace

BaseModalLayer::BaseModalLayer() = default;

BaseModalLayer::~BaseModalLayer()
{
    // A dialog that never entered (a derived initialisation that failed) still takes its mask away.
    removeMask();
    // Gives back the reference that makeCloseButton() retained.
    if (m_pCloseBtn != nullptr) {
        m_pCloseBtn->releaseLater();
    }
}

// ---------------------------------------------------------------- initialisations

void BaseModalLayer::beginInit()
{
    // Because each form clears this flag, setOpenMove(true) has an effect only when called after
    // the init form.
    m_bOpenMove = false;
}

void BaseModalLayer::addPanel(engine::Node* parent)
{
    m_pPanel = engine::WidgetGroup::create();
    parent->addChild(m_pPanel);
}

void BaseModalLayer::addMenu()
{
    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(engine::Point(0, 0));
    m_pMenu->setAnchorPoint(engine::Point(0, 0));
    addChild(m_pMenu);
}

bool BaseModalLayer::initWithNone()
{
    beginInit();
    addPanel(this);
    addMenu();
    m_initPos = getPosition();
    return true;
}

bool BaseModalLayer::initWithNoColor()
{
    return initWithNone();
}

bool BaseModalLayer::initWithColor()
{
    return initWithColor(kDefaultColor);
}

bool BaseModalLayer::initWithColor(const engine::Color4B& color)
{
    beginInit();
    engine::ColorLayer* shade = engine::ColorLayer::create(color);
    addChild(shade);
    // The panel hangs under the shade here, not directly under the dialog as in the other forms,
    // so moving or hiding the shade takes the layout with it.
    addPanel(shade);
    m_pPanel->scheduleUpdate();
    addMenu();
    m_initPos = getPosition();
    return true;
}

bool BaseModalLayer::initWithBg(const std::string& picture)
{
    beginInit();
    m_pBg = engine::Sprite::create(picture);
    // Checked before the size is read and before the panel and menu exist; a caller that gets
    // false has neither.
    if (m_pBg == nullptr) {
        return false;
    }
    m_pBg->setAnchorPoint(engine::Point(0, 0));
    addChild(m_pBg);
    const engine::Size bg = m_pBg->getContentSize();
    m_pCloseBtn = makeCloseButton(kBgCloseButtonPicture, kBgCloseNormal, kBgClosePressed);
    if (m_pCloseBtn != nullptr) {
        // Measured from the picture's upper right corner: an 800 x 500 picture gives (730, 430).
        // The button is not added to any parent here, so the position counts in the menu that a
        // derived dialog puts it in.
        m_pCloseBtn->setPosition(engine::Point(bg.width - 70, bg.height - 70));
    }
    addPanel(this);
    addMenu();
    // Centres the picture on a 960 x 640 screen: 800 x 500 lands at (80, 70).
    setPosition(engine::Point((960 - bg.width) / 2, (640 - bg.height) / 2));
    m_initPos = getPosition();
    return true;
}

bool BaseModalLayer::initWithDefault(int rows)
{
    beginInit();
    // A negative count would put the top piece, the close button and the centring out of step.
    const int middleRows = std::max(rows, 0);
    const auto addPiece = [this](engine::Node* piece, const engine::Point& at) {
        // A piece that could not be made is skipped, so a missing picture leaves a frame with gaps
        // and the form still returns true.
        if (piece == nullptr) {
            return;
        }
        piece->setAnchorPoint(engine::Point(0, 0));
        piece->setPosition(at);
        addChild(piece, 0, kFramePieceTag);
    };
    addPiece(engine::ColorLayer::create(kFrameShade), engine::Point(0, 0));
    addPiece(engine::Sprite::create(kFramePicture, kFrameBottom), engine::Point(0, 0));
    for (int i = 0; i < middleRows; ++i) {
        // Each row overlaps the next by 2 pixels.
        addPiece(
            engine::Sprite::create(kFramePicture, kFrameMiddle), engine::Point(0, 68 + kFrameRowHeight * i));
    }
    // With 3 rows the middle pieces sit at 68, 88 and 108 and this one at 128; being 144 high it
    // ends at 272, which is 212 + 20 x 3.
    addPiece(engine::Sprite::create(kFramePicture, kFrameTop),
        engine::Point(0, 68 + kFrameRowHeight * middleRows));

    m_pCloseBtn = makeCloseButton(kFramePicture, kFrameCloseNormal, kFrameClosePressed);
    if (m_pCloseBtn != nullptr) {
        m_pCloseBtn->setAnchorPoint(engine::Point(0, 0));
        // Follows the top piece: with 3 rows it sits at y 199 and, 70 high, ends at 269, just
        // under the frame's upper edge at 272.
        m_pCloseBtn->setPosition(engine::Point(634, 139 + kFrameRowHeight * middleRows));
    }
    // A frame 212 + 20 x rows high, centred on (480, 320).
    setPosition(engine::Point(126, static_cast<float>((428 - 20 * middleRows) / 2)));

    addPanel(this);
    // The flag is read here for the mask and again in enter() for the pop-in. Clearing it after
    // this form stops only the pop-in; to have no mask it must be cleared before.
    if (m_bMaskAndPopIn) {
        if (engine::Scene* scene = currentScene()) {
            engine::ColorLayer* mask = engine::ColorLayer::create(kMaskColor, 960, 640);
            mask->setPosition(engine::Point(0, 0));
            scene->addChild(mask, kMaskZ, kMaskTag);
            // Held weakly, since the scene owns the mask: if the scene destroys it first,
            // removeMask() finds null and has nothing to remove.
            m_pMask.reset(mask);
        }
    }
    addMenu();
    m_initPos = getPosition();
    return true;
}

engine::MenuItem* BaseModalLayer::makeCloseButton(
    const std::string& picture, const engine::Rect& normal, const engine::Rect& pressed)
{
    engine::Sprite* normalPicture = engine::Sprite::create(picture, normal);
    engine::Sprite* pressedPicture = engine::Sprite::create(picture, pressed);
    engine::SpriteMenuItem* item = engine::SpriteMenuItem::create(
        normalPicture, pressedPicture, this, menu_selector(BaseModalLayer::onCloseButton));
    if (item != nullptr) {
        // Keeps the button alive while it has no parent; the destructor releases it.
        item->retain();
    }
    return item;
}

void BaseModalLayer::setCloseBtnShow(bool show)
{
    if (m_pCloseBtn != nullptr) {
        m_pCloseBtn->setVisible(show);
    }
}

void BaseModalLayer::changePriorityWithMenu(int priority)
{
    // Stored even without a handler, so that a later registration in enter() uses the new value.
    m_nPriority = priority;
    engine::TouchDispatcher& dispatcher = engine::TouchDispatcher::shared();
    if (dispatcher.hasHandler(this)) {
        dispatcher.setPriority(this, priority);
    }
}

void BaseModalLayer::registerDialogTouch()
{
    engine::TouchDispatcher::shared().addHandler(this, m_nPriority, true);
}

void BaseModalLayer::unregisterDialogTouch()
{
    engine::TouchDispatcher::shared().removeHandler(this);
}

// ---------------------------------------------------------------- closing

void BaseModalLayer::onCloseButton(engine::Ref* sender)
{
    // A menu activation carries no touch event, so Ended is passed to get through the test in
    // closeWin(). The call is virtual, so a derived override runs too.
    closeWin(sender, engine::WidgetTouchEvent::Ended);
}

void BaseModalLayer::closeWin(engine::Ref* sender, engine::WidgetTouchEvent type)
{
    (void)sender;
    if (type != engine::WidgetTouchEvent::Ended) {
        return;
    }
    closeDialog();
}

void BaseModalLayer::closeWinMove(engine::Ref* sender, engine::WidgetTouchEvent type)
{
    (void)sender;
    (void)type;
    closeWin(nullptr, engine::WidgetTouchEvent::Ended);
}

void BaseModalLayer::closeDialog()
{
    // Removal may drop the last reference to the dialog, so nothing after this line may use its
    // members.
    removeFromParent(true);
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect, false);
}

void BaseModalLayer::removeMask()
{
    if (engine::ColorLayer* mask = m_pMask.get()) {
        mask->removeFromParent(true);
    }
    // Forgetting the mask makes a second call harmless: exit() and the destructor both come here.
    m_pMask.reset(nullptr);
}

// ---------------------------------------------------------------- life cycle

void BaseModalLayer::enter()
{
    // The plain layer's enter: the widget group's would register a handler of its own.
    engine::Layer::enter();
    MusicManager::GetInstance()->playShowBtnEffect();
    // All three flags must agree; a dialog with its own entrance movement would otherwise be
    // scaled while it moves.
    if (!m_bOpenMove && m_bMaskAndPopIn && m_bOpenAnimation) {
        // Set at once rather than by an action, so the dialog does not show at full size before
        // the pop-in starts.
        setScale(kPopInFrom);
        runAction(engine::Sequence::create(
            { engine::ScaleTo::create(kPopInStep, kPopInOver), engine::ScaleTo::create(kPopInStep, 1.0f) }));
    }
    if (m_bDialogTouch) {
        registerDialogTouch();
    }
}

void BaseModalLayer::exit()
{
    removeMask();
    MusicManager::GetInstance()->playCloseBtnEffect();
    // A dialog that left hears no more touches, whatever its derived exit step did.
    unregisterDialogTouch();
    // A touch may still be down when the dialog leaves; without this reset its claim would carry
    // over if the dialog entered again.
    m_bPanelHasTouch = false;
    m_bMenuHasTouch = false;
    engine::Layer::exit();
    ViewManager::GetInstance()->clearResource(m_pPanel);
}

// ---------------------------------------------------------------- touches

bool BaseModalLayer::closesAt(const engine::Point& world) const
{
    // The rectangle a node covers on the screen, whatever its anchor, parent and scale.
    engine::Widget* widget = m_pInsideWidget.get();
    // With both areas set, a tap outside either one closes, so only a point inside both keeps the
    // dialog open. With neither set the result is false.
    if (widget != nullptr && !widget->worldBoundingBox().containsPoint(world)) {
        return true;
    }
    engine::Node* node = m_pInsideNode.get();
    return node != nullptr && !node->worldBoundingBox().containsPoint(world);
}

bool BaseModalLayer::touchBegan(engine::Touch* touch)
{
    // This path goes straight to closeDialog(), so an override of closeWin() does not see a tap
    // outside. It returns at once, because the dialog may no longer exist.
    if (closesAt(touch->getLocation())) {
        closeDialog();
        return true;
    }
    // The panel and the menu are asked independently: a touch the panel takes is still offered to
    // the menu, and both may hold it.
    m_bPanelHasTouch = m_pPanel != nullptr && m_pPanel->touchBegan(touch);
    m_bMenuHasTouch = m_pMenu != nullptr && m_pMenu->touchBegan(touch);
    // Taken either way: nothing below the dialog sees it.
    return true;
}

void BaseModalLayer::touchMoved(engine::Touch* touch)
{
    if (m_bPanelHasTouch && m_pPanel != nullptr) {
        m_pPanel->touchMoved(touch);
    }
    if (m_bMenuHasTouch && m_pMenu != nullptr) {
        m_pMenu->touchMoved(touch);
    }
}

void BaseModalLayer::touchEnded(engine::Touch* touch) { endTouch(touch, false); }

void BaseModalLayer::touchCancelled(engine::Touch* touch) { endTouch(touch, true); }

void BaseModalLayer::endTouch(engine::Touch* touch, bool cancelled)
{
    // The claims are copied and cleared before anything is forwarded, because a button's handler
    // may close the dialog and run exit() in the middle of this method.
    const bool panel = m_bPanelHasTouch;
    const bool menu = m_bMenuHasTouch;
    m_bPanelHasTouch = false;
    m_bMenuHasTouch = false;
    if (panel && m_pPanel != nullptr) {
        if (cancelled) {
            m_pPanel->touchCancelled(touch);
        } else {
            m_pPanel->touchEnded(touch);
        }
    }
    if (menu && m_pMenu != nullptr) {
        if (cancelled) {
            m_pMenu->touchCancelled(touch);
        } else {
            m_pMenu->touchEnded(touch);
        }
    }
}
