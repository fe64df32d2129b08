/*
 * Loads a layout into the dialog's panel and offers the steps that derived dialogs build on.
 * initWithLayout has to come first, since lookups go through the root it stores. Failed lookups
 * gather in one list, which widgetsFound turns into a single warning, so that check belongs after
 * the last lookup. onEnded accepts the null of a failed lookup, so handlers can be attached before
 * the check. Nodes placed by a layout widget take its world position, converted to the space of
 * their new parent.
 */
#include "widgets/LayoutDialog.h"

#include "data/DataManager.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Panel.h"
#include "engine/Widget.h"
#include "engine/WidgetFinder.h"
#include "engine/WidgetGroup.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "widgets/BaseScene.h"

namespace {
const char* const kInputPicture = "pic/input_bg.png";
} // namespace

bool LayoutDialog::initWithLayout(const char* layout, int priority, bool withInsideNode)
{
    if (!initWithNone()) {
        return false;
    }
    setCloseBtnShow(false);
    setDialogTouch(true);
    changePriorityWithMenu(priority);
    setPosition(engine::Point(0, 0));
    m_layout = layout;
    m_pRoot = engine::LayoutReader::load(layout);
    if (m_pRoot == nullptr) {
        ENGINE_WARN("dialog: %s is missing", layout);
        return false;
    }
    // The root joins the panel before the inside node is built, because that step converts world
    // positions, which depend on where the root hangs.
    m_pPanel->addWidget(m_pRoot);
    if (withInsideNode) {
        addInsideNode();
    }
    return true;
}

// Only a Panel with a non-empty background image counts as having its own picture. Otherwise the
// direct children are scanned in order and the first ImageView wins; pictures nested deeper are
// not found.
engine::Widget* LayoutDialog::backgroundOf(engine::Widget* root)
{
    if (root == nullptr) {
        return nullptr;
    }
    auto* panel = dynamic_cast<engine::Panel*>(root);
    if (panel != nullptr && !panel->backgroundImage().empty()) {
        return root;
    }
    for (engine::Widget* child : root->childWidgets()) {
        if (dynamic_cast<engine::ImageView*>(child) != nullptr) {
            return child;
        }
    }
    return nullptr;
}

void LayoutDialog::addInsideNode()
{
    engine::Widget* background = backgroundOf(m_pRoot);
    if (background == nullptr) {
        // A layout without a background still opens; it just gets no inside node.
        return;
    }
    // The background's centre, whatever its anchor and its place in the layout.
    const engine::Point centre = engine::WidgetFinder::centre(background);
    engine::Node* inside = engine::Node::create();
    inside->setAnchorPoint(engine::Point(0.5f, 0.5f));
    inside->setContentSize(background->size());
    // The node becomes a child of the panel, so the world centre is converted to the panel's
    // space. The middle anchor set above makes this position its centre.
    inside->setPosition(m_pPanel->convertToNodeSpace(centre));
    m_pPanel->addChild(inside);
    setInsideNode(inside);
}

engine::Widget* LayoutDialog::widget(const char* name)
{
    engine::Widget* found = m_pRoot != nullptr ? m_pRoot->findByName(name) : nullptr;
    if (found == nullptr) {
        // The list is never cleared, so one miss keeps widgetsFound false for good, and a name
        // asked for twice is listed twice.
        m_missing.push_back(name);
    }
    return found;
}

bool LayoutDialog::widgetsFound()
{
    if (m_missing.empty()) {
        return true;
    }
    std::string names;
    for (const std::string& name : m_missing) {
        names += (names.empty() ? "" : ", ") + name;
    }
    ENGINE_WARN("%s lacks %s", m_layout.c_str(), names.c_str());
    return false;
}

void LayoutDialog::onEnded(engine::Widget* widget, std::function<void()> action)
{
    if (widget == nullptr) {
        return;
    }
    // The closure lives in the widget, so whatever the action captures must stay valid as long as
    // the widget can be touched.
    widget->onTouchEvent = [action = std::move(action)](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            action();
        }
    };
}

void LayoutDialog::click()
{
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect, false);
}

void LayoutDialog::showNotice(const std::string& text)
{
    if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
        scene->showMessage(text.c_str());
    }
}

const std::string& LayoutDialog::uiText(const std::string& key)
{
    return DataManager::GetInstance()->UiTexts.get(key);
}

void LayoutDialog::close()
{
    removeFromParent(true);
}

engine::EditBox* LayoutDialog::addEditBox(const engine::Widget* anchor, float width, float dx, int maxChars,
    engine::EditBoxDelegate* delegate)
{
    engine::EditBox* box = engine::EditBox::create(engine::Size(width, kEditBoxHeight), kInputPicture);
    if (box == nullptr) {
        ENGINE_WARN("dialog: %s is missing", kInputPicture);
        return nullptr;
    }
    // The box hangs on the dialog itself, not on the panel, hence the dialog's own space. The
    // anchor must not be null: unlike onEnded, this method does not check it.
    const engine::Point at = convertToNodeSpace(anchor->worldPosition());
    box->setPosition(at.x + dx, at.y);
    box->setTouchPriority(kEditBoxPriority);
    box->setFontColor(engine::Color3B { 0, 0, 0 });
    box->setReturnType(engine::EditBox::ReturnType::Done);
    box->setMaxLength(maxChars);
    box->setDelegate(delegate);
    addChild(box, kEditBoxZ);
    return box;
}

void LayoutDialog::closeAndSend(const engine::EditBox* box, const std::function<void(const std::string&)>& send)
{
    // A null box counts as an empty text: the dialog closes and nothing is sent.
    const std::string text = box != nullptr ? box->getText() : std::string();
    // The dialog stays alive until the handler that called this returns.
    close();
    if (text.empty()) {
        return;
    }
    send(text);
    click();
}

void LayoutDialog::liftBy(float lift)
{
    // Counted from the initial position, not the current one, so repeated calls do not add up:
    // with an initial y of 0, two calls with 200 leave the dialog at 200.
    setPositionY(getInitialPosition().y + lift);
}

void LayoutDialog::exit()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseModalLayer::exit();
}
