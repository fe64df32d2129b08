#pragma once

#include <memory>
#include <string>

#include "engine/WidgetDescription.h"

namespace engine {

// Reads layout files: JSON documents that describe a tree of widgets (the format is documented in
// Resources/ui/README.md). This class only reads and checks; LayoutReader builds live widgets.
//
// Reading is strict about what it knows: a field of the wrong type, an unknown kind or a malformed
// document fails the whole file with a message naming the widget and the field, so a broken layout is
// found at once instead of half-showing. Fields it does not know are ignored.
class LayoutFile
{
public:
    // Deepest widget nesting accepted; deeper files are refused rather than risking the stack.
    static constexpr int kMaxDepth = 64;

    // Parses layout text into `root`. On failure returns false and `error` says where and why.
    static bool parse(const std::string& text, WidgetDescription& root, std::string& error);

    // Reads and parses a package-relative or absolute file. Null when the file is missing, unreadable or
    // malformed (with one warning line). A file whose bytes have not changed since the last load is not
    // parsed again: the same tree is handed out, and it is never modified.
    static std::shared_ptr<const WidgetDescription> load(const std::string& path);

    // Forgets every parsed file.
    static void clearCache();
    static size_t cacheSize();
};

} // namespace engine
