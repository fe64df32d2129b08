#pragma once

#include <string>

#include "engine/Widget.h"
#include "engine/WidgetDescription.h"

namespace engine {

// Builds live widget trees from layout files (format: Resources/ui/README.md).
class LayoutReader
{
public:
    // A new, independent tree from a package-relative or absolute layout file ("ui/hall.json", also
    // ".ExportJson"), autoreleased; null when the file is missing, unreadable or malformed. Loading the
    // same unchanged file again reuses its parse, never its widgets.
    static Widget* load(const std::string& path);
    // The same from an already read description.
    static Widget* build(const WidgetDescription& spec);
};

} // namespace engine
