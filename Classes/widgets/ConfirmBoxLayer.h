#pragma once

#include "widgets/LayoutDialog.h"

namespace engine {
class LabelWidget;
}

// A confirm box: a layout dialog (see LayoutDialog) with a message label, a confirm button "btnqueren"
// that calls QuerenCallback and a cancel button "btnquxiao" that calls QuxiaoCallback, which closes the
// box with the click unless a box says otherwise. Each handler acts on touch-ended only.
class ConfirmBoxLayer : public LayoutDialog
{
public:
    static constexpr const char* kConfirmName = "btnqueren";
    static constexpr const char* kCancelName = "btnquxiao";

    virtual void QuerenCallback() = 0;
    virtual void QuxiaoCallback();

    engine::LabelWidget* getMessage() const { return m_pMessage; }

protected:
    ConfirmBoxLayer() = default;

    // The layout, its message label `messageName` and the two buttons; false when one of them is
    // missing (one warning names them).
    bool initConfirmBox(const char* layout, const char* messageName, int priority, bool withInsideNode = true);

private:
    engine::LabelWidget* m_pMessage = nullptr;
};
