/*
 * Holds the shared steps from which the account dialogs are put together. A dialog first calls
 * initDialog, then passes the returned layout to makeInput for each text field and to onTapped for
 * its buttons. That order matters: makeInput measures a field's place through the layout's
 * position in the panel and then takes the field out of the layout. Notices go through the
 * session's interface texts to whichever scene is current.
 */
#include "social/AccountDialogs.h"

#include "data/DataManager.h"
#include "engine/EditBox.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "widgets/BaseModalLayer.h"
#include "widgets/BaseScene.h"

namespace account {

namespace {
const char* const kRootName = "Panel";
const char* const kCloseName = "btnClose";
const char* const kInputPicture = "ui/input_baidi.png";
const engine::Size kInputSize(300, 52);
constexpr int kInputZ = 100;
} // namespace

// Checks the whole layout before attaching it, so a failed load leaves the panel without a
// half-usable layout. Without the colour layer it returns null before the file is read, and
// without a warning.
engine::Widget* initDialog(BaseModalLayer& dialog, const char* file, int priority,
    std::initializer_list<const char*> names)
{
    if (!dialog.initWithColor()) {
        return nullptr;
    }
    dialog.setDialogTouch(true);
    engine::Widget* layout = engine::LayoutReader::load(file);
    engine::Widget* close = layout != nullptr ? layout->findByName(kCloseName) : nullptr;
    // A close button can only have been found in a loaded layout, so the first test also protects
    // getName here and findByName in the loop, where && stops at the first missing name.
    bool complete = close != nullptr && layout->getName() == kRootName;
    for (const char* name : names) {
        complete = complete && layout->findByName(name) != nullptr;
    }
    if (!complete) {
        std::string wanted = std::string(kRootName) + ", " + kCloseName;
        for (const char* name : names) {
            wanted += std::string(", ") + name;
        }
        // Lists every widget required, not just the missing one.
        ENGINE_WARN("%s does not load with all of %s", file, wanted.c_str());
        return nullptr;
    }
    layout->setPosition(engine::Point(0, 0));
    dialog.getPanel()->addWidget(layout);
    // Every touch event is forwarded with its kind, unlike onTapped, which filters for the end of
    // a touch. The handler holds the dialog by reference, so it must not outlive it.
    close->onTouchEvent = [&dialog](engine::Widget* sender, engine::WidgetTouchEvent event) {
        dialog.closeWin(sender, event);
    };
    dialog.setCloseBtnShow(false);
    dialog.changePriorityWithMenu(priority);
    return layout;
}

engine::EditBox* makeInput(BaseModalLayer& dialog, engine::Widget* layout, const InputSpec& spec,
    engine::EditBoxDelegate* listener)
{
    engine::Widget* field = layout != nullptr ? layout->findByName(spec.field) : nullptr;
    engine::EditBox* box = field != nullptr ? engine::EditBox::create(kInputSize, kInputPicture) : nullptr;
    if (box == nullptr) {
        ENGINE_WARN("account input %s cannot be made", spec.field);
        return nullptr;
    }
    box->setAnchorPoint(engine::Point(0, 0.5f));
    // The field sits in the layout but the box becomes a child of the dialog, so the place is
    // converted through world coordinates. It must be read before the field is detached on the
    // next line. With the left-middle anchor, the 300 x 52 box reaches 300 to the right and 26 up
    // and down from that point.
    box->setPosition(dialog.convertToNodeSpace(field->worldPosition()));
    field->removeFromParent();
    box->setFontColor(engine::Color3B(255, 255, 255));
    box->setPlaceholder(DataManager::GetInstance()->UiTexts.get(spec.placeholderKey));
    box->setMaxLength(spec.maxLength);
    box->setInputFlag(spec.password ? engine::EditBox::InputFlag::Password : engine::EditBox::InputFlag::Plain);
    box->setInputMode(spec.email ? engine::EditBox::InputMode::EmailAddress : engine::EditBox::InputMode::Any);
    box->setTouchPriority(kInputPriority);
    box->setDelegate(listener);
    dialog.addChild(box, kInputZ);
    return box;
}

void openInstead(engine::Node* opener, engine::Node* next)
{
    // The parent is fetched first because the opener loses it on removal. If the next dialog could
    // not be made, the opener stays, so the player is not left without a dialog.
    engine::Node* parent = opener != nullptr ? opener->getParent() : nullptr;
    if (next == nullptr || parent == nullptr) {
        return;
    }
    parent->addChild(next, kOpenedZ, kOpenedTag);
    opener->removeFromParent(true);
}

void onTapped(engine::Widget* widget, bool click, std::function<void()> action)
{
    // Both captures are held by value, so the handler stays usable after onTapped has returned. It
    // replaces a handler set on the widget earlier.
    widget->onTouchEvent = [click, action = std::move(action)](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event != engine::WidgetTouchEvent::Ended) {
            return;
        }
        if (click) {
            MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect);
        }
        // Runs last because an action may remove the dialog, and this widget with it.
        action();
    };
}

void toastText(const std::string& text)
{
    // Without a current scene the notice is dropped.
    if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
        scene->showMessage(text.c_str());
    }
}

void toastKey(const char* key) { toastText(DataManager::GetInstance()->UiTexts.get(key)); }

} // namespace account
