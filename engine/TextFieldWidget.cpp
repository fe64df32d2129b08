/*
 * Creates autoreleased fields that take touches from construction on, and adds the text to the
 * base widget's debug details.
 */
#include "engine/TextFieldWidget.h"

namespace engine {

TextFieldWidget* TextFieldWidget::create()
{
    TextFieldWidget* field = new TextFieldWidget();
    field->autorelease();
    return field;
}

TextFieldWidget::TextFieldWidget() { setTouchEnabled(true); }

std::string TextFieldWidget::debugDetails() const { return Widget::debugDetails() + " text=" + m_text; }

} // namespace engine
