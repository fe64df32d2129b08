/*
 * Fills a notice in a fixed order: load the layout, look up the label and the button, and set the
 * text and the handler only when both were found.
 */
#include "room/RoomDialogBase.h"

#include "engine/LabelWidget.h"
#include "engine/Widget.h"

namespace {
const char* const kContentName = "taContent";
const char* const kOkName = "btnOK";
} // namespace

bool RoomDialogBase::initNotice(const char* layout, const std::string& text, std::function<void()> ok)
{
    if (!initStandard(layout)) {
        return false;
    }
    auto* content = widgetAs<engine::LabelWidget>(kContentName);
    engine::Widget* button = widget(kOkName);
    if (!widgetsFound()) {
        return false;
    }
    content->setText(text);
    onEnded(button, std::move(ok));
    return true;
}
