#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
class EditBox;
class EditBoxDelegate;
class Node;
class Widget;
} // namespace engine
class BaseModalLayer;

// Steps the five account dialogs share: loading a layout whose widgets they need, turning a layout text
// field into an edit box, opening the next dialog in place of the current one, and telling the player
// through the current scene. Drawing thread only.
namespace account {

// A dialog opened from another goes to the opener's parent with this z order and tag.
constexpr int kOpenedZ = 100;
constexpr int kOpenedTag = 2006;
// Touch priorities: the guest and registered-account dialogs, the three input dialogs, their inputs.
constexpr int kChoiceDialogPriority = -129;
constexpr int kInputDialogPriority = -133;
constexpr int kInputPriority = -1000;
// The busy indicator's time-outs (whole seconds): the log-in check, registration and new password.
constexpr int kLoginWaitSeconds = 15;
constexpr int kRegisterWaitSeconds = 10;
constexpr int kChangePasswordWaitSeconds = 10;

// The set-up every account dialog starts with: a dimmed dialog with its own touch handler at `priority`,
// the base's close button hidden, the layout file in its panel at the origin and the layout's "btnClose"
// closing it. Returns the layout; null when the dialog cannot be made, or, with one warning naming the
// file and the widgets asked for, when the file does not load or lacks the root "Panel", "btnClose" or
// one of `names`.
engine::Widget* initDialog(BaseModalLayer& dialog, const char* file, int priority,
    std::initializer_list<const char*> names);

// One input of a dialog: the layout text field it replaces, the placeholder's text key, the most
// characters it takes, whether it hides what is typed and whether it asks for the e-mail keyboard.
struct InputSpec
{
    const char* field;
    const char* placeholderKey;
    int maxLength;
    bool password;
    bool email;
};
// Replaces the layout's text field by an edit box of 300 x 52 on "ui/input_baidi.png" at the field's
// place, anchored at its left middle, white text, at touch priority -1000, added to the dialog at
// z 100. Null (and a warning) when the field is missing.
engine::EditBox* makeInput(BaseModalLayer& dialog, engine::Widget* layout, const InputSpec& spec,
    engine::EditBoxDelegate* listener);

// Adds `next` to the opener's parent at z 100 with tag 2006 and removes the opener. Nothing happens
// when `next` is null (it could not be made) or the opener has no parent.
void openInstead(engine::Node* opener, engine::Node* next);

// Runs the action when the widget's touch ends; with `click`, the button click plays first.
void onTapped(engine::Widget* widget, bool click, std::function<void()> action);

// A text notice of the current scene: the interface text of the key, or a text as it stands.
void toastKey(const char* key);
void toastText(const std::string& text);

} // namespace account
