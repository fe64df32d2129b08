/*
 * Looks up the box's label and two buttons, then routes the buttons to virtual callbacks, so a
 * derived box's overrides are the ones that run.
 */
#include "widgets/ConfirmBoxLayer.h"

#include "engine/LabelWidget.h"
#include "engine/Widget.h"

bool ConfirmBoxLayer::initConfirmBox(const char* layout, const char* messageName, int priority, bool withInsideNode)
{
    if (!initWithLayout(layout, priority, withInsideNode)) {
        return false;
    }
    m_pMessage = widgetAs<engine::LabelWidget>(messageName);
    engine::Widget* confirm = widget(kConfirmName);
    engine::Widget* cancel = widget(kCancelName);
    // One check covers the three lookups above, and no handler is connected if it fails.
    if (!widgetsFound()) {
        return false;
    }
    onEnded(confirm, [this] { QuerenCallback(); });
    onEnded(cancel, [this] { QuxiaoCallback(); });
    return true;
}

void ConfirmBoxLayer::QuxiaoCallback()
{
    close();
    click();
}
