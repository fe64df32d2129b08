#pragma once

#include "engine/Make.h"
#include "net/ShopMessages.h"
#include "widgets/BaseModalLayer.h"

namespace engine {
class LabelWidget;
class Widget;
} // namespace engine

// The pay-method dialog, for channels that offer two payment services: a bare dialog with the layout
// "ui/happybuy.json" at the origin. "btnZfb" and "btnYilian" choose the pay platform ("alipay" or
// "yilian") for the rest of the process, pay for the item with it and close the dialog; "btnClose"
// only closes it. Swallows every touch at priority -203 while it is in the scene.
class HappybuyLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -203;

    // Null when the layout or one of its widgets is missing.
    static HappybuyLayer* create(PackageShopItem& item);

    const char* kindName() const override { return "HappybuyLayer"; }
    const PackageShopItem& getItem() const { return m_item; }

private:
    friend class engine::MakeAccess;
    HappybuyLayer() = default;
    bool init(const PackageShopItem& item);
    void choose(const char* payPlatform);

    PackageShopItem m_item;
};
