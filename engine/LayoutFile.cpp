/*
 * Turns a JSON layout into a tree of WidgetDescription values and caches the tree for each file.
 * parse() checks the document and its version, then readWidget() fills one description through a
 * FieldReader and calls itself for each child. Errors go into one shared string that carries the
 * path of the failing widget; the first is kept and makes the whole parse fail. Fields that are
 * absent or null leave the description's defaults alone, and unknown names are ignored. load()
 * reads the file on every call and reuses the cached tree when the bytes are the same.
 */
#include "engine/LayoutFile.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/FileAccess.h"
#include "engine/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Every field name the reader knows. Fields are gathered in one pass over the object, so a lookup is a
// hash of a string view, with no allocation.
constexpr const char* kKnownFields[] = { "kind", "name", "tag", "position", "size", "anchor", "z", "visible",
    "touchEnabled", "enabled", "bright", "color", "opacity", "scale", "rotation", "flip", "normal", "pressed",
    "disabled", "image", "nineSlice", "capInsets", "pressedZoom", "text", "fontName", "fontSize", "textColor",
    "hAlign", "vAlign", "placeholder", "maxLength", "charMap", "glyphWidth", "glyphHeight", "firstChar", "percent",
    "barDirection", "clipping", "backgroundColor", "backgroundOpacity", "direction", "innerSize", "children" };
// Counted from the list, so a new name gets its slot by itself. A field that is read below but not
// listed above would look absent in every file.
constexpr size_t kFieldCount = sizeof(kKnownFields) / sizeof(kKnownFields[0]);

const std::unordered_map<std::string_view, size_t>& fieldIndex()
{
    // Built once, on first use. The keys are views of string literals, which last as long as the
    // program, so nothing needs to be copied.
    static const std::unordered_map<std::string_view, size_t> index = [] {
        std::unordered_map<std::string_view, size_t> m;
        for (size_t i = 0; i < kFieldCount; ++i) {
            m.emplace(kKnownFields[i], i);
        }
        return m;
    }();
    return index;
}

// Reads the fields of one widget object, remembering the first error with the widget's path.
class FieldReader
{
public:
    // Keeps pointers into the object and references to the path and the error, so the reader must
    // not outlive them. The error has to be empty on entry, because ok() looks at the whole
    // string.
    FieldReader(const Json& object, const std::string& where, std::string& error)
        : m_where(where), m_error(error)
    {
        // The array's pointers have no value until filled; null marks a field as absent.
        m_fields.fill(nullptr);
        const auto& index = fieldIndex();
        for (auto it = object.begin(); it != object.end(); ++it) {
            auto known = index.find(std::string_view(it.key()));
            // A null value counts as absent, so "size": null leaves the size unset and is no
            // error.
            if (known != index.end() && !it->is_null()) {
                m_fields[known->second] = &*it;
            }
        }
    }

    bool ok() const { return m_error.empty(); }

    const Json* find(const char* key) const
    {
        auto known = fieldIndex().find(std::string_view(key));
        return known == fieldIndex().end() ? nullptr : m_fields[known->second];
    }

    // Keeps the first error and ignores later ones, so readWidget() can read a run of fields and
    // check ok() once at the end.
    void fail(const char* key, const char* what)
    {
        if (m_error.empty()) {
            m_error = m_where + "." + key + ": " + what;
        }
    }

    // Leaves out as it was when the field is absent or of the wrong type; only the second records
    // an error.
    void string(const char* key, std::string& out)
    {
        if (const Json* v = find(key)) {
            if (v->is_string()) {
                out = v->get_ref<const std::string&>();
            } else {
                fail(key, "expected a string");
            }
        }
    }

    void boolean(const char* key, bool& out)
    {
        if (const Json* v = find(key)) {
            if (v->is_boolean()) {
                out = v->get<bool>();
            } else {
                fail(key, "expected true or false");
            }
        }
    }

    static bool toFloat(const Json& v, float& out)
    {
        if (!v.is_number()) {
            return false;
        }
        const double d = v.get<double>();
        // The bound keeps the value well within the range of float. Large values may still lose
        // digits: 16777217 becomes 16777216.
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    static bool toInt(const Json& v, int& out)
    {
        if (!v.is_number()) {
            return false;
        }
        const double d = v.get<double>();
        // Whole numbers written with a fraction part pass, so 3.0 gives 3, while 3.5 fails because
        // its floor is 3. The range is tested on the double, since casting a value that does not
        // fit an int is undefined.
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(d);
        return true;
    }

    void number(const char* key, float& out)
    {
        if (const Json* v = find(key)) {
            if (!toFloat(*v, out)) {
                fail(key, "expected a number");
            }
        }
    }

    void integer(const char* key, int& out, int lo, int hi)
    {
        if (const Json* v = find(key)) {
            int value = 0;
            // Both limits are inclusive and nothing is clamped: an opacity of 300 against 0..255
            // is an error and leaves out unchanged.
            if (!toInt(*v, value) || value < lo || value > hi) {
                fail(key, "expected a whole number in range");
            } else {
                out = value;
            }
        }
    }

    // [a, b] of numbers.
    bool pair(const char* key, float& a, float& b)
    {
        const Json* v = find(key);
        if (v == nullptr) {
            return false;
        }
        // The size is tested before the elements are touched. The first number may already be
        // written when the second turns out bad: [5, "x"] sets a to 5 and then fails.
        if (!v->is_array() || v->size() != 2 || !toFloat((*v)[0], a) || !toFloat((*v)[1], b)) {
            fail(key, "expected [number, number]");
            return false;
        }
        return true;
    }

    bool point(const char* key, Point& out) { return pair(key, out.x, out.y); }

    bool size(const char* key, Size& out)
    {
        // Read into a local, so a half-read or negative size never reaches the caller's value.
        Size s;
        if (!pair(key, s.width, s.height)) {
            return false;
        }
        if (s.width < 0 || s.height < 0) {
            fail(key, "a size cannot be negative");
            return false;
        }
        out = s;
        return true;
    }

    bool color(const char* key, Color3B& out)
    {
        const Json* v = find(key);
        if (v == nullptr) {
            return false;
        }
        int rgb[3] = { 0, 0, 0 };
        bool good = v->is_array() && v->size() == 3;
        // The flag is tested before each access, so an array of the wrong length is never indexed.
        for (size_t i = 0; good && i < 3; ++i) {
            good = toInt((*v)[i], rgb[i]) && rgb[i] >= 0 && rgb[i] <= 255;
        }
        if (!good) {
            fail(key, "expected [r, g, b] with values 0..255");
            return false;
        }
        // The range was checked on ints first; narrowing unchecked would turn 256 into 0.
        out = Color3B(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2]));
        return true;
    }

    void scale(const char* key, float& sx, float& sy)
    {
        const Json* v = find(key);
        if (v == nullptr) {
            return;
        }
        float s = 0;
        // One number sets both axes, so 2 gives (2, 2), while [2, 3] sets them apart. Anything
        // else also goes to pair(), which reports it.
        if (toFloat(*v, s)) {
            sx = sy = s;
        } else {
            pair(key, sx, sy);
        }
    }

    void flip(const char* key, bool& fx, bool& fy)
    {
        const Json* v = find(key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_boolean() || !(*v)[1].is_boolean()) {
            fail(key, "expected [bool, bool]");
            return;
        }
        fx = (*v)[0].get<bool>();
        fy = (*v)[1].get<bool>();
    }

    void rect(const char* key, Rect& out)
    {
        const Json* v = find(key);
        if (v == nullptr) {
            return;
        }
        float f[4] = { 0, 0, 0, 0 };
        bool good = v->is_array() && v->size() == 4;
        for (size_t i = 0; good && i < 4; ++i) {
            good = toFloat((*v)[i], f[i]);
        }
        // Width and height cannot be negative, but x and y can.
        if (!good || f[2] < 0 || f[3] < 0) {
            fail(key, "expected [x, y, width, height]");
            return;
        }
        out = Rect(f[0], f[1], f[2], f[3]);
    }

    // The caller passes the words for the two ends of its axis, such as "left" and "right";
    // "center" is shared by both axes.
    void align(const char* key, TextAlign& out, const char* start, const char* end)
    {
        std::string s;
        string(key, s);
        // Covers an absent field, an empty string and a value of the wrong type, for which
        // string() has already recorded the error.
        if (s.empty()) {
            return;
        }
        if (s == start) {
            out = TextAlign::Start;
        } else if (s == "center") {
            out = TextAlign::Center;
        } else if (s == end) {
            out = TextAlign::End;
        } else {
            fail(key, "unknown alignment");
        }
    }

private:
    std::array<const Json*, kFieldCount> m_fields;
    const std::string& m_where;
    std::string& m_error;
};

bool readWidget(const Json& object, const std::string& where, int depth, WidgetDescription& spec, std::string& error)
{
    // The root has depth 0, so kMaxDepth levels may lie below it. This bounds the recursion and so
    // the stack used by a deeply nested file.
    if (depth > LayoutFile::kMaxDepth) {
        error = where + ": widgets nested too deeply";
        return false;
    }
    if (!object.is_object()) {
        error = where + ": a widget must be an object";
        return false;
    }
    FieldReader in(object, where, error);

    std::string kindName;
    // Read before the rest because the defaults below depend on it. The check that follows keeps a
    // wrong type from being reported as a missing kind.
    in.string("kind", kindName);
    if (!in.ok()) {
        return false;
    }
    if (kindName.empty()) {
        error = where + ".kind: missing";
        return false;
    }
    if (!widgetKindFromName(kindName, spec.kind)) {
        error = where + ".kind: unknown kind \"" + kindName + "\"";
        return false;
    }

    // Kind-dependent defaults, before the file's own values.
    const bool container = spec.kind == WidgetKind::Panel || spec.kind == WidgetKind::ScrollView
        || spec.kind == WidgetKind::PageView;
    if (container) {
        spec.anchor = Point(0, 0);
    }
    const bool scrolls = spec.kind == WidgetKind::ScrollView || spec.kind == WidgetKind::PageView;
    // These must be set before the file's fields are read, so that the file wins: a Button starts
    // with touch on, and "touchEnabled": false still turns it off. A Panel starts with neither
    // clipping nor touch.
    spec.clipping = scrolls;
    spec.touchEnabled = scrolls || spec.kind == WidgetKind::Button || spec.kind == WidgetKind::TextField;

    in.string("name", spec.name);
    in.integer("tag", spec.tag, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    in.point("position", spec.position);
    // Tells a size of [0, 0] given in the file from no size at all.
    spec.hasSize = in.size("size", spec.size);
    in.point("anchor", spec.anchor);
    in.integer("z", spec.zOrder, -1000000, 1000000);
    in.boolean("visible", spec.visible);
    in.boolean("touchEnabled", spec.touchEnabled);
    in.boolean("enabled", spec.enabled);
    in.boolean("bright", spec.bright);
    in.color("color", spec.color);
    in.integer("opacity", spec.opacity, 0, 255);
    in.scale("scale", spec.scaleX, spec.scaleY);
    in.number("rotation", spec.rotation);
    in.flip("flip", spec.flipX, spec.flipY);

    in.string("normal", spec.normal);
    in.string("pressed", spec.pressed);
    in.string("disabled", spec.disabled);
    in.string("image", spec.image);
    in.boolean("nineSlice", spec.nineSlice);
    in.rect("capInsets", spec.capInsets);
    in.boolean("pressedZoom", spec.pressedZoom);

    in.string("text", spec.text);
    in.string("fontName", spec.fontName);
    in.number("fontSize", spec.fontSize);
    // number() takes any sign, so the limit is tested on the result.
    if (spec.fontSize < 0) {
        in.fail("fontSize", "cannot be negative");
    }
    in.color("textColor", spec.textColor);
    in.align("hAlign", spec.hAlign, "left", "right");
    in.align("vAlign", spec.vAlign, "top", "bottom");
    in.string("placeholder", spec.placeholder);
    in.integer("maxLength", spec.maxLength, 0, std::numeric_limits<int>::max());

    in.string("charMap", spec.charMap);
    in.integer("glyphWidth", spec.glyphWidth, 0, 100000);
    in.integer("glyphHeight", spec.glyphHeight, 0, 100000);
    std::string first;
    in.string("firstChar", first);
    if (!first.empty()) {
        // The length is in bytes, so a character outside ASCII fails: in UTF-8 it takes at least
        // two.
        if (first.size() != 1) {
            in.fail("firstChar", "expected one ASCII character");
        } else {
            spec.firstChar = first[0];
        }
    }

    // Any int is accepted; values outside 0..100 are not refused or clamped here.
    in.integer("percent", spec.percent, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    std::string barDirection;
    in.string("barDirection", barDirection);
    // "left" is accepted but assigns nothing, so the description's own default stands, as it does
    // for an absent field. "vertical" is handled the same way below.
    if (barDirection == "right") {
        spec.barDirection = BarDirection::FromRight;
    } else if (!barDirection.empty() && barDirection != "left") {
        in.fail("barDirection", "expected \"left\" or \"right\"");
    }

    in.boolean("clipping", spec.clipping);
    spec.hasBackgroundColor = in.color("backgroundColor", spec.backgroundColor);
    in.integer("backgroundOpacity", spec.backgroundOpacity, 0, 255);
    std::string direction;
    in.string("direction", direction);
    if (direction == "horizontal") {
        spec.direction = ScrollDirection::Horizontal;
    } else if (direction == "both") {
        spec.direction = ScrollDirection::Both;
    } else if (!direction.empty() && direction != "vertical") {
        in.fail("direction", "expected \"vertical\", \"horizontal\" or \"both\"");
    }
    spec.hasInnerSize = in.size("innerSize", spec.innerSize);
    // The reported error is the first in the order of the calls above, not in the file: when both
    // name and size are bad, name is reported even if size is written first.
    if (!in.ok()) {
        return false;
    }

    const Json* children = in.find("children");
    if (children == nullptr) {
        return true;
    }
    if (!children->is_array()) {
        error = where + ".children: expected an array";
        return false;
    }
    // Sized once before the loop, so the elements do not move while the recursion fills them, and
    // they keep the file's order.
    spec.children.resize(children->size());
    for (size_t i = 0; i < children->size(); ++i) {
        const Json& child = (*children)[i];
        // Builds a path such as root.children[2](title), to which an error adds the field, as in
        // root.children[2](title).size. The name is looked up here, before the child is checked,
        // so that the child's errors carry it.
        std::string childWhere = where + ".children[" + std::to_string(i) + "]";
        if (child.is_object()) {
            auto name = child.find("name");
            if (name != child.end() && name->is_string()) {
                childWhere += "(" + name->get_ref<const std::string&>() + ")";
            }
        }
        if (!readWidget(child, childWhere, depth + 1, spec.children[i], error)) {
            return false;
        }
    }
    return true;
}

// The exact text a tree was parsed from, kept with the tree so that load() can tell whether the
// file has changed.
struct CachedFile {
    std::string bytes;
    std::shared_ptr<const WidgetDescription> root;
};

std::unordered_map<std::string, CachedFile>& cache()
{
    static std::unordered_map<std::string, CachedFile> files;
    return files;
}

} // namespace

bool LayoutFile::parse(const std::string& text, WidgetDescription& root, std::string& error)
{
    error.clear();
    // With exceptions off, malformed text gives a discarded value to test for, and nothing is
    // thrown.
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not a JSON document";
        return false;
    }
    if (!doc.is_object()) {
        error = "the document must be an object";
        return false;
    }
    auto version = doc.find("version");
    // The version may be left out. The type is tested before the value is taken, because get()
    // throws on a string; 1.0 is refused too, as it parses as a floating-point number.
    if (version != doc.end() && !(version->is_number_integer() && version->get<int64_t>() == 1)) {
        error = "version: only version 1 is known";
        return false;
    }
    auto top = doc.find("root");
    if (top == doc.end()) {
        error = "root: missing";
        return false;
    }
    // Clears what the caller's object held, so old values cannot pass for defaults. If
    // readWidget() then fails, root is left partly filled.
    root = WidgetDescription();
    return readWidget(*top, "root", 0, root, error);
}

std::shared_ptr<const WidgetDescription> LayoutFile::load(const std::string& path)
{
    std::vector<unsigned char> data;
    // Read even when the tree is cached, so an edited file is noticed without clearing the cache.
    if (!FileAccess::shared().readAll(path, data)) {
        ENGINE_WARN("layout %s: file missing or unreadable", path.c_str());
        return nullptr;
    }
    std::string bytes(data.begin(), data.end());
    // Different spellings that resolve to the same full path share one entry.
    const std::string key = FileAccess::shared().fullPath(path);
    auto it = cache().find(key);
    if (it != cache().end() && it->second.bytes == bytes) {
        return it->second.root;
    }
    auto root = std::make_shared<WidgetDescription>();
    std::string error;
    if (!parse(bytes, *root, error)) {
        ENGINE_WARN("layout %s: %s", path.c_str(), error.c_str());
        // Drops the tree of the earlier contents. Failures are not cached, so a broken file is
        // parsed and warned about on each call.
        cache().erase(key);
        return nullptr;
    }
    // The bytes are moved only now, after parse() has read them. Replacing an entry does not
    // disturb callers that hold the old tree, since they share its ownership.
    cache()[key] = CachedFile { std::move(bytes), root };
    return root;
}

// Trees already handed out stay alive for as long as their holders keep them.
void LayoutFile::clearCache() { cache().clear(); }

size_t LayoutFile::cacheSize() { return cache().size(); }

} // namespace engine
