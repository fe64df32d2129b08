#pragma once

#include <string>

namespace engine {

class EditBox;

// Hears an edit box's editing: began when the keyboard opens for it, changed after every edit, ended
// when editing stops, and return after ended when the return key stopped it.
class EditBoxDelegate
{
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxBegan(EditBox* box) { (void)box; }
    virtual void editBoxEnded(EditBox* box) { (void)box; }
    virtual void editBoxTextChanged(EditBox* box, const std::string& text)
    {
        (void)box;
        (void)text;
    }
    virtual void editBoxReturn(EditBox* box) { (void)box; }
};

} // namespace engine
