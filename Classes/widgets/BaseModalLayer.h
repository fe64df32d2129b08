#pragma once

#include "engine/ColorLayer.h"
#include "engine/Geometry.h"
#include "engine/WeakRef.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"

#include <string>

namespace engine {
class Menu;
class MenuItem;
class Sprite;
class Touch;
} // namespace engine

// The base of every dialog: a widget group with a panel (a widget group child that holds the dialog's
// layout), a menu at (0, 0) for sprite buttons, an optional close button, an optional full-screen mask,
// a pop-in on entering (scale 0.8 to 1.1 to 1.0, 0.05 s per step), and closing by a tap outside an
// inside area.
//
// A derived dialog:
// 1. in its own initialisation calls exactly one of the init forms, loads its layout into the panel,
//    hides the close button when the layout has its own, and may set an inside widget or node; a
//    full-screen window clears the mask-and-pop-in flag at the end;
// 2. asks for its own touch handler in its initialisation (setDialogTouch(true)): the enter step then
//    registers the dialog as a targeted, swallowing touch handler with its priority, and the exit
//    step removes it. A derived exit step that observes notifications removes them and then runs this
//    exit step.
// Unless asked, the base registers no touch handler of its own. The touches it is given go to the panel
// and the menu; it takes every touch that begins, so nothing below the dialog sees one.
//
// The mask a dialog makes goes on the current scene (tag 100000, z order 100); the dialog removes
// exactly that mask when it leaves, wherever the dialog itself was added.
class BaseModalLayer : public engine::WidgetGroup
{
public:
    static constexpr int kDefaultPriority = -130;
    static constexpr int kMaskTag = 100000;
    static constexpr int kMaskZ = 100;
    static constexpr int kFramePieceTag = 1;
    // The window frame: 707 pixels wide, 212 high without middle rows, 20 more per row.
    static constexpr float kFrameWidth = 707;
    static constexpr float kFrameBaseHeight = 212;
    static constexpr float kFrameRowHeight = 20;

    BaseModalLayer();
    ~BaseModalLayer() override;
    const char* kindName() const override { return "BaseModalLayer"; }

    // ---- initialisations (each returns false when the dialog cannot be made)
    // The panel and the menu only (the two are the same).
    bool initWithNone();
    bool initWithNoColor();
    // A colour layer over the visible area (10, 10, 10, 200, or the given colour) holding the panel,
    // then the menu.
    bool initWithColor();
    bool initWithColor(const engine::Color4B& color);
    // A background picture with its lower left at the dialog's origin, and the dialog centred on the
    // screen; false when the picture is missing.
    bool initWithBg(const std::string& picture);
    // The window frame from "pic/window.png" with `rows` middle rows (a negative count counts as 0),
    // 212 + 20 x rows high and centred on (480, 320); with mask-and-pop-in set, the full-screen mask on
    // the current scene.
    bool initWithDefault(int rows);

    // Shows or hides the close button, when there is one.
    void setCloseBtnShow(bool show);
    // For dialogs that run their own entrance movement: no pop-in.
    void setOpenMove(bool openMove) { m_bOpenMove = openMove; }
    void setOpenAnimation(bool openAnimation) { m_bOpenAnimation = openAnimation; }
    void setMaskAndPopIn(bool on) { m_bMaskAndPopIn = on; }
    // The dialog's touch priority from now on (also for a handler already registered).
    void changePriorityWithMenu(int priority);
    // Whether the enter step registers the dialog's own touch handler (see above); off unless set.
    void setDialogTouch(bool registers) { m_bDialogTouch = registers; }

    // Closes the dialog on the touch-ended event (a close button's activation counts as one): removes
    // it from its parent with clean-up and plays the click.
    virtual void closeWin(engine::Ref* sender, engine::WidgetTouchEvent type);
    // Closes the dialog whatever the event.
    void closeWinMove(engine::Ref* sender, engine::WidgetTouchEvent type);

    void enter() override;
    void exit() override;

    // The dialog's touch handling (see above); a derived dialog registers it.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // ---- inspection
    engine::WidgetGroup* getPanel() const { return m_pPanel; }
    engine::Menu* getMenu() const { return m_pMenu; }
    engine::MenuItem* getCloseButton() const { return m_pCloseBtn; }
    engine::Sprite* getBackground() const { return m_pBg; }
    engine::ColorLayer* getMask() const { return m_pMask.get(); }
    const engine::Point& getInitialPosition() const { return m_initPos; }
    int getDialogPriority() const { return m_nPriority; }
    bool isOpenMove() const { return m_bOpenMove; }
    bool isMaskAndPopIn() const { return m_bMaskAndPopIn; }
    bool isOpenAnimation() const { return m_bOpenAnimation; }

protected:
    // A tap outside the screen rectangle of these closes the dialog (either may be null).
    void setInsideWidget(engine::Widget* widget) { m_pInsideWidget.reset(widget); }
    void setInsideNode(engine::Node* node) { m_pInsideNode.reset(node); }

    engine::WidgetGroup* m_pPanel = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::Point m_initPos;
    int m_nPriority = kDefaultPriority;
    engine::Sprite* m_pBg = nullptr;
    engine::WeakRef<engine::ColorLayer> m_pMask;
    // Retained: it is in no menu until a derived dialog puts it in one.
    engine::MenuItem* m_pCloseBtn = nullptr;
    bool m_bPanelHasTouch = false;
    bool m_bMenuHasTouch = false;
    bool m_bOpenMove = false;
    bool m_bMaskAndPopIn = true;
    bool m_bOpenAnimation = true;
    bool m_bDialogTouch = false;
    engine::WeakRef<engine::Node> m_pInsideNode;
    engine::WeakRef<engine::Widget> m_pInsideWidget;

private:
    // Registers the dialog with the touch dispatcher, swallowing, at its priority (the enter step of a
    // dialog that asked for it); and removes it.
    void registerDialogTouch();
    void unregisterDialogTouch();
    // Every form starts here: slide-in cleared, nothing made yet.
    void beginInit();
    void addPanel(engine::Node* parent);
    void addMenu();
    // A close button from two rectangles of a picture, calling closeWin; null when the picture is missing.
    engine::MenuItem* makeCloseButton(
        const std::string& picture, const engine::Rect& normal, const engine::Rect& pressed);
    void onCloseButton(engine::Ref* sender);
    bool closesAt(const engine::Point& world) const;
    // Ends or cancels a touch for the panel and the menu that took it when it began.
    void endTouch(engine::Touch* touch, bool cancelled);
    void closeDialog();
    void removeMask();
};
