#pragma once

#include "widgets/BaseModalLayer.h"

// A dialog as the screens derive them: its own swallowing touch handler at its priority while it is in
// the scene. Test dialogs derive from it and add only what their case needs.
class SwallowingDialog : public BaseModalLayer
{
public:
    SwallowingDialog() { setDialogTouch(true); }
};
