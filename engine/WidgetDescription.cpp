/*
 * Converts between WidgetKind values and their layout-file names, with one table searched in both
 * directions.
 */
#include "engine/WidgetDescription.h"

namespace engine {

namespace {
struct KindName {
    WidgetKind kind;
    const char* name;
};
// A kind without a row here has no name either way: the lookups fall through to null and false.
const KindName kKindNames[] = {
    { WidgetKind::Panel, "Panel" },
    { WidgetKind::Button, "Button" },
    { WidgetKind::ImageView, "ImageView" },
    { WidgetKind::Label, "Label" },
    { WidgetKind::TextArea, "TextArea" },
    { WidgetKind::LabelAtlas, "LabelAtlas" },
    { WidgetKind::LoadingBar, "LoadingBar" },
    { WidgetKind::ScrollView, "ScrollView" },
    { WidgetKind::PageView, "PageView" },
    { WidgetKind::TextField, "TextField" },
};
} // namespace

const char* widgetKindName(WidgetKind kind)
{
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) {
            return k.name;
        }
    }
    return nullptr;
}

bool widgetKindFromName(const std::string& name, WidgetKind& kind)
{
    // One-way alias: "Layout" reads as Panel, but widgetKindName gives "Panel" back.
    if (name == "Layout") {
        kind = WidgetKind::Panel;
        return true;
    }
    for (const KindName& k : kKindNames) {
        if (name == k.name) {
            kind = k.kind;
            return true;
        }
    }
    // kind keeps the value the caller passed in.
    return false;
}

} // namespace engine
