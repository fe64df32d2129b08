/*
 * Loads layout files into live widget trees and checks that the types, sizes, positions and
 * parents come out as described. Widgets are found by name and type, then compared with values
 * from the file or with sizes taken from registered pictures. One test reads a layout from the
 * game's resources, so editing that file can break it; others write their own into a temporary
 * folder. The last test also runs the tree in a scene, because whether a widget can be touched
 * depends on scrolling and clipping.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/TempFolder.h"
#include "common/WidgetTestFixture.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/LoadingBar.h"
#include "engine/Log.h"
#include "engine/PageView.h"
#include "engine/Panel.h"
#include "engine/ScrollPanel.h"
#include "engine/TextArea.h"
#include "engine/TextFieldWidget.h"
#include "engine/WidgetGroup.h"

using engine::LayoutReader;
using engine::Point;
using engine::Size;
using engine::Widget;

namespace {
class LayoutReaderTest : public WidgetTestFixture
{
protected:
    void SetUp() override
    {
        WidgetTestFixture::SetUp();
        // These sizes matter: a widget with no size in its file takes that of its picture, such as
        // 60 x 60 for the close button.
        registerPicture("ui/dialog_bg.png", Size(300, 200));
        registerPicture("ui/close.png", Size(60, 60));
        registerPicture("ui/btn.png", Size(160, 64));
        registerPicture("ui/bar.png", Size(400, 20));
    }
};
} // namespace

TEST_F(LayoutReaderTest, BuildsTheTreeTheFileDescribes)
{
    Widget* root = LayoutReader::load("ui/settings_dialog.json");
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("Panel", root->getName());
    EXPECT_EQ(Size(960, 640), root->size());
    EXPECT_TRUE(root->isTouchEnabled());
    // Checks the type first, which makes the static cast on the next line valid.
    ASSERT_NE(nullptr, dynamic_cast<engine::Panel*>(root));
    EXPECT_EQ(200, static_cast<engine::Panel*>(root)->backgroundOpacity());

    auto* bg = root->findAs<engine::ImageView>("imgBg");
    ASSERT_NE(nullptr, bg);
    // The picture is registered as 300 x 200, so 600 x 400 can only come from the file.
    EXPECT_EQ(Size(600, 400), bg->size()) << "a nine-sliced picture takes the file's size";
    EXPECT_TRUE(bg->isNineSlice());

    auto* close = root->findAs<engine::Button>("btnClose");
    ASSERT_NE(nullptr, close);
    EXPECT_EQ(Size(60, 60), close->size()) << "no size in the file: the picture's";
    EXPECT_EQ("ui/close_on.png", close->pressedPicture());
    EXPECT_EQ(2, close->getZOrder());
    // Children are kept in drawing order, so the highest z comes last whatever its place in the
    // file.
    EXPECT_EQ(bg->childWidgets().back(), close) << "z 2 sorts after its z-0 siblings";
    EXPECT_TRUE(close->isPressedZoom());

    auto* ok = root->findAs<engine::Button>("btnOk");
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ(7, ok->getTag());
    EXPECT_EQ(ok, bg->childByTag(7));
    EXPECT_EQ("OK", ok->titleText());
    // The background's anchor is at its centre, (480, 320). An offset of -150 from there puts the
    // button at y = 170; measured from the bottom-left corner it would land elsewhere.
    EXPECT_EQ(Point(480, 320 - 150), ok->worldPosition()) << "children are placed around the parent's anchor";

    auto* title = root->findAs<engine::LabelWidget>("lblTitle");
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(Size(120, 30), title->size()) << "eight ASCII characters of 30 points";
    EXPECT_EQ(engine::Color3B(255, 220, 0), title->getColor());
    auto* tip = root->findAs<engine::TextArea>("lblTip");
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(Size(400, 60), tip->size());
    EXPECT_EQ(1u, tip->lines().size()) << "37 characters of 10 points fit in 400";

    auto* coin = root->findAs<engine::AtlasLabelWidget>("lblCoin");
    ASSERT_NE(nullptr, coin);
    EXPECT_EQ("1200", coin->stringValue());
    // Four digits of 18 x 24 each.
    EXPECT_EQ(Size(72, 24), coin->size());
    auto* bar = root->findAs<engine::LoadingBar>("lbVolume");
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(40, bar->percent());
    // 40 percent of a 400 wide bar.
    EXPECT_FLOAT_EQ(160, bar->filledWidth());

    EXPECT_EQ(nullptr, root->findByName("btnMissing")) << "a name the layout lacks gives null";
}

TEST_F(LayoutReaderTest, EveryLoadIsAnIndependentTree)
{
    Widget* a = LayoutReader::load("ui/settings_dialog.json");
    Widget* b = LayoutReader::load("ui/settings_dialog.json");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    // Changing one tree must not reach the other, even though both come from the same file.
    a->findByName("btnOk")->setVisible(false);
    EXPECT_TRUE(b->findByName("btnOk")->isVisible());
}

TEST_F(LayoutReaderTest, MissingOrBrokenFilesGiveNull)
{
    engine::setLogEnabled(false);
    EXPECT_EQ(nullptr, LayoutReader::load("ui/none.json"));
    TempFolder folder;
    // The JSON is well formed, but a tag has to be a number, so the parser refuses the file and no
    // widget is built.
    TempFolder::write(folder.file("bad.ExportJson"), "{\"root\": {\"kind\": \"Button\", \"tag\": \"x\"}}");
    EXPECT_EQ(nullptr, LayoutReader::load(folder.file("bad.ExportJson")));
    engine::setLogEnabled(true);
}

TEST_F(LayoutReaderTest, ContainersAndTheirDefaults)
{
    TempFolder folder;
    // The pages have no size, and neither clipping nor touch is set for the page view, so the
    // checks below see what the reader and the containers fill in themselves.
    TempFolder::write(folder.file("pages.ExportJson"), R"({"root": {"kind": "Panel", "name": "Panel", "size": [960, 640],
      "children": [
        {"kind": "PageView", "name": "pv", "size": [618, 326], "position": [100, 100],
         "children": [{"kind": "Panel", "name": "page1"}, {"kind": "Panel", "name": "page2",
                        "children": [{"kind": "Button", "name": "face", "normal": "ui/btn.png", "position": [100, 100]}]}]},
        {"kind": "ScrollView", "name": "sc", "size": [300, 200], "innerSize": [300, 800], "direction": "vertical",
         "children": [{"kind": "ImageView", "name": "stage", "image": "ui/bar.png", "position": [150, 100],
                       "touchEnabled": true}]},
        {"kind": "TextField", "name": "tfName", "placeholder": "name", "position": [5, 6]}
      ]}})");
    Widget* root = LayoutReader::load(folder.file("pages.ExportJson"));
    ASSERT_NE(nullptr, root);
    auto* pv = root->findAs<engine::PageView>("pv");
    ASSERT_NE(nullptr, pv);
    EXPECT_EQ(2, pv->pageCount());
    EXPECT_EQ(Size(618, 326), pv->page(1)->size()) << "pages take the view's size";
    EXPECT_TRUE(pv->isClippingEnabled());
    EXPECT_TRUE(pv->isTouchEnabled());
    EXPECT_NE(nullptr, root->findByName("face"));

    auto* sc = root->findAs<engine::ScrollPanel>("sc");
    ASSERT_NE(nullptr, sc);
    EXPECT_EQ(Size(300, 800), sc->innerSize());
    Widget* stage = sc->childByName("stage");
    ASSERT_NE(nullptr, stage) << "the scroll view's children live in its container but count as its own";
    // There are two kinds of parent. As a widget, the stage belongs to the scroll view; in the
    // node tree it hangs under the inner container, which moves when scrolling.
    EXPECT_EQ(sc, stage->parentWidget());
    EXPECT_EQ(stage->getParent(), sc->innerContainer());

    auto* field = root->findAs<engine::TextFieldWidget>("tfName");
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(Point(5, 6), field->getPosition());
    field->removeFromParent();
    // Removing a widget from its parent also takes it out of the name search.
    EXPECT_EQ(nullptr, root->findByName("tfName"));

    // In a running group: a stage scrolled out of view cannot be tapped.
    engine::WidgetGroup* group = engine::WidgetGroup::create();
    group->addWidget(root);
    startSceneWith(group);
    // The view shows 200 of the 800 units of inner height and starts at the top, roughly y 600 to
    // 800. The stage sits at y = 100, near the bottom, so it is clipped.
    EXPECT_NE(std::string::npos, whyNotTouchable(stage).find("clipped")) << whyNotTouchable(stage);
    // At 100 percent the bottom is in view, y 0 to 200, and the stage comes with it.
    sc->jumpToPercentVertical(100);
    // An empty reason means nothing blocks the touch.
    EXPECT_EQ("", whyNotTouchable(stage));
}
