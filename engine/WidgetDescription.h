#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// The kinds of widget a layout file can describe.
enum class WidgetKind {
    Panel,
    Button,
    ImageView,
    Label,
    TextArea,
    LabelAtlas,
    LoadingBar,
    ScrollView,
    PageView,
    TextField,
};

// The layout file's spelling of a kind ("Panel", "Button", ...); null for an unknown one.
const char* widgetKindName(WidgetKind kind);
// Accepts the spellings of widgetKindName, plus "Layout" for a panel.
bool widgetKindFromName(const std::string& name, WidgetKind& kind);

enum class TextAlign { Start, Center, End };
enum class ScrollDirection { Vertical, Horizontal, Both };
enum class BarDirection { FromLeft, FromRight };

// One widget of a layout file, as read: plain data with every field at its default unless the file set
// it. The layout reader turns a tree of these into live widgets. Which fields a kind uses is listed in
// Resources/ui/README.md; a field a kind does not use is ignored.
struct WidgetDescription {
    WidgetKind kind = WidgetKind::Panel;
    std::string name;
    int tag = -1;
    Point position;
    Size size;
    bool hasSize = false; // without a size, a picture kind takes its picture's size
    Point anchor { 0.5f, 0.5f };
    int zOrder = 0;
    bool visible = true;
    bool touchEnabled = false;
    bool enabled = true;
    bool bright = true;
    Color3B color;
    int opacity = 255;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    bool flipX = false;
    bool flipY = false;

    // Pictures: a button's three states; "image" for image views, loading bars and panel backgrounds.
    std::string normal;
    std::string pressed;
    std::string disabled;
    std::string image;
    bool nineSlice = false;
    Rect capInsets; // zero size: the picture's middle third
    bool pressedZoom = false;

    // Text kinds (label, text area, button title, text field).
    std::string text;
    std::string fontName;
    float fontSize = 20;
    Color3B textColor;
    TextAlign hAlign = TextAlign::Start;
    TextAlign vAlign = TextAlign::Start;
    std::string placeholder;
    int maxLength = 0; // 0: no limit

    // Label atlas.
    std::string charMap;
    int glyphWidth = 0;
    int glyphHeight = 0;
    char firstChar = '0';

    // Loading bar.
    int percent = 0;
    BarDirection barDirection = BarDirection::FromLeft;

    // Panel, scroll view and page view.
    bool clipping = false;
    bool hasBackgroundColor = false;
    Color3B backgroundColor;
    int backgroundOpacity = 255;
    ScrollDirection direction = ScrollDirection::Vertical;
    Size innerSize;
    bool hasInnerSize = false;

    std::vector<WidgetDescription> children;
};

} // namespace engine
