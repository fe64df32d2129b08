#pragma once

#include <string>
#include <vector>

#include "engine/LabelWidget.h"

namespace engine {

// A label that wraps at the width of its size (greedy per character, under the label text metric).
// With a height of 0 the height follows the lines; otherwise the size stays as set.
class TextArea : public LabelWidget
{
public:
    static TextArea* create(const Size& size, const std::string& text = "", float fontSize = 20);

    const char* kindName() const override { return "TextArea"; }
    void setSize(const Size& size) override;
    std::vector<std::string> lines() const override;

protected:
    void fitText() override;

private:
    Size m_area;
};

} // namespace engine
