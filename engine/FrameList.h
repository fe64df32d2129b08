#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// Our frame-list file: a small property-list subset naming rectangles of one sheet picture.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist version="1.0">
//   <dict>
//       <key>sheet</key>
//       <string>cards.png</string>
//       <key>frames</key>
//       <dict>
//           <key>card_back.png</key>
//           <string>0 0 120 160</string>
//           <key>card_1.png</key>
//           <string>120 0 120 160</string>
//       </dict>
//   </dict>
//   </plist>
//
// "sheet" is the picture, relative to the list's folder unless absolute; without it the sheet is the
// list's own path with its extension replaced by ".png". Each frame is "x y width height" in sheet
// pixels, y down from the sheet's top edge as drawing tools give it (commas may separate the numbers).
// Other keys, <integer>, <real>, <true/>, <false/> and <array> values are allowed and ignored.
// A frame whose rectangle does not read as four finite numbers with a non-negative size is skipped
// and noted; markup outside the subset, or XML that does not parse, fails the whole list.
class FrameList
{
public:
    struct Frame {
        std::string name;
        Rect rect;
    };

    std::string sheet;
    std::vector<Frame> frames;
    // Entries that were skipped, one line each, for the log.
    std::vector<std::string> skipped;

    static bool parse(const char* data, size_t size, FrameList& out, std::string* error = nullptr);
    // Through the shared file access; a missing file fails.
    static bool parseFile(const std::string& path, FrameList& out, std::string* error = nullptr);

    // The sheet picture's path for a list: "sheet" relative to the list's folder, or the list's path
    // with ".png" in place of its extension.
    static std::string sheetPath(const std::string& listPath, const std::string& sheet);
    // "x y w h" to a rectangle; false when it is not four finite numbers with w, h >= 0.
    static bool parseRect(const std::string& text, Rect& rect);
};

} // namespace engine
