#pragma once

#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

namespace engine {
class Widget;
} // namespace engine

// The share dialog: a colour dialog with the layout "ui/happyshare.json" at the origin. Each active
// button shares through the Java part with its kind and closes the dialog; "btnClose" only closes it.
// Without WeChat on the device its two buttons are dimmed and do nothing; the Weibo button always is.
// Swallows every touch at priority -132 while it is in the scene.
class HappyshareLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -132;

    // Share kinds the Java part understands.
    enum ShareKind { kShareWeChat = 1, kShareWeChatCircle = 2, kShareQQ = 3, kShareQQZone = 4, kShareWeibo = 5, kShareSms = 6 };

    // Null when the layout or one of its widgets is missing.
    static HappyshareLayer* create();

    const char* kindName() const override { return "HappyshareLayer"; }

private:
    friend class engine::MakeAccess;
    HappyshareLayer() = default;
    bool init();
    void share(int kind);

};
