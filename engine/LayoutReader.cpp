/*
 * Turns a parsed widget description into live widgets, depth first. makeWidget picks the class and
 * sets what belongs to that kind, then build applies the common properties and recurses into the
 * children, adding each finished subtree to its parent. load only puts the file step in front of
 * build. The description is read and not changed, and nothing is kept between calls, so one cached
 * parse can serve many independent trees.
 */
#include "engine/LayoutReader.h"

#include "engine/AtlasLabelWidget.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutFile.h"
#include "engine/LoadingBar.h"
#include "engine/PageView.h"
#include "engine/Panel.h"
#include "engine/ScrollPanel.h"
#include "engine/TextArea.h"
#include "engine/TextFieldWidget.h"

namespace engine {

namespace {

// A description without a background colour leaves the panel's own default in place, which differs
// from painting it with the description's unset value. The opacity is narrowed to eight bits, so
// it has to be within 0 to 255 already.
void applyPanel(Panel* panel, const WidgetDescription& spec)
{
    if (spec.hasBackgroundColor) {
        panel->setBackgroundColor(spec.backgroundColor, static_cast<uint8_t>(spec.backgroundOpacity));
    }
    panel->setBackgroundNineSlice(spec.nineSlice, spec.capInsets);
    panel->setBackgroundImage(spec.image);
}

Widget* makeWidget(const WidgetDescription& spec)
{
    switch (spec.kind) {
    case WidgetKind::Panel: {
        Panel* panel = Panel::create();
        applyPanel(panel, spec);
        return panel;
    }
    case WidgetKind::Button: {
        Button* button = Button::create();
        button->setNineSlice(spec.nineSlice, spec.capInsets);
        button->loadTextures(spec.normal, spec.pressed, spec.disabled);
        button->setPressedZoom(spec.pressedZoom);
        button->setTitleText(spec.text);
        button->setTitleFontName(spec.fontName);
        button->setTitleFontSize(spec.fontSize);
        button->setTitleColor(spec.textColor);
        return button;
    }
    case WidgetKind::ImageView: {
        ImageView* view = ImageView::create();
        view->setNineSlice(spec.nineSlice, spec.capInsets);
        view->loadTexture(spec.image);
        return view;
    }
    case WidgetKind::Label:
    case WidgetKind::TextArea: {
        // Both kinds are finished through the LabelWidget interface. TextArea::create takes no
        // font name, so the name is set afterwards for the two alike.
        LabelWidget* label = spec.kind == WidgetKind::Label
            ? LabelWidget::create(spec.text, spec.fontName, spec.fontSize)
            : TextArea::create(spec.size, spec.text, spec.fontSize);
        label->setFontName(spec.fontName);
        label->setHorizontalAlignment(spec.hAlign);
        label->setVerticalAlignment(spec.vAlign);
        return label;
    }
    case WidgetKind::LabelAtlas: {
        AtlasLabelWidget* atlas = AtlasLabelWidget::create();
        atlas->setProperty(spec.text, spec.charMap, spec.glyphWidth, spec.glyphHeight, spec.firstChar);
        return atlas;
    }
    case WidgetKind::LoadingBar: {
        LoadingBar* bar = LoadingBar::create();
        // The mode has to come before the picture: loadTexture resizes the bar to the picture
        // unless it is already nine-sliced.
        bar->setNineSlice(spec.nineSlice, spec.capInsets);
        bar->loadTexture(spec.image);
        bar->setPercent(spec.percent);
        bar->setDirection(spec.barDirection);
        return bar;
    }
    case WidgetKind::ScrollView: {
        ScrollPanel* view = ScrollPanel::create();
        view->setDirection(spec.direction);
        return view;
    }
    case WidgetKind::PageView:
        return PageView::create();
    case WidgetKind::TextField: {
        TextFieldWidget* field = TextFieldWidget::create();
        field->setText(spec.text);
        field->setPlaceholder(spec.placeholder);
        field->setFontName(spec.fontName);
        field->setFontSize(spec.fontSize);
        field->setMaxLength(spec.maxLength);
        return field;
    }
    }
    // Reached only for a value that no case lists. build passes the null on, and the parent then
    // leaves out that child with its whole subtree.
    return nullptr;
}

// Kinds whose size comes from their content, never from the file.
bool sizedByContent(WidgetKind kind) { return kind == WidgetKind::Label || kind == WidgetKind::LabelAtlas; }

} // namespace

Widget* LayoutReader::build(const WidgetDescription& spec)
{
    Widget* widget = makeWidget(spec);
    if (widget == nullptr) {
        return nullptr;
    }
    widget->setName(spec.name);
    widget->setTag(spec.tag);
    widget->setZOrder(spec.zOrder);
    widget->setAnchorPoint(spec.anchor);
    // With no size in the description the widget keeps the one makeWidget left it with; a plain
    // loading bar has its picture's size by then. A size given here replaces that.
    if (spec.hasSize && !sizedByContent(spec.kind)) {
        widget->setSize(spec.size);
    }
    widget->setPosition(spec.position);
    widget->setVisible(spec.visible);
    widget->setTouchEnabled(spec.touchEnabled);
    widget->setEnabled(spec.enabled);
    widget->setBright(spec.bright);
    widget->setColor(spec.color);
    // The cast keeps the low eight bits, so 256 would turn into 0; the description must hold 0 to
    // 255.
    widget->setOpacity(static_cast<uint8_t>(spec.opacity));
    widget->setScaleX(spec.scaleX);
    widget->setScaleY(spec.scaleY);
    widget->setRotation(spec.rotation);
    widget->setFlipX(spec.flipX);
    widget->setFlipY(spec.flipY);
    widget->setClippingEnabled(spec.clipping);
    // The cast relies on makeWidget creating a ScrollPanel for exactly this kind, so the two
    // places must change together.
    if (spec.kind == WidgetKind::ScrollView && spec.hasInnerSize) {
        static_cast<ScrollPanel*>(widget)->setInnerSize(spec.innerSize);
    }

    for (const WidgetDescription& childSpec : spec.children) {
        // One stack frame per nesting level. Files are limited by LayoutFile::kMaxDepth, but a
        // description built by hand and passed in directly has no such limit here.
        Widget* child = build(childSpec);
        if (child != nullptr) {
            widget->addChildWidget(child, childSpec.zOrder, childSpec.tag);
        }
    }
    return widget;
}

Widget* LayoutReader::load(const std::string& path)
{
    // The shared pointer keeps the description alive during the build, even if the cache is
    // cleared meanwhile.
    std::shared_ptr<const WidgetDescription> spec = LayoutFile::load(path);
    return spec ? build(*spec) : nullptr;
}

} // namespace engine
