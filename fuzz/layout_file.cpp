// Any bytes through the layout file reader: no crash, and a file that reads gives a tree whose every
// widget has a known kind and a non-negative size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/LayoutFile.h"

namespace {
void check(const engine::WidgetDescription& spec)
{
    if (engine::widgetKindName(spec.kind) == nullptr || spec.size.width < 0 || spec.size.height < 0) {
        std::abort();
    }
    for (const engine::WidgetDescription& child : spec.children) {
        check(child);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::WidgetDescription root;
    std::string error;
    if (engine::LayoutFile::parse(text, root, error)) {
        check(root);
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
