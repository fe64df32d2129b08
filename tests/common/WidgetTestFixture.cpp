/*
 * Drives widgets by name in the running scene: it looks a widget up, asks why it could not be
 * touched, and only then sends a tap or drag through the engine fixture. Keyboard helpers act on
 * the one shared keyboard, so they reach whichever field holds it at that moment. Helpers that
 * fire an event or press a key drain the autorelease pool afterwards, so that objects released on
 * the way are gone before the test checks anything. The remaining helpers turn widget state into
 * text for comparison.
 */
#include "WidgetTestFixture.h"

#include <cmath>
#include <sstream>

#include "engine/AtlasLabelWidget.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageRegistry.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutFile.h"
#include "engine/LoadingBar.h"
#include "engine/PageView.h"
#include "engine/Panel.h"
#include "engine/ScrollPanel.h"
#include "engine/TextFieldWidget.h"
#include "engine/TextureCache.h"
#include "engine/Scene.h"
#include "engine/WidgetFinder.h"
#include "engine/WidgetGroup.h"

using engine::Keyboard;
using engine::Point;
using engine::Widget;
using engine::WidgetGroup;

namespace {
// These services are shared by the whole process, so a picture registered or a layout cached by
// one test would otherwise still be there in the next.
void resetWidgetServices()
{
    Keyboard::shared().reset();
    engine::TextureCache::shared().reset();
    engine::ImageRegistry::shared().reset();
    engine::LayoutFile::clearCache();
}
} // namespace

void WidgetTestFixture::SetUp()
{
    EngineTestFixture::SetUp();
    // Follows the engine's own set-up, so the test starts from empty widget services whatever that
    // step left in them.
    resetWidgetServices();
}

void WidgetTestFixture::TearDown()
{
    EngineTestFixture::TearDown();
    // Runs after the engine's tear-down, so the pictures and layouts stay available while that is
    // still at work.
    resetWidgetServices();
}

void WidgetTestFixture::registerPicture(const std::string& path, const engine::Size& pixels)
{
    engine::ImageRegistry::shared().registerImage(path, pixels);
}

void WidgetTestFixture::markPictureMissing(const std::string& path) { engine::ImageRegistry::shared().addMissing(path); }

Widget* WidgetTestFixture::findWidget(const std::string& name) const
{
    return engine::WidgetFinder::find(runningScene(), name);
}

bool WidgetTestFixture::shown(const std::string& name) const
{
    const Widget* widget = findWidget(name);
    // A widget that does not exist counts as not shown. One that is itself visible but sits under
    // a hidden parent does too.
    return widget != nullptr && widget->isVisibleWithAncestors();
}

WidgetGroup* WidgetTestFixture::groupOf(const Widget* widget) { return engine::WidgetFinder::groupOf(widget); }

Point WidgetTestFixture::widgetCentre(const Widget* widget) { return engine::WidgetFinder::centre(widget); }

std::string WidgetTestFixture::whyNotTouchable(const Widget* widget) const
{
    return engine::WidgetFinder::whyNotTouchable(widget);
}

EngineTestFixture::TouchReport WidgetTestFixture::tapWidget(const std::string& name, int id)
{
    Widget* widget = findWidget(name);
    // The lookup result is passed on unchecked, null included. An empty reason means the touch may
    // go ahead; otherwise the helper stops before the centre is worked out.
    const std::string why = whyNotTouchable(widget);
    if (!why.empty()) {
        // Marks the test as failed without ending it, so the caller gets an empty report and runs
        // on.
        ADD_FAILURE() << "cannot tap widget \"" << name << "\": " << why;
        return TouchReport();
    }
    return tap(widgetCentre(widget), id);
}

EngineTestFixture::TouchReport WidgetTestFixture::dragWidget(
    const std::string& name, const Point& delta, int moves, int id)
{
    Widget* widget = findWidget(name);
    const std::string why = whyNotTouchable(widget);
    if (!why.empty()) {
        ADD_FAILURE() << "cannot drag widget \"" << name << "\": " << why;
        return TouchReport();
    }
    const Point from = widgetCentre(widget);
    // The delta is relative to the widget's centre: from (100,200), a delta of (0,-50) ends at
    // (100,150).
    return drag(from, from + delta, moves, id);
}

void WidgetTestFixture::fireWidgetEvent(Widget* widget, engine::WidgetTouchEvent event)
{
    // A failed ASSERT leaves only this helper. The test that called it continues, marked as
    // failed.
    ASSERT_NE(nullptr, widget);
    widget->fireTouchEvent(event);
    drainPool();
}

void WidgetTestFixture::typeText(const std::string& text)
{
    // EXPECT rather than ASSERT, so the pool is drained even when nothing took the text.
    EXPECT_TRUE(Keyboard::shared().type(text)) << "no edit box or IME field has the keyboard";
    drainPool();
}

void WidgetTestFixture::typeInto(engine::EditBox* box, const std::string& text)
{
    ASSERT_NE(box, nullptr) << "no edit box";
    tapNode(box);
    // Checked between the tap and the typing, because typeText() writes to whichever field holds
    // the keyboard. If the tap had not opened this box, the text could land in another one.
    ASSERT_TRUE(box->isEditing()) << "the tap did not open the edit box";
    typeText(text);
}

void WidgetTestFixture::pressBackspace()
{
    EXPECT_TRUE(Keyboard::shared().backspace()) << "no edit box or IME field has the keyboard";
    drainPool();
}

void WidgetTestFixture::pressReturn()
{
    EXPECT_TRUE(Keyboard::shared().pressReturn()) << "no edit box or IME field has the keyboard";
    drainPool();
}

std::vector<std::string> WidgetTestFixture::keyboardLog()
{
    std::vector<std::string> out;
    for (const Keyboard::LogEntry& e : Keyboard::shared().log()) {
        // Opening and closing one field reads as "open", "close". The entries run since the
        // keyboard was last reset, which happens at set-up.
        out.push_back(e.opened ? "open" : "close");
    }
    return out;
}

std::string WidgetTestFixture::labelText(const std::string& name) const
{
    auto* label = findWidgetAs<engine::LabelWidget>(name);
    // The marker tells a failed lookup apart from a label whose text is empty.
    return label != nullptr ? label->text() : "<missing>";
}

std::string WidgetTestFixture::atlasText(const std::string& name) const
{
    auto* label = findWidgetAs<engine::AtlasLabelWidget>(name);
    return label != nullptr ? label->stringValue() : "<missing>";
}

std::string WidgetTestFixture::widgetState(const Widget* w)
{
    if (w == nullptr) {
        return "missing";
    }
    std::ostringstream s;
    // Flags print as 1 or 0, so a line starts like "enabled=1 bright=1 focused=0".
    s << "enabled=" << w->isEnabled() << " bright=" << w->isBright() << " focused=" << w->isFocused()
      << " touch=" << w->isTouchEnabled() << " visible=" << w->isVisibleWithAncestors();
    // One branch at most adds details, and the first matching kind wins. The order therefore
    // matters for a widget that fits several kinds: a page view that is also a scroll panel
    // reports its pages, not its offset. A kind not listed gets the common flags alone.
    if (auto b = dynamic_cast<const engine::Button*>(w)) {
        s << " picture=" << b->shownPicture() << " normal=" << b->normalPicture() << " pressed=" << b->pressedPicture()
          << " disabled=" << b->disabledPicture();
        // Left out when empty, so a button without a title has no text field in its line.
        if (!b->titleText().empty()) {
            s << " text=" << b->titleText();
        }
    } else if (auto i = dynamic_cast<const engine::ImageView*>(w)) {
        s << " picture=" << i->picture();
    } else if (auto l = dynamic_cast<const engine::LabelWidget*>(w)) {
        s << " text=" << l->text();
    } else if (auto a = dynamic_cast<const engine::AtlasLabelWidget*>(w)) {
        s << " text=" << a->stringValue();
    } else if (auto bar = dynamic_cast<const engine::LoadingBar*>(w)) {
        s << " percent=" << bar->percent() << " picture=" << bar->picture();
    } else if (auto pv = dynamic_cast<const engine::PageView*>(w)) {
        s << " page=" << pv->currentPageIndex() << " pages=" << pv->pageCount();
    } else if (auto sp = dynamic_cast<const engine::ScrollPanel*>(w)) {
        // Rounded to the nearest whole number, which keeps small float errors out of comparisons:
        // -12.6 prints as -13 and -0.3 as 0.
        s << " offset=" << std::lround(sp->innerOffset().x) << "," << std::lround(sp->innerOffset().y);
    } else if (auto tf = dynamic_cast<const engine::TextFieldWidget*>(w)) {
        s << " text=" << tf->text();
    } else if (auto p = dynamic_cast<const engine::Panel*>(w)) {
        if (!p->backgroundImage().empty()) {
            s << " picture=" << p->backgroundImage();
        }
    }
    return s.str();
}
