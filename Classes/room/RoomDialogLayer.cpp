/*
 * Sets up a bare modal dialog around one layout and lets a derived dialog add an edit box to it.
 * The root stays null until initWithLayout has loaded the layout, so a derived dialog must check
 * that result before it looks up widgets.
 */
#include "room/RoomDialogLayer.h"

#include "engine/EditBox.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"

namespace {
const char* const kInputPicture = "pic/input_bg.png";
const float kInputHeight = 52;
const int kInputPriority = -1000;
const int kInputZ = 100;
} // namespace

bool RoomDialogLayer::initWithLayout(const std::string& layout, int priority)
{
    if (!initWithNone()) {
        return false;
    }
    setCloseBtnShow(false);
    setPosition(engine::Point(0, 0));
    m_pRoot = engine::LayoutReader::load(layout);
    if (m_pRoot == nullptr) {
        ENGINE_WARN("room dialog: %s is missing", layout.c_str());
        return false;
    }
    m_pPanel->addWidget(m_pRoot);

    // The layout's background is the root's rectangle: a tap outside it closes the dialog.
    engine::Node* inside = engine::Node::create();
    inside->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const engine::Rect rect = m_pRoot->localRect();
    // The node's anchor is its middle, so it needs the centre of the root's rectangle. A root at
    // (100, 50) with a local origin of (0, 0) and a size of 400 x 200 gives (300, 150).
    inside->setPosition(m_pRoot->getPosition() + rect.origin + engine::Point(rect.size.width / 2, rect.size.height / 2));
    inside->setContentSize(m_pRoot->size());
    m_pPanel->addChild(inside);
    setInsideNode(inside);

    changePriorityWithMenu(priority);
    setDialogTouch(true);
    return true;
}

engine::EditBox* RoomDialogLayer::addEditBox(const engine::Widget* anchor, float width, float dx, int maxChars,
    engine::EditBoxDelegate* delegate)
{
    engine::EditBox* box = engine::EditBox::create(engine::Size(width, kInputHeight), kInputPicture);
    if (box == nullptr) {
        ENGINE_WARN("room dialog: %s is missing", kInputPicture);
        return nullptr;
    }
    // The box becomes a child of this layer, so the anchor's world position is first turned into
    // the layer's own space.
    const engine::Point at = convertToNodeSpace(anchor->worldPosition());
    box->setPosition(at.x + dx, at.y);
    box->setTouchPriority(kInputPriority);
    box->setFontColor(engine::Color3B { 0, 0, 0 });
    box->setReturnType(engine::EditBox::ReturnType::Done);
    box->setMaxLength(maxChars);
    box->setDelegate(delegate);
    addChild(box, kInputZ);
    return box;
}
