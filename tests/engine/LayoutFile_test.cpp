/*
 * Parses JSON layout descriptions into trees of plain widget data and checks fields, defaults,
 * error texts, the nesting limit and the cache. Most tests hand text straight to the parser, which
 * fills a root description or an error string. The last one goes through load with a real file,
 * where results are kept per path and reused while the bytes stay the same. That cache is static,
 * so the test clears it before counting entries.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/TempFolder.h"
#include "engine/FileAccess.h"
#include "engine/LayoutFile.h"
#include "engine/Log.h"

using engine::LayoutFile;
using engine::WidgetKind;
using engine::WidgetDescription;

namespace {
// Gives an empty string when the file can't be opened. The search for the example then fails and
// its assertion stops the test.
std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds the version and root around one widget, so a test needs to write only the widget itself.
std::string wrap(const std::string& widget) { return "{\"version\": 1, \"root\": " + widget + "}"; }
} // namespace

TEST(LayoutFileTest, ReadmeExampleParsesWithEveryFieldItShows)
{
    // The README's example is the format's reference: it must stay loadable.
    const std::string readme = readText(std::string(DICE_RESOURCES) + "/ui/README.md");
    // The brace in the pattern picks a block that starts with a whole JSON object. The opening
    // fence with its line break is 8 characters long, so start + 8 is the position of that brace.
    const size_t start = readme.find("```json\n{\n");
    ASSERT_NE(std::string::npos, start);
    const size_t end = readme.find("```", start + 8);
    const std::string text = readme.substr(start + 8, end - start - 8);

    WidgetDescription root;
    std::string error;
    // An assertion, not an expectation: after a failed parse the children indexed below might not
    // exist.
    ASSERT_TRUE(LayoutFile::parse(text, root, error)) << error;
    EXPECT_EQ(WidgetKind::Panel, root.kind);
    EXPECT_EQ("Panel", root.name);
    EXPECT_TRUE(root.hasSize);
    EXPECT_EQ(engine::Size(960, 640), root.size);
    EXPECT_EQ(engine::Point(0, 0), root.anchor) << "panels default to the bottom-left anchor";
    EXPECT_TRUE(root.touchEnabled);
    EXPECT_TRUE(root.hasBackgroundColor);
    EXPECT_EQ(200, root.backgroundOpacity);
    ASSERT_EQ(1u, root.children.size());

    const WidgetDescription& bg = root.children[0];
    EXPECT_EQ(WidgetKind::ImageView, bg.kind);
    EXPECT_EQ(engine::Point(0.5f, 0.5f), bg.anchor);
    EXPECT_TRUE(bg.nineSlice);
    EXPECT_EQ(engine::Rect(20, 20, 10, 10), bg.capInsets);
    // Guards the indexes 0 to 5 used below. The checks go by position, so reordering the children
    // in the README breaks them.
    ASSERT_EQ(6u, bg.children.size());
    EXPECT_EQ(engine::Color3B(255, 220, 0), bg.children[0].color);
    EXPECT_EQ(WidgetKind::TextArea, bg.children[1].kind);
    EXPECT_EQ(40, bg.children[2].percent);
    EXPECT_EQ(18, bg.children[3].glyphWidth);
    // The file gives the first character as a string, which has to hold exactly one; "ab" is among
    // the refused cases further down.
    EXPECT_EQ('0', bg.children[3].firstChar);
    const WidgetDescription& close = bg.children[4];
    EXPECT_EQ(WidgetKind::Button, close.kind);
    EXPECT_TRUE(close.touchEnabled) << "buttons are touch targets unless the file says otherwise";
    EXPECT_TRUE(close.pressedZoom);
    EXPECT_EQ(2, close.zOrder);
    EXPECT_FALSE(close.hasSize);
    EXPECT_EQ(7, bg.children[5].tag);
}

TEST(LayoutFileTest, CommonFieldsAndShorthands)
{
    WidgetDescription root;
    std::string error;
    ASSERT_TRUE(LayoutFile::parse(wrap(R"({"kind": "Layout", "scale": 0.5, "rotation": -90, "flip": [true, false],
        "visible": false, "enabled": false, "bright": false, "opacity": 0, "z": -3,
        "children": [{"kind": "ScrollView", "direction": "horizontal", "innerSize": [2000, 300], "scale": [2, 3],
                      "anchor": [1, 1]},
                     {"kind": "LoadingBar", "barDirection": "right", "percent": 250, "tag": 4.0}]})"),
        root, error))
        << error;
    // "Layout" is accepted as another name for a panel.
    EXPECT_EQ(WidgetKind::Panel, root.kind);
    // A single number scales both axes, while a pair such as [2, 3] sets x and y separately.
    EXPECT_FLOAT_EQ(0.5f, root.scaleX);
    EXPECT_FLOAT_EQ(0.5f, root.scaleY);
    EXPECT_FLOAT_EQ(-90, root.rotation);
    EXPECT_TRUE(root.flipX);
    EXPECT_FALSE(root.flipY);
    EXPECT_FALSE(root.visible);
    EXPECT_FALSE(root.enabled);
    EXPECT_FALSE(root.bright);
    // Zero is a real value here: the widget is fully transparent and must not fall back to a
    // default.
    EXPECT_EQ(0, root.opacity);
    EXPECT_EQ(-3, root.zOrder);
    const WidgetDescription& scroll = root.children[0];
    EXPECT_EQ(engine::ScrollDirection::Horizontal, scroll.direction);
    EXPECT_TRUE(scroll.hasInnerSize);
    EXPECT_EQ(engine::Size(2000, 300), scroll.innerSize);
    EXPECT_FLOAT_EQ(3, scroll.scaleY);
    EXPECT_EQ(engine::Point(1, 1), scroll.anchor);
    EXPECT_EQ(engine::BarDirection::FromRight, root.children[1].barDirection);
    EXPECT_EQ(250, root.children[1].percent) << "the bar clamps, the file keeps what it says";
    EXPECT_EQ(4, root.children[1].tag) << "a whole number written with a fraction part is accepted";
}

TEST(LayoutFileTest, MalformedFilesFailNamingTheWidgetAndField)
{
    const struct
    {
        const char* text;
        // Matched anywhere in the message, so its wording may change as long as the path to the
        // field stays.
        const char* expected; // part of the error
    } cases[] = {
        { "", "not a JSON document" },
        { "{\"root\": {\"kind\": \"Panel\"", "not a JSON document" },
        { "[1, 2]", "must be an object" },
        { "{\"version\": 2, \"root\": {\"kind\": \"Panel\"}}", "version" },
        { "{\"version\": 1}", "root: missing" },
        { "{\"root\": []}", "root: a widget must be an object" },
        { "{\"root\": {\"name\": \"Panel\"}}", "root.kind: missing" },
        { "{\"root\": {\"kind\": \"CheckBox\"}}", "unknown kind \"CheckBox\"" },
        { "{\"root\": {\"kind\": \"Panel\", \"tag\": \"7\"}}", "root.tag" },
        { "{\"root\": {\"kind\": \"Panel\", \"tag\": 1.5}}", "root.tag" },
        { "{\"root\": {\"kind\": \"Panel\", \"tag\": 1e12}}", "root.tag" },
        { "{\"root\": {\"kind\": \"Panel\", \"position\": [1]}}", "root.position" },
        { "{\"root\": {\"kind\": \"Panel\", \"size\": [-1, 3]}}", "root.size" },
        { "{\"root\": {\"kind\": \"Panel\", \"opacity\": 256}}", "root.opacity" },
        { "{\"root\": {\"kind\": \"Panel\", \"color\": [0, 0, 300]}}", "root.color" },
        { "{\"root\": {\"kind\": \"Panel\", \"visible\": 1}}", "root.visible" },
        { "{\"root\": {\"kind\": \"Panel\", \"flip\": [true]}}", "root.flip" },
        { "{\"root\": {\"kind\": \"Panel\", \"capInsets\": [0, 0, -1, 0]}}", "root.capInsets" },
        { "{\"root\": {\"kind\": \"Label\", \"hAlign\": \"middle\"}}", "root.hAlign" },
        { "{\"root\": {\"kind\": \"LabelAtlas\", \"firstChar\": \"ab\"}}", "root.firstChar" },
        { "{\"root\": {\"kind\": \"ScrollView\", \"direction\": \"up\"}}", "root.direction" },
        { "{\"root\": {\"kind\": \"Panel\", \"children\": {}}}", "root.children" },
        { "{\"root\": {\"kind\": \"Panel\", \"children\": [{\"kind\": \"Button\", \"name\": \"btnOk\", \"scale\": "
          "\"big\"}]}}",
            "root.children[0](btnOk).scale" },
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier case can't make a later one pass.
        WidgetDescription root;
        std::string error;
        EXPECT_FALSE(LayoutFile::parse(c.text, root, error)) << c.text;
        // The path leads from the root to the faulty field and adds a widget's name if it has one:
        // a bad scale in the first child gives "root.children[0](btnOk).scale". The three tag
        // cases cover a wrong type, a fraction, and 1e12, which is beyond a 32-bit integer.
        EXPECT_NE(std::string::npos, error.find(c.expected)) << c.text << " gave: " << error;
    }
}

TEST(LayoutFileTest, NestingBeyondTheLimitIsRefused)
{
    // Makes a chain with depth panels that each hold one child, plus a last panel without
    // children. A depth of 2 gives three panels inside one another, so the limit counts the steps
    // below the root.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) {
            s += "{\"kind\": \"Panel\", \"children\": [";
        }
        s += "{\"kind\": \"Panel\"}";
        // Each opening piece left one array and one object open, and both are closed here in
        // reverse order.
        for (int i = 0; i < depth; ++i) {
            s += "]}";
        }
        return wrap(s);
    };
    WidgetDescription root;
    std::string error;
    // The limit itself is still allowed; one level more is the first to fail.
    EXPECT_TRUE(LayoutFile::parse(nested(LayoutFile::kMaxDepth), root, error)) << error;
    EXPECT_FALSE(LayoutFile::parse(nested(LayoutFile::kMaxDepth + 1), root, error));
    EXPECT_NE(std::string::npos, error.find("nested too deeply"));
    // A document far deeper than the limit is still refused without exhausting the stack.
    EXPECT_FALSE(LayoutFile::parse(nested(5000), root, error));
}

TEST(LayoutFileTest, LoadReusesAnUnchangedFileAndRereadsAChangedOne)
{
    engine::setLogEnabled(false);
    TempFolder folder;
    const std::string path = folder.file("a.json");
    // Entries left by other tests in the same process would spoil the counts below.
    LayoutFile::clearCache();

    EXPECT_EQ(nullptr, LayoutFile::load(path)) << "missing file";

    ASSERT_TRUE(TempFolder::write(path, wrap(R"({"kind": "Panel", "name": "one"})")));
    auto first = LayoutFile::load(path);
    ASSERT_NE(nullptr, first);
    // Compares pointers, not contents: the second load must return the very same tree.
    EXPECT_EQ(first, LayoutFile::load(path)) << "unchanged bytes: the parsed tree is reused";
    EXPECT_EQ(1u, LayoutFile::cacheSize());

    // "one" and "two" are equally long, so the file keeps its size. A cache that compared sizes
    // alone would miss this change.
    ASSERT_TRUE(TempFolder::write(path, wrap(R"({"kind": "Panel", "name": "two"})")));
    auto second = LayoutFile::load(path);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("two", second->name);
    // Callers may hold a tree across a reload, so the new parse has to go into a new tree instead
    // of overwriting the old one.
    EXPECT_EQ("one", first->name) << "a tree already handed out never changes";

    ASSERT_TRUE(TempFolder::write(path, "{ broken"));
    EXPECT_EQ(nullptr, LayoutFile::load(path));
    // The path had one entry. Keeping it would let a later load return a tree that no longer
    // matches the file.
    EXPECT_EQ(0u, LayoutFile::cacheSize()) << "a damaged file drops the stale parse";
    engine::setLogEnabled(true);
}
